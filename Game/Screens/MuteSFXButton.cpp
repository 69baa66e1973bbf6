/*
 * Switches the sound-effect manager's mute on a tap, logs the result and redraws the sprite. The
 * mute state is asked of the manager each time, so a button enabled later shows the current
 * setting through OnEnable.
 */
#include "Game/Screens/MuteSFXButton.h"

#include "Game/Kit/ZQUSfxMng.h"
#include "Game/Screens/MuteButtonLook.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

void MuteSFXButton::Awake()
{
    // The scene's own sprite is kept as the enabled look before any swap; UpdateSprite goes back
    // to it when the effects are not muted.
    if (Ref<DivivUvozev::SpriteRenderer> sprite = GetComponent<DivivUvozev::SpriteRenderer>(); sprite.Get())
        _enabledSprite = sprite->sprite();
}

void MuteSFXButton::UpdateSprite()
{
    if (Ref<DivivUvozev::SpriteRenderer> sprite = GetComponent<DivivUvozev::SpriteRenderer>(); sprite.Get())
        sprite->set_sprite(ZQUSfxMng::Instance()->Mute() ? disabledSprite : _enabledSprite);
}

void MuteSFXButton::OnMouseUpAsButton()
{
    const Ref<ZQUSfxMng> sounds = ZQUSfxMng::Instance();
    sounds->ToggleMute();
    // The value names the state after the toggle: a tap that mutes logs Sound_off.
    LogMuteButtonClick("Map", "Settings_Clicks", sounds->Mute() ? "Sound_off" : "Sound_On");
    UpdateSprite();
}

void MuteSFXButton::DescribeScriptClass(ScriptRuntime::ClassBuilder<MuteSFXButton>& b)
{
    using B = MuteSFXButton;
    b.Name("", "MuteSFXButton")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("disabledSprite", &B::disabledSprite, ScriptRuntime::kFieldPublic)
        .Field("_enabledSprite", &B::_enabledSprite, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&B::Awake>("Awake")
        .Method<&B::OnEnable>("OnEnable")
        .Method<&B::OnMouseUpAsButton>("OnMouseUpAsButton");
}
