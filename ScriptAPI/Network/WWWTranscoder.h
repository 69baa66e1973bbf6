#pragma once
// URL and Q-style quoted-printable escaping for web forms and URLs: one byte
// encoder driven by an escape byte, a substitute for the space and a table of
// forbidden bytes, and its inverse. Pure functions over tables built once.
#include <cstdint>
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Network/Encoding.h"

namespace DivivUvozev
{
class WWWTranscoder
{
public:
    using Bytes = System::ArrayOf<uint8_t>;
    using Encoding = System::Text::Encoding;

    static Bytes Encode(const Bytes& input, uint8_t escapeChar, uint8_t space, const Bytes& forbidden, bool uppercase);
    static Bytes Decode(const Bytes& input, uint8_t escapeChar, uint8_t space);

    static Bytes URLEncode(const Bytes& toEncode);
    static Ref<System::String> URLEncode(const System::String* toEncode, const Encoding* e);
    static Ref<System::String> QPEncode(const System::String* toEncode, const Encoding* e);
    static Ref<System::String> URLDecode(const System::String* toEncode, const Encoding* e);
    static bool SevenBitClean(const Bytes& input);
    static bool SevenBitClean(const System::String* s, const Encoding* e);

    struct Tables
    {
        Bytes ucHexChars, lcHexChars;
        uint8_t urlEscapeChar = '%', urlSpace = '+';
        Bytes urlForbidden;
        uint8_t qpEscapeChar = '=', qpSpace = '_';
        Bytes qpForbidden;
    };
    static const Tables& GetTables();
    // Drops the tables; the next use makes them as a fresh image has its static fields.
    static void ResetStatics();

private:
    static uint8_t Hex2Byte(const Bytes& b, std::size_t offset);
};
} // namespace DivivUvozev
