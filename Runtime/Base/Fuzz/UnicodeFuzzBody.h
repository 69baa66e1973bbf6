#pragma once
// One fuzz input through both UTF conversions, each into a heap buffer of
// exactly the capacity its contract asks for (so a sanitizer sees any write
// past it). Legal text must survive the round trip; a failed check traps.
#include "Runtime/Base/UnicodeConversion.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

inline void FuzzCheck(bool condition)
{
    if (!condition)
        __builtin_trap();
}

inline bool HasLoneSurrogate(const std::uint16_t* units, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        bool high = units[i] >= 0xD800 && units[i] <= 0xDBFF;
        bool low = units[i] >= 0xDC00 && units[i] <= 0xDFFF;
        if (high && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
            ++i;
        else if (high || low)
            return true;
    }
    return false;
}

// The bytes as UTF-8 text: to UTF-16 and back.
inline void FuzzUTF8Input(const std::uint8_t* data, std::size_t size)
{
    std::unique_ptr<char16_t[]> units(new char16_t[size]);
    std::size_t unitCount = 0;
    const char* text = reinterpret_cast<const char*>(data);
    bool ok = ConvertUTF8toUTF16(text, size, units.get(), unitCount);
    FuzzCheck(unitCount <= size);
    if (!ok)
    {
        FuzzCheck(unitCount == 0);
        return;
    }
    std::unique_ptr<char[]> back(new char[4 * unitCount + 1]);
    std::size_t byteCount = 0;
    FuzzCheck(ConvertUTF16toUTF8(units.get(), unitCount, back.get(), byteCount));
    // What was converted is a prefix of the input (a cut last sequence drops).
    FuzzCheck(byteCount <= size && std::memcmp(back.get(), text, byteCount) == 0);
    FuzzCheck(size - byteCount < 6);
}

// The bytes as UTF-16 units: to UTF-8 and, when paired, back.
inline void FuzzUTF16Input(const std::uint8_t* data, std::size_t size)
{
    std::size_t unitCount = size / 2;
    std::unique_ptr<std::uint16_t[]> units(new std::uint16_t[unitCount]);
    if (unitCount != 0)
        std::memcpy(units.get(), data, unitCount * 2);
    std::unique_ptr<char[]> bytes(new char[4 * unitCount]);
    std::size_t byteCount = 0;
    FuzzCheck(ConvertUTF16toUTF8(units.get(), unitCount, bytes.get(), byteCount));
    FuzzCheck(byteCount <= 4 * unitCount);
    std::unique_ptr<std::uint16_t[]> back(new std::uint16_t[byteCount]);
    std::size_t backCount = 0;
    bool ok = ConvertUTF8toUTF16(bytes.get(), byteCount, back.get(), backCount);
    if (HasLoneSurrogate(units.get(), unitCount))
        return;
    FuzzCheck(ok && backCount == unitCount);
    FuzzCheck(unitCount == 0 || std::memcmp(back.get(), units.get(), unitCount * 2) == 0);
}

inline void FuzzUnicodeInput(const std::uint8_t* data, std::size_t size)
{
    FuzzUTF8Input(data, size);
    FuzzUTF16Input(data, size);
}
