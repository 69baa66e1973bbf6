/*
 * Converts between UTF-16 and UTF-8 and scans text for ASCII, with shorter paths for ASCII text.
 * UTF16ToUTF8 and AppendUTF16AsUTF8 narrow ASCII directly and send other text through
 * ConvertUTF16ToUTF8, which joins surrogate pairs and encodes one code point at a time.
 * UTF8ToUTF16 widens the leading ASCII run, then decodes sequence by sequence. The two scanners
 * over UTF-8 OR the bytes together and test the high bits once at the end.
 */
#include "Platform/ScriptRuntime/Unicode.h"
#include <bit>
#include <cstdint>
#include <cstring>

namespace
{
std::size_t EncodedLength(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// Does no bounds check: the caller must have room for EncodedLength(c) bytes, so the thresholds of
// the two functions have to agree. U+20AC becomes E2 82 AC.
char* Encode(char32_t c, char* out)
{
    if (c < 0x80)
        *out++ = static_cast<char>(c);
    else if (c < 0x800)
    {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
} // namespace

bool ScriptRuntime::ConvertUTF16ToUTF8(const char16_t* source, std::size_t count, char* destination, std::size_t capacity,
                        std::size_t* bytesWritten)
{
    char* out = destination;
    char* const end = destination + capacity;
    for (std::size_t i = 0; i < count; ++i)
    {
        char32_t c = source[i];
        // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, and ++i consumes the second
        // unit. A surrogate without its partner keeps its own value and takes three bytes.
        if (IsHighSurrogate(c) && i + 1 < count && IsLowSurrogate(source[i + 1]))
            c = 0x10000 + ((c - 0xD800) << 10) + (source[++i] - 0xDC00);
        // Tested before the character is written, so the destination never ends in a partial
        // sequence. Characters before it stay in the buffer although 0 bytes are reported.
        if (static_cast<std::size_t>(end - out) < EncodedLength(c))
        {
            *bytesWritten = 0;
            return false;
        }
        out = Encode(c, out);
    }
    *bytesWritten = static_cast<std::size_t>(out - destination);
    return true;
}

namespace ScriptRuntime
{
namespace
{
bool IsASCII(std::u16string_view text)
{
    for (char16_t c : text)
        if (c >= 0x80)
            return false;
    return true;
}
} // namespace

bool IsASCIIText(std::string_view utf8)
{
    // Nearly always ASCII, so no early exit.
    uint64_t bits = 0;
    std::size_t i = 0;
    for (; i + 8 <= utf8.size(); i += 8)
    {
        uint64_t word;
        std::memcpy(&word, utf8.data() + i, 8);
        bits |= word;
    }
    // With 13 bytes the loop reads 0 to 7 and this reads 5 to 12. Reading a byte twice does not
    // change an OR.
    if (i < utf8.size() && utf8.size() >= 8)
    {
        // The last eight bytes, overlapping those already read, cover the rest.
        uint64_t word;
        std::memcpy(&word, utf8.data() + utf8.size() - 8, 8);
        bits |= word;
        i = utf8.size();
    }
    // There is work left here only for texts shorter than eight bytes, where a whole-word read
    // would run outside the text.
    for (; i < utf8.size(); ++i)
        bits |= static_cast<unsigned char>(utf8[i]);
    return (bits & 0x8080808080808080ull) == 0;
}

std::size_t CopyASCIIText(std::string_view utf8, char* out)
{
    static_assert(std::endian::native == std::endian::little, "the first NUL is the word's lowest zero byte");
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    const char* in = utf8.data();
    const std::size_t size = utf8.size();
    uint64_t bits = 0;
    std::size_t nul = size;
    if (size < 8)
    {
        for (std::size_t i = 0; i < size; ++i)
        {
            out[i] = in[i];
            bits |= static_cast<unsigned char>(in[i]);
            if (in[i] == '\0' && nul == size)
                nul = i;
        }
        // The bytes have been copied even when the answer is kNotASCIIText; the same holds for the
        // longer path below.
        return (bits & 0x80) ? kNotASCIIText : nul;
    }
    // Eight bytes at a time, the last eight overlapping those before them.
    // A word's zero bytes are flagged in its high bits; the lowest flag is
    // always a true zero byte, so it gives the first NUL of the word.
    const auto copyWord = [&](std::size_t at) {
        uint64_t word;
        std::memcpy(&word, in + at, 8);
        std::memcpy(out + at, &word, 8);
        bits |= word;
        // If byte 2 is the first NUL, the lowest flag is bit 23, and 23 / 8 gives 2 again.
        const uint64_t zeros = (word - kOnes) & ~word & kHighBits;
        if (zeros && nul == size)
            nul = at + static_cast<std::size_t>(std::countr_zero(zeros)) / 8;
    };
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8)
        copyWord(i);
    // The overlap may meet a NUL already found, but nul is set only while it still equals size, so
    // the first one stands.
    if (i < size)
        copyWord(size - 8);
    return (bits & kHighBits) ? kNotASCIIText : nul;
}

std::string UTF16ToUTF8(std::u16string_view text)
{
    // ASCII text, the common case, narrows into a string of its own length.
    if (IsASCII(text))
        return std::string(text.begin(), text.end());
    // A unit needs at most three bytes, and a pair four for its two units, so this buffer suffices
    // and the conversion's result needs no test.
    std::string result(text.size() * 4, '\0');
    std::size_t written = 0;
    ConvertUTF16ToUTF8(text.data(), text.size(), result.data(), result.size(), &written);
    result.resize(written);
    return result;
}

void AppendUTF16AsUTF8(std::string& out, std::u16string_view text)
{
    if (IsASCII(text))
    {
        // Narrowed in place: an append of the char16_t range would build a
        // temporary string first.
        const std::size_t at = out.size();
        out.resize(at + text.size());
        char* to = out.data() + at;
        for (char16_t unit : text)
            *to++ = static_cast<char>(unit);
    }
    else
        out += UTF16ToUTF8(text);
}

// Decodes one UTF-8 sequence at text[i]; advances i. Malformed input gives U+FFFD.
static char32_t DecodeUTF8(std::string_view text, std::size_t& i)
{
    unsigned char lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80)
        return lead;
    // C0 and C1 could only begin overlong forms, so they get -1 here. F5 and above fall into the
    // branch for 2 and are refused by the next test.
    int extra = lead >= 0xF0 && lead <= 0xF4 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 && lead < 0xE0 ? 1 : -1;
    if (extra < 0 || (lead >= 0xF0 && lead > 0xF4))
        return 0xFFFD;
    // The mask keeps the lead's payload bits: five, four or three of them for one, two or three
    // continuation bytes.
    char32_t c = lead & (0x3F >> extra);
    for (int k = 0; k < extra; ++k)
    {
        // The offending byte is not consumed, so it is decoded afresh: E2 41 gives U+FFFD and then
        // the letter A.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 0xFFFD;
        c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    // E0 80 80 would decode to 0 and is refused as overlong. Surrogate values pass, so a lone
    // surrogate encoded by ConvertUTF16ToUTF8 reads back unchanged.
    bool overlong = (extra == 2 && c < 0x800) || (extra == 3 && c < 0x10000);
    if (overlong || c > 0x10FFFF)
        return 0xFFFD;
    return c;
}

std::u16string UTF8ToUTF16(std::string_view text)
{
    std::u16string result;
    // Enough for the whole result: a sequence never gives more units than it has bytes, as four
    // bytes become two units.
    result.reserve(text.size());
    // The leading ASCII run (often the whole text) widens in one pass.
    std::size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80)
        ++i;
    result.assign(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(i));
    while (i < text.size())
    {
        char32_t c = DecodeUTF8(text, i);
        if (c >= 0x10000)
        {
            // U+1F600 leaves 0xF600, whose upper ten bits 0x3D give D83D and lower ten 0x200 give
            // DE00.
            c -= 0x10000;
            result.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            result.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        }
        else
            result.push_back(static_cast<char16_t>(c));
    }
    return result;
}
} // namespace ScriptRuntime
