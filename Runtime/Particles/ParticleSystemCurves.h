#pragma once
// Clamps the curve modules share in their stored-form checks.
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Particles/MinMaxCurve.h"

// Type-tree meta flag on a speed range: its two numbers are edited as one.
constexpr std::uint32_t kParticleRangeMetaFlag = 0x200000;

// A scalar not above 0 (NaN included) becomes 0; the polynomial forms follow.
void ClampCurveScalarToPositive(MinMaxCurve& curve);
// x becomes at most y - 0.001; y stays.
void KeepRangeXBelowY(Vector2f& range);
