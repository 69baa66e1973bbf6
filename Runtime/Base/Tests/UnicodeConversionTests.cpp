/*
 * Checks the UTF-8 and UTF-16 conversions against bytes and units worked out by hand or by a
 * separate encoder. ToUTF16 and ToUTF8 wrap the whole-buffer forms: they size the target as those
 * forms demand, convert, and cut the string to the reported count. A later test calls the range
 * forms directly, where the moved source and target pointers are part of the result. The last one
 * replays raw inputs, built in and read from a folder, through FuzzUnicodeInput.
 */
#include "Runtime/Base/Fuzz/UnicodeFuzzBody.h"
#include "Runtime/Base/UnicodeConversion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// A plain encoder of one code point, written from the standard's table.
std::string EncodeUTF8(char32_t c)
{
    // Surrogates are not refused here, so callers skip them. U+00E9 gives 0xC0 | 3 = C3, then 0x80
    // | 0x29 = A9.
    std::string out;
    if (c < 0x80)
        out += char(c);
    else if (c < 0x800)
    {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    else
    {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    return out;
}

std::u16string ToUTF16(const std::string& text, bool* ok = nullptr)
{
    std::u16string units(text.size(), u'\0');
    // Starts at a wrong count, so a conversion that failed without setting it to 0 would return 99
    // units, not an empty string.
    std::size_t count = 99;
    bool result = ConvertUTF8toUTF16(text.data(), text.size(), units.data(), count);
    if (ok)
        *ok = result;
    units.resize(count);
    return units;
}

std::string ToUTF8(const std::u16string& units)
{
    std::string bytes(4 * units.size(), '\0');
    std::size_t count = 0;
    EXPECT_TRUE(ConvertUTF16toUTF8(units.data(), units.size(), bytes.data(), count));
    bytes.resize(count);
    return bytes;
}
} // namespace

TEST(UnicodeConversion, EveryScalarValueSurvivesTheRoundTrip)
{
    for (char32_t c = 0; c <= 0x10FFFF; ++c)
    {
        // Surrogates are no scalar values, and their three-byte form is refused as illegal UTF-8.
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const std::string bytes = EncodeUTF8(c);
        bool ok = false;
        const std::u16string units = ToUTF16(bytes, &ok);
        ASSERT_TRUE(ok) << std::hex << unsigned(c);
        ASSERT_EQ(units.size(), c > 0xFFFF ? 2u : 1u) << std::hex << unsigned(c);
        if (c > 0xFFFF)
        {
            // For U+1F600 the rest is 0xF600: the top ten bits 0x3D give D83D, the low ten 0x200
            // give DE00.
            ASSERT_EQ(char32_t(units[0]), 0xD800 + ((c - 0x10000) >> 10));
            ASSERT_EQ(char32_t(units[1]), 0xDC00 + ((c - 0x10000) & 0x3FF));
        }
        else
            ASSERT_EQ(char32_t(units[0]), c);
        ASSERT_EQ(ToUTF8(units), bytes) << std::hex << unsigned(c);
    }
}

TEST(UnicodeConversion, MixedTextConvertsBothWays)
{
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";
    // One character of each length plus a closing z, 11 bytes in all, becomes 6 units; the z shows
    // that the step over the four-byte sequence was exact.
    EXPECT_EQ(ToUTF16(text), (std::u16string{u'a', 0xE9, 0x20AC, 0xD83D, 0xDE00, u'z'}));
    EXPECT_EQ(ToUTF8(ToUTF16(text)), text);
    EXPECT_EQ(ToUTF16(""), u"");
}

TEST(UnicodeConversion, IllegalUTF8FailsWithNoUnits)
{
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    // Each sequence has all the bytes its lead asks for, since a short one would count as cut off
    // and succeed; hence the five bytes after FF. Cases with legal text in front show that units
    // already converted are discarded.
    const Case cases[] = {
        {"encoded high surrogate", "\xED\xA0\x80"},
        {"encoded low surrogate", "ab\xED\xBF\xBF"},
        {"overlong two-byte", "\xC0\x80"},
        {"overlong two-byte C1", "\xC1\xBF"},
        {"overlong three-byte", "\xE0\x80\x80"},
        {"overlong three-byte E0 9F", "\xE0\x9F\xBF"},
        {"overlong four-byte", "\xF0\x80\x80\x80"},
        {"above U+10FFFF", "\xF4\x90\x80\x80"},
        {"lead F5", "\xF5\x80\x80\x80"},
        {"lead FF with room", std::string("\xFF\x80\x80\x80\x80\x80", 6)},
        {"stray trailing byte", "x\x80y"},
        {"bad trailing byte", "\xE2\x28\xA1"},
        {"ASCII as trailing byte", "\xC3\x41"},
        {"illegal after legal text", "\xC3\xA9\xED\xA0\x80"},
    };
    for (const Case& c : cases)
    {
        // Set to the opposite of the expected result, so the conversion itself has to change it.
        bool ok = true;
        EXPECT_EQ(ToUTF16(c.bytes, &ok), u"") << c.name;
        EXPECT_FALSE(ok) << c.name;
    }
}

TEST(UnicodeConversion, TheLargestLegalSequencesPass)
{
    // Both ends of each multi-byte length and of the gap left by surrogates: U+0080, U+07FF,
    // U+0800, U+D7FF, U+E000, U+FFFF, U+10000 and U+10FFFF.
    for (const char* bytes : {"\xC2\x80", "\xDF\xBF", "\xE0\xA0\x80", "\xED\x9F\xBF", "\xEE\x80\x80", "\xEF\xBF\xBF",
                              "\xF0\x90\x80\x80", "\xF4\x8F\xBF\xBF"})
    {
        const std::string text = bytes;
        EXPECT_TRUE(IsLegalUTF8(reinterpret_cast<const unsigned char*>(text.data()), int(text.size()))) << text;
    }
    const unsigned char fiveBytes[] = {0xF8, 0x88, 0x80, 0x80, 0x80};
    EXPECT_FALSE(IsLegalUTF8(fiveBytes, 5));
}

TEST(UnicodeConversion, ACutSequenceIsDroppedAndTheRestKept)
{
    struct Case
    {
        std::string bytes;
        std::u16string units;
    };
    // In the first case E2 asks for two more bytes but one remains, so conversion stops there and
    // still reports success with the units before it.
    const Case cases[] = {
        {"a\xE2\x82", u"a"},
        {"ab\xF0\x9F\x98", u"ab"},
        {"\xC3", u""},
        {"x\xFC\x80\x80", u"x"},  // a five-trailing lead needing more than is left
        {"\xC0", u""},            // the end comes before the legality test
    };
    for (const Case& c : cases)
    {
        bool ok = false;
        EXPECT_EQ(ToUTF16(c.bytes, &ok), c.units);
        EXPECT_TRUE(ok);
    }
}

TEST(UnicodeConversion, UnpairedSurrogatesBecomeThreeBytesEach)
{
    struct Case
    {
        std::u16string units;
        std::string bytes;
    };
    // D800 is split like any three-byte value: ED, A0, 80. The third literal is broken in two
    // because b is a hex digit and would join the escape before it. In the last case the first
    // D83D has no low surrogate after it and stands alone, while the second pairs up.
    const Case cases[] = {
        {std::u16string{0xD800}, "\xED\xA0\x80"},
        {std::u16string{u'a', 0xDC00}, "a\xED\xB0\x80"},
        {std::u16string{0xD800, u'b'}, "\xED\xA0\x80" "b"},
        {std::u16string{0xDE00, 0xD83D}, "\xED\xB8\x80\xED\xA0\xBD"},  // low before high is no pair
        {std::u16string{0xD83D, 0xD83D, 0xDE00}, "\xED\xA0\xBD\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToUTF8(c.units), c.bytes);
}

TEST(UnicodeConversion, RangeFormsStopBeforeWhatDoesNotFit)
{
    const unsigned char emoji[] = {'a', 0xF0, 0x9F, 0x98, 0x80};
    char16_t units[2] = {};
    const unsigned char* source = emoji;
    char16_t* target = units;
    // One unit of room after the 'a' is not enough for the pair.
    EXPECT_EQ(ConvertUTF8toUTF16(source, emoji + 5, target, units + 2), kTargetExhausted);
    // The source stays on the lead byte F0, so a caller can go on from there with a new target.
    EXPECT_EQ(source, emoji + 1);
    EXPECT_EQ(target, units + 1);

    const unsigned char cut[] = {'a', 0xE2, 0x82};
    source = cut;
    target = units;
    EXPECT_EQ(ConvertUTF8toUTF16(source, cut + 3, target, units + 2), kSourceExhausted);
    EXPECT_EQ(source, cut + 1);

    const unsigned char bad[] = {'a', 0xC0, 0x80};
    source = bad;
    target = units;
    EXPECT_EQ(ConvertUTF8toUTF16(source, bad + 3, target, units + 2), kSourceIllegal);
    EXPECT_EQ(source, bad + 1);

    // The euro sign needs three bytes and two remain after the a, so none of it is written.
    const char16_t euro[] = {u'a', 0x20AC};
    unsigned char bytes[3] = {};
    const char16_t* from = euro;
    unsigned char* to = bytes;
    EXPECT_EQ(ConvertUTF16toUTF8(from, euro + 2, to, bytes + 3), kTargetExhausted);
    EXPECT_EQ(from, euro + 1);
    EXPECT_EQ(to, bytes + 1);
    to = bytes;
    from = euro + 1;
    EXPECT_EQ(ConvertUTF16toUTF8(from, euro + 2, to, bytes + 3), kConversionOK);
    EXPECT_EQ(std::string(bytes, bytes + 3), "\xE2\x82\xAC");
}

TEST(UnicodeConversion, ArrayFormSizesToTheUnitsWritten)
{
    // Old contents, to show that they are replaced: the 10 bytes of text first grow the array to
    // 10 units, then it shrinks to the 7 written.
    std::vector<std::uint16_t> units = {7, 7, 7};
    ConvertUTF8toUTF16Array("h\xC3\xA9llo\xF0\x9F\x98\x80", units);
    EXPECT_EQ(units, (std::vector<std::uint16_t>{u'h', 0xE9, u'l', u'l', u'o', 0xD83D, 0xDE00}));
    ConvertUTF8toUTF16Array("ok\xED\xA0\x80", units);
    EXPECT_TRUE(units.empty());
    units = {1};
    ConvertUTF8toUTF16Array("", units);
    EXPECT_TRUE(units.empty());
}

TEST(UnicodeFuzzReplay, SavedAndHandMadeInputsRunCleanly)
{
    // Inputs holding zero bytes give their length, since a plain literal would end at the first
    // zero.
    std::vector<std::string> inputs = {
        "", "a", "\xED\xA0\x80", "\xF4\x8F\xBF\xBF", "\xFF", std::string("\x00\xD8\x00\xDC", 4), std::string("\x00\xD8", 2),
        std::string("\x3D\xD8\x00\xDE\x00\xD8\x41", 7), "\xE2\x82", "\xC3\xA9\xC3",
    };
    // Throws when the folder is missing, which fails the test.
    for (const auto& entry : std::filesystem::directory_iterator(FUZZ_CRASHES_DIR))
        if (entry.is_regular_file() && entry.path().filename() != ".keep")
        {
            std::ifstream in(entry.path(), std::ios::binary);
            inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    for (const std::string& input : inputs)
        FuzzUnicodeInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}
