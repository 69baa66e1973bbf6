/*
 * Checks the encodings through Encode, Decode and GetEncoding: exact bytes, replacement of what
 * cannot be converted, and names that must raise. The suite starts the script runtime only if no
 * other suite has done so.
 */
#include <gtest/gtest.h>
#include <string>
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Network/Encoding.h"

using System::Text::Encoding;

namespace
{
class EncodingTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!ScriptRuntime::IsInitialized())
            ScriptRuntime::Initialize("network tests");
    }
};

std::string EncodingBytes(const Encoding& e, std::u16string_view text)
{
    std::vector<uint8_t> b = e.Encode(text);
    return {b.begin(), b.end()};
}
} // namespace

TEST_F(EncodingTest, Utf8HasNoByteOrderMarkAndReplacesLoneSurrogates)
{
    EXPECT_EQ(EncodingBytes(*Encoding::UTF8(), u"\u00e9"), "\xC3\xA9");
    // The literal is split because a hex escape would otherwise take the following "b" as one more
    // digit.
    EXPECT_EQ(EncodingBytes(*Encoding::UTF8(), u"a\xD800" "b"), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(Encoding::UTF8()->WebName(), "utf-8");
}

TEST_F(EncodingTest, AsciiReplacesWithQuestionMark)
{
    EXPECT_EQ(EncodingBytes(*Encoding::ASCII(), u"a\u00e9\U0001F600z"), "a??z");
}

TEST_F(EncodingTest, EncodingsByWebName)
{
    struct Case { const char* name; std::u16string text; std::string bytes; const char* webName; };
    // The UTF-16 bytes are given a length, since a plain literal would end at the zero byte. The
    // names differ in case from the web names expected back.
    const Case cases[] = {
        {"ISO-8859-1", u"\u00e9", "\xE9", "iso-8859-1"},
        {"utf-16", u"A", std::string("A\0", 2), "utf-16"},
        {"UTF-8", u"\u00e9", "\xC3\xA9", "utf-8"},
    };
    for (const Case& c : cases)
    {
        auto e = Encoding::GetEncoding(c.name);
        EXPECT_EQ(EncodingBytes(*e, c.text), c.bytes) << c.name;
        EXPECT_EQ(e->Decode({reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()}), c.text) << c.name;
        EXPECT_EQ(e->WebName(), c.webName);
    }
}

TEST_F(EncodingTest, UnknownEmptyAndMalformedNamesRaise)
{
    // "bogus" is well formed and fails at the iconv probe; the others fail the character or length
    // check before it.
    for (const char* name : {"bogus", "", "utf-8\r\nX: y", "../../etc", "a b"})
        EXPECT_THROW(Encoding::GetEncoding(name), ScriptRuntime::ScriptException) << name;
}

TEST_F(EncodingTest, InvalidInputDecodesToReplacement)
{
    auto utf16 = Encoding::GetEncoding("utf-16");
    const uint8_t odd[] = {'A', 0, 'B'};
    EXPECT_EQ(utf16->Decode(odd), u"A\uFFFD");
}
