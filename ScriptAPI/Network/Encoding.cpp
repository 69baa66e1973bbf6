/*
 * Converts script text, held as UTF-16, to bytes and back. GetEncoding maps a name to one of two
 * constant encodings or to a new iconv-backed one. GetBytes and GetString check for null, call the
 * virtual Encode or Decode, and copy the result into a script object. No encoding changes after it
 * is built, and the iconv one opens a converter for each call, so one instance can serve many
 * callers.
 */
#include "ScriptAPI/Network/Encoding.h"
#include <iconv.h>
#include <cerrno>
#include <cstring>
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/Unicode.h"

namespace System::Text
{
namespace
{
constexpr char16_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

class UTF8Encoding final : public Encoding
{
public:
    constexpr UTF8Encoding() : Encoding("utf-8") {}

    std::vector<uint8_t> Encode(std::u16string_view text) const override
    {
        // Unpaired surrogates become U+FFFD, as a standard UTF-8 encoder writes them.
        std::u16string clean(text);
        // A valid pair is stepped over whole; otherwise its low half would be taken for a lone
        // surrogate on the next turn.
        for (std::size_t i = 0; i < clean.size(); ++i)
        {
            if (IsHighSurrogate(clean[i]) && i + 1 < clean.size() && IsLowSurrogate(clean[i + 1]))
                ++i;
            else if (IsHighSurrogate(clean[i]) || IsLowSurrogate(clean[i]))
                clean[i] = kReplacement;
        }
        std::string utf8 = ScriptRuntime::UTF16ToUTF8(clean);
        return {utf8.begin(), utf8.end()};
    }

    std::u16string Decode(std::span<const uint8_t> bytes) const override
    {
        return ScriptRuntime::UTF8ToUTF16({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    }
};

class ASCIIEncoding final : public Encoding
{
public:
    constexpr ASCIIEncoding() : Encoding("us-ascii") {}

    std::vector<uint8_t> Encode(std::u16string_view text) const override
    {
        std::vector<uint8_t> out;
        out.reserve(text.size());
        for (std::size_t i = 0; i < text.size(); ++i)
        {
            char16_t c = text[i];
            if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
                ++i;  // one character, one '?'
            out.push_back(c < 0x80 ? static_cast<uint8_t>(c) : uint8_t('?'));
        }
        return out;
    }

    std::u16string Decode(std::span<const uint8_t> bytes) const override
    {
        std::u16string out;
        out.reserve(bytes.size());
        for (uint8_t b : bytes)
            out.push_back(b < 0x80 ? char16_t(b) : u'?');
        return out;
    }
};

// iconv converts through UTF-16LE on the script side; invalid input is
// skipped as one replacement character.
std::string Convert(const char* to, const char* from, std::span<const uint8_t> input, std::size_t unit,
                    std::string_view replacement)
{
    // The descriptor belongs to this one call, because iconv keeps conversion state in it. If it
    // cannot be opened the result is empty, which GetEncoding prevents for unknown names by
    // probing first.
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    std::string out;
    char buffer[4096];
    char* in = const_cast<char*>(reinterpret_cast<const char*>(input.data()));
    std::size_t inLeft = input.size();
    while (inLeft > 0)
    {
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        std::size_t r = iconv(cd, &in, &inLeft, &dst, &dstLeft);
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        // E2BIG only means the buffer is full: its contents are already appended, and the next
        // turn goes on with an empty one. Other errors stop at the offending input, so the loop
        // must step past it to end.
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG)
        {
            out.append(replacement);
            // The minimum keeps inLeft from wrapping below zero when less than one unit remains.
            // Decoding the UTF-16 bytes 'A', 0, 'B' converts the A, stops at the single last byte,
            // writes one replacement and skips that byte.
            std::size_t skip = std::min(inLeft, unit);
            in += skip;
            inLeft -= skip;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    char* dst = buffer;
    std::size_t dstLeft = sizeof buffer;
    // A call without input flushes the closing shift sequence that stateful encodings need to end
    // in their initial state.
    iconv(cd, nullptr, nullptr, &dst, &dstLeft);
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
    iconv_close(cd);
    return out;
}

// The names an iconv encoding holds, made before the encoding that views its web name.
struct IconvNames
{
    std::string webName;
    std::string iconvName;
};

// Bases are built in the order listed, so IconvNames must stay first: Encoding keeps a view of
// webName, not a copy. Encodings cannot be copied, so the view cannot outlive its string by way of
// a copy.
class IconvEncoding final : private IconvNames, public Encoding
{
public:
    IconvEncoding(std::string web, std::string converter)
        : IconvNames{std::move(web), std::move(converter)}, Encoding(webName)
    {
    }

    std::vector<uint8_t> Encode(std::u16string_view text) const override
    {
        // The units are passed as raw memory under the name UTF-16LE, which takes a little-endian
        // host; two bytes per unit.
        std::span<const uint8_t> in{reinterpret_cast<const uint8_t*>(text.data()), text.size() * 2};
        std::string out = Convert(iconvName.c_str(), "UTF-16LE", in, 2, "?");
        return {out.begin(), out.end()};
    }

    std::u16string Decode(std::span<const uint8_t> bytes) const override
    {
        // U+FFFD in little-endian order, since the replacement is appended to output that is
        // already UTF-16LE bytes.
        static const char kFFFD[] = {char(0xFD), char(0xFF)};
        std::string out = Convert("UTF-16LE", iconvName.c_str(), bytes, 1, {kFFFD, 2});
        std::u16string text(out.size() / 2, u'\0');
        std::memcpy(text.data(), out.data(), text.size() * 2);
        return text;
    }

};

std::string Lower(std::string_view s)
{
    // Changes ASCII letters only and ignores the locale; other bytes pass through, and IsWebName
    // then refuses them.
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Expects a lower-cased name, as capitals are refused too. Leaving out '/' keeps iconv suffixes
// such as "//TRANSLIT" from reaching iconv_open.
bool IsWebName(std::string_view name)
{
    if (name.empty() || name.size() > 64)
        return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == ':'))
            return false;
    return true;
}
} // namespace

namespace
{
constexpr UTF8Encoding kUTF8;
constexpr ASCIIEncoding kASCII;

// A shared pointer that owns nothing, to a constant encoding.
std::shared_ptr<const Encoding> Unowned(const Encoding* encoding) { return {std::shared_ptr<const void>(), encoding}; }
} // namespace

const Encoding* Encoding::UTF8() { return &kUTF8; }

const Encoding* Encoding::ASCII() { return &kASCII; }

std::shared_ptr<const Encoding> Encoding::GetEncoding(std::string_view name)
{
    std::string web = Lower(name);
    if (!IsWebName(web))
        ScriptRuntime::Raise<System::ArgumentException>("'" + std::string(name) + "' is not a supported encoding name.");
    if (web == "utf-8" || web == "utf8")
        return Unowned(UTF8());
    if (web == "us-ascii" || web == "ascii")
        return Unowned(ASCII());
    // "utf-16" without a byte-order mark is little-endian, as scripts expect.
    std::string iconvName = web == "utf-16" ? "utf-16le" : web == "utf-32" ? "utf-32le" : web;
    // Opened only to learn whether iconv knows the name, so that an unknown one raises here and
    // not as empty output later.
    iconv_t probe = iconv_open(iconvName.c_str(), "UTF-16LE");
    if (probe == reinterpret_cast<iconv_t>(-1))
        ScriptRuntime::Raise<System::ArgumentException>("'" + std::string(name) + "' is not a supported encoding name.");
    iconv_close(probe);
    return std::make_shared<IconvEncoding>(web, iconvName);
}

System::ArrayOf<uint8_t> ToByteArray(std::span<const uint8_t> bytes)
{
    auto array = System::ArrayOf<uint8_t>::New(bytes.size());
    // An empty span may have a null data pointer, which memcpy does not allow even for zero bytes.
    if (!bytes.empty())
        std::memcpy(array.begin(), bytes.data(), bytes.size());
    return array;
}

System::ArrayOf<uint8_t> Encoding::GetBytes(const System::String* text) const
{
    if (!text)
        ScriptRuntime::Raise<System::ArgumentNullException>("Value cannot be null.\nParameter name: s");
    return ToByteArray(Encode(text->View()));
}

Ref<System::String> Encoding::GetString(const System::ArrayOf<uint8_t>& bytes) const
{
    if (bytes.IsNull())
        ScriptRuntime::Raise<System::ArgumentNullException>("Value cannot be null.\nParameter name: bytes");
    // The view points into the temporary string from Decode, which lives until the end of this
    // full expression, after New has returned.
    return System::String::New(std::u16string_view(Decode({bytes.begin(), bytes.Length()})));
}
} // namespace System::Text
