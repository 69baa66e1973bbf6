/*
 * Compares the digest text with known SHA-1 values.
 */
#include "Runtime/WebStream/SHA1ToHexString.h"
#include "Runtime/WebStream/Tests/WebStreamTestSupport.h"

#include <gtest/gtest.h>

TEST(SHA1ToHexString, FortyLowerCaseDigits)
{
    std::string hex;
    SHA1ToHexString(hex, "abc", 3);
    EXPECT_EQ(hex, "a9993e364706816aba3e25717850c26c9cd0d89d");
    // Reusing the same string shows that earlier digits are replaced.
    SHA1ToHexString(hex, "", 0);
    EXPECT_EQ(hex, "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}
