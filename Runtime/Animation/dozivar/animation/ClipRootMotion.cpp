/*
 * Works out how far a clip moves its root between two evaluations. Normalized times are first
 * mapped to clip times, the motion transforms at both are read and shaped by the clip's settings,
 * and their difference, taken across the loop point if needed, is reduced to the delta written
 * out. The shaped start, stop and last motion live in the clip memory's motion cache, which is
 * refilled when another clip uses that memory. The other overloads forward to these steps, and the
 * humanoid path samples just the previous root and feet.
 */
#include "Runtime/Animation/dozivar/animation/ClipRootMotion.h"

#include "Runtime/Animation/dozivar/animation/BodyRootMotion.h"
#include "Runtime/Animation/dozivar/animation/ClipCurveMotion.h"
#include "Runtime/Base/Assert.h"

#include <cmath>

namespace dozivar
{
ClipSampleTimes ComputeClipSampleTimes(const ClipMuscleConstant& clip, const ClipSampleInput& input)
{
    // Both times go through the same mapping, so the offsets and direction apply equally to the
    // previous and the current one.
    const ClipTimeMapping mapping{clip.m_StartTime, clip.m_StopTime, clip.m_CycleOffset + input.m_CycleOffset,
                                  clip.m_LoopTime, input.m_Reverse};
    ClipSampleTimes times;
    times.prevClip = MapClipTime(mapping, input.m_PreviousTime, times.prevNorm, times.prevCycles);
    times.curClip = MapClipTime(mapping, input.m_Time, times.curNorm, times.curCycles);
    return times;
}

// Flattened: the relative transforms come back in registers, not through
// an out-of-line copy's memory.
[[gnu::flatten]] xform ClipMotionDelta(bool loop, bool still, float step, const xform& previous, const xform& current,
                                       const xform& start, const xform& stop)
{
    if (!loop)
        return still ? xform() : XformRelative(previous, current);
    // A looping clip's step of up to half a cycle, exactly half included, counts as a direct move:
    // from 0.2 to 0.6 gives 0.4 and never touches start or stop.
    if (std::fabs(step) <= 0.5f)
        return step == 0 ? xform() : XformRelative(previous, current);
    // Forward over the loop point: from 0.9 to 0.1 the step is -0.8, so the motion is 0.9 to the
    // stop followed by the start to 0.1.
    if (step < 0)
        return XformMul(XformRelative(previous, stop), XformRelative(start, current));
    // Backward over it: from 0.1 to 0.9 the step is 0.8, so the motion runs back to the start and
    // goes on from the stop.
    return XformMul(XformRelative(previous, start), XformRelative(stop, current));
}

xform ClipMotionDelta(const ClipMuscleConstant& clip, const ClipSampleInput& input, const ClipSampleTimes& times,
                      const xform& previous, const xform& current, const xform& start, const xform& stop)
{
    return ClipMotionDelta(clip.m_LoopTime, StillSample(input), times.curNorm - times.prevNorm, previous, current,
                           start, stop);
}
void ReduceMotionDelta(const ClipMuscleConstant& clip, bool yawOnly, xform& delta)
{
    ReduceMotionDelta(MotionShapingOf(clip), yawOnly, delta);
}

void ReduceMotionDelta(const ClipMotionShaping& shaping, bool yawOnly, xform& delta)
{
    delta.s = float4(1, 1, 1, 1);
    // Dividing by w keeps the rotation, since the result is normalised again, and gives q and -q
    // the same form. A w of 0 would divide by zero.
    const float w = delta.q.w == 0 ? 1e-6f : delta.q.w;
    float4 v(delta.q.x / w, delta.q.y / w, delta.q.z / w, 1);
    if (yawOnly)
    {
        // Dropping x and z leaves the turn about y: (0, 0.707, 0, 0.707) became (0, 1, 0, 1) and
        // normalises back to the same 90 degrees.
        v = float4(0, v.y, 0, 1);
        if (shaping.m_LoopBlendPositionY)
            delta.t.y = 0;
        if (shaping.m_LoopBlendPositionXZ)
        {
            delta.t.x = 0;
            delta.t.z = 0;
        }
        if (shaping.m_LoopBlendOrientation)
            v = float4(0, 0, 0, 1);
    }
    delta.q = QuaternionNormalizeOrIdentity(v);
}

namespace curve_motion
{
[[gnu::noinline]] ClipMotionCache& FillMotionCache(const ClipMuscleConstant& clip, ClipMotionCache& cache)
{
    // ReshapeCurveMotion reads the start, offset and shaping from the cache, so these must be set
    // before m_Start and m_Stop are shaped below.
    cache.m_StartReadT = clip.m_MotionStartX.t;
    cache.m_StartReadQ = YawOnly(clip.m_MotionStartX.q);
    cache.m_Offset = OrientationOffset(clip.m_OrientationOffsetY);
    cache.m_Shaping = MotionShapingOf(clip);
    ResolveDenseSlotGroup(clip, kMotionSlot, cache.m_MotionCurves);
    cache.m_Start = ReshapeCurveMotion(cache, clip.m_MotionStartX);
    cache.m_Stop = ReshapeCurveMotion(cache, clip.m_MotionStopX);
    // The last motion is matched by time alone, so one left by another clip would otherwise be
    // returned for an equal time.
    cache.m_HasLast = false;
    // From here on MotionCacheOf returns the cache for this clip without filling it again.
    cache.m_Clip = &clip;
    return cache;
}

[[gnu::noinline]] xform ShapeMotionAt(const ClipMuscleConstant& clip, ClipMemory& memory, const ClipMotionCache& cache,
                                      float time, const ClipOutput* samples)
{
    const DenseSlotGroup& dense = cache.m_MotionCurves;
    // Curves that are not all dense go through the clip memory and ignore samples. Dense ones take
    // the samples as they are, so the caller must have sampled the clip at this time.
    const xform sampled = !dense.m_Resolved    ? EvaluateMotionX(clip, memory, time)
                          : samples != nullptr ? DenseSlotGroupFromSamples(clip, dense, *samples)
                                               : EvaluateDenseSlotGroup(clip, dense, time);
    return ReshapeCurveMotion(cache, sampled);
}
} // namespace curve_motion

void EvaluateGenericClipMotion(const ClipMuscleConstant& clip, const ClipSampleInput& input, RootMotionOutput& output,
                               ClipMemory& memory)
{
    EvaluateGenericClipMotion(clip, StillSample(input), ComputeClipSampleTimes(clip, input), output, memory);
}

void EvaluateGenericClipMotion(const ClipMuscleConstant& clip, const ClipSampleInput& input, const ClipSampleTimes& times,
                               RootMotionOutput& output, ClipMemory& memory)
{
    EvaluateGenericClipMotion(clip, StillSample(input), times, output, memory);
}

void EvaluateGenericClipMotion(const ClipMuscleConstant& clip, bool still, const ClipSampleTimes& times,
                               RootMotionOutput& output, ClipMemory& memory)
{
    output.m_DX = xform();
    output.m_MotionX = xform();
    // Tests the first motion slot alone, so a clip with curves just in later motion slots also
    // leaves with the identity, although HasMotionCurves is true for it.
    if (!SamplesGenericMotionCurves(clip))
        return;
    // Without samples both motions are evaluated from the clip, except where the cache's last one
    // has the wanted time.
    curve_motion::EvaluateCurveMotion(clip, *clip.m_Clip, still, times, output, memory, nullptr);
}

void SampleClipWithGenericMotion(const ClipMuscleConstant& clip, const ClipSampleInput& input,
                                 const ClipSampleTimes& times, RootMotionOutput& output, ClipMemory& memory,
                                 ClipOutput& samples, bool startStopKept)
{
    SampleClipWithGenericMotion(clip, *clip.m_Clip, SamplesGenericMotionCurves(clip), input, times, output, memory,
                                samples, KeptClipMotion{.m_StartStop = startStopKept});
}

void SampleClipWithGenericMotion(const ClipMuscleConstant& clip, const Clip& data, bool motionCurves,
                                 const ClipSampleInput& input, const ClipSampleTimes& times, RootMotionOutput& output,
                                 ClipMemory& memory, ClipOutput& samples, KeptClipMotion kept, bool constantsCopied)
{
    curve_motion::SampleClipWithCurveMotion(clip, data, motionCurves, StillSample(input), times, output, memory,
                                            samples, kept, constantsCopied);
}

void EvaluateClipPreviousBody(const ClipMuscleConstant& clip, const ClipSampleInput& input, RootMotionOutput& output,
                              ClipMemory& memory)
{
    const ClipSampleTimes times = ComputeClipSampleTimes(clip, input);
    // The evaluators take clip time, not normalized time, hence the mapping first.
    output.m_PrevRootX = EvaluateRootX(clip, memory, times.prevClip);
    output.m_PrevLeftFootX = EvaluateGoalX(clip, memory, times.prevClip, 0);
    output.m_PrevRightFootX = EvaluateGoalX(clip, memory, times.prevClip, 1);
}
} // namespace dozivar
