/*
 * Connects a canvas button to the music manager's mute state. The manager holds the state and the
 * button keeps no copy, so the look is read anew on each enable and after each click.
 */
#include "Game/Screens/UGUIMuteMusicBtn.h"

#include "Game/Kit/ZQUBgMusicMng.h"
#include "Game/Screens/MuteButtonLook.h"

// Awake runs before the first OnEnable, so the button's own sprite is saved before the muted one
// can replace it.
void UGUIMuteMusicBtn::Awake() { _enabledSprite = MuteButtonSprite(*this); }

void UGUIMuteMusicBtn::UpdateSpriteByMuteState()
{
    ShowMuteButtonLook(*this, ZQUBgMusicMng::Instance()->Mute(), disabledSprite, _enabledSprite);
}

void UGUIMuteMusicBtn::OnClick()
{
    const Ref<ZQUBgMusicMng> music = ZQUBgMusicMng::Instance();
    // Toggled before logging, so the report carries the new state: a click that mutes sends
    // Music_Off.
    music->ToggleMute();
    LogMuteButtonClick(flurryEvent.Get() ? flurryEvent->ToUTF8().c_str() : "", "Clicks", music->Mute() ? "Music_Off" : "Music_On");
    UpdateSpriteByMuteState();
}

void UGUIMuteMusicBtn::DescribeScriptClass(ScriptRuntime::ClassBuilder<UGUIMuteMusicBtn>& b)
{
    using B = UGUIMuteMusicBtn;
    b.Name("", "UGUIMuteMusicBtn")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("disabledSprite", &B::disabledSprite, ScriptRuntime::kFieldPublic)
        .Field("flurryEvent", &B::flurryEvent, ScriptRuntime::kFieldPublic)
        .Field("_enabledSprite", &B::_enabledSprite, ScriptRuntime::kFieldPrivate)
        .Method<&B::Awake>("Awake")
        .Method<&B::OnEnable>("OnEnable")
        .Method<&B::UpdateSpriteByMuteState>("UpdateSpriteByMuteState")
        .Method<&B::OnClick>("OnClick");
}
