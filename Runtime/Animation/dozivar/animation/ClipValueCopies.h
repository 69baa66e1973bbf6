#pragma once
// A clip's values as straight copies: for each animated value the clip has
// a curve of, where its bits come from in the clip's samples and where they
// go in the output. Built from a binding once, so that later frames of the
// same clip copy without reading the binding's index arrays or the arrays'
// headers. A value without a curve copies the defaults' when they are
// given and is left out otherwise (for a caller that fills it from the
// defaults); bools and ints are not covered (an int needs its remap table).
// Values of constant curves copy from the clip itself, so the samples need
// only the clip's other curves (SampleClipCurves).
#include "Runtime/Animation/dozivar/animation/ClipBinding.h"
#include "Runtime/Animation/dozivar/animation/ClipSampling.h"
#include "Runtime/Animation/dozivar/generic/ValueArray.h"
#include "Runtime/Base/Assert.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <emmintrin.h>
#include <xmmintrin.h>

namespace dozivar
{
enum class ClipValueCopyKind : std::uint32_t
{
    Float,     // one float
    ThreeZero, // a position: x, y, z and w 0
    ThreeOne,  // a scale: x, y, z and w 1
    Four,      // a quaternion, or any default
};

// The curves a copy of the kind reads.
constexpr std::uint32_t ClipValueCurves(ClipValueCopyKind kind)
{
    // 1, 3, 3 and 4 by kind, a nibble each.
    return (0x4331u >> (4 * std::uint32_t(kind))) & 0xFu;
}

struct ClipValueCopy
{
    const float* m_From = nullptr;
    void* m_To = nullptr; // a float or a float4 of the output
    ClipValueCopyKind m_Kind = ClipValueCopyKind::Float;
};

// The value copies CopyClipValues makes for this binding and output, in its
// order (those from the defaults only when defaults is given); false (count
// 0) when they take more than capacity entries, the output has ints, or a
// value has both sampled and constant curves or curves past the constants
// memory samples.
bool BuildClipValueCopies(const ValueArray* defaults, const ClipBinding& binding, const ClipMemory& memory,
                          const ClipOutput& samples, ValueArray& destination, ClipValueCopy* copies,
                          std::uint32_t capacity, std::uint32_t& count);

// Three curve values and a fourth lane, packed in a register and stored in
// one move: a packed read of the value right after (a root bone's removal
// reads its position so) then forwards from the store.
inline void StoreThreeCurves(void* to, const float* from, float w)
{
    _mm_store_ps(static_cast<float*>(to), _mm_setr_ps(from[0], from[1], from[2], w));
}

// One copy's stores: a float, or a float4 whose lanes follow its kind.
[[gnu::always_inline]] inline void StoreClipValue(ClipValueCopyKind kind, void* to, const float* from)
{
    switch (kind)
    {
    case ClipValueCopyKind::Float:
        *static_cast<float*>(to) = from[0];
        break;
    case ClipValueCopyKind::ThreeZero:
        StoreThreeCurves(to, from, 0.0f);
        break;
    case ClipValueCopyKind::ThreeOne:
        StoreThreeCurves(to, from, 1.0f);
        break;
    case ClipValueCopyKind::Four:
        *static_cast<float4*>(to) = float4(from[0], from[1], from[2], from[3]);
        break;
    }
}

// The copies one by one, in their order. Inline: a clip's list is short,
// and a call per copy costs as much as the copy.
inline void RunClipValueCopies(const ClipValueCopy* copies, std::uint32_t count)
{
    for (std::uint32_t i = 0; i < count; ++i)
        StoreClipValue(copies[i].m_Kind, copies[i].m_To, copies[i].m_From);
}

// The copy list of a clip without timed curves whose copies all read the
// clip's constants, as values: the constants do not change, so a record
// writes the same bits from them without the list or the clip. A vector
// copy (a position, a scale or a quaternion), when there is one, comes
// first, as the list holds it, its four lanes as it stores them (w 0 or 1
// for a position or a scale); the floats' lanes follow. Whether a list
// fits depends on its destinations' indices alone (floats up to 16382,
// vectors up to 4095), not on where the output's arrays were allocated.
// Each copy is a tag, in one of two forms that write the same bits:
// - near, when every destination lies within 16 signed bits of bytes of
//   the destination's header (as arrays allocated beside it do): the byte
//   offset, a nonzero multiple of 4, bit 0 set for the vector copy; the
//   write reads nothing but the room;
// - far, bit 1 set in every tag: a float's is 4 (index + 1) + 2, a
//   vector's 16 index + 4 w + 3, w 0, 1 or 2 for the positions,
//   quaternions or scales; the write reads the arrays' references from the
//   header.
// A zero tag ends the list; a room whose first tag is zero holds none.
struct ConstantCopies
{
    static constexpr std::uint32_t kLaneCapacity = 5;
    static constexpr std::uint32_t kCopyCapacity = 4;
    static constexpr std::uint32_t kFloatIndices = 16383;
    static constexpr std::uint32_t kVectorIndices = 4096;
    static constexpr std::uint32_t kFar = 2;

    float m_Lanes[kLaneCapacity] = {};
    std::uint16_t m_Tags[kCopyCapacity] = {};

    bool Holds() const { return m_Tags[0] != 0; }
};

// The room the frame record's clip line and a transition clip leave beside
// their times: five lanes take a vector copy and a float, or four floats.
static_assert(sizeof(ConstantCopies) == 28);

// Whether the copies are such a list of this clip that fits the room, into
// destination's arrays and no vector copy after the first (as
// BuildClipValueCopies orders them); if so room takes it, else room holds
// none.
bool KeepConstantCopies(const Clip& clip, const ClipValueCopy* copies, std::uint32_t count,
                        const ValueArray& destination, ConstantCopies& room);

// The first value of the array an offset reference of destination's header
// points at. A null reference gives the reference's own address; such a
// base is never dereferenced (the float base is worked out even for a list
// of a vector alone), so the null check Get makes is left out.
template<class T> [[gnu::always_inline]] inline char* ConstantCopyArray(const OffsetPtr<T>& reference)
{
    return const_cast<char*>(reinterpret_cast<const char*>(&reference)) + reference.GetOffset();
}

// The room's stores in list order, at floatAt(tag) for a float and
// vectorAt(tag) for the vector, the tags read as Tag (the near form's are
// signed). Everything is read before the stores, which may alias the
// room's record. The lanes take a vector copy and one float, or floats
// alone.
template<class Tag, class FloatAt, class VectorAt>
[[gnu::always_inline]] inline void StoreConstantCopies(const ConstantCopies& room, FloatAt floatAt, VectorAt vectorAt)
{
    static_assert(ConstantCopies::kLaneCapacity == 5 && ConstantCopies::kCopyCapacity == 4);
    const std::uint16_t* tags = room.m_Tags;
    const Tag t0 = Tag(tags[0]), t1 = Tag(tags[1]), t2 = Tag(tags[2]), t3 = Tag(tags[3]);
    const float* lanes = room.m_Lanes;
    const __m128 vector = _mm_loadu_ps(lanes);
    const float l0 = lanes[0], l1 = lanes[1], l2 = lanes[2], l3 = lanes[3], l4 = lanes[4];
    // Only the first copy may be a vector; after one, one float at most.
    RUVOV_ASSERT(((t1 | t2 | t3) & 1) == 0 && ((t0 & 1) == 0 || (t2 == 0 && t3 == 0)));
    const auto store = [floatAt](Tag tag, float value) { std::memcpy(floatAt(tag), &value, sizeof(value)); };
    if ((t0 & 1) != 0)
    {
        _mm_store_ps(reinterpret_cast<float*>(vectorAt(t0)), vector);
        if (t1 != 0)
            store(t1, l4);
        return;
    }
    store(t0, l0);
    if (t1 == 0)
        return;
    store(t1, l1);
    if (t2 == 0)
        return;
    store(t2, l2);
    if (t3 != 0)
        store(t3, l3);
}

// Whether every tag of the room's list is of the first's form.
inline bool ConstantTagsShareForm(const ConstantCopies& room)
{
    for (const std::uint16_t tag : room.m_Tags)
        if (tag != 0 && (tag & ConstantCopies::kFar) != (room.m_Tags[0] & ConstantCopies::kFar))
            return false;
    return true;
}

// The room's copies into destination, with the stores RunClipValueCopies
// makes.
[[gnu::always_inline]] inline void WriteConstantCopies(const ConstantCopies& room, const ValueArray& destination)
{
    RUVOV_ASSERT(room.Holds() && ConstantTagsShareForm(room));
    if ((room.m_Tags[0] & ConstantCopies::kFar) == 0)
    {
        // The destinations may lie in other blocks than the header's, so
        // they are worked out as addresses.
        const std::uintptr_t from = reinterpret_cast<std::uintptr_t>(&destination);
        const auto at = [from](std::int32_t tag) {
            return reinterpret_cast<char*>(from + std::uintptr_t(std::intptr_t(tag)));
        };
        StoreConstantCopies<std::int16_t>(room, at, [at](std::int16_t tag) { return at(tag & ~1); });
        return;
    }
    // A float's tag is its byte offset, plus 2, past the float before the
    // array; the vector arrays' references are 12 bytes apart, and a
    // vector's tag names one of the three.
    const std::uint16_t t0 = room.m_Tags[0];
    RUVOV_ASSERT((t0 & 1) == 0 || (t0 & 12) != 12);
    static_assert(offsetof(ValueArray, m_QuaternionValues) - offsetof(ValueArray, m_PositionValues) == 12 &&
                  offsetof(ValueArray, m_ScaleValues) - offsetof(ValueArray, m_PositionValues) == 24);
    char* floats = ConstantCopyArray(destination.m_FloatValues) - 6;
    const char* vectors = reinterpret_cast<const char*>(&destination.m_PositionValues);
    StoreConstantCopies<std::uint16_t>(
        room, [floats](std::uint16_t tag) { return floats + tag; },
        [vectors](std::uint16_t tag) {
            const auto& reference = *reinterpret_cast<const OffsetPtr<float4>*>(vectors + 3 * (tag & 12));
            return ConstantCopyArray(reference) + (tag & ~15u);
        });
}
} // namespace dozivar
