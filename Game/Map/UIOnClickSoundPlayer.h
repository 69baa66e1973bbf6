#pragma once
// UIOnClickSoundPlayer: the click sound of interface buttons, played at
// most once in 0.25 s.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class UIOnClickSoundPlayer : public DivivUvozev::MonoBehaviour
{
public:
    using IEnumerator = System::Collections::IEnumerator;
    static constexpr const char* c_SoundPath = "Sounds/click_button";
    static constexpr float kLockSeconds = 0.25f;

    void PlaySound();
    Ref<IEnumerator> ReleaseSoundLock();
    bool waitingForNextSound() const { return _waitForNextSound; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<UIOnClickSoundPlayer>& b);

private:
    bool _waitForNextSound = false;
};
