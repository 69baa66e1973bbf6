#include "Runtime/Base/NumericVersion.h"

namespace
{
// Characters are read as signed bytes; past the end reads as 0.
struct VersionCursor
{
    std::string_view text;
    size_t at = 0;

    int Peek(size_t ahead = 0) const
    {
        return at + ahead < text.size() ? static_cast<signed char>(text[at + ahead]) : 0;
    }
};

std::uint32_t KindCode(int kind)
{
    switch (kind)
    {
    case 'a': case 'A': return 4;
    case 'b': case 'B': return 6;
    case 'd': case 'D': return 2;
    case 'f': case 'F': case 'r': case 'R': return 8;
    case 'p': case 'P': return 10;
    default: return 0;
    }
}

// Reads ".<digit>" into value. False when a "." ends the text, which stops
// parsing.
bool ReadDottedDigit(VersionCursor& cursor, int& value)
{
    if (cursor.Peek() != '.')
        return true;
    if (cursor.Peek(1) == 0)
        return false;
    value = cursor.Peek(1) - '0';
    cursor.at += 2;
    return true;
}

std::uint32_t Nibble(int value, int shift) { return std::uint32_t(value % 10 & 0xF) << shift; }
} // namespace

std::uint32_t GetNumericVersion(std::string_view version)
{
    if (version.empty())
        return 0;
    VersionCursor cursor{version, 1};
    int major = static_cast<signed char>(version[0]) - '0';
    if (cursor.Peek() >= '0' && cursor.Peek() <= '8')
    {
        major = major * 10 + cursor.Peek() - '0';
        ++cursor.at;
    }
    int minor = 0, fix = 0, kind = 'r', build = 0;
    if (ReadDottedDigit(cursor, minor) && ReadDottedDigit(cursor, fix) && cursor.Peek() != 0)
    {
        kind = cursor.Peek();
        ++cursor.at;
        for (int digits = 0; digits < 3 && cursor.Peek() != 0; ++digits, ++cursor.at)
            build = build * 10 + cursor.Peek() - '0';
    }
    return Nibble(major / 10, 28) | Nibble(major, 24) | Nibble(minor, 20) | Nibble(fix, 16) | KindCode(kind) << 12 |
           Nibble(build / 100, 8) | Nibble(build / 10, 4) | Nibble(build, 0);
}
