/*
 * Toggles the music manager's mute on a tap and redraws the button from the manager's state, which
 * is read afresh each time instead of being kept here. Awake saves the sprite set in the scene,
 * and OnEnable and each tap then choose between it and the disabled one.
 */
#include "Game/Screens/MuteMusicButton.h"

#include "Game/Kit/KitText.h"
#include "Game/Kit/ZQUBgMusicMng.h"
#include "Game/Screens/MuteButtonLook.h"
#include "Game/Screens/PausePopupSc.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

void MuteMusicButton::Awake()
{
    // This must run before the first UpdateSprite: read later, the renderer could already hold the
    // disabled sprite, and unmuting would not bring the enabled one back.
    if (Ref<DivivUvozev::SpriteRenderer> sprite = GetComponent<DivivUvozev::SpriteRenderer>(); sprite.Get())
        _enabledSprite = sprite->sprite();
}

void MuteMusicButton::UpdateSprite()
{
    if (Ref<DivivUvozev::SpriteRenderer> sprite = GetComponent<DivivUvozev::SpriteRenderer>(); sprite.Get())
        sprite->set_sprite(ZQUBgMusicMng::Instance()->Mute() ? disabledSprite : _enabledSprite);
}

void MuteMusicButton::OnMouseUpAsButton()
{
    const Ref<ZQUBgMusicMng> music = ZQUBgMusicMng::Instance();
    music->ToggleMute();
    // Read after the toggle, so the event and the popup get the new state.
    const bool muted = music->Mute();
    LogMuteButtonClick(KitText::Of(flurryEvent).c_str(), "Clicks", muted ? "Music_Off" : "Music_On");
    if (containingPopup.Get())
        if (Ref<PausePopupSc> pause = containingPopup->GetComponent<PausePopupSc>(); pause.Get())
            pause->TogglePauseBGMusic(muted);
    UpdateSprite();
}

void MuteMusicButton::DescribeScriptClass(ScriptRuntime::ClassBuilder<MuteMusicButton>& b)
{
    using B = MuteMusicButton;
    b.Name("", "MuteMusicButton")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("disabledSprite", &B::disabledSprite, ScriptRuntime::kFieldPublic)
        .Field("containingPopup", &B::containingPopup, ScriptRuntime::kFieldPublic)
        .Field("flurryEvent", &B::flurryEvent, ScriptRuntime::kFieldPublic)
        .Field("_enabledSprite", &B::_enabledSprite, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&B::Awake>("Awake")
        .Method<&B::OnEnable>("OnEnable")
        .Method<&B::OnMouseUpAsButton>("OnMouseUpAsButton");
}
