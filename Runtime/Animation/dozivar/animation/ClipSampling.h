#pragma once
// Sampling a muscle clip at a clip time: every curve into a value buffer, or
// one curve by its index. Each animator keeps a ClipMemory per clip, whose
// streamed part remembers how far the key stream has been applied, so that
// playing forward costs only the keys passed since the last sample. The clip
// data are trusted here: a clip is checked once, when it is loaded
// (ValidateClipMuscleConstant). Nothing here allocates except the create
// functions, which answer null when the allocator has no memory.
#include "Runtime/Animation/dozivar/animation/ClipMuscleConstant.h"
#include "Runtime/Animation/dozivar/math/Fraction.h"
#include "Runtime/Animation/dozivar/memory/Allocator.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace dozivar
{
// A time's bits: times with the same bits give the same clip times and
// samples, where == would also match -0 with 0.
inline std::uint32_t TimeBits(float time) { return std::bit_cast<std::uint32_t>(time); }

// One streamed curve's current key: the time of the frame that brought it
// and its cubic a u^3 + b u^2 + c u + d in u = t - time.
struct StreamedCurveCache
{
    float time;
    float a, b, c, d;
};

struct StreamedClipMemory
{
    OffsetPtr<StreamedCurveCache> caches;
    std::uint32_t cacheCount = 0;
    float time = 0;                // the time the caches were brought to
    std::uint32_t readOffset = 0;  // byte offset of the first frame not applied
};

// A slot group whose curves are all dense or missing, resolved once: each
// slot's dense curve, -1 for a slot without a curve. Sixteen bytes, so that
// it shares a cache line with what else a frame reads of its motion cache.
struct DenseSlotGroup
{
    bool m_Resolved = false; // false: a curve is streamed or constant, none is dense or one lies past 16 bits
    // Every slot has a curve, slot k's m_Dense[0] + k: the group reads one run.
    bool m_Run = false;
    std::int16_t m_Dense[kSlotsPerXform] = {};
};
static_assert(sizeof(DenseSlotGroup) == 16);

// The clip constant's settings that shape and reduce its generic motion,
// copied so that a playing clip's frame reads them with its cache.
struct ClipMotionShaping
{
    float m_Level = 0;
    bool m_LoopTime : 1 = false;
    bool m_LoopBlendOrientation : 1 = false;
    bool m_LoopBlendPositionY : 1 = false;
    bool m_LoopBlendPositionXZ : 1 = false;
    bool m_KeepOriginalOrientation : 1 = false;
    bool m_KeepOriginalPositionY : 1 = false;
    bool m_KeepOriginalPositionXZ : 1 = false;

    friend bool operator==(const ClipMotionShaping&, const ClipMotionShaping&) = default;
};

inline ClipMotionShaping MotionShapingOf(const ClipMuscleConstant& clip)
{
    ClipMotionShaping shaping;
    shaping.m_Level = clip.m_Level;
    shaping.m_LoopTime = clip.m_LoopTime;
    shaping.m_LoopBlendOrientation = clip.m_LoopBlendOrientation;
    shaping.m_LoopBlendPositionY = clip.m_LoopBlendPositionY;
    shaping.m_LoopBlendPositionXZ = clip.m_LoopBlendPositionXZ;
    shaping.m_KeepOriginalOrientation = clip.m_KeepOriginalOrientation;
    shaping.m_KeepOriginalPositionY = clip.m_KeepOriginalPositionY;
    shaping.m_KeepOriginalPositionXZ = clip.m_KeepOriginalPositionXZ;
    return shaping;
}

// The generic root motion's shaped transforms of one clip, kept between
// evaluations: they depend on the clip and the clip time alone. The start
// and stop are fixed for the clip; the last current motion is the next
// evaluation's previous one while the clip plays on.
// Its first 64 bytes hold the key, the settings, the curves, the last
// motion's time and the orientation offset: all that a frame taking a kept
// previous motion reads of a clip with dense motion curves and no
// loop-blend or keep-original flag (and no loop crossing, which reads the
// shaped start and stop). Those flags have the shaping read the start as
// read as well, m_StartReadT and m_StartReadQ at bytes 112 to 143. The last
// motion follows the first 64 bytes, the shaped start and stop come last.
struct ClipMotionCache
{
    const ClipMuscleConstant* m_Clip = nullptr; // the clip the shapes are of
    ClipMotionShaping m_Shaping;
    DenseSlotGroup m_MotionCurves;
    bool m_HasLast = false;
    std::uint32_t m_LastTimeBits = 0; // the clip time of m_Last, bit for bit
    float4 m_Offset; // the orientation offset
    xform m_Last;
    // The start as read, rotation reduced to its heading (the shaping
    // never reads its scale).
    float4 m_StartReadT, m_StartReadQ;
    xform m_Start, m_Stop;
};
static_assert(offsetof(ClipMotionCache, m_Last) == 64);
static_assert(offsetof(ClipMotionCache, m_StartReadT) == 112 && offsetof(ClipMotionCache, m_StartReadQ) == 128);

// The motion cache first, at the start of the memory. CreateClipMemory
// aligns the memory to 16 bytes, not 64 (a 64-byte alignment gave more
// cache misses), so the cache's first 64 bytes lie on one cache line or
// across two.
struct ClipMemory
{
    ClipMotionCache m_MotionCache;
    StreamedClipMemory m_StreamedClipCache;
    std::uint32_t m_ConstantClipValueCount = 0; // constant curves SampleClip copies
};
static_assert(offsetof(ClipMemory, m_MotionCache) == 0);

struct ClipOutput
{
    OffsetPtr<float> m_Values; // by curve index
};

// The clip's normalized time, mirrored for a reversed state.
inline float ClipNormalizedTime(float n, bool reverse) { return reverse ? 1 - n : n; }

// The clip time at normalized time n; ComputeClipTime and ClipTimeOf both
// end here, so the two give the same bits.
inline float ClipTimeAt(float n, float startTime, float stopTime) { return startTime + (stopTime - startTime) * n; }

// Splits normalizedTime + cycleOffset as modff does (cycle gets the integer
// part either way); a looping clip uses the signed fraction, another clamps
// normalizedTime to [0, 1]; reverse mirrors it. Returns the clip time.
// Inline: every frame of every clip works it out, often twice.
inline float ComputeClipTime(float normalizedTime, float startTime, float stopTime, float cycleOffset, bool loop,
                             bool reverse, float& outNormalizedTime, float& outCycle)
{
    float cycle;
    const float fraction = SplitFraction(normalizedTime + cycleOffset, cycle);
    outCycle = cycle;
    const float n = ClipNormalizedTime(loop ? fraction : std::clamp(normalizedTime, 0.0f, 1.0f), reverse);
    outNormalizedTime = n;
    return ClipTimeAt(n, startTime, stopTime);
}

// ComputeClipTime's clip time alone: a clip that does not loop clamps and
// leaves the cycle split out. Always inline: the frames played from records
// work it out for each clip, and a call costs as much as its body.
[[gnu::always_inline]] inline float ClipTimeOf(float normalizedTime, float startTime, float stopTime,
                                               float cycleOffset, bool loop, bool reverse)
{
    float cycle;
    const float n = loop ? SplitFraction(normalizedTime + cycleOffset, cycle) : std::clamp(normalizedTime, 0.0f, 1.0f);
    return ClipTimeAt(ClipNormalizedTime(n, reverse), startTime, stopTime);
}

// curveCount is at least S + D: the clip's full count samples every constant
// each time, S + D none.
ClipMemory* CreateClipMemory(const Clip& clip, std::uint32_t curveCount, memory::Allocator& alloc);
void DestroyClipMemory(ClipMemory* memory, memory::Allocator& alloc);
bool CreateStreamedClipMemory(const StreamedClip& clip, StreamedClipMemory& memory, memory::Allocator& alloc);
void DestroyStreamedClipMemory(StreamedClipMemory& memory, memory::Allocator& alloc);

ClipOutput* CreateClipOutput(std::uint32_t valueCount, memory::Allocator& alloc);
void DestroyClipOutput(ClipOutput* output, memory::Allocator& alloc);

void SampleClip(const Clip& clip, float time, ClipMemory& memory, ClipOutput& output);
float SampleClipCurve(const Clip& clip, float time, ClipMemory& memory, std::uint32_t curveIndex);

// Brings the caches to time: forward from where they are, or replayed from
// the stream's start for an earlier time.
void SeekStreamedClip(const StreamedClip& clip, StreamedClipMemory& memory, float time);
void SampleStreamedClip(const StreamedClip& clip, StreamedClipMemory& memory, float time, float* destination);
float SampleStreamedClipCurve(const StreamedClip& clip, StreamedClipMemory& memory, std::uint32_t curveIndex, float time);

// The two frames around time and the fraction between them (signed, as
// modff gives it); both frames are clamped into the clip.
void FindDenseFrames(const DenseClip& clip, float time, const float*& frameA, const float*& frameB, float& fraction);
void SampleDenseClip(const DenseClip& clip, float time, float* destination);
float SampleDenseClipCurve(const DenseClip& clip, std::uint32_t curveIndex, float time);

void SampleConstantClip(const ConstantClip& clip, std::uint32_t count, float* destination);
float SampleConstantClipCurve(const ConstantClip& clip, std::uint32_t index);

// Whether the clip has streamed or dense curves, the ones SampleClipCurves
// samples.
inline bool HasTimedCurves(const Clip& clip) { return clip.m_StreamedClip.curveCount > 0 || clip.m_DenseClip.m_CurveCount > 0; }

// The streamed and dense curves into values by curve index, the part of a
// sample that changes with time. Inline: a clip of constant curves alone
// costs its two tests.
inline void SampleTimedCurves(const Clip& clip, float time, ClipMemory& memory, float* values)
{
    const std::uint32_t streamed = clip.m_StreamedClip.curveCount;
    if (streamed > 0)
        SampleStreamedClip(clip.m_StreamedClip, memory.m_StreamedClipCache, time, values);
    if (clip.m_DenseClip.m_CurveCount > 0)
        SampleDenseClip(clip.m_DenseClip, time, values + streamed);
}

// SampleClip without the constant curves: their slots of output keep what
// they held (for value copies that read them from the clip).
inline void SampleClipCurves(const Clip& clip, float time, ClipMemory& memory, ClipOutput& output)
{
    SampleTimedCurves(clip, time, memory, output.m_Values.Get());
}

// The constant curves into values by curve index, after the timed ones'
// slots: the part of a sample that never changes. Inline: SampleClip ends
// with it.
inline void SampleConstantCurves(const Clip& clip, const ClipMemory& memory, float* values)
{
    if (memory.m_ConstantClipValueCount > 0)
        SampleConstantClip(clip.m_ConstantClip, memory.m_ConstantClipValueCount,
                           values + clip.m_StreamedClip.curveCount + clip.m_DenseClip.m_CurveCount);
}

// The transforms of the root-motion, body-root and goal slot groups:
// translation (x, y, z, 0), normalised rotation, unit scale; a slot without
// a curve reads 0 (1 for the rotation's w).
xform EvaluateMotionX(const ClipMuscleConstant& constant, ClipMemory& memory, float time);
xform EvaluateRootX(const ClipMuscleConstant& constant, ClipMemory& memory, float time);
xform EvaluateGoalX(const ClipMuscleConstant& constant, ClipMemory& memory, float time, std::uint32_t goalIndex);

// Resolves the group of slots from first; false when it has a streamed or
// constant curve, no dense one or one past a 16-bit index.
bool ResolveDenseSlotGroup(const ClipMuscleConstant& constant, std::uint32_t first, DenseSlotGroup& group);
// The group's transform as the slot group readers give it, from its dense
// curves alone.
xform EvaluateDenseSlotGroup(const ClipMuscleConstant& constant, const DenseSlotGroup& group, float time);
// The same from the clip's samples at that time (SampleClip), bit for bit.
xform DenseSlotGroupFromSamples(const ClipMuscleConstant& constant, const DenseSlotGroup& group, const ClipOutput& samples);
// The same from the clip's data (the constant's m_Clip).
xform DenseSlotGroupFromSamples(const Clip& data, const DenseSlotGroup& group, const ClipOutput& samples);
} // namespace dozivar
