#pragma once
// Blends of value arrays built from one constant, over the slots a mask
// selects. Bools are never touched. Quaternions are (x, y, z, w); weighted
// rotations are WeightQuaternion's.
#include "Runtime/Animation/dozivar/generic/ValueArray.h"

#include <cstdint>

namespace dozivar
{
// Weighted sum of count (at least 1) inputs into output, which is none of
// them but may be the first (each slot reads its inputs before it is
// written). When the weights W add up to less than 1 and defaults are given, the
// defaults fill the rest (1 - W). Each quaternion is added in the hemisphere
// of the running sum and the sum normalised; ints take the value of the
// most-weighted input (the first of equal maxima). With every weight 0 and
// no defaults, positions, floats and scales come out 0 and rotations the
// identity, since a zero sum has no direction.
void ValueArrayWeightedBlend(const ValueArray* defaults, ValueArray& output, const ValueArray* const* inputs,
                             const float* weights, std::uint32_t count, const ValueArrayMask& mask);

// A blend of two inputs into the first over a fixed mask, as straight
// pointers to each masked position, scale and float: gathered once, so that
// later blends of the same arrays read no headers or masks. Each value comes
// out as ValueArrayWeightedBlend(defaults, first, {first, second}, weights,
// 2, mask) makes it, bit for bit, and goes on into copy (when asked) as
// ValueArrayMaskedCopy(first, copy, mask) takes it.
struct PairBlendEntry
{
    float* m_First = nullptr;
    const float* m_Second = nullptr;
    const float* m_Default = nullptr; // null without defaults
    float* m_Copy = nullptr;
    bool m_Four = false; // a position or scale, else a float
};

// False (count 0) when that blend would take another path (the mask selects
// a quaternion or an int, or a pack of floats or more), when an array's
// count differs from the mask's, or when the entries take more than
// capacity.
bool BuildPairBlend(const ValueArray* defaults, ValueArray& first, const ValueArray& second, ValueArray& copy,
                    const ValueArrayMask& mask, PairBlendEntry* entries, std::uint32_t capacity, std::uint32_t& count);
void RunPairBlend(const PairBlendEntry* entries, std::uint32_t count, const float* weights, bool copy);

// One layer over the output: a slot whose unsetMask entry is set blends over
// defaults (no lower layer wrote it yet), otherwise over the output, and is
// then marked written. Override blends toward the input (taking it outright
// at weight >= 1); additive adds the weighted input. Ints switch to the input
// above weight 0.5.
void ValueArrayLayerBlend(const ValueArray& defaults, const ValueArray& input, const ValueArrayMask& mask, float weight,
                          bool additive, ValueArray& output, ValueArrayMask& unsetMask);

// values := values - reference (rotations: conjugate(reference) * values).
void ValueArraySubReference(const ValueArray& reference, ValueArray& values, const ValueArrayMask& mask);

// output += weight * (a - b) (rotations: output * weighted(conjugate(b) * a)).
void ValueArrayAddDelta(const ValueArray& a, const ValueArray& b, ValueArray& output, float weight,
                        const ValueArrayMask& mask);
} // namespace dozivar
