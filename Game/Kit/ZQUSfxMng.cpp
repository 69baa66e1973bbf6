/*
 * Holds the mute switch in a field, in the player preferences and in the listener volume, and
 * set_Mute is the one place that writes all three, so they agree.
 */
#include "Game/Kit/ZQUSfxMng.h"

#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "ScriptAPI/Audio/AudioListener.h"

void ZQUSfxMng::Awake()
{
    ZQUSingleton<ZQUSfxMng>::Awake();
    // A missing key reads as 0, so sound starts on. Going through set_Mute applies the saved
    // choice to the listener volume too.
    set_Mute(ZQUPlayerPrefsWrapperSc::GetValue(System::String::New(kMuteKey), 0) == 1);
}

void ZQUSfxMng::set_Mute(bool value)
{
    _mute = value;
    ZQUPlayerPrefsWrapperSc::SetValue(System::String::New(kMuteKey), _mute ? 1 : 0);
    DivivUvozev::AudioListener::set_volume(_mute ? 0.0f : 1.0f);
}

void ZQUSfxMng::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUSfxMng>& b)
{
    using C = ZQUSfxMng;
    b.Name("", "ZQUSfxMng")
        .Base<ZQUSingleton<ZQUSfxMng>>()
        .Field("_mute", &C::_mute, ScriptRuntime::kFieldPrivate)
        .Method<&C::Init>("Init")
        .Method<&C::Awake>("Awake")
        .Method<&C::Mute>("get_Mute")
        .Method<&C::set_Mute>("set_Mute")
        .Method<&C::ToggleMute>("ToggleMute");
}
