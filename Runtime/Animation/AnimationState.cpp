/*
 * Advances a clip's playback clock, maps it into the clip's range, fires the events passed on the
 * way and then moves the blend weight. UpdateAnimationState drives a frame: AdvanceClock moves the
 * clock and hands stretches of the range to FireEvents, and UpdateStopAndFading starts the
 * automatic fade and may end in Stop. The event cursor and its condition bits in m_Flags carry the
 * position in the event list from one update to the next. Event receivers may change speed or
 * time, or destroy the component, in the middle of a pass, so the passes recheck state after an
 * event. Init has to run before playback, since it sets the range, clock and wrap mode the rest
 * reads.
 */
#include "Runtime/Animation/AnimationState.h"

#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/Time/TimeManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr int kUnknownWrapModeLine = 523;
constexpr float kStateInfinity = std::numeric_limits<float>::infinity();

// Zero has a sign of its own, so going from speed 1 to 0 counts as a change of direction in
// SetSpeed and FireEvents.
int SignOf(float value) { return value > 0.0f ? 1 : (value < 0.0f ? -1 : 0); }

// Folds into [start, start + length) with a saw-tooth.
double LoopFold(double time, double start, double length)
{
    if (length <= 0.0)
        return start;
    const double x = time - start;
    // floor rather than truncation keeps times before start in range: with start 1 and length 2,
    // time 6 gives 2, and time 0 also gives 2.
    return start + (x - length * std::floor(x / length));
}

// Folds into [start, start + length] with a triangle wave.
float PingPongFold(float time, float start, float length)
{
    if (length <= 0.0f)
        return start;
    const float x = time - start;
    // One full wave spans two lengths. With start 0 and length 2, time 3 is on the way back and
    // gives 1, and time 3.5 gives 0.5.
    return start + (length - std::fabs(x - 2.0f * length * std::floor(x / (2.0f * length)) - length));
}
} // namespace

AnimationState::AnimationState() { m_ClipLink.state = this; }

AnimationState::~AnimationState()
{
    m_Clip = nullptr;
    CleanupCurves();
    LeaveClip();
    ReleaseRecordWrapper(m_WrapperHandle);
}

// Appends the state at the tail of the clip's circular list, whose head is a sentinel. Leaving
// first keeps the state in at most one list.
void AnimationState::JoinClip(AnimationClip& clip)
{
    LeaveClip();
    AnimationClipStateLink& head = clip.GetLegacyStateList();
    m_ClipLink.previous = head.previous;
    m_ClipLink.next = &head;
    head.previous->next = &m_ClipLink;
    head.previous = &m_ClipLink;
}

void AnimationState::LeaveClip()
{
    m_ClipLink.previous->next = m_ClipLink.next;
    m_ClipLink.next->previous = m_ClipLink.previous;
    // Pointing the link at itself makes a second LeaveClip harmless, as it then rewrites only its
    // own pointers.
    m_ClipLink.previous = m_ClipLink.next = &m_ClipLink;
}

void AnimationState::Init(const char* name, AnimationClip* clip, double globalTime, int wrapMode, bool isClone)
{
    m_Clip = clip;
    m_Flags = std::uint16_t(m_Flags & ~(kIsClone | kHasEvents));
    if (isClone)
        SetFlag(kIsClone);
    if (clip != nullptr)
    {
        m_Range = clip->GetTimeRange();
        JoinClip(*clip);
        m_Name = name;
        if (clip->HasEvents())
            SetFlag(kHasEvents);
    }
    m_Weight = 0;
    m_WrappedTime = 0;
    m_FadeOutLength = 0;
    m_EventCursor = -1;
    m_Time = 0;
    m_LastGlobalTime = globalTime;
    m_Layer = 0;
    m_Speed = 1;
    m_EffectiveSpeed = 1;
    // Drops enabled, fading and queue-clone bits from earlier use but keeps kOwnsCurves, without
    // which CleanupCurves would not free the table.
    m_Flags = std::uint16_t((m_Flags & (kOwnsCurves | kHasEvents | kIsClone)) | kCursorSearchNeeded);
    // Comes after range and speed are set, because SetWrapMode derives the stop time from both.
    SetWrapMode(wrapMode);
    m_Time = 0;
    // Clock 0 need not lie in the range: for a range of 1 to 3, a clamping mode starts at 1.
    m_WrappedTime = WrapTime(0.0f);
    m_DirtyMask = kDirtyClip | kDirtyLayer;
}

void AnimationState::AllocateCurves(std::size_t count)
{
    CleanupCurves();
    SetFlag(kOwnsCurves);
    // The trailing parentheses null every slot. A count of 0 still allocates one entry, while
    // m_CurveCount stays 0 so GetCurve returns null for any slot.
    m_Curves = new const void*[count == 0 ? 1 : count]();
    m_CurveCount = count;
}

void AnimationState::SetCurvesFrom(AnimationState& other)
{
    // A copy, not a share: the state cloned from may itself be a clone that
    // is destroyed first.
    AllocateCurves(other.m_CurveCount);
    // Copies only the pointers. The other state must not be this one, since AllocateCurves has
    // already released this state's table.
    std::copy(other.m_Curves, other.m_Curves + other.m_CurveCount, m_Curves);
}

// Frees the pointer table when this state owns it, never the curves it points to. Clearing the
// pointer and count makes repeated calls harmless.
void AnimationState::CleanupCurves()
{
    if (HasFlag(kOwnsCurves))
        delete[] m_Curves;
    m_Flags = std::uint16_t(m_Flags & ~kOwnsCurves);
    m_Curves = nullptr;
    m_CurveCount = 0;
}

float AnimationState::WrapTime(float time) const
{
    const float start = m_Range.first;
    const float stop = m_Range.second;
    switch (m_WrapMode)
    {
    case kWrapModeOnce:
    case kWrapModeClampForever:
        return time >= stop ? stop : (time < start ? start : time);
    // The loop range excludes its end, so with a range of 0 to 2 time 2 maps to 0, whereas
    // ping-pong maps it to 2. Times already inside skip the fold and come back unchanged.
    case kWrapModeLoop:
        if (time >= start && time < stop)
            return time;
        return float(LoopFold(time, start, stop - start));
    case kWrapModePingPong:
        if (time >= start && time < stop)
            return time;
        return PingPongFold(time, start, stop - start);
    default:
        return time;
    }
}

// Only the default and once modes have a reachable end, chosen by direction: the range's start
// when playing backwards, its end otherwise. Must run again whenever speed or wrap mode changes.
void AnimationState::UpdateStopTime()
{
    if (m_WrapMode == kWrapModeDefault || m_WrapMode == kWrapModeOnce)
        m_StopTime = m_Speed < 0.0f ? m_Range.first : m_Range.second;
    else
        m_StopTime = m_Speed < 0.0f ? -kStateInfinity : kStateInfinity;
}

int AnimationState::LapOf(double time) const
{
    const float length = m_Range.second - m_Range.first;
    if (length <= 0.0f)
        return 0;
    float lap = float((time - m_Range.first) / double(length));
    // Shifting negative values by almost one makes the truncating cast round down: with a range of
    // 0 to 2, time -1 gives -0.5, then about -1.5, then lap -1. The parity of the lap tells
    // ping-pong its direction.
    if (lap < 0.0f)
        lap += -0.99999994f;
    return int(lap);
}

void AnimationState::SetTime(double time)
{
    m_Time = time;
    m_WrappedTime = WrapTime(float(time));
    // The cursor belongs to the old position, so the next pass must search again. A pass in
    // progress also reads this mark to notice that a receiver moved the time.
    SetCursorCondition(kCursorSearchNeeded);
}

void AnimationState::SetWrapMode(int mode)
{
    m_WrapMode = mode;
    m_WrappedTime = WrapTime(float(m_Time));
    UpdateStopTime();
}

void AnimationState::SetSpeed(float speed)
{
    // A paused cursor rests on an event that has already fired, so resuming steps past it. From
    // event 2, forward play resumes at 3 and backward play at 1; odd ping-pong laps run against
    // the speed's sign and swap the two.
    if (GetCursorCondition() == kCursorPaused && speed != 0.0f)
    {
        int direction = speed > 0.0f ? 1 : -1;
        if (m_WrapMode == kWrapModePingPong && (LapOf(m_Time) & 1) != 0)
            direction = -direction;
        SetCursorCondition(kCursorValid);
        m_EventCursor += direction;
    }
    else if (SignOf(speed) != SignOf(m_Speed))
        SetCursorCondition(kCursorSearchNeeded);
    m_Speed = speed;
    m_EffectiveSpeed = speed;
    UpdateStopTime();
}

void AnimationState::SetEnabled(bool enabled)
{
    // Restarts the time base only on the change from disabled to enabled, so time spent disabled
    // is not played back as one large step.
    if (enabled && !IsEnabled())
        m_LastGlobalTime = GetTimeManager().GetCurTime();
    m_Flags = std::uint16_t(enabled ? (m_Flags | kEnabled) : (m_Flags & ~kEnabled));
}

void AnimationState::SetWeightImmediate(float weight, bool stopWhenFaded)
{
    m_Weight = weight;
    m_Flags = std::uint16_t(m_Flags & ~(kFading | kStopWhenFaded | kAutoFadeBegun));
    if (stopWhenFaded)
        SetFlag(kStopWhenFaded);
}

void AnimationState::SetWeightTarget(float target, float length, bool stopWhenFaded)
{
    // Weight per second: from 0.25 to 1 over 0.5 seconds is 1.5. Very short lengths take a huge
    // factor instead of a division by nearly zero.
    const float newSpeed = double(length) > 0.001 ? (target - m_Weight) / length : (target - m_Weight) * 100000.0f;
    // A faster fade already heading for the same target keeps its speed, so repeating the request
    // does not slow it down.
    const bool keepRunning = IsFading() && std::fabs(m_WeightTarget - target) <= 0.0001f && std::fabs(m_FadeSpeed) > std::fabs(newSpeed);
    if (!keepRunning)
        m_FadeSpeed = newSpeed;
    // With no distance to cover the speed would be 0 and UpdateFading's strict comparisons would
    // never end the fade. The large value lets the next positive time step finish it.
    if (std::fabs(m_FadeSpeed) < 0.0001f)
        m_FadeSpeed = 100000.0f;
    m_WeightTarget = target;
    m_Flags = std::uint16_t(m_Flags & ~(kFading | kStopWhenFaded | kAutoFadeBegun));
    if (stopWhenFaded)
        SetFlag(kStopWhenFaded);
    SetFlag(kFading);
}

bool AnimationState::UpdateFading(float deltaTime, bool finishNow)
{
    m_Weight += deltaTime * m_FadeSpeed;
    const bool ended = finishNow || (m_FadeSpeed > 0.0f && m_Weight > m_WeightTarget) ||
                       (m_FadeSpeed <= 0.0f && m_Weight < m_WeightTarget);
    if (!ended)
        return false;
    m_Weight = m_WeightTarget;
    m_Flags = std::uint16_t(m_Flags & ~(kFading | kAutoFadeBegun));
    if (!HasFlag(kStopWhenFaded))
        return false;
    // Saved before Stop rewinds the position, so that SwapInStoppedPose can bring back the pose
    // the fade ended on.
    m_SavedTime = m_WrappedTime;
    Stop();
    return true;
}

void AnimationState::Stop()
{
    // Has to be tested before kEnabled is cleared below; a queue clone that is already disabled is
    // not marked for destruction.
    if (HasFlag(kEnabled) && HasFlag(kQueueClone))
        SetFlag(kDestroyPending);
    m_Time = 0;
    m_WrappedTime = WrapTime(0.0f);
    m_Flags = std::uint16_t(m_Flags & ~(kFading | kEnabled | kStopWhenFaded));
    SetCursorCondition(kCursorSearchNeeded);
}

// Temporarily restores the position saved at the stop, with a weight just above
// kBlendWeightThreshold so that TakesPartInBlend accepts the state. Pair it with
// SwapOutStoppedPose, which puts back the rewound time and the weight and disables the state
// again.
void AnimationState::SwapInStoppedPose()
{
    std::swap(m_WrappedTime, m_SavedTime);
    m_SavedWeight = m_Weight;
    m_Weight = kStoppedPoseWeight;
    SetFlag(kEnabled);
}

void AnimationState::SwapOutStoppedPose()
{
    std::swap(m_WrappedTime, m_SavedTime);
    m_Weight = m_SavedWeight;
    m_Flags = std::uint16_t(m_Flags & ~kEnabled);
}

bool AnimationState::UpdateAnimationState(double globalTime, Ruvov::Component& animation, const bool* componentDestroyed)
{
    const float deltaTime = float(globalTime - m_LastGlobalTime);
    m_LastGlobalTime = globalTime;
    const float step = m_EffectiveSpeed * deltaTime;
    if (step != 0.0f)
    {
        AdvanceClock(step, animation, componentDestroyed);
        // An event may have destroyed this state along with its component, so no member may be
        // read past this point.
        if (componentDestroyed != nullptr && *componentDestroyed)
            return false;
    }
    // Fading uses the unscaled time difference, so a state at speed 0 still fades.
    return UpdateStopAndFading(deltaTime);
}

void AnimationState::AdvanceClock(float step, Ruvov::Component& animation, const bool* componentDestroyed)
{
    const double oldTime = m_Time;
    m_Time += step;
    const float oldWrapped = m_WrappedTime;
    float newWrapped = oldWrapped + step;
    const float start = m_Range.first;
    const float stop = m_Range.second;
    const float length = stop - start;
    const double time = m_Time;
    const bool events = HasFlag(kHasEvents) && m_Clip != nullptr;
    const bool forward = m_EffectiveSpeed >= 0.0f;
    // The anchor is the clock value that corresponds to the position given as reference.
    // FireEvents uses the pair to set the clock back to an event's moment.
    auto pass = [&](float end, bool direction, double reference, double anchor, bool reversed) {
        return FireEvents(end, direction, animation, reference, anchor, reversed, componentDestroyed);
    };
    auto destroyed = [componentDestroyed] { return componentDestroyed != nullptr && *componentDestroyed; };

    switch (m_WrapMode)
    {
    case kWrapModeDefault:
        if (events)
            pass(newWrapped, forward, start, start, false);
        break;
    case kWrapModeOnce:
    case kWrapModeClampForever:
        newWrapped = float(std::clamp(time, double(start), double(stop)));
        if (events)
            pass(float(time), forward, start, start, false);
        break;
    case kWrapModeLoop:
        if (newWrapped >= start && newWrapped < stop)
        {
            // The anchor is the clock at the start of the current lap: with a range of 0 to 2,
            // clock 5 is at position 1, giving 4, so an event at 0.5 lies at clock 4.5.
            if (events)
                pass(newWrapped, forward, start, time - (newWrapped - start), false);
        }
        else if (newWrapped >= stop)
        {
            // Refolding from the double clock keeps rounding in the float position from building
            // up across laps.
            newWrapped = float(LoopFold(time, start, length));
            // Start of the lap being left: for a range of 0 to 2 and clock 4.5, the position is
            // 0.5 and the anchor 2. The pass after the seam uses 4.
            const double anchor = time - (newWrapped - start) - length;
            // The second pass runs only if the first reached the seam undisturbed. The destroyed
            // check must precede the cursor writes, which would otherwise touch a dead state.
            if (events && pass(stop, forward, start, anchor, false) && !destroyed())
            {
                m_EventCursor = 0;
                SetCursorCondition(kCursorValid);
                pass(newWrapped, forward, start, anchor + length, false);
            }
        }
        else
        {
            newWrapped = float(LoopFold(time, start, length));
            // Backwards across the seam: for a range of 0 to 2 and clock -0.5, the position is 1.5
            // and the anchor 0, one length above the lap being entered.
            const double anchor = time + (stop - newWrapped);
            if (events && pass(start, forward, start, anchor, false) && !destroyed())
            {
                m_EventCursor = m_Clip != nullptr ? int(m_Clip->GetEvents().size()) - 1 : -1;
                SetCursorCondition(kCursorValid);
                pass(newWrapped, forward, start, anchor - length, false);
            }
        }
        break;
    case kWrapModePingPong:
    {
        newWrapped = PingPongFold(float(time), start, length);
        const int oldLap = LapOf(oldTime);
        const int newLap = LapOf(time);
        const bool positiveSpeed = m_EffectiveSpeed >= 0.0f;
        // Even laps follow the sign of the speed and odd laps run against it.
        const bool movesForward = positiveSpeed != ((newLap & 1) != 0);
        if (!events)
            break;
        if (oldLap == newLap)
            pass(newWrapped, movesForward, start, time - (newWrapped - start), false);
        else if (movesForward)
        {
            // Clock value at the turn: for a range of 0 to 2 and clock 4.5 it is 4, so an event at
            // 0.3 passed on the way down lies at clock 3.7.
            const double anchor = positiveSpeed ? time - (newWrapped - start) : time + (newWrapped - start);
            if (pass(start, false, start, anchor, positiveSpeed) && !destroyed() && m_Clip != nullptr)
            {
                const auto& list = m_Clip->GetEvents();
                // The pass down to start includes an event exactly at start, so the way up begins
                // after it to avoid firing it twice.
                m_EventCursor = !list.empty() && list.front().time == start ? 1 : 0;
                SetCursorCondition(kCursorValid);
                pass(newWrapped, true, stop, anchor, !positiveSpeed);
            }
        }
        else
        {
            const double anchor = positiveSpeed ? time - (stop - newWrapped) : time + (stop - newWrapped);
            if (pass(stop, true, stop, anchor, !positiveSpeed) && !destroyed() && m_Clip != nullptr)
            {
                const auto& list = m_Clip->GetEvents();
                const int last = int(list.size()) - 1;
                // Likewise at the upper turn. With a single event the cursor becomes -1, which
                // FireEvents takes as nothing to fire.
                m_EventCursor = !list.empty() && list.back().time == stop ? last - 1 : last;
                SetCursorCondition(kCursorValid);
                pass(newWrapped, false, start, anchor, positiveSpeed);
            }
        }
        break;
    }
    default:
        LogAt("Unknown wrapMode", {kUnknownWrapModeLine}, kLogModeError, animation.GetInstanceID());
        break;
    }
    if (destroyed())
        return;
    // Stores the new position only if no receiver moved it; a position set by SetTime or by a
    // reversal in FireEvents stays.
    if (m_WrappedTime == oldWrapped)
        m_WrappedTime = newWrapped;
}

// Walks the event list from the cursor up to and including end. Returns true when the walk was not
// cut short, which lets AdvanceClock run the pass beyond a seam, and false when a receiver
// interrupted it. The walk relies on events being sorted by time.
bool AnimationState::FireEvents(float end, bool forward, Ruvov::Component& animation, double reference, double anchor,
                                bool reversed, const bool* componentDestroyed)
{
    if (m_Clip == nullptr)
        return true;
    // m_WrappedTime still holds the position before the step here. With events at 0.5 and 1.5 and
    // position 1, forward play picks index 1 and backward play index 0.
    if (GetCursorCondition() == kCursorSearchNeeded)
    {
        const auto& list = m_Clip->GetEvents();
        m_EventCursor = -1;
        if (forward)
        {
            for (std::size_t i = 0; i < list.size(); ++i)
                if (list[i].time >= m_WrappedTime)
                {
                    m_EventCursor = int(i);
                    break;
                }
        }
        else
        {
            for (std::size_t i = list.size(); i-- > 0;)
                if (list[i].time <= m_WrappedTime)
                {
                    m_EventCursor = int(i);
                    break;
                }
        }
        SetCursorCondition(m_EventCursor < 0 ? kCursorNoneFound : kCursorValid);
    }
    if (GetCursorCondition() != kCursorValid || m_EventCursor < 0)
        return true;
    const int passSign = SignOf(m_EffectiveSpeed);
    const float passWrapped = m_WrappedTime;
    // Clip and list size are read afresh each round because a receiver can change them; the
    // event's time is copied before the call for the same reason.
    while (m_Clip != nullptr && m_EventCursor >= 0 && m_EventCursor < int(m_Clip->GetEvents().size()))
    {
        AnimationEvent& event = m_Clip->GetEvents()[std::size_t(m_EventCursor)];
        const float eventTime = event.time;
        if (forward ? eventTime > end : eventTime < end)
            break;
        const bool walkGoesOn = FireEvent(event, this, animation, m_Clip);
        if (componentDestroyed != nullptr && *componentDestroyed)
            return false;
        if (!walkGoesOn)
            return false;
        if (GetCursorCondition() == kCursorSearchNeeded)
        {
            // Same direction or a moved position means the receiver set the time itself, so its
            // values stand and the next pass searches from there.
            if (SignOf(m_EffectiveSpeed) == passSign || m_WrappedTime != passWrapped)
                return false;
            // The receiver only reversed or zeroed the speed: the clock
            // stands at the event.
            m_Time = reversed ? anchor - (eventTime - reference) : anchor + (eventTime - reference);
            m_WrappedTime = eventTime;
            if (m_EffectiveSpeed != 0.0f)
            {
                // Steps back over the event just fired so the reversed play does not fire it again
                // at once.
                m_EventCursor += forward ? -1 : 1;
                SetCursorCondition(kCursorValid);
            }
            else
                SetCursorCondition(kCursorPaused);
            return false;
        }
        m_EventCursor += forward ? 1 : -1;
    }
    return true;
}

bool AnimationState::UpdateStopAndFading(float deltaTime)
{
    bool stopped = false;
    if (!HasFlag(kAutoFadeBegun) && (m_WrapMode == kWrapModeDefault || m_WrapMode == kWrapModeOnce))
    {
        // How far the clock is into the fade-out window. With stop time 2, fade-out 0.5 and clock
        // 1.7 the window opened at 1.5, so the overshoot is 0.2.
        const float overshoot = m_EffectiveSpeed >= 0.0f ? float(m_Time - (double(m_StopTime) - m_FadeOutLength))
                                                         : float((double(m_StopTime) + m_FadeOutLength) - m_Time);
        if (overshoot > 0.0f)
        {
            SetWeightTarget(0.0f, m_FadeOutLength, true);
            // Set after SetWeightTarget, which clears this bit. It keeps later updates from
            // starting the fade anew.
            SetFlag(kAutoFadeBegun);
            // Catches up on the part of the fade already missed; a fade-out length of 0 finishes
            // and stops at once.
            stopped = UpdateFading(overshoot, m_FadeOutLength == 0.0f);
        }
    }
    if (IsFading())
        stopped = UpdateFading(deltaTime, false) || stopped;
    return stopped;
}

void AnimationState::OnClipModified(AnimationClip* clip, AnimationClipStateLink& states)
{
    for (AnimationClipStateLink* node = states.next; node != &states; node = node->next)
    {
        AnimationState& state = *node->state;
        state.m_Flags = std::uint16_t(state.m_Flags & ~kHasEvents);
        if (clip != nullptr)
        {
            state.m_Range = clip->GetTimeRange();
            if (clip->HasEvents())
                state.SetFlag(kHasEvents);
        }
        else
            state.m_Clip = nullptr;
        state.m_DirtyMask |= kDirtyClip;
    }
    if (clip != nullptr)
        return;
    AnimationClipStateLink* node = states.next;
    while (node != &states)
    {
        // Read before the node is linked to itself, which would otherwise lose the rest of the
        // list. Self-linked states can later run LeaveClip without touching the destroyed clip's
        // head.
        AnimationClipStateLink* next = node->next;
        node->previous = node->next = node;
        node = next;
    }
    states.previous = states.next = &states;
}
