#include "Runtime/Animation/dozivar/animation/ClipRootMotion.h"

#include "Runtime/Animation/dozivar/animation/BodyRootMotion.h"
#include "Runtime/Base/Assert.h"

#include <cmath>
#include <cstring>

namespace dozivar
{
namespace
{
// a == b lane by lane, the four compared at once.
bool SameLanes(const float4& a, const float4& b)
{
    using namespace float4_lanes;
    return _mm_movemask_ps(_mm_cmpeq_ps(Load(a), Load(b))) == 0xF;
}

// The clip's settings applied to one motion curve transform; the cache's
// start as read (its rotation already reduced to its heading) and offset.
[[gnu::always_inline]] inline xform ReshapeCurveMotion(const ClipMotionCache& cache, const xform& r)
{
    const ClipMotionShaping& shaping = cache.m_Shaping;
    const float4& startT = cache.m_StartReadT;
    const float4& offset = cache.m_Offset;
    float4 q = shaping.m_LoopBlendOrientation ? cache.m_StartReadQ : YawOnly(r.q);
    if (shaping.m_KeepOriginalOrientation)
        q = QuaternionMul(QuaternionConjugate(cache.m_StartReadQ), q);

    float y = shaping.m_LoopBlendPositionY ? startT.y : r.t.y;
    if (shaping.m_KeepOriginalPositionY)
        y -= startT.y;
    float x = shaping.m_LoopBlendPositionXZ ? startT.x : r.t.x;
    float z = shaping.m_LoopBlendPositionXZ ? startT.z : r.t.z;
    if (shaping.m_KeepOriginalPositionXZ)
    {
        x -= startT.x;
        z -= startT.z;
    }
    xform out;
    out.t = float4(x, y + shaping.m_Level, z, r.t.w);
    // Without an offset the heading is already the unit rotation.
    const bool noOffset = SameLanes(offset, float4(0, 0, 0, 1)) && !shaping.m_KeepOriginalOrientation;
    out.q = noOffset ? q : QuaternionNormalizeOrIdentity(QuaternionMul(q, offset));
    out.s = r.s;
    return out;
}
} // namespace

ClipSampleTimes ComputeClipSampleTimes(const ClipMuscleConstant& clip, const ClipSampleInput& input)
{
    const ClipTimeMapping mapping{clip.m_StartTime, clip.m_StopTime, clip.m_CycleOffset + input.m_CycleOffset,
                                  clip.m_LoopTime, input.m_Reverse};
    ClipSampleTimes times;
    times.prevClip = MapClipTime(mapping, input.m_PreviousTime, times.prevNorm, times.prevCycles);
    times.curClip = MapClipTime(mapping, input.m_Time, times.curNorm, times.curCycles);
    return times;
}

// Flattened: the relative transforms come back in registers, not through
// an out-of-line copy's memory.
[[gnu::flatten]] xform ClipMotionDelta(bool loop, const ClipSampleInput& input, const ClipSampleTimes& times,
                                       const xform& previous, const xform& current, const xform& start,
                                       const xform& stop)
{
    if (!loop)
        return input.m_PreviousTime == input.m_Time ? xform() : XformRelative(previous, current);
    const float d = times.curNorm - times.prevNorm;
    if (std::fabs(d) <= 0.5f)
        return d == 0 ? xform() : XformRelative(previous, current);
    if (d < 0)
        return XformMul(XformRelative(previous, stop), XformRelative(start, current));
    return XformMul(XformRelative(previous, start), XformRelative(stop, current));
}

xform ClipMotionDelta(const ClipMuscleConstant& clip, const ClipSampleInput& input, const ClipSampleTimes& times,
                      const xform& previous, const xform& current, const xform& start, const xform& stop)
{
    return ClipMotionDelta(clip.m_LoopTime, input, times, previous, current, start, stop);
}

void ReduceMotionDelta(const ClipMuscleConstant& clip, bool yawOnly, xform& delta)
{
    ReduceMotionDelta(MotionShapingOf(clip), yawOnly, delta);
}

void ReduceMotionDelta(const ClipMotionShaping& shaping, bool yawOnly, xform& delta)
{
    delta.s = float4(1, 1, 1, 1);
    const float w = delta.q.w == 0 ? 1e-6f : delta.q.w;
    float4 v(delta.q.x / w, delta.q.y / w, delta.q.z / w, 1);
    if (yawOnly)
    {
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

namespace
{
// The cache's fixed shapes for clip, computed on its first use.
[[gnu::noinline]] ClipMotionCache& FillMotionCache(const ClipMuscleConstant& clip, ClipMotionCache& cache)
{
    cache.m_StartReadT = clip.m_MotionStartX.t;
    cache.m_StartReadQ = YawOnly(clip.m_MotionStartX.q);
    cache.m_Offset = OrientationOffset(clip.m_OrientationOffsetY);
    cache.m_Shaping = MotionShapingOf(clip);
    ResolveDenseSlotGroup(clip, kMotionSlot, cache.m_MotionCurves);
    cache.m_Start = ReshapeCurveMotion(cache, clip.m_MotionStartX);
    cache.m_Stop = ReshapeCurveMotion(cache, clip.m_MotionStopX);
    cache.m_HasLast = false;
    cache.m_Clip = &clip;
    return cache;
}

inline ClipMotionCache& MotionCacheOf(const ClipMuscleConstant& clip, ClipMemory& memory)
{
    ClipMotionCache& cache = memory.m_MotionCache;
    // Keyed by the clip's address: a clip constant does not change once built.
    RUVOV_ASSERT(cache.m_Clip != &clip || cache.m_Shaping == MotionShapingOf(clip));
    return cache.m_Clip == &clip ? cache : FillMotionCache(clip, cache);
}

bool SameXformBits(const xform& a, const xform& b) { return std::memcmp(&a, &b, sizeof(xform)) == 0; }

std::uint32_t TimeBits(float time)
{
    std::uint32_t bits;
    std::memcpy(&bits, &time, sizeof(bits));
    return bits;
}

// The shaped motion curves at clip time time; dense ones from samples
// when given (the clip sampled at that time).
[[gnu::noinline]] xform ShapeMotionAt(const ClipMuscleConstant& clip, ClipMemory& memory, const ClipMotionCache& cache,
                                      float time, const ClipOutput* samples)
{
    const DenseSlotGroup& dense = cache.m_MotionCurves;
    const xform sampled = !dense.m_Resolved    ? EvaluateMotionX(clip, memory, time)
                          : samples != nullptr ? DenseSlotGroupFromSamples(clip, dense, *samples)
                                               : EvaluateDenseSlotGroup(clip, dense, time);
    return ReshapeCurveMotion(cache, sampled);
}

// The same, the last one kept when time is its time; dense curves from
// samples (of data, the clip's) are shaped inline (a playing clip's every
// frame does so).
inline xform ShapedMotionAt(const ClipMuscleConstant& clip, ClipMemory& memory, const ClipMotionCache& cache, float time,
                            const Clip& data, const ClipOutput* samples = nullptr)
{
    if (cache.m_HasLast && cache.m_LastTimeBits == TimeBits(time))
        return cache.m_Last;
    if (samples != nullptr && cache.m_MotionCurves.m_Resolved)
        return ReshapeCurveMotion(cache, DenseSlotGroupFromSamples(data, cache.m_MotionCurves, *samples));
    return ShapeMotionAt(clip, memory, cache, time, samples);
}

// The motion of clip, whose data is data; the constant itself is read only
// to fill the clip memory's motion cache and for a time neither kept nor
// sampled. A kept previous motion leaves the cache's last motion as it is
// (still that of its own time), so that the frame reads no more of the
// cache than its first line. Inlined into its callers: a playing clip's
// every frame runs it, and its frame and argument copies cost as much as
// the work around it.
[[gnu::always_inline]] inline void EvaluateCurveMotion(const ClipMuscleConstant& clip, const Clip& data,
                                                       const ClipSampleInput& input, const ClipSampleTimes& times,
                                                       RootMotionOutput& output, ClipMemory& memory,
                                                       const ClipOutput* samples, KeptClipMotion kept = {})
{
    ClipMotionCache& cache = MotionCacheOf(clip, memory);
    // Only dense curves read from samples take a kept previous motion: their
    // motion at a time does not depend on the clip memory's state.
    RUVOV_ASSERT(!kept.m_Previous || (samples != nullptr && cache.m_MotionCurves.m_Resolved));
    RUVOV_ASSERT(!kept.m_Previous || SameXformBits(output.m_MotionX, ShapeMotionAt(clip, memory, cache, times.prevClip,
                                                                                   nullptr)));
    const xform previous = kept.m_Previous ? output.m_MotionX : ShapedMotionAt(clip, memory, cache, times.prevClip, data);
    // Without the cache's last motion, the current one from the samples.
    const xform current = kept.m_Previous
                              ? ReshapeCurveMotion(cache, DenseSlotGroupFromSamples(data, cache.m_MotionCurves, *samples))
                              : ShapedMotionAt(clip, memory, cache, times.curClip, data, samples);
    if (!kept.m_Previous)
    {
        cache.m_Last = current;
        cache.m_LastTimeBits = TimeBits(times.curClip);
        cache.m_HasLast = true;
    }

    xform delta = ClipMotionDelta(cache.m_Shaping.m_LoopTime, input, times, previous, current, cache.m_Start,
                                  cache.m_Stop);
    ReduceMotionDelta(cache.m_Shaping, true, delta);
    output.m_DX = delta;
    output.m_MotionX = current;
    RUVOV_ASSERT(!kept.m_StartStop ||
                 (SameXformBits(output.m_MotionStartX, cache.m_Start) && SameXformBits(output.m_MotionStopX, cache.m_Stop)));
    if (kept.m_StartStop)
        return;
    output.m_MotionStartX = cache.m_Start;
    output.m_MotionStopX = cache.m_Stop;
}
} // namespace

void EvaluateGenericClipMotion(const ClipMuscleConstant& clip, const ClipSampleInput& input, RootMotionOutput& output,
                               ClipMemory& memory)
{
    EvaluateGenericClipMotion(clip, input, ComputeClipSampleTimes(clip, input), output, memory);
}

void EvaluateGenericClipMotion(const ClipMuscleConstant& clip, const ClipSampleInput& input, const ClipSampleTimes& times,
                               RootMotionOutput& output, ClipMemory& memory)
{
    output.m_DX = xform();
    output.m_MotionX = xform();
    if (!SamplesGenericMotionCurves(clip))
        return;
    EvaluateCurveMotion(clip, *clip.m_Clip, input, times, output, memory, nullptr);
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
    RUVOV_ASSERT(&data == clip.m_Clip.Get() && motionCurves == SamplesGenericMotionCurves(clip));
    const auto sample = [&] {
        if (constantsCopied)
            return SampleClipCurves(data, times.curClip, memory, samples);
        SampleClip(data, times.curClip, memory, samples);
    };
    // Motion curves that are not all dense read the clip memory's stream,
    // so they keep their order before the sampling. Their motion is worked
    // out whole: kept is ignored, a kept previous motion included.
    if (!motionCurves || !MotionCacheOf(clip, memory).m_MotionCurves.m_Resolved)
    {
        EvaluateGenericClipMotion(clip, input, times, output, memory);
        return sample();
    }
    sample();
    EvaluateCurveMotion(clip, data, input, times, output, memory, &samples, kept);
}

void EvaluateClipPreviousBody(const ClipMuscleConstant& clip, const ClipSampleInput& input, RootMotionOutput& output,
                              ClipMemory& memory)
{
    const ClipSampleTimes times = ComputeClipSampleTimes(clip, input);
    output.m_PrevRootX = EvaluateRootX(clip, memory, times.prevClip);
    output.m_PrevLeftFootX = EvaluateGoalX(clip, memory, times.prevClip, 0);
    output.m_PrevRightFootX = EvaluateGoalX(clip, memory, times.prevClip, 1);
}
} // namespace dozivar
