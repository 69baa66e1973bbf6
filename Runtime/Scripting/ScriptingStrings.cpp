/*
 * Converts between the runtime's UTF-16 strings and UTF-8 text, with shortcuts for ASCII.
 * ScriptingStringToUTF8 handles any text and returns its own string, while
 * ScriptingStringAsShortASCII fills a caller's buffer and refuses what does not fit.
 */
#include "Runtime/Scripting/ScriptingStrings.h"
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include "Platform/ScriptRuntime/String.h"
#include "Runtime/Base/UnicodeConversion.h"
#include "Runtime/Scripting/ScriptingStringArgument.h"

ScriptingStringRef ScriptingStringNew(const char* utf8) { return System::String::New(utf8); }

ScriptingStringRef ScriptingStringNewLength(const char* utf8, std::size_t byteLength)
{
    // Null text forces the length to 0 too, or the view would read past the empty literal.
    return System::String::New(std::string_view(utf8 ? utf8 : "", utf8 ? byteLength : 0));
}

std::string ScriptingStringToUTF8(ScriptingStringPtr text)
{
    if (!text)
        return std::string();
    std::size_t units = static_cast<std::size_t>(text->Length());
    const char16_t* chars = text->Chars();
    std::size_t ascii = 0;
    while (ascii < units && chars[ascii] < 0x80)
        ++ascii;
    if (ascii == units) // narrows in place; short names stay in the string's own buffer
        return std::string(chars, chars + units);
    // Four bytes per unit is more than enough: a single unit needs at most three, and a surrogate
    // pair needs four for two units. One "é" reserves 4 bytes, writes 2 and is cut to 2.
    std::string buffer(4 * units, '\0');
    std::size_t written = 0;
    ConvertUTF16toUTF8(text->Chars(), units, buffer.data(), written);
    buffer.resize(written);
    return buffer;
}

std::optional<std::string_view> ScriptingStringAsShortASCII(ScriptingStringPtr text, char* buffer, std::size_t capacity)
{
    // This one check keeps both loops below inside the buffer.
    if (!text || static_cast<std::size_t>(text->Length()) > capacity)
        return std::nullopt;
    const std::size_t units = static_cast<std::size_t>(text->Length());
    const char16_t* chars = text->Chars();
    std::size_t i = 0;
    // Four units at a time (little-endian lanes): each must be below 0x80.
    static_assert(std::endian::native == std::endian::little);
    for (; i + 4 <= units; i += 4)
    {
        uint64_t lanes;
        std::memcpy(&lanes, chars + i, 8);
        // The mask covers bits 7 to 15 of each unit, so any set bit means a value of 0x80 or more.
        if ((lanes & 0xFF80FF80FF80FF80ull) != 0)
            return std::nullopt;
        // Packs the low bytes together. "abcd" loads as 0x0064006300620061, becomes
        // 0x0000646300006261 here, and after the next step its low half is 0x64636261, stored as
        // the bytes "abcd".
        lanes = (lanes | (lanes >> 8)) & 0x0000FFFF0000FFFFull;
        lanes = lanes | (lanes >> 16);
        const uint32_t four = static_cast<uint32_t>(lanes);
        std::memcpy(buffer + i, &four, 4);
    }
    // Handles the last units, three at most. A refusal can leave earlier characters in the buffer,
    // so its content counts only when a view is returned.
    for (; i < units; ++i)
    {
        if (chars[i] >= 0x80)
            return std::nullopt;
        buffer[i] = static_cast<char>(chars[i]);
    }
    // The view borrows the caller's buffer, and no terminating zero is written.
    return std::string_view(buffer, units);
}

std::string ScriptingStringArgument::ToUTF8() const { return ScriptingStringToUTF8(str); }
