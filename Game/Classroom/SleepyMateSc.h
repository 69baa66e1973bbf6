#pragma once
// SleepyMateSc: the sleeper, beside its Mate. It sleeps from its start;
// from each level start it wakes and falls asleep on a cycle. While asleep
// the hero cannot copy from it and its ZZZ child rises. A copying hero or
// a power-up on it holds sleep back for at most _blockTime.
#include "Platform/ScriptRuntime/Coroutine.h"
#include "ScriptAPI/Animation/Animator.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class GameController;
class Mate;
class SleepingZZZSc;

class SleepyMateSc : public DivivUvozev::MonoBehaviour
{
public:
    static constexpr float kBusyRecheck = 1;
    static constexpr float kCopyHold = 7.0f;
    static constexpr float kFirstWakeMin = 2;

    Ref<Mate> _mateSc;
    bool _isInCopySession = false;
    Ref<DivivUvozev::Animator> _anim;
    bool _sleeping = true;
    Ref<SleepingZZZSc> _zzzSc;
    float _blockTime = 7.0f;
    Ref<GameController> _gameController;

    void Awake();
    void Start();
    void OnEnable();
    void OnDisable();
    void Update();
    void LevelStarted(int32_t level);
    void LevelEnded(int32_t level, int32_t remainingSeconds);
    void OnTriggerEnter2D(Ref<DivivUvozev::Collider2D> other);
    void OnTriggerExit2D(Ref<DivivUvozev::Collider2D> other);
    Ref<System::Collections::IEnumerator> FirstCoro();
    Ref<System::Collections::IEnumerator> ShowingUpCoro();
    void MateSleep();
    void MateWakeUp();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SleepyMateSc>& b);
};
