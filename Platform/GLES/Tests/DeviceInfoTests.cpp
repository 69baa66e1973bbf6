/*
 * Checks version string comparison, the half-open system version range and the device generation
 * setting. The version and generation under test are values set for the whole process, so the
 * tests that change them put them back at the end.
 */
#include "Platform/GLES/DeviceInfo.h"

#include <gtest/gtest.h>

TEST(CompareVersionStrings, DigitRunsCompareByValue)
{
    struct Case
    {
        const char* a;
        const char* b;
        int sign;
    };
    // "8.10" beats "8.2" because 10 > 2, and "4.03" equals "4.3" because 03 counts as 3. A longer
    // string wins over its own prefix, even when the extra part is ".0".
    const Case cases[] = {
        {"4.3", "4.3", 0},      {"4.3", "5.0", -1},  {"5.0", "4.3", 1},   {"8.10", "8.2", 1},
        {"4.3.1", "4.3", 1},    {"4.3", "4.3.1", -1}, {"10.0", "9.3", 1}, {"4.03", "4.3", 0},
        {"", "4.3", -1},        {"4.3b", "4.3a", 1},  {nullptr, "", 0},   {"7.0", "7", 1},
    };
    for (const Case& c : cases)
    {
        int result = CompareVersionStrings(c.a, c.b);
        // Only the sign of the result is compared, reduced to -1, 0 or 1.
        EXPECT_EQ(c.sign, (result > 0) - (result < 0)) << (c.a ? c.a : "null") << " vs " << c.b;
    }
}

TEST(IsSystemVersionInRange, MinimumIncludedMaximumExcluded)
{
    struct Case
    {
        const char* version;
        bool inRange;
    };
    const Case cases[] = {{"4.3", true}, {"4.3.5", true}, {"4.10", true}, {"4.2.9", false}, {"5.0", false}, {"", false}};
    for (const Case& c : cases)
    {
        RuvovSetDeviceSystemVersion(c.version);
        EXPECT_EQ(c.inRange, IsSystemVersionInRange("4.3", "5.0")) << c.version;
    }
    // Null clears the version, which then reads back as an empty string.
    RuvovSetDeviceSystemVersion(nullptr);
    EXPECT_STREQ("", RuvovDeviceSystemVersion());
}

TEST(RuvovGetDeviceGeneration, DefaultsToUnrecognisedAndIsSettable)
{
    EXPECT_EQ(0, RuvovGetDeviceGeneration());
    RuvovSetDeviceGeneration(10);
    EXPECT_EQ(10, RuvovGetDeviceGeneration());
    RuvovSetDeviceGeneration(0);
}
