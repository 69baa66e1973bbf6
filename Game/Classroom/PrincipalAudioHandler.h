#pragma once
// PrincipalAudioHandler: the principal's sounds on the animator's events:
// the alarm clips in turn on each light-up (the door creaks on the first),
// one of the entry clips at random as he comes out, the door closing as he
// leaves.
#include <cstdint>

#include "Platform/ScriptRuntime/Array.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class PrincipalAnimator;

class PrincipalAudioHandler : public DivivUvozev::MonoBehaviour
{
public:
    using Clips = System::ArrayOf<Ref<DivivUvozev::AudioClip>>;

    Clips AlarmSounds;
    Ref<DivivUvozev::AudioClip> OpenDoorClip;
    Clips PrincipalEnterSounds;
    Ref<DivivUvozev::AudioClip> CloseDoorClip;
    int32_t _alarmCounter = 0;
    Ref<PrincipalAnimator> _principalAnimator;

    void Awake();
    void Start() { _alarmCounter = 0; }
    void OnEnable();
    void OnDisable();
    void AlarmSound();
    void PrincipalEnter();
    void PrincipalLeave();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PrincipalAudioHandler>& b);

private:
    DivivUvozev::AudioSource& Source();
};
