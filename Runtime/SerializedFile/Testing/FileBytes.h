#pragma once
// Test helpers for writing serialized-file bytes by hand: words in either
// byte order and zero-terminated texts appended to a byte array.
#include <cstdint>
#include <cstring>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

inline void Le32(Bytes& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(std::uint8_t(v >> (8 * i)));
}

inline void Be32(Bytes& b, std::uint32_t v)
{
    for (int i = 3; i >= 0; --i)
        b.push_back(std::uint8_t(v >> (8 * i)));
}

inline void Text(Bytes& b, const char* text)
{
    b.insert(b.end(), text, text + std::strlen(text) + 1);
}

inline void Le16(Bytes& b, std::uint16_t v)
{
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}

// Zero bytes up to the next multiple of 4 of the array's length.
inline void Pad4(Bytes& b)
{
    while (b.size() % 4)
        b.push_back(0);
}

// A stored string: 32-bit length, the bytes, padding to 4.
inline void StoredText(Bytes& b, const char* text)
{
    std::size_t length = std::strlen(text);
    Le32(b, std::uint32_t(length));
    b.insert(b.end(), text, text + length);
    Pad4(b);
}
