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
