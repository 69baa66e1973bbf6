/*
 * Drives the shared compressor through bit streams, where a string travels as a 32-bit count of
 * code bits followed by the codes. The tests cover round trips, the exact codes of one short text,
 * the gain on English text and the length limit. They also require a refused decode to leave the
 * target string as it was.
 */
#include "Platform/NetworkKit/StringCompressor.h"

#include "Platform/NetworkKit/BitStream.h"

#include <gtest/gtest.h>

namespace
{
// Includes the zero byte, so text handled as a C string would be cut short at once. The counter is
// an int because a char could not reach 256.
std::string AllBytes()
{
    std::string text;
    for (int c = 0; c < 256; ++c)
        text.push_back(char(c));
    return text;
}
} // namespace

TEST(StringCompressor, StringsSurviveTheRoundTrip)
{
    const StringCompressor& compressor = StringCompressor::Instance();
    for (const std::string& text : {std::string(), std::string("Hello, network player 42"), AllBytes(),
                                    std::string(StringCompressor::kMaxStringLength, 'q')})
    {
        BitStream stream;
        stream.Write(true); // not byte-aligned
        compressor.EncodeString(text, stream);
        // Reading this number back intact shows that the decoder consumed exactly the bits the
        // encoder wrote.
        stream.Write(std::int32_t(7));
        bool skip = false;
        stream.Read(skip);
        std::string decoded = "old";
        ASSERT_TRUE(compressor.DecodeString(decoded, stream)) << text.size();
        EXPECT_EQ(text, decoded);
        std::int32_t after = 0;
        EXPECT_TRUE(stream.Read(after));
        EXPECT_EQ(7, after);
    }
}

// The codes are part of the wire format: peers built anywhere must agree.
TEST(StringCompressor, TheCodesOfAShortTextAreFixed)
{
    BitStream stream;
    StringCompressor::Instance().EncodeString("the", stream);
    std::uint32_t bitCount = 0;
    ASSERT_TRUE(stream.Read(bitCount));
    // The codes of the three letters take 4 + 5 + 4 = 13 bits.
    EXPECT_EQ(bitCount, 13u);
    std::string bits;
    for (std::uint32_t i = 0; i < bitCount; ++i)
    {
        bool bit = false;
        ASSERT_TRUE(stream.ReadBit(bit));
        bits.push_back(bit ? '1' : '0');
    }
    EXPECT_EQ(bits, "0100" "11001" "0101");
}

TEST(StringCompressor, EnglishTextTakesFewerBitsThanBytes)
{
    BitStream stream;
    const std::string text = "the server has disconnected from the client";
    StringCompressor::Instance().EncodeString(text, stream);
    // 32 bits are allowed for the count and six per character: 43 characters give 32 + 258 = 290
    // bits.
    EXPECT_LT(stream.GetNumberOfBitsUsed(), 32 + text.size() * 8 * 3 / 4);
}

TEST(StringCompressor, OverlongStringsAreCutWhenEncodedAndRefusedWhenDecoded)
{
    const StringCompressor& compressor = StringCompressor::Instance();
    BitStream cut;
    compressor.EncodeString(std::string(StringCompressor::kMaxStringLength + 10, 'e'), cut);
    std::string decoded;
    ASSERT_TRUE(compressor.DecodeString(decoded, cut));
    EXPECT_EQ(StringCompressor::kMaxStringLength, decoded.size());

    // A sender that does not cut: twice the longest string under one count.
    BitStream once;
    compressor.EncodeString(std::string(StringCompressor::kMaxStringLength, 'e'), once);
    std::uint32_t bits = 0;
    once.Read(bits);
    BitStream twice;
    // The doubled count matches the bits that follow, so a refusal can come only from the decoded
    // length, not from a short stream.
    twice.Write(bits * 2);
    for (int copy = 0; copy < 2; ++copy)
    {
        // Rewinds to just behind the 32-bit count, so both passes copy the same codes.
        once.SetReadOffset(32);
        for (std::uint32_t i = 0; i < bits; ++i)
        {
            bool bit = false;
            once.ReadBit(bit);
            twice.WriteBit(bit);
        }
    }
    decoded = "kept";
    EXPECT_FALSE(compressor.DecodeString(decoded, twice));
    EXPECT_EQ("kept", decoded);
}

TEST(StringCompressor, ACountBeyondTheStreamIsRefused)
{
    BitStream stream;
    // Promises 1000 code bits while only 32 follow.
    stream.Write(std::uint32_t(1000));
    stream.Write(std::uint32_t(0));
    std::string decoded = "kept";
    EXPECT_FALSE(StringCompressor::Instance().DecodeString(decoded, stream));
    EXPECT_EQ("kept", decoded);
    BitStream empty;
    EXPECT_FALSE(StringCompressor::Instance().DecodeString(decoded, empty));
}
