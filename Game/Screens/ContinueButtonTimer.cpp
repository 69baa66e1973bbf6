/*
 * Runs a five-second limit shown as a shrinking bar, and raises an event after it. Update measures
 * the limit by the clock, while the tweens only draw it, so pausing and resuming must treat both
 * alike. The breathing is a chain of two tweens, each starting the other on completion for as long
 * as _isActive holds. That flag also gates Update.
 */
#include "Game/Screens/ContinueButtonTimer.h"

#include "Game/Kit/KitText.h"
#include "Game/Tween/Tween.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"

// The breathing goes on the parent because this object's own scale is taken by the shrinking bar.
// A timer without a parent throws.
Ref<DivivUvozev::GameObject> ContinueButtonTimer::Button()
{
    Ref<DivivUvozev::Transform> parent = transform()->parent();
    if (!parent.Get())
        ScriptRuntime::ThrowNullReference();
    return parent->gameObject();
}

void ContinueButtonTimer::StartTimer()
{
    _isActive = true;
    _startTime = System::DateTime::Now();
    DivivUvozev::Vector3 empty = transform()->localScale();
    // Only x goes to zero, so the bar shrinks along one axis and keeps its other two scales.
    empty.x = 0;
    _scaleTween = Tween::Scale(gameObject(), empty, TIME_UNTIL_DISABLED);
    BreathStart();
}

void ContinueButtonTimer::BreathStart()
{
    // Ends the chain: a half-breath that completes after the time is up starts no other.
    if (!_isActive)
        return;
    // Grows to 1.1 in 0.75 seconds; BreathReturn takes as long to come back, so a full breath
    // lasts 1.5 seconds.
    _breathTween = Tween::Scale(Button(), DivivUvozev::Vector3{1, 1, 1} * kBreathScale, kBreathSeconds)
                       ->SetOnComplete(TweenRecord::CompleteCall::New<&ContinueButtonTimer::BreathStartDone>(Ref(this)),
                                       nullptr);
}

void ContinueButtonTimer::BreathReturn()
{
    if (!_isActive)
        return;
    _breathTween = Tween::Scale(Button(), DivivUvozev::Vector3{1, 1, 1}, kBreathSeconds)
                       ->SetOnComplete(TweenRecord::CompleteCall::New<&ContinueButtonTimer::BreathReturnDone>(Ref(this)),
                                       nullptr);
}

void ContinueButtonTimer::Update()
{
    if (!_isActive)
        return;
    // Kept in a field because ContinueTimer needs the time that had passed at the last active
    // frame.
    _diff = System::DateTime::Now() - _startTime;
    if (_diff.TotalSeconds() < TIME_UNTIL_DISABLED)
        return;
    // Cleared first so that later frames return early and OnTimeout is scheduled once. Without
    // pauses it comes about 5.5 seconds after the start.
    _isActive = false;
    Invoke(System::String::New("OnTimeout"), kTimeoutDelay);
}

void ContinueButtonTimer::OnTimeout()
{
    if (_breathTween.Get())
        _breathTween->Cancel();
    onTimerDone.Invoke();
}

void ContinueButtonTimer::StopTimer()
{
    // Also freezes _diff, as Update no longer refreshes it.
    _isActive = false;
    for (const Ref<TweenHandle>& tween : {_scaleTween, _breathTween})
        if (tween.Get())
            tween->Pause();
}

// The paused time does not count: the start moves on by it.
void ContinueButtonTimer::ContinueTimer()
{
    // Set before the tweens resume, because a completing breath checks it before starting the
    // next.
    _isActive = true;
    for (const Ref<TweenHandle>& tween : {_scaleTween, _breathTween})
        if (tween.Get())
            tween->Resume();
    // Stopped at 2 seconds and resumed 10 seconds later, the start becomes now minus 2, so 3
    // seconds remain.
    _startTime = System::DateTime::Now().Add(System::TimeSpan::FromTicks(-_diff.Ticks()));
}

void ContinueButtonTimer::OnDestroy()
{
    StopAllCoroutines();
    DivivUvozev::Debug::LogError(
        System::String::New("+++ ContinueButtonTimer OnDestroy StopAllCoroutines" + KitText::Of(gameObject()->name())));
    // Drops an OnTimeout still waiting out its half second.
    CancelInvoke();
    onTimerDone = {};  // its handlers target the buttons that hold this timer
}

void ContinueButtonTimer::DescribeScriptClass(ScriptRuntime::ClassBuilder<ContinueButtonTimer>& b)
{
    using T = ContinueButtonTimer;
    constexpr uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "ContinueButtonTimer")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_startTime", &T::_startTime, kept)
        .Field("_diff", &T::_diff, kept)
        .Field("_isActive", &T::_isActive, kept)
        .Field("_scaleTween", &T::_scaleTween, kept)
        .Field("_breathTween", &T::_breathTween, kept)
        .Field("onTimerDone", &T::onTimerDone, DivivUvozev::kEventField)
        .Method<&T::StartTimer>("StartTimer")
        .Method<&T::StopTimer>("StopTimer")
        .Method<&T::ContinueTimer>("ContinueTimer")
        .Method<&T::BreathStart>("BreathStart")
        .Method<&T::BreathReturn>("BreathReturn")
        .Method<&T::OnTimeout>("OnTimeout")
        .Method<&T::Update>("Update")
        .Method<&T::OnDestroy>("OnDestroy")
        .Method<&T::add_onTimerDone>("add_onTimerDone")
        .Method<&T::remove_onTimerDone>("remove_onTimerDone")
        .Method<&T::BreathStartDone>("BreathStartDone")
        .Method<&T::BreathReturnDone>("BreathReturnDone");
}
