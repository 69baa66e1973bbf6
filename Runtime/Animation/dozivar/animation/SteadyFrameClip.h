#pragma once
// Layer 0's one clip of a held state played from the steady frame record
// alone, and the time helpers the record's frames share. Inline: a
// repeated frame is little more than this, and runs for most animators
// most frames.
#include "Runtime/Animation/dozivar/animation/ClipRootMotion.h"
#include "Runtime/Animation/dozivar/animation/ClipSampling.h"
#include "Runtime/Animation/dozivar/animation/ClipValueCopies.h"
#include "Runtime/Animation/dozivar/animation/EvaluationRecords.h"
#include "Runtime/Animation/dozivar/statemachine/StateMachineRecords.h"
#include "Runtime/Base/Assert.h"

#include <cstdint>

namespace dozivar
{
// The clip time of state time time from the frame record's clip fields
// with one of its cycle offsets (ComputeClipTime), its normalized time into
// norm and its whole cycles into cycles.
inline float FrameClipTime(const SteadyFrameRecord& frame, float cycleOffset, float time, float& norm, float& cycles)
{
    return ComputeClipTime(time, frame.m_StartTime, frame.m_StopTime, cycleOffset, frame.m_Loop, frame.m_Reverse, norm,
                           cycles);
}

// FrameClipTime's clip time alone (ClipTimeOf: the same bits), for a frame
// that needs neither the normalized time nor the cycles.
[[gnu::always_inline]] inline float FrameClipTimeOf(const SteadyFrameRecord& frame, float cycleOffset, float time)
{
    return ClipTimeOf(time, frame.m_StartTime, frame.m_StopTime, cycleOffset, frame.m_Loop, frame.m_Reverse);
}

// The clip (no motion) sampled at the state's time, the values it has
// curves of copied into the output and its evaluated-clip record's times
// updated. The clip mask, the record's other fields, the record count and
// slot 0's weight stay as the frame that made the record left them (the
// same clip writes the same); the values it has no curve of are left
// unwritten, for the defaults.
[[gnu::always_inline]] inline void PlaySteadyFrameClip(const StateOutput& state, SteadyFrameRecord& frame)
{
    const float time = FrameClipTimeOf(frame, frame.m_TimeOffset, state.m_StateTime);
    RUVOV_ASSERT(frame.m_TimedCurves == HasTimedCurves(*frame.m_Clip));
    if (frame.m_TimedCurves)
        SampleClipCurves(*frame.m_Clip, time, *frame.m_ClipMemory, *frame.m_ClipOutput);
    if (frame.m_Constants.Holds())
        WriteConstantCopies(frame.m_Constants, *frame.m_Values);
    else
        RunClipValueCopies(frame.m_Copies, frame.m_CopyCount);
    const bool lastTime = frame.m_SameOffsets && TimeBits(state.m_StatePreviousTime) == TimeBits(frame.m_LastStateTime);
    EvaluatedClip& record = *frame.m_Record;
    record.m_PreviousTime =
        lastTime ? frame.m_LastClipTime : FrameClipTimeOf(frame, frame.m_PreviousTimeOffset, state.m_StatePreviousTime);
    record.m_Time = time;
    frame.m_LastStateTime = state.m_StateTime;
    frame.m_LastClipTime = time;
}
} // namespace dozivar
