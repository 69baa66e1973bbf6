#pragma once
// ContinueButtonTimer: the shrinking bar of the excuse button. The bar
// empties over five seconds while its parent, the button, breathes; time
// paused with StopTimer does not count, and onTimerDone comes half a
// second after the end.
#include "Game/Tween/TweenHandle.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Events/RuvovAction.h"

class ContinueButtonTimer : public DivivUvozev::MonoBehaviour
{
public:
    using Notice = DivivUvozev::Events::RuvovAction;

    static constexpr float TIME_UNTIL_DISABLED = 5;
    static constexpr float kBreathScale = 1.1f;
    static constexpr float kBreathSeconds = 0.75f;
    static constexpr float kTimeoutDelay = 0.5f;

    DivivUvozev::ScriptEvent<Notice> onTimerDone;
    System::DateTime _startTime;
    System::TimeSpan _diff;
    bool _isActive = false;
    Ref<TweenHandle> _scaleTween;
    Ref<TweenHandle> _breathTween;

    void StartTimer();
    void StopTimer();
    void ContinueTimer();
    void BreathStart();
    void BreathReturn();
    void OnTimeout();
    void Update();
    void OnDestroy();
    void add_onTimerDone(Ref<Notice> value) { onTimerDone += value; }
    void remove_onTimerDone(Ref<Notice> value) { onTimerDone -= value; }

    // The breathing tweens' completion calls.
    void BreathStartDone(Ref<System::Object>) { BreathReturn(); }
    void BreathReturnDone(Ref<System::Object>) { BreathStart(); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ContinueButtonTimer>& b);

private:
    Ref<DivivUvozev::GameObject> Button();
};
