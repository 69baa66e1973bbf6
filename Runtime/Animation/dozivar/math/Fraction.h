#pragma once
// The whole and fractional parts of a float, as std::modf and std::fmod(x, 1)
// give them, bit for bit, without the library calls: clip and exit times
// split a normalised time every frame.
#include <cmath>
#include <cstdint>

namespace dozivar
{
// Every float at least this large is whole.
constexpr float kWholeFloats = 8388608.0f; // 2^23

// std::modf: whole and fraction both carry x's sign. Always inline: a
// call's spills cost more than its few instructions.
[[gnu::always_inline]] inline float SplitFraction(float x, float& whole)
{
    if (std::fabs(x) < kWholeFloats)
    {
        whole = std::copysign(float(std::int32_t(x)), x);
        return std::copysign(x - whole, x);
    }
    whole = x;
    return std::isnan(x) ? x - x : std::copysign(0.0f, x);
}

// std::fmod(x, 1): the fraction with x's sign; NaN for an infinity.
inline float FractionOfOne(float x)
{
    if (std::fabs(x) < kWholeFloats)
        return std::copysign(x - float(std::int32_t(x)), x);
    return std::isfinite(x) ? std::copysign(0.0f, x) : x - x;
}
} // namespace dozivar
