/*
 * Checks the stored form of the main settings against bytes built by hand, so a change of field
 * order, width or default shows as a difference. SettingsBytes lays out the 20 bytes. One test
 * writes the defaults and compares, the other reads chosen values back and checks how each field
 * is limited.
 */
#include "Runtime/Core/Serialize/Tests/TransferFixtures.h"
#include "Runtime/Particles/ParticleSystemMainSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace
{
// Writes the low byte first whatever the byte order of the host; memcpy takes the bits unchanged,
// NaN included.
void PutSettingsFloat(Bytes& b, float f)
{
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    for (int i = 0; i < 4; ++i)
        b.push_back(std::uint8_t(u >> (8 * i)));
}

// Three floats, the seed, four bools, no padding between them.
Bytes SettingsBytes(float length, float delay, float speed, std::uint32_t seed, std::uint8_t looping)
{
    Bytes b;
    PutSettingsFloat(b, length);
    PutSettingsFloat(b, delay);
    PutSettingsFloat(b, speed);
    for (int i = 0; i < 4; ++i)
        b.push_back(std::uint8_t(seed >> (8 * i)));
    b.insert(b.end(), {looping, 0, 1, 1});
    return b;
}
} // namespace

TEST(ParticleSystemMainSettings, StoredFormOfTheDefaults)
{
    ParticleSystemMainSettings settings;
    EXPECT_EQ(WriteToBytes(settings), SettingsBytes(5, 0, 1, 0, 1));
}

TEST(ParticleSystemMainSettings, ReadClamps)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* name;
        float length, delay, speed;
        float expectedLength, expectedDelay, expectedSpeed;
    };
    // The length is kept within 0.1 to 100000, and NaN falls to the lower end. Delay and speed
    // have 0 as their lower limit, and there an infinity becomes 0 rather than a large value.
    const Case cases[] = {
        {"in range", 2, 0.5f, 3, 2, 0.5f, 3},
        {"short cycle and negatives", 0.01f, -1, -2, 0.1f, 0, 0},
        {"long cycle", 1e9f, 0, 1, 100000, 0, 1},
        {"NaN everywhere", nan, nan, nan, 0.1f, 0, 0},
        {"infinities", inf, inf, inf, 100000, 0, 0},
        {"negative infinities", -inf, -inf, -inf, 0.1f, 0, 0},
    };
    for (const Case& c : cases)
    {
        ParticleSystemMainSettings read;
        const Bytes bytes = SettingsBytes(c.length, c.delay, c.speed, 77, 0);
        ASSERT_EQ(ReadFromBytes(read, bytes), bytes.size()) << c.name;
        EXPECT_EQ(read.lengthInSec, c.expectedLength) << c.name;
        EXPECT_EQ(read.startDelay, c.expectedDelay) << c.name;
        EXPECT_EQ(read.speed, c.expectedSpeed) << c.name;
        EXPECT_EQ(read.randomSeed, 77u) << c.name;
        EXPECT_FALSE(read.looping) << c.name;
        EXPECT_FALSE(read.prewarm) << c.name;
        EXPECT_TRUE(read.moveWithTransform) << c.name;
    }
}
