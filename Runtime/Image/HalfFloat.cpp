/*
 * Half to float is a lookup in a table that HalfBitsToFloatBits fills at compile time. Float to
 * half first looks up its sign and exponent bits; a zero entry there sends the value to
 * FloatToHalfSlow, which handles subnormal results, underflow, the top of the range, infinity and
 * NaN.
 */
#include "Runtime/Image/HalfFloat.h"

#include <bit>

namespace
{
constexpr uint32_t HalfBitsToFloatBits(uint32_t h)
{
    const uint32_t sign = (h & 0x8000) << 16;
    uint32_t exponent = (h >> 10) & 0x1F;
    uint32_t mantissa = h & 0x3FF;
    if (exponent == 0x1F)
        return sign | 0x7F800000 | mantissa << 13;
    if (exponent == 0)
    {
        if (mantissa == 0)
            return sign;
        // Subnormal: normalise into a float exponent.
        exponent = 113;
        // Each shift towards the implicit bit lowers the exponent by one. 0x0001 shifts ten times
        // and ends with exponent 103, which is 2^-24.
        while ((mantissa & 0x400) == 0)
        {
            mantissa <<= 1;
            --exponent;
        }
        return sign | exponent << 23 | (mantissa & 0x3FF) << 13;
    }
    return sign | (exponent + 112) << 23 | mantissa << 13;
}

struct HalfTables
{
    float toFloat[65536];
    uint16_t exponent[512];
};

constexpr HalfTables kTables = [] {
    HalfTables tables{};
    for (uint32_t h = 0; h < 65536; ++h)
        tables.toFloat[h] = std::bit_cast<float>(HalfBitsToFloatBits(h));
    // Exponent 142 still fits a half but stays zero here, so FloatToHalfSlow deals with a rounding
    // carry into infinity.
    for (uint32_t e = 113; e <= 141; ++e)
    {
        tables.exponent[e] = uint16_t((e - 112) << 10);
        tables.exponent[256 + e] = uint16_t(0x8000 | (e - 112) << 10);
    }
    return tables;
}();

[[gnu::noinline]] uint16_t FloatToHalfSlow(uint32_t f)
{
    const uint32_t s = (f >> 16) & 0x8000;
    const int floatExponent = int((f >> 23) & 0xFF);
    int e = floatExponent - 112;
    uint32_t m = f & 0x7FFFFF;
    if (e <= 0)
    {
        // At e = -10 the value is at least 2^-25 and still rounds up to 0x0001; anything smaller
        // gives zero without its sign.
        if (e < -10)
            return 0;
        m |= 0x800000;
        uint32_t t = m >> (1 - e);
        if (t & 0x1000)
            t += 0x2000;
        return uint16_t(s | (t >> 13));
    }
    if (floatExponent == 255)
    {
        if (m == 0)
            return uint16_t(s | 0x7C00);
        // A NaN keeps its top mantissa bits; when those are all zero it is
        // made quiet rather than turning into infinity.
        const uint32_t kept = m >> 13;
        return uint16_t(s | 0x7C00 | (kept != 0 ? kept : 0x200));
    }
    if (f & 0x1000)
    {
        m += 0x2000;
        if (m & 0x800000)
        {
            m = 0;
            ++e;
        }
    }
    if (e >= 31)
    {
        // Raise the floating-point overflow condition, as a hardware conversion would.
        volatile float big = 1e30f;
        big = big * big;
        return uint16_t(s | 0x7C00);
    }
    return uint16_t(s | uint32_t(e) << 10 | m >> 13);
}
} // namespace

float HalfToFloat(uint16_t half)
{
    return kTables.toFloat[half];
}

uint16_t FloatToHalf(float value)
{
    const uint32_t f = std::bit_cast<uint32_t>(value);
    if ((f & 0x7FFFFFFF) == 0)
        return 0;
    const uint16_t t = kTables.exponent[f >> 23];
    // Adding, not ORing, lets a rounding carry reach the exponent: for 0x3FFFFFFF, 0x3C00 + 0x400
    // gives 0x4000, or 2.0.
    if (t != 0)
        return uint16_t(t + (((f & 0x7FFFFF) + 0x1000) >> 13));
    return FloatToHalfSlow(f);
}
