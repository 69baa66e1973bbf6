/*
 * Holds three ways of computing one checksum against each other: the init, update and finish
 * steps, the one-call form and the compile-time form. The published check value and zlib serve as
 * outside references.
 */
#include "Runtime/Base/CRC32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

TEST(CRC32, MatchesTheStandardCheckValue)
{
    const char text[] = "123456789";
    EXPECT_EQ(CRC32Finish(CRC32Update(CRC32Init(), text, 9)), 0xCBF43926u);
    // A zero-length update must leave the state alone, so finishing right after init gives 0.
    EXPECT_EQ(CRC32Finish(CRC32Update(CRC32Init(), text, 0)), 0u);
    EXPECT_EQ(ComputeCRC32("123456789"), 0xCBF43926u);
    EXPECT_EQ(ComputeCRC32(""), 0u);
}

TEST(CRC32, PiecewiseMatchesZlibOverTheWhole)
{
    std::vector<uint8_t> data(300001);
    std::mt19937 random(9);
    for (uint8_t& byte : data)
        byte = uint8_t(random());
    uint32_t crc = CRC32Init();
    // 300001 bytes make 73 pieces of 4099 and a last one of 774, so piece borders fall at odd
    // offsets.
    for (size_t at = 0; at < data.size(); at += 4099)
        crc = CRC32Update(crc, data.data() + at, std::min<size_t>(4099, data.size() - at));
    EXPECT_EQ(CRC32Finish(crc), static_cast<uint32_t>(crc32(0, data.data(), static_cast<uInt>(data.size()))));
}

TEST(CRC32, CompileTimeFormMatchesTheTableForm)
{
    static_assert(CompileTimeCRC32("123456789") == 0xCBF43926u);
    static_assert(CompileTimeCRC32("") == 0u);
    // Bytes above 0x7F go in unsigned, as the table form reads them.
    std::string text;
    std::mt19937 random(11);
    for (int length = 0; length < 300; ++length)
    {
        // Compared before the text grows, so lengths 0 to 299 are covered.
        EXPECT_EQ(CompileTimeCRC32(text), ComputeCRC32(text)) << "length " << length;
        text.push_back(char(random()));
    }
}
