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

#include <cstdint>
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

// The copies one by one, in their order.
void RunEachClipValueCopy(const ClipValueCopy* copies, std::uint32_t count);

// Inline, so that the usual clip's list, one position and one float, is
// copied in place without the per-copy dispatch.
inline void RunClipValueCopies(const ClipValueCopy* copies, std::uint32_t count)
{
    if (count == 2 && copies[0].m_Kind == ClipValueCopyKind::ThreeZero && copies[1].m_Kind == ClipValueCopyKind::Float)
    {
        StoreThreeCurves(copies[0].m_To, copies[0].m_From, 0.0f);
        *static_cast<float*>(copies[1].m_To) = copies[1].m_From[0];
        return;
    }
    RunEachClipValueCopy(copies, count);
}

// The usual copy list of a clip without timed curves, a position with w 0
// and a float both read from the clip's constants, as values: the constants
// do not change, so a record writes the same bits from them without the
// list or the clip. Where they go is given in bytes from a base the record
// keeps anyway.
struct ConstantPair
{
    float m_Values[4] = {}; // x, y, z, the float
    std::int32_t m_PositionOffset = 0;
    std::int32_t m_FloatOffset = 0;
};

// Whether the copies are such a pair of this clip, with destinations within
// 2^31 bytes of base; if so pair takes it.
bool FindConstantPair(const Clip& clip, const ClipValueCopy* copies, std::uint32_t count, const void* base,
                      ConstantPair& pair);

// The pair's two copies from base, as RunClipValueCopies writes them: the
// position is the values' first three lanes with w 0. Everything is read
// before the stores, which may alias the pair's record.
inline void WriteConstantPair(const ConstantPair& pair, const void* base)
{
    const __m128 values = _mm_loadu_ps(pair.m_Values);
    const float value = pair.m_Values[3];
    const std::uintptr_t from = reinterpret_cast<std::uintptr_t>(base);
    float* const position = reinterpret_cast<float*>(from + std::uintptr_t(std::intptr_t(pair.m_PositionOffset)));
    float* const to = reinterpret_cast<float*>(from + std::uintptr_t(std::intptr_t(pair.m_FloatOffset)));
    _mm_store_ps(position, _mm_and_ps(values, _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0))));
    *to = value;
}
} // namespace dozivar
