#pragma once
// The decimal text of an int, for lines built by copies: its length is known
// before it is written, and the digits go straight into the line, from the
// last back, without locale, a formatting pass or a buffer of their own.
#include <cstddef>
#include <cstdint>

#include "Runtime/Base/Assert.h"

namespace DecimalText
{
constexpr uint32_t Magnitude(int value)
{
    return value < 0 ? 0U - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
}

// Characters of the text: the digits and a '-' before a negative value.
constexpr std::size_t Length(int value)
{
    std::size_t digits = 1;
    for (uint64_t bound = 10; bound <= Magnitude(value); bound *= 10)
        ++digits;
    return digits + (value < 0 ? 1 : 0);
}

// Writes the Length(value) characters at out; returns their end. length
// must be Length(value).
inline char* Write(char* out, int value, std::size_t length)
{
    char* const end = out + length;
    char* digit = end;
    uint32_t magnitude = Magnitude(value);
    do
    {
        *--digit = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--digit = '-';
    RUVOV_ASSERT(digit == out);
    return end;
}
} // namespace DecimalText
