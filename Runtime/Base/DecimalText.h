#pragma once
// The decimal text of an int, for lines built by copies: its length is known
// before it is written, and the digits go straight into the line, from the
// last back, without locale, a formatting pass or a buffer of their own.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Runtime/Base/Assert.h"

namespace DecimalText
{
constexpr uint32_t Magnitude(int value)
{
    return value < 0 ? 0U - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
}

inline constexpr uint32_t kPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                            100000, 1000000, 10000000, 100000000, 1000000000};

// Digits of a magnitude: its bit width times log10(2) (1233 / 4096) is the
// count or one short of it, which one comparison settles. Zero has one.
constexpr std::size_t DigitCount(uint32_t magnitude)
{
    const uint32_t nonZero = magnitude | 1;
    const uint32_t guess = (static_cast<uint32_t>(std::bit_width(nonZero)) * 1233) >> 12;
    return guess + (nonZero >= kPowersOfTen[guess] ? 1 : 0);
}

// Characters of the text: the digits and a '-' before a negative value.
constexpr std::size_t Length(int value) { return DigitCount(Magnitude(value)) + (value < 0 ? 1 : 0); }

// "00" to "99", so that digits are written two at a time.
inline constexpr char kDigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                      "8081828384858687888990919293949596979899";

// Writes the Length(value) characters at out; returns their end. length
// must be Length(value).
inline char* Write(char* out, int value, std::size_t length)
{
    char* const end = out + length;
    char* digit = end;
    uint32_t magnitude = Magnitude(value);
    while (magnitude >= 100)
    {
        digit -= 2;
        std::memcpy(digit, kDigitPairs + (magnitude % 100) * 2, 2);
        magnitude /= 100;
    }
    if (magnitude >= 10)
    {
        digit -= 2;
        std::memcpy(digit, kDigitPairs + magnitude * 2, 2);
    }
    else
        *--digit = static_cast<char>('0' + magnitude);
    if (value < 0)
        *--digit = '-';
    RUVOV_ASSERT(digit == out);
    return end;
}
} // namespace DecimalText
