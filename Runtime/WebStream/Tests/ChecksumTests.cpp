#include "Runtime/WebStream/CRC32.h"
#include "Runtime/WebStream/SHA1ToHexString.h"
#include "Runtime/WebStream/Tests/WebStreamTestSupport.h"

#include <gtest/gtest.h>
#include <zlib.h>

TEST(CRC32, MatchesTheStandardCheckValue)
{
    const char text[] = "123456789";
    EXPECT_EQ(CRC32Finish(CRC32Update(CRC32Init(), text, 9)), 0xCBF43926u);
    EXPECT_EQ(CRC32Finish(CRC32Update(CRC32Init(), text, 0)), 0u);
}

TEST(CRC32, PiecewiseMatchesZlibOverTheWhole)
{
    const Bytes data = RandomBytes(300001, 9);
    uint32_t crc = CRC32Init();
    for (size_t at = 0; at < data.size(); at += 4099)
        crc = CRC32Update(crc, data.data() + at, std::min<size_t>(4099, data.size() - at));
    EXPECT_EQ(CRC32Finish(crc), static_cast<uint32_t>(crc32(0, data.data(), static_cast<uInt>(data.size()))));
}

TEST(SHA1ToHexString, FortyLowerCaseDigits)
{
    std::string hex;
    SHA1ToHexString(hex, "abc", 3);
    EXPECT_EQ(hex, "a9993e364706816aba3e25717850c26c9cd0d89d");
    SHA1ToHexString(hex, "", 0);
    EXPECT_EQ(hex, "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}
