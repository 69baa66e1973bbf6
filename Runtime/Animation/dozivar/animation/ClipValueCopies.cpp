#include "Runtime/Animation/dozivar/animation/ClipValueCopies.h"

#include "Runtime/Base/Assert.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace dozivar
{
namespace
{
// Where a value's curves are read: the sampled ones from the samples, the
// constant ones (after them) from the clip itself, which holds what
// SampleClip copies; none for a value with curves of both or past the
// constants the clip's memory samples.
struct CurveSource
{
    const float* samples;
    const float* constants;
    std::uint32_t sampled;
    std::uint32_t constantCount;

    const float* Find(std::int32_t curve, ClipValueCopyKind kind) const
    {
        RUVOV_ASSERT(curve >= 0);
        const std::uint32_t first = std::uint32_t(curve);
        const std::uint32_t end = first + ClipValueCurves(kind);
        if (end <= sampled)
            return samples + first;
        if (first >= sampled && end - sampled <= constantCount)
            return constants + (first - sampled);
        return nullptr;
    }
};

struct CopyListBuilder
{
    ClipValueCopy* copies;
    std::uint32_t capacity;
    std::uint32_t count = 0;

    bool Add(const float* from, void* to, ClipValueCopyKind kind)
    {
        if (count == capacity)
            return false;
        copies[count++] = ClipValueCopy{from, to, kind};
        return true;
    }

    // One type's values: from their curves, else from the defaults when
    // there are any.
    template<class T>
    bool AddType(std::uint32_t n, const std::int16_t* indices, const CurveSource& curves, const T* defaults, T* to,
                 ClipValueCopyKind kind)
    {
        for (std::uint32_t i = 0; i < n; ++i)
        {
            const std::int32_t curve = indices != nullptr ? indices[i] : -1;
            if (curve == -1 && defaults == nullptr)
                continue;
            const float* from = curve == -1 ? reinterpret_cast<const float*>(&defaults[i]) : curves.Find(curve, kind);
            const ClipValueCopyKind copied = curve == -1 && sizeof(T) != sizeof(float) ? ClipValueCopyKind::Four : kind;
            if (from == nullptr || !Add(from, &to[i], copied))
                return false;
        }
        return true;
    }
};

template<class T, class Arrays> const T* DefaultsOf(const ValueArray* defaults, OffsetPtr<T> Arrays::*member)
{
    return defaults != nullptr ? (defaults->*member).Get() : nullptr;
}
} // namespace

bool BuildClipValueCopies(const ValueArray* defaults, const ClipBinding& binding, const ClipMemory& memory,
                          const ClipOutput& samples, ValueArray& destination, ClipValueCopy* copies,
                          std::uint32_t capacity, std::uint32_t& count)
{
    count = 0;
    if (destination.m_IntCount != 0)
        return false;
    const Clip& clip = *binding.m_ClipConstant->m_Clip;
    RUVOV_ASSERT(memory.m_ConstantClipValueCount <= clip.m_ConstantClip.dataSize);
    const CurveSource curves{samples.m_Values.Get(), clip.m_ConstantClip.data.Get(),
                             clip.m_StreamedClip.curveCount + clip.m_DenseClip.m_CurveCount,
                             memory.m_ConstantClipValueCount};
    CopyListBuilder list{copies, capacity};
    const bool built =
        list.AddType(destination.m_PositionCount, binding.m_PositionIndices, curves,
                     DefaultsOf(defaults, &ValueArray::m_PositionValues), destination.m_PositionValues.Get(),
                     ClipValueCopyKind::ThreeZero) &&
        list.AddType(destination.m_QuaternionCount, binding.m_QuaternionIndices, curves,
                     DefaultsOf(defaults, &ValueArray::m_QuaternionValues), destination.m_QuaternionValues.Get(),
                     ClipValueCopyKind::Four) &&
        list.AddType(destination.m_ScaleCount, binding.m_ScaleIndices, curves,
                     DefaultsOf(defaults, &ValueArray::m_ScaleValues), destination.m_ScaleValues.Get(),
                     ClipValueCopyKind::ThreeOne) &&
        list.AddType(destination.m_FloatCount, binding.m_FloatIndices, curves,
                     DefaultsOf(defaults, &ValueArray::m_FloatValues), destination.m_FloatValues.Get(),
                     ClipValueCopyKind::Float);
    if (built)
        count = list.count;
    return built;
}

namespace
{
// The tag step * index + low of a destination within the array's first
// count values and below limit; false for one outside them.
template<class T>
bool TagIn(const OffsetPtr<T>& array, std::uint32_t count, std::uint32_t limit, const void* to, std::uint32_t step,
           std::uint32_t low, std::uint16_t& tag)
{
    const std::uintptr_t bytes = reinterpret_cast<std::uintptr_t>(to) - reinterpret_cast<std::uintptr_t>(array.Get());
    const std::uintptr_t i = bytes / sizeof(T);
    if (array.IsNull() || bytes % sizeof(T) != 0 || i >= std::min(count, limit))
        return false;
    tag = std::uint16_t(step * i + low);
    return true;
}

// The far tag of a copy into destination (ConstantCopies), in the array
// its kind writes (a Four copy of the clip's curves is a quaternion's).
bool FarTagOf(const ValueArray& destination, const ClipValueCopy& copy, std::uint16_t& tag)
{
    constexpr std::uint32_t floats = ConstantCopies::kFloatIndices;
    constexpr std::uint32_t vectors = ConstantCopies::kVectorIndices;
    const ValueArray& d = destination;
    switch (copy.m_Kind)
    {
    case ClipValueCopyKind::Float:
        return TagIn(d.m_FloatValues, d.m_FloatCount, floats, copy.m_To, 4, 6, tag);
    case ClipValueCopyKind::ThreeZero:
        return TagIn(d.m_PositionValues, d.m_PositionCount, vectors, copy.m_To, 16, 3, tag);
    case ClipValueCopyKind::Four:
        return TagIn(d.m_QuaternionValues, d.m_QuaternionCount, vectors, copy.m_To, 16, 7, tag);
    case ClipValueCopyKind::ThreeOne:
        return TagIn(d.m_ScaleValues, d.m_ScaleCount, vectors, copy.m_To, 16, 11, tag);
    }
    return false;
}

// The near tag of a copy from the header at base, when the offset fits one.
bool NearTagOf(const void* base, const ClipValueCopy& copy, std::uint16_t& tag)
{
    const std::intptr_t bytes = reinterpret_cast<std::intptr_t>(copy.m_To) - reinterpret_cast<std::intptr_t>(base);
    if (bytes == 0 || bytes % 4 != 0 || bytes < std::numeric_limits<std::int16_t>::min() ||
        bytes > std::numeric_limits<std::int16_t>::max())
        return false;
    tag = std::uint16_t(bytes | (copy.m_Kind != ClipValueCopyKind::Float ? 1 : 0));
    return true;
}

// A copy's lanes as it stores them, and how many: one float, or four lanes
// with w 0 for a position and 1 for a scale.
// Lane by lane: a library copy of one to four floats costs more than they.
std::uint32_t StoredLanes(const ClipValueCopy& copy, float* lanes)
{
    const float* from = copy.m_From;
    lanes[0] = from[0];
    if (copy.m_Kind == ClipValueCopyKind::Float)
        return 1;
    lanes[1] = from[1];
    lanes[2] = from[2];
    if (copy.m_Kind == ClipValueCopyKind::Four)
        lanes[3] = from[3];
    else
        lanes[3] = copy.m_Kind == ClipValueCopyKind::ThreeOne ? 1.0f : 0.0f;
    return 4;
}

bool FillConstantCopies(const Clip& clip, const ClipValueCopy* copies, std::uint32_t count,
                        const ValueArray& destination, ConstantCopies& room)
{
    if (HasTimedCurves(clip) || count == 0 || count > ConstantCopies::kCopyCapacity)
        return false;
    // Every copy reads the constants, not the defaults.
    const float* constants = clip.m_ConstantClip.data.Get();
    const float* end = constants + clip.m_ConstantClip.dataSize;
    std::uint32_t lanes = 0;
    std::uint16_t near[ConstantCopies::kCopyCapacity] = {};
    bool allNear = true;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const ClipValueCopy& copy = copies[i];
        const bool vector = copy.m_Kind != ClipValueCopyKind::Float;
        if (copy.m_From < constants || copy.m_From + ClipValueCurves(copy.m_Kind) > end || (vector && i != 0) ||
            lanes + (vector ? 4 : 1) > ConstantCopies::kLaneCapacity || !FarTagOf(destination, copy, room.m_Tags[i]))
            return false;
        // The vector's store is an aligned one, in either form.
        RUVOV_ASSERT(!vector || reinterpret_cast<std::uintptr_t>(copy.m_To) % 16 == 0);
        allNear = allNear && NearTagOf(&destination, copy, near[i]);
        lanes += StoredLanes(copy, room.m_Lanes + lanes);
    }
    // The list fits either way; the near form where it can be had (the
    // tags past the list are zero in both).
    if (allNear)
        std::copy(std::begin(near), std::end(near), room.m_Tags);
    return true;
}
} // namespace

bool KeepConstantCopies(const Clip& clip, const ClipValueCopy* copies, std::uint32_t count,
                        const ValueArray& destination, ConstantCopies& room)
{
    ConstantCopies kept;
    const bool fits = FillConstantCopies(clip, copies, count, destination, kept);
    room = fits ? kept : ConstantCopies{};
    return fits;
}
} // namespace dozivar
