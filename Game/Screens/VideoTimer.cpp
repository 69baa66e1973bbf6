/*
 * Counts down by the clock, not by adding up frames. While active, each Update takes the time
 * since _startTime, stores it in diff and draws the circle and the number; once the limit is
 * reached it stops itself and schedules OnTimeout, which tells the subscribers. diff keeps its
 * last value while the timer is inactive, and ContinueTimer builds on that.
 */
#include "Game/Screens/VideoTimer.h"

#include <string>

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Math/Quaternion.h"

void VideoTimer::StartTimer()
{
    isActive = true;
    _startTime = System::DateTime::Now();
}

void VideoTimer::ContinueTimer()
{
    isActive = true;
    // The start is moved back by the time already used. If diff was 3 s and the clock now reads
    // 12:00:10, the start becomes 12:00:07 and the next Update again measures 3 s.
    _startTime = System::DateTime::Now().Add(System::TimeSpan::FromTicks(-diff.Ticks()));
}

void VideoTimer::Update()
{
    if (!isActive)
        return;
    diff = System::DateTime::Now() - _startTime;
    const double elapsed = diff.TotalSeconds();
    if (elapsed < TIME_UNTIL_DISABLED)
    {
        UpdateCircleRotations(elapsed);
        UpdateText(static_cast<float>(elapsed));
        return;
    }
    // Cleared before scheduling, so the following frames return early and the timeout is scheduled
    // once.
    isActive = false;
    // The method is called by its name, so this string must match the one registered in
    // DescribeScriptClass.
    Invoke(System::String::New("OnTimeout"), kTimeoutDelay);
}

void VideoTimer::UpdateCircleRotations(double elapsed)
{
    // Update calls this only below the limit, so the share stays under 1.
    const float share = static_cast<float>(elapsed / TIME_UNTIL_DISABLED);
    if (!fillRight.Get())
        ScriptRuntime::ThrowNullReference();
    if (share < 0.5f)
    {
        // The angle falls from 360 towards 180 over the first half: a share of 0.25 gives 270.
        fillRight->transform()->set_localRotation(DivivUvozev::Quaternion::Euler(0, 0, 360 - 360 * share));
        return;
    }
    // The second half: the background half turns in front of the filled one.
    if (!bgRight.Get())
        ScriptRuntime::ThrowNullReference();
    const Ref<DivivUvozev::Transform> background = bgRight->transform();
    const DivivUvozev::Vector3 at = background->localPosition();
    // Taken from the filled half's depth each time, so repeated calls do not push the background
    // further forward.
    background->set_localPosition({at.x, at.y, fillRight->transform()->localPosition().z - 0.1f});
    // Counted from the halfway point, so this half also starts at 360: a share of 0.75 gives 270.
    background->set_localRotation(DivivUvozev::Quaternion::Euler(0, 0, 360 - 360 * (share - 0.5f)));
}

int32_t VideoTimer::SecondsShown(float elapsed)
{
    // Elapsed time is rounded, not cut. With a limit of 10, 0.4 s still shows 10, 2.6 s shows 7
    // and 9.6 s already shows 0.
    return static_cast<int32_t>(TIME_UNTIL_DISABLED) - DivivUvozev::Mathf::RoundToInt(elapsed);
}

void VideoTimer::UpdateText(float elapsed)
{
    if (!text.Get())
        ScriptRuntime::ThrowNullReference();
    text->set_text(System::String::New(std::to_string(SecondsShown(elapsed))));
}

void VideoTimer::OnTimeout() { onTimerDone.Invoke(); }

void VideoTimer::OnDestroy()
{
    StopAllCoroutines();
    // Withdraws a timeout that is scheduled but has not fired, so no notice follows the
    // destruction.
    CancelInvoke();
    onTimerDone = {};  // its handlers target the buttons that hold this timer
}

void VideoTimer::DescribeScriptClass(ScriptRuntime::ClassBuilder<VideoTimer>& b)
{
    using V = VideoTimer;
    constexpr uint32_t pub = ScriptRuntime::kFieldPublic;
    constexpr uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "VideoTimer")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("bgRight", &V::bgRight, pub)
        .Field("fillRight", &V::fillRight, pub)
        .Field("text", &V::text, pub)
        .Field("_startTime", &V::_startTime, kept)
        .Field("angle", &V::angle, ScriptRuntime::kFieldPrivate)
        .Field("isActive", &V::isActive, ScriptRuntime::kFieldPrivate)
        .Field("diff", &V::diff, kept)
        .Field("onTimerDone", &V::onTimerDone, DivivUvozev::kEventField)
        .Method<&V::Start>("Start")
        .Method<&V::Update>("Update")
        .Method<&V::OnDestroy>("OnDestroy")
        .Method<&V::StartTimer>("StartTimer")
        .Method<&V::StopTimer>("StopTimer")
        .Method<&V::ContinueTimer>("ContinueTimer")
        .Method<&V::UpdateCircleRotations>("UpdateCircleRotations")
        .Method<&V::UpdateText>("UpdateText")
        .Method<&V::OnTimeout>("OnTimeout")
        .Method<&V::add_onTimerDone>("add_onTimerDone")
        .Method<&V::remove_onTimerDone>("remove_onTimerDone");
}
