/*
 * Turns real time into game time with two clocks, one for frames and one for fixed steps, and
 * copies the current one into m_ActiveClock. A frame calls Update once and then StepFixedTime
 * until it returns false, which makes the frame clock active again. m_ClockBase is the real time
 * at which an unscaled game clock would have read 0. Scaled or cut frames move it, so the next
 * frame measures from where the last one ended.
 */
#include "Runtime/Time/TimeManager.h"

#include "Platform/Application/TimeSinceStartup.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"

#include <cmath>

namespace
{
constexpr TransferMetaFlags kSettingMetaFlags = 0x800;
constexpr float kDefaultFixedTimestep = 0.02f;
constexpr float kDefaultMaximumTimestep = 1.0f / 3.0f;
// A pause or a level load stands for one step of this length.
constexpr float kNominalStep = 0.02f;
constexpr float kMinimumElapsed = 0.00001f;
} // namespace

// Zero, negative and NaN deltas fail the comparison too and give 1, so no caller gets an infinite
// inverse.
float CalcInvDeltaTime(float delta) { return delta > 0.00001f ? 1.0f / delta : 1.0f; }

TimeManager::TimeManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    // Must be set before ResetTime, which divides by it.
    m_FixedClock.deltaTime = kDefaultFixedTimestep;
    m_FixedClock.invDeltaTime = 50.0f;
    ResetTime();
}

void TimeManager::RegisterClass() { RegisterObjectClass<TimeManager>("TimeManager", false); }

TimeManager& GetTimeManager() { return static_cast<TimeManager&>(GetManagerFromContext(ManagerContext::kTimeManager)); }

void TimeManager::ResetTime()
{
    m_FrameClock.frameTime = 0.0;
    m_FrameClock.previousFrameTime = 0.0;
    bool playing = IsWorldPlaying();
    m_FrameClock.deltaTime = playing ? 0.02f : 0.0f;
    m_FrameClock.invDeltaTime = playing ? 50.0f : 0.0f;
    m_FrameClock.smoothDeltaTime = 0.0f;
    m_FrameClock.smoothingWeight = 0.0f;

    m_FixedClock.frameTime = 0.0;
    m_FixedClock.previousFrameTime = 0.0;
    // The step length is a stored setting and outlives the reset, as the time scale does; only its
    // inverse is derived again.
    m_FixedClock.invDeltaTime = 1.0f / m_FixedClock.deltaTime;

    m_ActiveClock = m_FrameClock;
    // With both flags set, the first update adds nothing and the second adds one nominal step.
    m_SkipNextUpdate = true;
    m_PauseStepPending = true;
    m_FirstFixedStepPending = true;
    m_FrameCount = 0;
    m_RenderedFrameCount = 0;

    const double now = GetTimeSinceStartup();
    // Both start equal, but the base moves with SetTime while the start time stays until the next
    // reset.
    m_ClockBase = now;
    m_StartupTime = now;
    m_CaptureFramerate = 0;
    m_LevelLoadTimeOffset = 0.0;
    m_RealtimeAtFrame = 0.0;
    m_UnscaledDeltaTime = 0.0;
}

// The frame clock's inverse and smoothed delta after its delta changed; the
// frame clock becomes the active one.
void TimeManager::ApplyDelta(float delta)
{
    TimeClock& clock = m_FrameClock;
    clock.invDeltaTime = CalcInvDeltaTime(delta);
    // From 0 the weight runs 0.2, 0.36, 0.488 and on toward 1, so k falls from 1 through 0.56 and
    // 0.41 toward 0.2. The first delta after a restart thus replaces the smoothed value, and later
    // ones are blended in.
    const float weight = clock.smoothingWeight * 0.8f + 0.2f;
    clock.smoothingWeight = weight;
    const float k = 0.2f / weight;
    clock.smoothDeltaTime = (1.0f - k) * clock.smoothDeltaTime + k * delta;
    m_ActiveClock = m_FrameClock;
}

void TimeManager::SetTime(double time)
{
    // Taken before frameTime is overwritten; a jump back in time gives a negative delta.
    const float delta = float(time - m_FrameClock.frameTime);
    m_FrameClock.previousFrameTime = m_FrameClock.frameTime;
    m_FrameClock.frameTime = time;
    m_FrameClock.deltaTime = delta;
    ApplyDelta(delta);
    m_ClockBase = GetTimeSinceStartup() - m_FrameClock.frameTime;
}

void TimeManager::Update()
{
    ++m_FrameCount;
    ++m_RenderedFrameCount;
    const double frameTime = m_FrameClock.frameTime;
    // Capture ignores real time: rate 30 at scale 2 adds 0.0667 per frame. It returns ahead of the
    // flags below, so a pending skip or pause step waits until capture ends.
    if (m_CaptureFramerate >= 1)
    {
        SetTime(frameTime + double((1.0f / float(m_CaptureFramerate)) * m_TimeScale));
        return;
    }
    if (m_SkipNextUpdate)
    {
        m_SkipNextUpdate = false;
        return;
    }
    if (m_PauseStepPending)
    {
        m_PauseStepPending = false;
        SetTime(frameTime + double(kNominalStep * m_TimeScale));
        // SetTime has just raised the weight and copied the frame clock, so the copy needs
        // clearing as well.
        m_ActiveClock.smoothingWeight = 0.0f;
        m_FrameClock.smoothingWeight = 0.0f;
        return;
    }

    const double now = GetTimeSinceStartup();
    const double realtime = now - m_StartupTime;
    // Frames that returned above took no sample, so this delta also covers their real time.
    m_UnscaledDeltaTime = realtime - m_RealtimeAtFrame;
    m_RealtimeAtFrame = realtime;

    // Where the game clock would stand without scaling or clamping.
    const double unclamped = now - m_ClockBase;
    const double elapsed = unclamped - frameTime;
    // The limits apply to real time and the scale comes after: a 2 s hitch with a maximum of a
    // third adds 33.3 s at scale 100. The lower limit also catches a clock that stood still or ran
    // backwards.
    if (elapsed > double(m_MaximumAllowedTimestep))
        SetTime(frameTime + double(m_MaximumAllowedTimestep * m_TimeScale));
    else if (elapsed < double(kMinimumElapsed))
        SetTime(frameTime + double(m_TimeScale * kMinimumElapsed));
    else if (std::fabs(m_TimeScale - 1.0f) < 0.000001f)
    {
        // Real time exactly, without re-basing the clock.
        m_FrameClock.previousFrameTime = frameTime;
        m_FrameClock.frameTime = unclamped;
        m_FrameClock.deltaTime = float(elapsed);
        ApplyDelta(m_FrameClock.deltaTime);
    }
    else
        SetTime(frameTime + double(float(elapsed) * m_TimeScale));
}

bool TimeManager::StepFixedTime()
{
    const double next = m_FixedClock.frameTime + double(m_FixedClock.deltaTime);
    // With the frame time at 0.05 and a step of 0.02, steps run at 0.02 and 0.04; 0.06 is refused
    // and the remaining 0.01 carries over to the next frame.
    if (next > m_FrameClock.frameTime && !m_FirstFixedStepPending)
    {
        m_ActiveClock = m_FrameClock;
        m_InsideFixedStep = false;
        return false;
    }
    m_FixedClock.previousFrameTime = m_FixedClock.frameTime;
    // The first step after a reset runs at the fixed clock's current time.
    if (!m_FirstFixedStepPending)
        m_FixedClock.frameTime = next;
    // A copy, so it has to follow the change of frameTime.
    m_ActiveClock = m_FixedClock;
    m_InsideFixedStep = true;
    m_FirstFixedStepPending = false;
    return true;
}

void TimeManager::DidFinishLoadingLevel()
{
    // Stored negated, so adding the frame time gives the time since the load.
    m_LevelLoadTimeOffset = -m_FrameClock.frameTime;
    m_SkipNextUpdate = true;
    m_PauseStepPending = true;
}

void TimeManager::SetTimeScale(float scale)
{
    // Written as an accepting test so that NaN, which fails both comparisons, is refused.
    if (scale >= 0.0f && scale <= kMaxTimeScale)
        m_TimeScale = scale;
    else
        ErrorString("Time.timeScale is out of range. Needs to be between 0 and 100.");
}

double TimeManager::GetRealtime() const { return GetTimeSinceStartup() - m_StartupTime; }

void TimeManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    m_FixedClock.invDeltaTime = 1.0f / m_FixedClock.deltaTime;
    m_FixedClock.smoothDeltaTime = m_FixedClock.deltaTime;
}

void TimeManager::CheckConsistency()
{
    Super::CheckConsistency();
    ClampSteps();
}

void TimeManager::ClampSteps()
{
    float& fixed = m_FixedClock.deltaTime;
    // Has to be tested by itself, as NaN would pass through both comparisons below unchanged.
    if (std::isnan(fixed))
        fixed = kDefaultFixedTimestep;
    if (fixed < kMinFixedTimestep)
        fixed = kMinFixedTimestep;
    if (fixed > kMaxFixedTimestep)
        fixed = kMaxFixedTimestep;

    float& maximum = m_MaximumAllowedTimestep;
    // Only positive infinity is cut to the limit; a large finite maximum stays, and negative
    // infinity is raised to the fixed step below.
    if (std::isnan(maximum))
        maximum = kDefaultMaximumTimestep;
    else if (std::isinf(maximum) && maximum > 0.0f)
        maximum = kMaxFixedTimestep;
    if (maximum < fixed)
        maximum = fixed;
}

template<class TransferFunction> void TimeManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The order and the names of these transfers are the stored form.
    transfer.Transfer(m_FixedClock.deltaTime, "Fixed Timestep", kSettingMetaFlags);
    transfer.Transfer(m_MaximumAllowedTimestep, "Maximum Allowed Timestep", kSettingMetaFlags);
    if constexpr (TransferFunction::IsReading())
    {
        // Read into a local so that SetTimeScale can refuse a bad value and keep the current
        // scale.
        float scale = m_TimeScale;
        transfer.Transfer(scale, "m_TimeScale", kSettingMetaFlags);
        SetTimeScale(scale);
        // Runs once both steps are in, because the maximum is checked against the fixed step.
        ClampSteps();
    }
    else
        transfer.Transfer(m_TimeScale, "m_TimeScale", kSettingMetaFlags);
}

void TimeManager::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void TimeManager::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void TimeManager::VirtualTransfer(PPtrRemapTransfer&) {} // holds no persistent pointers
void TimeManager::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }
