#pragma once
// Samples whose exponent bits are all set (infinity, not-a-number) become 0,
// so that one unit's fault does not poison everything mixed after it.
#include <cstddef>

namespace AudioKit
{
void ClearNonFinite(float* samples, std::size_t count);
// Copies count samples, the non-finite ones as 0, in one pass. dst may be
// src; the two must not overlap otherwise.
void CopyClearingNonFinite(float* dst, const float* src, std::size_t count);
} // namespace AudioKit
