#pragma once
// ZQUSfxMng: the switch for every sound but the music. Muting sets the
// listener volume to 0, which the music sources ignore; the switch is kept
// in "SfxMute".
#include "Game/Kit/ZQUSingleton.h"

class ZQUSfxMng : public ZQUSingleton<ZQUSfxMng>
{
public:
    static constexpr const char* kMuteKey = "SfxMute";

    bool _mute = false;

    void Init() {}
    void Awake() override;
    bool Mute() const { return _mute; }
    void set_Mute(bool value);
    void ToggleMute() { set_Mute(!_mute); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUSfxMng>& b);
};
