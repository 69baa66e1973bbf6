#include "ScriptAPI/Network/WWWTranscoder.h"
#include <string_view>
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/RunStatics.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Network/ByteStream.h"

namespace DivivUvozev
{
using ScriptRuntime::RunStatics;

namespace
{
const System::Text::Encoding& Checked(const System::Text::Encoding* e)
{
    if (!e)
        ScriptRuntime::ThrowNullReference();
    return *e;
}

WWWTranscoder::Bytes AsciiBytes(std::string_view text)
{
    return System::Text::Encoding::ASCII()->GetBytes(System::String::New(text).Get());
}

// A 256-entry membership table per forbidden list, so encoding is one lookup
// per byte; the listed bytes themselves stay the reference.
struct ForbiddenSet
{
    bool member[256] = {};
};

ForbiddenSet SetOf(const WWWTranscoder::Bytes& forbidden)
{
    ForbiddenSet set;
    for (uint8_t b : forbidden)
        set.member[b] = true;
    return set;
}

constexpr ForbiddenSet SetOfText(std::string_view forbidden)
{
    ForbiddenSet set;
    for (char c : forbidden)
        set.member[static_cast<uint8_t>(c)] = true;
    return set;
}

constexpr std::string_view kUrlForbidden = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
constexpr std::string_view kQpForbidden = "&;=?\"'%+_";
constexpr ForbiddenSet kUrlSet = SetOfText(kUrlForbidden);
constexpr ForbiddenSet kQpSet = SetOfText(kQpForbidden);

const ForbiddenSet& CachedSet(const WWWTranscoder::Bytes& forbidden)
{
    const auto& t = WWWTranscoder::GetTables();
    if (forbidden == t.urlForbidden)
        return kUrlSet;
    if (forbidden == t.qpForbidden)
        return kQpSet;
    thread_local ForbiddenSet other;
    other = SetOf(forbidden);
    return other;
}

Ref<System::String> AsciiString(const WWWTranscoder::Bytes& bytes)
{
    return System::Text::Encoding::ASCII()->GetString(bytes);
}
} // namespace

namespace
{
WWWTranscoder::Tables FirstTables()
{
    WWWTranscoder::Tables t;
    t.ucHexChars = AsciiBytes("0123456789ABCDEF");
    t.lcHexChars = AsciiBytes("0123456789abcdef");
    t.urlForbidden = AsciiBytes(kUrlForbidden);
    t.qpForbidden = AsciiBytes(kQpForbidden);
    return t;
}

// The class's static fields: made at a run's first use, dropped by ResetStatics.
RunStatics<WWWTranscoder::Tables>& ImageTables()
{
    static RunStatics<WWWTranscoder::Tables>& tables = *new RunStatics<WWWTranscoder::Tables>(&FirstTables);
    return tables;
}
} // namespace

const WWWTranscoder::Tables& WWWTranscoder::GetTables() { return ImageTables().Get(); }

void WWWTranscoder::ResetStatics() { ImageTables().Reset(); }

WWWTranscoder::Bytes WWWTranscoder::Encode(const Bytes& input, uint8_t escapeChar, uint8_t space, const Bytes& forbidden,
                                           bool uppercase)
{
    const std::size_t length = input.Length();
    const ForbiddenSet& set = CachedSet(forbidden);
    const uint8_t* hex = (uppercase ? GetTables().ucHexChars : GetTables().lcHexChars).begin();
    // One pass to size the result, one to fill it: a single allocation.
    bool escaped[256];
    for (int b = 0; b < 256; ++b)
        escaped[b] = b != 0x20 && (b < 0x20 || b > 0x7E || set.member[b]);
    std::size_t size = length;
    for (uint8_t b : input)
        size += 2 * static_cast<std::size_t>(escaped[b]);
    Bytes out = Bytes::New(size);
    uint8_t* w = out.begin();
    for (uint8_t b : input)
    {
        if (b == 0x20)
            *w++ = space;
        else if (escaped[b])
        {
            *w++ = escapeChar;
            *w++ = hex[b >> 4];
            *w++ = hex[b & 15];
        }
        else
            *w++ = b;
    }
    return out;
}

uint8_t WWWTranscoder::Hex2Byte(const Bytes& b, std::size_t offset)
{
    int value = 0;
    for (std::size_t i = offset; i < offset + 2; ++i)
    {
        uint8_t c = b[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c < 0x10)
            digit = c;
        else
            return '?';
        value = value * 16 + digit;
    }
    return static_cast<uint8_t>(value);
}

WWWTranscoder::Bytes WWWTranscoder::Decode(const Bytes& input, uint8_t escapeChar, uint8_t space)
{
    const std::size_t length = input.Length();
    System::IO::ByteStream out(length);
    for (std::size_t i = 0; i < length; ++i)
    {
        uint8_t b = input[i];
        if (b == space)
            out.WriteByte(0x20);
        else if (b == escapeChar && i + 2 < length)
        {
            out.WriteByte(Hex2Byte(input, i + 1));
            i += 2;
        }
        else
            out.WriteByte(b);
    }
    return out.ToArray();
}

WWWTranscoder::Bytes WWWTranscoder::URLEncode(const Bytes& toEncode)
{
    const Tables& t = GetTables();
    return Encode(toEncode, t.urlEscapeChar, t.urlSpace, t.urlForbidden, false);
}

Ref<System::String> WWWTranscoder::URLEncode(const System::String* toEncode, const Encoding* e)
{
    Bytes bytes = Checked(e).GetBytes(toEncode);
    return AsciiString(URLEncode(bytes));
}

Ref<System::String> WWWTranscoder::QPEncode(const System::String* toEncode, const Encoding* e)
{
    Bytes bytes = Checked(e).GetBytes(toEncode);
    const Tables& t = GetTables();
    return AsciiString(Encode(bytes, t.qpEscapeChar, t.qpSpace, t.qpForbidden, true));
}

Ref<System::String> WWWTranscoder::URLDecode(const System::String* toEncode, const Encoding* e)
{
    const Encoding& encoding = Checked(e);
    Bytes bytes = Encoding::ASCII()->GetBytes(toEncode);
    const Tables& t = GetTables();
    return encoding.GetString(Decode(bytes, t.urlEscapeChar, t.urlSpace));
}

bool WWWTranscoder::SevenBitClean(const Bytes& input)
{
    if (input.IsNull())
        ScriptRuntime::ThrowNullReference();
    for (uint8_t b : input)
        if (b < 0x20 || b > 0x7E)
            return false;
    return true;
}

bool WWWTranscoder::SevenBitClean(const System::String* s, const Encoding* e)
{
    return SevenBitClean(Checked(e).GetBytes(s));
}
} // namespace DivivUvozev
