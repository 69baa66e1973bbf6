#pragma once
// The root motion one playing clip makes between the previous and the
// current evaluation. For an avatar with a root-motion bone it comes from
// the clip's motion curves, shaped by the clip's root-motion settings; for
// a humanoid the body root and feet at the previous time are sampled here
// and the humanoid clip step finishes the motion. Allocates nothing.
#include "Runtime/Animation/dozivar/animation/ClipSampling.h"
#include "Runtime/Animation/dozivar/animation/RootMotionOutput.h"

#include <cstdint>

namespace dozivar
{
// One playing clip as the controller evaluation hands it over. Times are
// normalized: in cycles of the clip.
struct ClipSampleInput
{
    float m_Time = 0;
    float m_PreviousTime = 0;
    std::int32_t m_TargetIndex = 0; // 0 motion, 1 body root, 2-5 the goals
    float m_TargetTime = 1.0f;
    bool m_Reverse = false;
    bool m_Mirror = false;
    float m_CycleOffset = 0; // added to the clip's own
};

// Normalized and clip times of the input's previous and current time, with
// the whole cycles modff split off the shifted times.
struct ClipSampleTimes
{
    float prevNorm = 0, prevClip = 0, prevCycles = 0;
    float curNorm = 0, curClip = 0, curCycles = 0;
};
ClipSampleTimes ComputeClipSampleTimes(const ClipMuscleConstant& clip, const ClipSampleInput& input);

// What a clip time takes besides the normalized time: the clip's time
// range, its cycle offset (the clip's own plus any leaf's), whether it
// loops and plays backwards.
struct ClipTimeMapping
{
    float m_StartTime = 0;
    float m_StopTime = 1;
    float m_CycleOffset = 0;
    bool m_Loop = false;
    bool m_Reverse = false;
};

// The clip time of normalized time (ComputeClipTime), its normalized time
// into norm and its whole cycles into cycles.
inline float MapClipTime(const ClipTimeMapping& mapping, float time, float& norm, float& cycles)
{
    return ComputeClipTime(time, mapping.m_StartTime, mapping.m_StopTime, mapping.m_CycleOffset, mapping.m_Loop,
                           mapping.m_Reverse, norm, cycles);
}

// Whether a sample's previous and current times are the same: a clip that
// does not loop makes no motion then.
inline bool StillSample(const ClipSampleInput& input) { return input.m_PreviousTime == input.m_Time; }

// The motion from previous to current, P to C, crossing the loop point
// (stop E to start S) when a looping clip moved more than half a cycle:
// its normalized time moved by step (current less previous). A clip that
// does not loop makes none when still (StillSample), a looping one when
// step is 0.
xform ClipMotionDelta(bool loop, bool still, float step, const xform& previous, const xform& current,
                      const xform& start, const xform& stop);
// The same for the clip's loop flag (m_LoopTime), the sample input and its
// times.
xform ClipMotionDelta(const ClipMuscleConstant& clip, const ClipSampleInput& input, const ClipSampleTimes& times,
                      const xform& previous, const xform& current, const xform& start, const xform& stop);
// Unit scale and a rotation with w >= 0 (w exactly 0 taken as 1e-6); with
// yawOnly the rotation keeps only its turn about y and the loop-blend flags
// take out the parts of the delta the clip keeps in place.
void ReduceMotionDelta(const ClipMuscleConstant& clip, bool yawOnly, xform& delta);
void ReduceMotionDelta(const ClipMotionShaping& shaping, bool yawOnly, xform& delta);

// Whether the generic motion of the clip comes from its motion curves and
// so writes the start and stop too: its first motion slot has a curve.
inline bool SamplesGenericMotionCurves(const ClipMuscleConstant& clip) { return clip.m_IndexArray[kMotionSlot] != -1; }

// m_DX, m_MotionX, m_MotionStartX and m_MotionStopX from the motion curves.
// Without them the delta and motion are the identity and the start and stop
// keep their values.
void EvaluateGenericClipMotion(const ClipMuscleConstant& clip, const ClipSampleInput& input, RootMotionOutput& output,
                               ClipMemory& memory);
// The same with the input's times already computed (ComputeClipSampleTimes).
void EvaluateGenericClipMotion(const ClipMuscleConstant& clip, const ClipSampleInput& input, const ClipSampleTimes& times,
                               RootMotionOutput& output, ClipMemory& memory);
// The same with whether the input is still (StillSample) for the input.
void EvaluateGenericClipMotion(const ClipMuscleConstant& clip, bool still, const ClipSampleTimes& times,
                               RootMotionOutput& output, ClipMemory& memory);
// What the caller's output already holds of a clip's motion, written by an
// earlier evaluation of the same clip into it: its start and stop motion,
// and its motion at this sample's previous clip time in m_MotionX (the last
// evaluation's current motion, its current time having the same bits).
struct KeptClipMotion
{
    bool m_StartStop = false;
    bool m_Previous = false; // taken by dense motion curves alone, ignored otherwise
};

// The clip sampled at the current clip time into samples (SampleClip) and
// its motion as EvaluateGenericClipMotion gives it, the current motion of
// dense motion curves read from the samples. With startStopKept the
// caller's output already holds this clip's start and stop motion (written
// by an earlier evaluation of the clip), and they are not written again.
void SampleClipWithGenericMotion(const ClipMuscleConstant& clip, const ClipSampleInput& input,
                                 const ClipSampleTimes& times, RootMotionOutput& output, ClipMemory& memory,
                                 ClipOutput& samples, bool startStopKept = false);
// The same for the clip's data (its m_Clip) and whether it samples motion
// curves (SamplesGenericMotionCurves), known to the caller: once the clip
// memory's motion cache holds the clip, a frame of dense motion curves
// reads neither the clip constant nor its index array. What kept names is
// not written again; dense motion curves take a kept previous motion as
// it is instead of the motion cache's. With constantsCopied the caller's
// value copies read the constant curves from the clip, and the samples
// leave them out (SampleClipCurves).
void SampleClipWithGenericMotion(const ClipMuscleConstant& clip, const Clip& data, bool motionCurves,
                                 const ClipSampleInput& input, const ClipSampleTimes& times, RootMotionOutput& output,
                                 ClipMemory& memory, ClipOutput& samples, KeptClipMotion kept = {},
                                 bool constantsCopied = false);
// m_PrevRootX and the two feet at the previous time.
void EvaluateClipPreviousBody(const ClipMuscleConstant& clip, const ClipSampleInput& input, RootMotionOutput& output,
                              ClipMemory& memory);
} // namespace dozivar
