#include "Runtime/Animation/dozivar/animation/ClipValidation.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/Base/StringFormat.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace dozivar
{
namespace
{
bool Fail(std::string& fault, std::string text)
{
    fault = std::move(text);
    return false;
}

// Frame by frame: each lies inside the data, keys only existing curves,
// has a finite time unless it is the last, and the last is at +infinity.
bool ValidateKeyStream(const StreamedClip& clip, std::string& fault)
{
    const std::uint64_t end = clip.dataSize;
    if (end == 0 && clip.curveCount == 0)
        return true;
    const std::uint32_t* words = clip.data.Get();
    std::uint64_t at = 0;
    for (std::uint32_t frame = 0;; ++frame)
    {
        if (end - at < 2)
            return Fail(fault, Format("streamed frame %u at word %llu runs past the data (%llu words)", frame,
                                      (unsigned long long)at, (unsigned long long)end));
        const float time = std::bit_cast<float>(words[at]);
        const std::uint64_t keyCount = words[at + 1];
        const std::uint64_t next = at + 2 + 5 * keyCount;
        if (next > end)
            return Fail(fault, Format("streamed frame %u with %llu keys runs past the data (%llu words)", frame,
                                      (unsigned long long)keyCount, (unsigned long long)end));
        for (std::uint64_t k = 0; k < keyCount; ++k)
        {
            const std::uint32_t curve = words[at + 2 + 5 * k];
            if (curve >= clip.curveCount)
                return Fail(fault, Format("streamed frame %u keys curve %u of %u", frame, curve, clip.curveCount));
        }
        const bool last = next == end;
        if (last)
        {
            if (!(std::isinf(time) && time > 0))
                return Fail(fault, Format("the key stream does not end with a frame at +infinity (last frame %u)", frame));
            return true;
        }
        if (!std::isfinite(time))
            return Fail(fault, Format("streamed frame %u has a non-finite time before the last frame", frame));
        at = next;
    }
}

bool ValidateDenseClip(const DenseClip& clip, std::string& fault)
{
    if (clip.m_FrameCount < 0)
        return Fail(fault, Format("dense clip has %d frames", clip.m_FrameCount));
    const std::uint64_t expected = std::uint64_t(clip.m_FrameCount) * clip.m_CurveCount;
    if (clip.m_SampleArraySize != expected)
        return Fail(fault, Format("dense sample array holds %u values, not %d frames x %u curves", clip.m_SampleArraySize,
                                  clip.m_FrameCount, clip.m_CurveCount));
    if (clip.m_CurveCount != 0 && clip.m_FrameCount == 0)
        return Fail(fault, Format("dense clip has %u curves and no frame", clip.m_CurveCount));
    return true;
}

// Whether every slot names no curve (-1) or one of the curveCount curves,
// over all slots without an early exit: index + 1 takes -1 to 0, a curve to
// 1..curveCount and any other negative index past 2^31. The slots go in a
// run of whole groups of 8 and the rest: at -O2 the compiler vectorises a
// loop only when its trip count is a whole number of vector steps, so one
// loop over all kClipSlotCount slots would run a slot at a time.
bool SlotsNameKnownCurves(const ClipMuscleConstant& constant, std::uint64_t curveCount)
{
    const std::uint32_t bound = std::uint32_t(std::min<std::uint64_t>(curveCount, std::uint64_t(1) << 31));
    const std::int32_t* slots = constant.m_IndexArray.begin();
    constexpr std::uint32_t kGrouped = kClipSlotCount / 8 * 8;
    std::uint32_t bad = 0;
    for (std::uint32_t slot = 0; slot < kGrouped; ++slot)
        bad |= std::uint32_t(std::uint32_t(slots[slot]) + 1 > bound);
    for (std::uint32_t slot = kGrouped; slot < kClipSlotCount; ++slot)
        bad |= std::uint32_t(std::uint32_t(slots[slot]) + 1 > bound);
    return bad == 0;
}

bool ValidateArrayPointer(std::uint32_t count, bool isNull, const char* name, std::string& fault)
{
    if (count != 0 && isNull)
        return Fail(fault, Format("%s counts %u values and has none", name, count));
    return true;
}
} // namespace

bool ValidateClipMuscleConstant(const ClipMuscleConstant& constant, std::string& fault)
{
    if (constant.m_Clip.IsNull())
        return Fail(fault, "muscle clip has no curves block");
    const Clip& clip = *constant.m_Clip;
    if (!ValidateArrayPointer(clip.m_StreamedClip.dataSize, clip.m_StreamedClip.data.IsNull(), "key stream", fault) ||
        !ValidateArrayPointer(clip.m_DenseClip.m_SampleArraySize, clip.m_DenseClip.m_SampleArray.IsNull(), "dense samples",
                              fault) ||
        !ValidateArrayPointer(clip.m_ConstantClip.dataSize, clip.m_ConstantClip.data.IsNull(), "constant values", fault) ||
        !ValidateArrayPointer(constant.m_ValueArrayDeltaCount, constant.m_ValueArrayDelta.IsNull(), "value deltas", fault))
        return false;
    if (!ValidateKeyStream(clip.m_StreamedClip, fault) || !ValidateDenseClip(clip.m_DenseClip, fault))
        return false;

    const std::uint64_t curveCount =
        std::uint64_t(clip.m_StreamedClip.curveCount) + clip.m_DenseClip.m_CurveCount + clip.m_ConstantClip.dataSize;
    if (curveCount > UINT32_MAX)
        return Fail(fault, Format("muscle clip counts %llu curves", (unsigned long long)curveCount));
    // A fault is then looked for slot by slot, for the first one's text.
    if (!SlotsNameKnownCurves(constant, curveCount))
    {
        for (std::uint32_t slot = 0; slot < kClipSlotCount; ++slot)
        {
            const std::int32_t index = constant.m_IndexArray[slot];
            if (index != -1 && (index < 0 || std::uint64_t(index) >= curveCount))
                return Fail(fault, Format("slot %u names curve %d of %llu", slot, index, (unsigned long long)curveCount));
        }
        // The check over all slots rejects only what the walk rejects.
        RUVOV_ASSERT(false);
    }
    // One start and stop value per curve: readers index them by curve.
    if (constant.m_ValueArrayDeltaCount != curveCount)
        return Fail(fault, Format("muscle clip has %u value deltas for %llu curves", constant.m_ValueArrayDeltaCount,
                                  (unsigned long long)curveCount));
    return true;
}
} // namespace dozivar
