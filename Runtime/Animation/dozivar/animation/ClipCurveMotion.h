#pragma once
// The motion of a clip's motion curves through the clip memory's motion
// cache, inline for the clip motion code that runs it every frame (the
// generic clip motion, a repeated root-bone frame). The cache's fill and
// the shaping of curves that are not read from samples stay out of line.
#include "Runtime/Animation/dozivar/animation/BodyRootMotion.h"
#include "Runtime/Animation/dozivar/animation/ClipRootMotion.h"
#include "Runtime/Base/Assert.h"

#include <cstdint>
#include <cstring>

namespace dozivar::curve_motion
{
// a == b lane by lane, the four compared at once.
inline bool SameLanes(const float4& a, const float4& b)
{
    using namespace float4_lanes;
    return _mm_movemask_ps(_mm_cmpeq_ps(Load(a), Load(b))) == 0xF;
}

inline bool SameXformBits(const xform& a, const xform& b) { return std::memcmp(&a, &b, sizeof(xform)) == 0; }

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

// The cache's fixed shapes for clip, computed on its first use.
ClipMotionCache& FillMotionCache(const ClipMuscleConstant& clip, ClipMotionCache& cache);

inline ClipMotionCache& MotionCacheOf(const ClipMuscleConstant& clip, ClipMemory& memory)
{
    ClipMotionCache& cache = memory.m_MotionCache;
    // Keyed by the clip's address: a clip constant does not change once built.
    RUVOV_ASSERT(cache.m_Clip != &clip || cache.m_Shaping == MotionShapingOf(clip));
    return cache.m_Clip == &clip ? cache : FillMotionCache(clip, cache);
}

// The shaped motion curves at clip time time; dense ones from samples
// when given (the clip sampled at that time).
xform ShapeMotionAt(const ClipMuscleConstant& clip, ClipMemory& memory, const ClipMotionCache& cache, float time,
                    const ClipOutput* samples);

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
// sampled. still: the sample's previous and current times are the same.
// A kept previous motion leaves the cache's last motion as it is (still
// that of its own time), so that the frame reads no more of the cache than
// its first line.
[[gnu::always_inline]] inline void EvaluateCurveMotion(const ClipMuscleConstant& clip, const Clip& data, bool still,
                                                       const ClipSampleTimes& times, RootMotionOutput& output,
                                                       ClipMemory& memory, const ClipOutput* samples,
                                                       KeptClipMotion kept = {})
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

    xform delta = ClipMotionDelta(cache.m_Shaping.m_LoopTime, still, times.curNorm - times.prevNorm, previous, current,
                                  cache.m_Start, cache.m_Stop);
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

// SampleClipWithGenericMotion's body for a clip with motion curves
// (motionCurves), the whole motion worked out out of line when they are
// not all dense.
[[gnu::always_inline]] inline void SampleClipWithCurveMotion(const ClipMuscleConstant& clip, const Clip& data,
                                                             bool motionCurves, bool still,
                                                             const ClipSampleTimes& times, RootMotionOutput& output,
                                                             ClipMemory& memory, ClipOutput& samples,
                                                             KeptClipMotion kept, bool constantsCopied)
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
        EvaluateGenericClipMotion(clip, still, times, output, memory);
        return sample();
    }
    sample();
    EvaluateCurveMotion(clip, data, still, times, output, memory, &samples, kept);
}
} // namespace dozivar::curve_motion
