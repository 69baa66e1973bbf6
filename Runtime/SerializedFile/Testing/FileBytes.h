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
