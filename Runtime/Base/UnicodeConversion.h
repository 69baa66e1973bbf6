#pragma once
// UTF-8 <-> UTF-16 for engine text (UTF-8) and script strings and text
// layout (UTF-16), by the standard's range conversion in its lenient form:
// illegal UTF-8 stops the conversion; UTF-16 surrogates without a partner
// are encoded on their own as three bytes. The 16-bit side comes as
// char16_t (script strings) or uint16_t (engine arrays).
#include <cstddef>
#include <cstdint>
#include <string_view>

enum ConversionResult
{
    kConversionOK = 0,
    kSourceExhausted = 1, // the source ends inside a multi-byte sequence
    kTargetExhausted = 2, // no room for the next character
    kSourceIllegal = 3,
};

// True when the `length` bytes at `source` are one legal UTF-8 sequence
// (no overlong forms, no encoded surrogates, nothing above U+10FFFF).
bool IsLegalUTF8(const unsigned char* source, int length);

// The range conversions: advance `source` and `target` past what was
// converted and stop before the character that does not fit or is illegal.
ConversionResult ConvertUTF8toUTF16(const unsigned char*& source, const unsigned char* sourceEnd, char16_t*& target,
                                    char16_t* targetEnd);
ConversionResult ConvertUTF16toUTF8(const char16_t*& source, const char16_t* sourceEnd, unsigned char*& target,
                                    unsigned char* targetEnd);

// `target` holds at least `byteCount` units. True with the units written,
// an incomplete last sequence dropped; false and 0 on illegal input.
bool ConvertUTF8toUTF16(const char* source, std::size_t byteCount, char16_t* target, std::size_t& unitCount);
bool ConvertUTF8toUTF16(const char* source, std::size_t byteCount, std::uint16_t* target, std::size_t& unitCount);

// `target` holds at least 4 bytes per source unit. True with the bytes written.
bool ConvertUTF16toUTF8(const char16_t* source, std::size_t unitCount, char* target, std::size_t& byteCount);
bool ConvertUTF16toUTF8(const std::uint16_t* source, std::size_t unitCount, char* target, std::size_t& byteCount);

// Sizes `units` (an array of 16-bit units with resize and data) to the text's
// byte length, converts, and shrinks it to the units written; empty on
// illegal input or when the array cannot grow.
template<class UnitArray> void ConvertUTF8toUTF16Array(std::string_view text, UnitArray& units)
{
    std::size_t written = 0;
    units.resize(text.size());
    if (units.size() == text.size() && !text.empty())
        ConvertUTF8toUTF16(text.data(), text.size(), units.data(), written);
    units.resize(written);
}
