#pragma once
// Reads big-endian words and zero-terminated texts from a byte range; every
// read reports whether the bytes were there and leaves the cursor alone if not.
#include <cstdint>
#include <cstring>
#include <string>

struct BigEndianReader
{
    const uint8_t* at;
    const uint8_t* end;

    bool ReadU32(uint32_t& value)
    {
        if (end - at < 4)
            return false;
        value = uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | uint32_t(at[3]);
        at += 4;
        return true;
    }

    bool ReadText(std::string& text)
    {
        const void* zero = std::memchr(at, 0, end - at);
        if (zero == nullptr)
            return false;
        const uint8_t* stop = static_cast<const uint8_t*>(zero);
        text.assign(reinterpret_cast<const char*>(at), stop - at);
        at = stop + 1;
        return true;
    }
};
