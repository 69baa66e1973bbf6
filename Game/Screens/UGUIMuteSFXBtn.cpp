/*
 * Connects a canvas button to the sound effect manager's mute state, which is read back from the
 * manager whenever the look is refreshed.
 */
#include "Game/Screens/UGUIMuteSFXBtn.h"

#include "Game/Kit/ZQUSfxMng.h"
#include "Game/Screens/MuteButtonLook.h"

// Saves the sprite set in the scene as the unmuted look; this has to precede the refresh in
// OnEnable, which may change it.
void UGUIMuteSFXBtn::Awake() { _enabledSprite = MuteButtonSprite(*this); }

void UGUIMuteSFXBtn::UpdateSpriteByMuteState()
{
    ShowMuteButtonLook(*this, ZQUSfxMng::Instance()->Mute(), disabledSprite, _enabledSprite);
}

void UGUIMuteSFXBtn::OnClick()
{
    const Ref<ZQUSfxMng> sounds = ZQUSfxMng::Instance();
    // The log and the refresh below both read Mute again, so the toggle comes first.
    sounds->ToggleMute();
    LogMuteButtonClick("Map", "Settings_Clicks", sounds->Mute() ? "Sound_off" : "Sound_On");
    UpdateSpriteByMuteState();
}

void UGUIMuteSFXBtn::DescribeScriptClass(ScriptRuntime::ClassBuilder<UGUIMuteSFXBtn>& b)
{
    using B = UGUIMuteSFXBtn;
    b.Name("", "UGUIMuteSFXBtn")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("disabledSprite", &B::disabledSprite, ScriptRuntime::kFieldPublic)
        .Field("_enabledSprite", &B::_enabledSprite, ScriptRuntime::kFieldPrivate)
        .Method<&B::Awake>("Awake")
        .Method<&B::OnEnable>("OnEnable")
        .Method<&B::UpdateSpriteByMuteState>("UpdateSpriteByMuteState")
        .Method<&B::OnClick>("OnClick");
}
