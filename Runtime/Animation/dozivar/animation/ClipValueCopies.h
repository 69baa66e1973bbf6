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
} // namespace dozivar
