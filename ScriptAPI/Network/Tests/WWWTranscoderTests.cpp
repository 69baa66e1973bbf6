#include <gtest/gtest.h>
#include <string>
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Network/WWWTranscoder.h"

using DivivUvozev::WWWTranscoder;
using System::Text::Encoding;

namespace
{
class TranscoderTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!ScriptRuntime::IsInitialized())
            ScriptRuntime::Initialize("network tests");
    }
};

std::string UrlEncodeUtf8(const std::string& s)
{
    return WWWTranscoder::URLEncode(System::String::New(s).Get(), Encoding::UTF8())->ToUTF8();
}

std::string UrlDecodeUtf8(const std::string& s)
{
    return WWWTranscoder::URLDecode(System::String::New(s).Get(), Encoding::UTF8())->ToUTF8();
}

std::string QpEncodeUtf8(const std::string& s)
{
    return WWWTranscoder::QPEncode(System::String::New(s).Get(), Encoding::UTF8())->ToUTF8();
}
} // namespace

TEST_F(TranscoderTest, UrlEncodeTable)
{
    struct Case { std::string in, out; };
    const Case cases[] = {
        {"a b&c=d/\xC3\xA9", "a+b%26c%3dd%2f%c3%a9"},
        {"(x)*-._~", "(x)*-._~"},
        {"AZaz09", "AZaz09"},
        {"\x7F\t\n", "%7f%09%0a"},
        {"@;:<>?\"'\\!#%+$,{}|^[]`", "%40%3b%3a%3c%3e%3f%22%27%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UrlEncodeUtf8(c.in), c.out) << c.in;
}

TEST_F(TranscoderTest, UrlEncodeKeepsExactlyTheUnreservedPrintables)
{
    int kept = 0;
    for (int b = 0x21; b <= 0x7E; ++b)
    {
        auto in = System::ArrayOf<uint8_t>::New(1);
        in[0] = static_cast<uint8_t>(b);
        if (WWWTranscoder::URLEncode(in).Length() == 1)
            ++kept;
    }
    EXPECT_EQ(kept, 69);
}

TEST_F(TranscoderTest, QpEncodeTable)
{
    EXPECT_EQ(QpEncodeUtf8("a b=c_d"), "a_b=3Dc=5Fd");
    EXPECT_EQ(QpEncodeUtf8("\xC3\xA9"), "=C3=A9");
    EXPECT_EQ(QpEncodeUtf8("\x7F\t\n"), "=7F=09=0A");
    EXPECT_EQ(QpEncodeUtf8("&;?\"'%+/:@"), "=26=3B=3F=22=27=25=2B/:@");
}

TEST_F(TranscoderTest, UrlDecodeTable)
{
    struct Case { std::string in, out; };
    const Case cases[] = {
        {"a+b%2Fc%2fd", "a b/c/d"},
        {"100%", "100%"},
        {"%4", "%4"},
        {"%zz!", "?!"},
        {"%G1", "?"},
        {"\xC3\xA9", "?"},           // non-ASCII becomes '?' before decoding
        {"%c3%a9", "\xC3\xA9"},
        {"%ff", "\xEF\xBF\xBD"},     // invalid UTF-8 reads as the replacement character
        {"%%41", "?1"},              // "%4" is not a pair of hex digits: '?' and two bytes consumed
    };
    for (const Case& c : cases)
        EXPECT_EQ(UrlDecodeUtf8(c.in), c.out) << c.in;
}

TEST_F(TranscoderTest, DecodeCountsControlBytesAsTheirOwnValue)
{
    auto in = System::ArrayOf<uint8_t>::New(3);
    in[0] = '%';
    in[1] = 0x01;
    in[2] = 'f';
    System::ArrayOf<uint8_t> out = WWWTranscoder::Decode(in, '%', '+');
    ASSERT_EQ(out.Length(), 1u);
    EXPECT_EQ(out[0], 0x1F);
}

TEST_F(TranscoderTest, SpaceTestComesBeforeTheForbiddenTable)
{
    auto in = System::ArrayOf<uint8_t>::New(1);
    in[0] = ' ';
    auto forbidden = System::ArrayOf<uint8_t>::New(1);
    forbidden[0] = ' ';
    System::ArrayOf<uint8_t> out = WWWTranscoder::Encode(in, '%', '+', forbidden, false);
    ASSERT_EQ(out.Length(), 1u);
    EXPECT_EQ(out[0], '+');
}

TEST_F(TranscoderTest, SevenBitClean)
{
    const Encoding* utf8 = Encoding::UTF8();
    EXPECT_TRUE(WWWTranscoder::SevenBitClean(System::String::New("").Get(), utf8));
    EXPECT_TRUE(WWWTranscoder::SevenBitClean(System::String::New("~ ").Get(), utf8));
    EXPECT_FALSE(WWWTranscoder::SevenBitClean(System::String::New("a\tb").Get(), utf8));
    EXPECT_FALSE(WWWTranscoder::SevenBitClean(System::String::New("caf\xC3\xA9").Get(), utf8));
}

TEST_F(TranscoderTest, NullArgumentsRaiseTheirExceptions)
{
    auto raised = [](auto&& f) -> std::string {
        try
        {
            f();
        }
        catch (const ScriptRuntime::ScriptException& e)
        {
            return e.what();
        }
        return "nothing";
    };
    EXPECT_NE(raised([] { WWWTranscoder::URLEncode(System::String::New("x").Get(), nullptr); }).find("System.NullReferenceException"), std::string::npos);
    EXPECT_NE(raised([] { WWWTranscoder::URLEncode(nullptr, Encoding::UTF8()); }).find("System.ArgumentNullException"), std::string::npos);
    EXPECT_NE(raised([] { WWWTranscoder::URLEncode(System::ArrayOf<uint8_t>()); }).find("System.NullReferenceException"), std::string::npos);
    EXPECT_NE(raised([] { WWWTranscoder::SevenBitClean(System::ArrayOf<uint8_t>()); }).find("System.NullReferenceException"), std::string::npos);
}
