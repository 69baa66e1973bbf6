/*
 * Samples a clip's curves, numbered streamed first, then dense, then constant, into one buffer
 * indexed by that number, or one curve at a time. Streamed curves are evaluated from cubic caches
 * in the ClipMemory, which SeekStreamedClip moves along the key stream; dense curves blend the two
 * frames that FindDenseFrames picks; constants are read as stored. Slot groups turn seven such
 * values into a transform, either curve by curve or, once ResolveDenseSlotGroup has accepted the
 * group, straight from dense frames or an earlier sample. The memory must have been created for
 * the clip being sampled, since its cache array is sized by that clip's streamed curve count.
 */
#include "Runtime/Animation/dozivar/animation/ClipSampling.h"

#include "Runtime/Animation/dozivar/math/Fraction.h"
#include "Runtime/Base/Assert.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace dozivar
{
namespace
{
// As a memory's time this lies before every finite time, so the next seek neither returns early
// nor rewinds, but scans forward from the read offset.
constexpr float kNegativeInfinity = -std::numeric_limits<float>::infinity();

float WordAsFloat(std::uint32_t word) { return std::bit_cast<float>(word); }

// Horner form of the key's cubic, in time since the key and not since the clip's start. With key
// time 0.5, a = b = 0, c = 2 and d = 1, time 0.75 gives u = 0.25 and the value 1.5.
float EvaluateCache(const StreamedCurveCache& cache, float time)
{
    const float u = time - cache.time;
    return ((cache.a * u + cache.b) * u + cache.c) * u + cache.d;
}

// A frame index of modff's integer part, clamped into [0, last] before it
// becomes an integer (far or non-finite times clamp to an end).
std::int32_t ClampFrame(float frame, std::int32_t last)
{
    // Negated so that NaN also takes this branch; converting NaN to an integer is undefined.
    if (!(frame > 0))
        return 0;
    // Compared as floats, before the cast, because a frame such as 1e20 does not fit an int32.
    if (frame >= float(last))
        return last;
    return std::min(std::int32_t(frame), last);
}

// The group's dense curves share one look-up of their two frames.
xform EvaluateSlotGroup(const ClipMuscleConstant& constant, ClipMemory& memory, float time, std::uint32_t first)
{
    const Clip& clip = *constant.m_Clip;
    const std::uint32_t streamed = clip.m_StreamedClip.curveCount;
    const float* frameA = nullptr;
    const float* frameB = nullptr;
    float fraction = 0;
    const auto sample = [&](std::uint32_t curve) {
        // Wraps to a large number when the curve is streamed, so the test below checks curve <
        // streamed as well.
        const std::uint32_t dense = curve - streamed;
        if (curve < streamed || dense >= clip.m_DenseClip.m_CurveCount)
            return SampleClipCurve(clip, time, memory, curve);
        // A null frameA means no look-up yet: the first dense curve does it, and a group without
        // one never pays for it.
        if (frameA == nullptr)
            FindDenseFrames(clip.m_DenseClip, time, frameA, frameB, fraction);
        return frameA[dense] + fraction * (frameB[dense] - frameA[dense]);
    };
    xform x;
    ReadClipSlotXform(constant, first, sample, x);
    return x;
}
} // namespace

bool CreateStreamedClipMemory(const StreamedClip& clip, StreamedClipMemory& memory, memory::Allocator& alloc)
{
    // The empty state comes first, so that a failed allocation leaves a memory that
    // DestroyStreamedClipMemory can take.
    memory.caches.Set(nullptr);
    memory.cacheCount = 0;
    memory.time = kNegativeInfinity;
    memory.readOffset = 0;
    if (clip.curveCount == 0)
        return true;
    StreamedCurveCache* caches = alloc.AllocateArray<StreamedCurveCache>(clip.curveCount, 4);
    if (caches == nullptr)
        return false;
    // A stream brings every curve a key before it is read; zeros only keep a
    // stream that does not from reading stale memory.
    std::fill(caches, caches + clip.curveCount, StreamedCurveCache{0, 0, 0, 0, 0});
    memory.caches.Set(caches);
    memory.cacheCount = clip.curveCount;
    return true;
}

void DestroyStreamedClipMemory(StreamedClipMemory& memory, memory::Allocator& alloc)
{
    if (!memory.caches.IsNull())
        alloc.Deallocate(memory.caches.Get());
    memory.caches.Set(nullptr);
    memory.cacheCount = 0;
}

ClipMemory* CreateClipMemory(const Clip& clip, std::uint32_t curveCount, memory::Allocator& alloc)
{
    const std::uint32_t sampled = clip.m_StreamedClip.curveCount + clip.m_DenseClip.m_CurveCount;
    RUVOV_ASSERT(curveCount >= sampled);
    ClipMemory* memory = alloc.Allocate<ClipMemory>(4);
    if (memory == nullptr)
        return nullptr;
    new (memory) ClipMemory();
    // What the caller counts beyond the streamed and dense curves is the number of constants
    // SampleClip copies: 35 curves with 10 streamed and 20 dense leave 5.
    memory->m_ConstantClipValueCount = curveCount - sampled;
    if (!CreateStreamedClipMemory(clip.m_StreamedClip, memory->m_StreamedClipCache, alloc))
    {
        alloc.Deallocate(memory);
        return nullptr;
    }
    return memory;
}

void DestroyClipMemory(ClipMemory* memory, memory::Allocator& alloc)
{
    if (memory == nullptr)
        return;
    // The caches go first, as the pointer to them lives inside the block freed next.
    DestroyStreamedClipMemory(memory->m_StreamedClipCache, alloc);
    alloc.Deallocate(memory);
}

ClipOutput* CreateClipOutput(std::uint32_t valueCount, memory::Allocator& alloc)
{
    ClipOutput* output = alloc.Allocate<ClipOutput>(4);
    if (output == nullptr)
        return nullptr;
    new (output) ClipOutput();
    if (valueCount == 0)
        return output;
    float* values = alloc.AllocateArray<float>(valueCount, 4);
    if (values == nullptr)
    {
        alloc.Deallocate(output);
        return nullptr;
    }
    // Slots that no sampler writes read 0, such as the constant ones when only SampleClipCurves
    // fills the output.
    std::fill(values, values + valueCount, 0.0f);
    output->m_Values.Set(values);
    return output;
}

void DestroyClipOutput(ClipOutput* output, memory::Allocator& alloc)
{
    if (output == nullptr)
        return;
    if (!output->m_Values.IsNull())
        alloc.Deallocate(output->m_Values.Get());
    alloc.Deallocate(output);
}

void SeekStreamedClip(const StreamedClip& clip, StreamedClipMemory& memory, float time)
{
    if (time == memory.time)
        return;
    // Applied keys overwrite the ones before them, so going back means replaying from the first
    // frame. The caches need no clearing, since the replay overwrites them.
    if (time < memory.time)
    {
        memory.time = kNegativeInfinity;
        memory.readOffset = 0;
    }
    const std::uint32_t* words = clip.data.Get();
    StreamedCurveCache* caches = memory.caches.Get();
    // Word positions; the scan also stops at the data's end, which a stream
    // with its closing +infinity frame never reaches for a finite time.
    std::uint32_t at = memory.readOffset / 4;
    const std::uint32_t end = clip.dataSize;
    // at < end comes first so that the unsigned difference cannot wrap; a frame needs at least its
    // two header words, time and key count.
    while (at < end && end - at >= 2)
    {
        const float frameTime = WordAsFloat(words[at]);
        // A frame exactly at time is applied. The scan stops at the first later frame, which stays
        // unapplied for the next seek.
        if (!(frameTime <= time))
            break;
        const std::uint32_t keyCount = words[at + 1];
        const std::uint32_t* key = words + at + 2;
        // Each key is five words: the curve index, then a, b, c and d. The index is used unchecked
        // here and relies on ValidateKeyStream having rejected any at or past curveCount. A curve
        // without a key in this frame keeps its older one.
        for (std::uint32_t k = 0; k < keyCount; ++k, key += 5)
            caches[key[0]] = StreamedCurveCache{frameTime, WordAsFloat(key[1]), WordAsFloat(key[2]), WordAsFloat(key[3]),
                                                WordAsFloat(key[4])};
        // A frame with 3 keys takes 2 + 15 = 17 words; if it is the first, the scan goes on at
        // word 17, stored below as byte offset 68.
        at += 2 + 5 * keyCount;
    }
    memory.readOffset = at * 4;
    memory.time = time;
}

void SampleStreamedClip(const StreamedClip& clip, StreamedClipMemory& memory, float time, float* destination)
{
    SeekStreamedClip(clip, memory, time);
    const StreamedCurveCache* caches = memory.caches.Get();
    for (std::uint32_t i = 0; i < clip.curveCount; ++i)
        destination[i] = EvaluateCache(caches[i], time);
}

float SampleStreamedClipCurve(const StreamedClip& clip, StreamedClipMemory& memory, std::uint32_t curveIndex, float time)
{
    // The seek brings every curve's cache to time, so reading further curves at the same time
    // returns from it at once.
    SeekStreamedClip(clip, memory, time);
    return EvaluateCache(memory.caches[curveIndex], time);
}

void FindDenseFrames(const DenseClip& clip, float time, const float*& frameA, const float*& frameB, float& fraction)
{
    float frame;
    // With begin time 0 and 30 samples a second, time 0.25 gives 7.5: frames 7 and 8 with fraction
    // 0.5. Past the end both frames clamp to the last one, and the fraction then has no effect.
    fraction = SplitFraction((time - clip.m_BeginTime) * clip.m_SampleRate, frame);
    const std::int32_t last = clip.m_FrameCount - 1;
    const std::int32_t a = ClampFrame(frame, last);
    const std::int32_t b = ClampFrame(frame + 1, last);
    const float* samples = clip.m_SampleArray.Get();
    // Samples lie frame by frame, one value per curve. The cast comes before the product so that,
    // where size_t has 64 bits, a large clip's offset does not wrap at 32.
    frameA = samples + std::size_t(a) * clip.m_CurveCount;
    frameB = samples + std::size_t(b) * clip.m_CurveCount;
}

void SampleDenseClip(const DenseClip& clip, float time, float* destination)
{
    const float* a;
    const float* b;
    float f;
    FindDenseFrames(clip, time, a, b, f);
    // EvaluateDenseSlotGroup and the sampler in EvaluateSlotGroup repeat this expression; change
    // them together or their results may differ in the last bits.
    for (std::uint32_t c = 0; c < clip.m_CurveCount; ++c)
        destination[c] = a[c] + f * (b[c] - a[c]);
}

float SampleDenseClipCurve(const DenseClip& clip, std::uint32_t curveIndex, float time)
{
    const float* a;
    const float* b;
    float f;
    FindDenseFrames(clip, time, a, b, f);
    return a[curveIndex] + f * (b[curveIndex] - a[curveIndex]);
}

void SampleConstantClip(const ConstantClip& clip, std::uint32_t count, float* destination)
{
    // A clip without constants may have a null data pointer, which must not reach memcpy even for
    // zero bytes.
    if (count != 0)
        std::memcpy(destination, clip.data.Get(), count * sizeof(float));
}

float SampleConstantClipCurve(const ConstantClip& clip, std::uint32_t index)
{
    return clip.data[index];
}

void SampleClip(const Clip& clip, float time, ClipMemory& memory, ClipOutput& output)
{
    float* values = output.m_Values.Get();
    SampleTimedCurves(clip, time, memory, values);
    SampleConstantCurves(clip, memory, values);
}

// curveIndex must name a curve of the clip; a missing slot's -1 is not caught here. With 10
// streamed and 20 dense curves, index 5 is streamed curve 5, 15 is dense curve 5 and 32 is
// constant 2.
float SampleClipCurve(const Clip& clip, float time, ClipMemory& memory, std::uint32_t curveIndex)
{
    const std::uint32_t streamed = clip.m_StreamedClip.curveCount;
    if (curveIndex < streamed)
        return SampleStreamedClipCurve(clip.m_StreamedClip, memory.m_StreamedClipCache, curveIndex, time);
    if (curveIndex - streamed < clip.m_DenseClip.m_CurveCount)
        return SampleDenseClipCurve(clip.m_DenseClip, curveIndex - streamed, time);
    return SampleConstantClipCurve(clip.m_ConstantClip, curveIndex - streamed - clip.m_DenseClip.m_CurveCount);
}

bool ResolveDenseSlotGroup(const ClipMuscleConstant& constant, std::uint32_t first, DenseSlotGroup& group)
{
    const Clip& clip = *constant.m_Clip;
    const std::uint32_t streamed = clip.m_StreamedClip.curveCount;
    // Cleared up front because the loop can return early with m_Dense only partly filled; m_Dense
    // counts only when m_Resolved is true.
    group.m_Resolved = false;
    group.m_Run = false;
    bool anyDense = false;
    bool run = true;
    for (std::uint32_t i = 0; i < kSlotsPerXform; ++i)
    {
        const std::int32_t curve = constant.m_IndexArray[first + i];
        group.m_Dense[i] = -1;
        // Tested before missing slots are skipped, so that a gap inside the group ends the run.
        run = run && curve == constant.m_IndexArray[first] + std::int32_t(i);
        if (curve == -1)
            continue;
        const std::uint32_t dense = std::uint32_t(curve) - streamed;
        if (std::uint32_t(curve) < streamed || dense >= clip.m_DenseClip.m_CurveCount ||
            dense > std::uint32_t(std::numeric_limits<std::int16_t>::max()))
            return false;
        group.m_Dense[i] = std::int16_t(dense);
        anyDense = true;
    }
    group.m_Resolved = anyDense;
    // The first slot needs its own test: the indices -1, 0, 1, 2, 3, 4, 5 also rise by one, yet
    // slot 0 has no curve.
    group.m_Run = run && constant.m_IndexArray[first] != -1;
    return anyDense;
}

namespace
{
// The group's transform from denseValue(d), the value of dense curve d.
template<class DenseValue> xform AssembleDenseSlotGroup(const DenseSlotGroup& group, DenseValue denseValue)
{
    RUVOV_ASSERT(group.m_Resolved);
    const auto value = [&](std::uint32_t slot, float missing) {
        const std::int32_t d = group.m_Dense[slot];
        return d == -1 ? missing : denseValue(d);
    };
    xform x;
    x.t = float4(value(0, 0), value(1, 0), value(2, 0), 0);
    // A missing w reads 1, so a group without rotation curves normalises (0, 0, 0, 1), the
    // identity, and not a zero vector.
    x.q = QuaternionNormalize(float4(value(3, 0), value(4, 0), value(5, 0), value(6, 1)));
    return x;
}
} // namespace

xform EvaluateDenseSlotGroup(const ClipMuscleConstant& constant, const DenseSlotGroup& group, float time)
{
    // Takes no ClipMemory: dense curves need no state, so the streamed caches stay where they are.
    const float* frameA;
    const float* frameB;
    float fraction;
    FindDenseFrames(constant.m_Clip->m_DenseClip, time, frameA, frameB, fraction);
    // SampleDenseClip's interpolation, so that both give the same bits.
    return AssembleDenseSlotGroup(group, [&](std::int32_t d) { return frameA[d] + fraction * (frameB[d] - frameA[d]); });
}

xform DenseSlotGroupFromSamples(const ClipMuscleConstant& constant, const DenseSlotGroup& group, const ClipOutput& samples)
{
    return DenseSlotGroupFromSamples(*constant.m_Clip, group, samples);
}

xform DenseSlotGroupFromSamples(const Clip& data, const DenseSlotGroup& group, const ClipOutput& samples)
{
    // Dense values follow the streamed ones in the buffer. Only they are read, so an output filled
    // by SampleClipCurves serves as well as one from SampleClip.
    const float* dense = samples.m_Values.Get() + data.m_StreamedClip.curveCount;
    if (!group.m_Run)
        return AssembleDenseSlotGroup(group, [&](std::int32_t d) { return dense[d]; });
    RUVOV_ASSERT(group.m_Resolved);
    // The assembly's values, none missing, read in one go; each part goes
    // out in one packed store, as the shaping next reads it.
    const float* v = dense + group.m_Dense[0];
    const float4 q = QuaternionNormalize(float4(v[3], v[4], v[5], v[6]));
    xform x;
    // _mm_store_ps needs a 16-byte aligned target, so the members of xform must keep that
    // alignment.
    _mm_store_ps(&x.t.x, _mm_setr_ps(v[0], v[1], v[2], 0.0f));
    _mm_store_ps(&x.q.x, _mm_setr_ps(q.x, q.y, q.z, q.w));
    _mm_store_ps(&x.s.x, _mm_set1_ps(1.0f));
    return x;
}

xform EvaluateMotionX(const ClipMuscleConstant& constant, ClipMemory& memory, float time)
{
    // A streamed curve in the group makes this seek, which moves the memory's streamed time; the
    // same holds for the root and goal readers below.
    return EvaluateSlotGroup(constant, memory, time, kMotionSlot);
}

xform EvaluateRootX(const ClipMuscleConstant& constant, ClipMemory& memory, float time)
{
    return EvaluateSlotGroup(constant, memory, time, kRootSlot);
}

xform EvaluateGoalX(const ClipMuscleConstant& constant, ClipMemory& memory, float time, std::uint32_t goalIndex)
{
    RUVOV_ASSERT(goalIndex < kHumanGoalCount);
    // Goal groups lie one after another, seven slots each: goal 2 starts at kGoalSlot + 14.
    return EvaluateSlotGroup(constant, memory, time, kGoalSlot + kSlotsPerXform * goalIndex);
}
} // namespace dozivar
