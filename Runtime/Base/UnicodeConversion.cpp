/*
 * Converts between UTF-8 and UTF-16 one character at a time. The two range templates do the work,
 * and the public conversions reach them with char16_t or uint16_t units. A range conversion moves
 * local pointers and writes them back however it ends, so the caller sees where it stopped. The
 * whole-buffer templates rely on a target large enough for the worst case and turn the range
 * result into a bool and a count.
 */
#include "Runtime/Base/UnicodeConversion.h"

namespace
{
constexpr char32_t kMaxBMP = 0xFFFF;
constexpr char32_t kHighSurrogateStart = 0xD800;
constexpr char32_t kHighSurrogateEnd = 0xDBFF;
constexpr char32_t kLowSurrogateStart = 0xDC00;
constexpr char32_t kLowSurrogateEnd = 0xDFFF;

// Trailing bytes after each lead byte; leads of 5 and 6 bytes are never legal.
constexpr int TrailingBytes(unsigned char lead)
{
    // Bytes 80 to BF give 0 although they start nothing; IsLegalUTF8 then refuses them as a
    // sequence of one.
    return lead < 0xC0 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : lead < 0xF8 ? 3 : lead < 0xFC ? 4 : 5;
}

// Subtracted after summing the shifted bytes: removes the lead and trailing marks.
constexpr char32_t kOffsetsFromUTF8[6] = {0x00000000, 0x00003080, 0x000E2080, 0x03C82080, 0xFA082080, 0x82082080};
constexpr unsigned char kFirstByteMark[5] = {0x00, 0x00, 0xC0, 0xE0, 0xF0};

template<class Unit>
ConversionResult UTF8toUTF16Range(const unsigned char*& source, const unsigned char* sourceEnd, Unit*& target,
                                  Unit* targetEnd)
{
    const unsigned char* s = source;
    Unit* t = target;
    ConversionResult result = kConversionOK;
    while (s < sourceEnd)
    {
        // Plain ASCII needs no table lookups.
        if (*s < 0x80)
        {
            if (t >= targetEnd)
            {
                result = kTargetExhausted;
                break;
            }
            *t++ = Unit(*s++);
            continue;
        }
        int trailing = TrailingBytes(*s);
        // The bytes left include the lead, hence >=: an F0 with three bytes left, itself counted,
        // needs 3 more and has 2. Testing this before legality keeps IsLegalUTF8 from reading past
        // the end.
        if (trailing >= sourceEnd - s)
        {
            result = kSourceExhausted;
            break;
        }
        if (!IsLegalUTF8(s, trailing + 1))
        {
            result = kSourceIllegal;
            break;
        }
        char32_t ch = 0;
        for (int i = 0; i <= trailing; ++i)
            ch = (ch << 6) + s[i];
        // C3 A9 sums to 0x30C0 + 0xA9 = 0x3169; less 0x3080 this is 0xE9.
        ch -= kOffsetsFromUTF8[trailing];
        if (ch <= kMaxBMP)
        {
            if (t >= targetEnd)
            {
                result = kTargetExhausted;
                break;
            }
            *t++ = Unit(ch);
        }
        else
        {
            if (targetEnd - t < 2)
            {
                result = kTargetExhausted;
                break;
            }
            // Leaves 20 bits, ten for each half: U+10FFFF becomes 0xFFFFF, giving DBFF and DFFF.
            ch -= 0x10000;
            *t++ = Unit(kHighSurrogateStart + (ch >> 10));
            *t++ = Unit(kLowSurrogateStart + (ch & 0x3FF));
        }
        // Moved only after the character is stored, so each break leaves s on the first byte of
        // the unconverted one.
        s += trailing + 1;
    }
    source = s;
    target = t;
    return result;
}

template<class Unit>
ConversionResult UTF16toUTF8Range(const Unit*& source, const Unit* sourceEnd, unsigned char*& target,
                                  unsigned char* targetEnd)
{
    const Unit* s = source;
    unsigned char* t = target;
    ConversionResult result = kConversionOK;
    while (s < sourceEnd)
    {
        char32_t ch = char32_t(*s);
        int units = 1;
        // A high surrogate that ends the source, or has no low one after it, keeps units at 1 and
        // is encoded alone; this direction reports no illegal or exhausted source.
        if (ch >= kHighSurrogateStart && ch <= kHighSurrogateEnd && sourceEnd - s >= 2)
        {
            char32_t low = char32_t(s[1]);
            if (low >= kLowSurrogateStart && low <= kLowSurrogateEnd)
            {
                ch = ((ch - kHighSurrogateStart) << 10) + (low - kLowSurrogateStart) + 0x10000;
                units = 2;
            }
        }
        int bytes = ch < 0x80 ? 1 : ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4;
        if (targetEnd - t < bytes)
        {
            result = kTargetExhausted;
            break;
        }
        for (int i = bytes - 1; i > 0; --i)
        {
            // Filled from the last byte back, six bits at a time: 0x20AC writes AC, then 82, and
            // leaves 2 for the lead, E0 | 2 = E2.
            t[i] = (unsigned char)((ch | 0x80) & 0xBF);
            ch >>= 6;
        }
        t[0] = (unsigned char)(ch | kFirstByteMark[bytes]);
        t += bytes;
        s += units;
    }
    source = s;
    target = t;
    return result;
}

template<class Unit>
bool UTF8toUTF16(const char* source, std::size_t byteCount, Unit* target, std::size_t& unitCount)
{
    const unsigned char* s = reinterpret_cast<const unsigned char*>(source);
    Unit* t = target;
    ConversionResult result = UTF8toUTF16Range(s, s + byteCount, t, target + byteCount);
    // A target of one unit per byte is never too small.
    if (result == kSourceIllegal || result == kTargetExhausted)
    {
        // Units already written stay in the target; the count of 0 tells the caller to ignore
        // them.
        unitCount = 0;
        return false;
    }
    unitCount = std::size_t(t - target);
    return true;
}

template<class Unit>
bool UTF16toUTF8(const Unit* source, std::size_t unitCount, char* target, std::size_t& byteCount)
{
    const Unit* s = source;
    unsigned char* begin = reinterpret_cast<unsigned char*>(target);
    unsigned char* t = begin;
    // A single unit needs at most three bytes and a pair four, so 4 * unitCount is enough for any
    // input.
    ConversionResult result = UTF16toUTF8Range(s, source + unitCount, t, begin + 4 * unitCount);
    byteCount = std::size_t(t - begin);
    return result == kConversionOK;
}
} // namespace

bool IsLegalUTF8(const unsigned char* source, int length)
{
    // The caller has to derive the length from the lead, as a mismatch is not detected here, and
    // that many bytes must be readable.
    if (length < 1 || length > 4)
        return false;
    const unsigned char lead = source[0];
    // Everything after the second byte is a plain trailing byte.
    for (int i = length - 1; i >= 2; --i)
        if (source[i] < 0x80 || source[i] > 0xBF)
            return false;
    if (length >= 2)
    {
        const unsigned char second = source[1];
        if (second < 0x80 || second > 0xBF)
            return false;
        // For these leads the second byte has a narrower range than 80 to BF; E0 9F BF would be
        // U+07FF, which fits two bytes.
        switch (lead)
        {
        case 0xE0: if (second < 0xA0) return false; break; // overlong three-byte form
        case 0xED: if (second > 0x9F) return false; break; // encoded surrogate
        case 0xF0: if (second < 0x90) return false; break; // overlong four-byte form
        case 0xF4: if (second > 0x8F) return false; break; // above U+10FFFF
        default: break;
        }
    }
    // Trailing bytes, and C0 and C1, which could only encode values below 0x80 in two bytes.
    if (lead >= 0x80 && lead < 0xC2)
        return false;
    return lead <= 0xF4;
}

ConversionResult ConvertUTF8toUTF16(const unsigned char*& source, const unsigned char* sourceEnd, char16_t*& target,
                                    char16_t* targetEnd)
{
    return UTF8toUTF16Range(source, sourceEnd, target, targetEnd);
}

ConversionResult ConvertUTF16toUTF8(const char16_t*& source, const char16_t* sourceEnd, unsigned char*& target,
                                    unsigned char* targetEnd)
{
    return UTF16toUTF8Range(source, sourceEnd, target, targetEnd);
}

bool ConvertUTF8toUTF16(const char* source, std::size_t byteCount, char16_t* target, std::size_t& unitCount)
{
    return UTF8toUTF16(source, byteCount, target, unitCount);
}

bool ConvertUTF8toUTF16(const char* source, std::size_t byteCount, std::uint16_t* target, std::size_t& unitCount)
{
    return UTF8toUTF16(source, byteCount, target, unitCount);
}

bool ConvertUTF16toUTF8(const char16_t* source, std::size_t unitCount, char* target, std::size_t& byteCount)
{
    return UTF16toUTF8(source, unitCount, target, byteCount);
}

bool ConvertUTF16toUTF8(const std::uint16_t* source, std::size_t unitCount, char* target, std::size_t& byteCount)
{
    return UTF16toUTF8(source, unitCount, target, byteCount);
}
