/*
 * Checks colours evaluated at a 16-bit time, from plain colours, from gradients and from random
 * blends of either. Float times are converted to 0 to 65535 first, and all the blending after that
 * is whole-number arithmetic that rounds down, so the expected channels are exact. Other tests
 * cover gradients with too few keys, the lookup tables built for the modes that use gradients, and
 * the byte layout.
 */
#include "Runtime/Core/Serialize/Tests/TransferFixtures.h"
#include "Runtime/Particles/MinMaxGradient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Black at 0 to (200, 100, 50) at 65535; alpha 255 -> 55.
GradientNEW MakeRamp()
{
    GradientNEW gradient;
    // Only the key colours change; the key times are the defaults, which put the second key at
    // 65535.
    gradient.m_Keys[0] = {0, 0, 0, 255};
    gradient.m_Keys[1] = {200, 100, 50, 55};
    return gradient;
}
} // namespace

TEST(MinMaxGradient, TimeToSixteenBits)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Times round to the nearest step: 0.5 * 65535 = 32767.5 becomes 32768, and 1e-5 gives 0.66,
    // which becomes 1. NaN ends at 0.
    const struct
    {
        float t;
        std::uint32_t expected;
    } cases[] = {{-1.0f, 0}, {0.0f, 0}, {nan, 0}, {0.5f, 32768}, {1.0f, 65535}, {1.5f, 65535},
                 {std::numeric_limits<float>::infinity(), 65535}, {1e-5f, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(GradientTime16(c.t), c.expected) << c.t;
}

TEST(MinMaxGradient, EvaluatesEachMode)
{
    MinMaxGradient gradient;
    gradient.maxGradient = MakeRamp();
    gradient.minColor = {10, 250, 0, 0};
    gradient.maxColor = {20, 0, 255, 255};

    gradient.minMaxState = kMinMaxGradientColor;
    EXPECT_EQ(gradient.Evaluate(30000, 77), (ColorRGBA32{20, 0, 255, 255}));

    gradient.minMaxState = kMinMaxGradientGradient;
    EXPECT_EQ(gradient.Evaluate(0, 0), (ColorRGBA32{0, 0, 0, 255}));
    EXPECT_EQ(gradient.Evaluate(65535, 0), (ColorRGBA32{200, 100, 50, 55}));
    // Halfway: w = (32768 * 65536 / 65535) >> 8 = 128.
    EXPECT_EQ(gradient.Evaluate(32768, 0), (ColorRGBA32{100, 50, 25, 155}));

    // Random between colours: min + floor((max - min) * b / 256), negative steps rounded down.
    gradient.minMaxState = kMinMaxGradientRandomBetweenColors;
    EXPECT_EQ(gradient.Evaluate(0, 0), gradient.minColor);
    EXPECT_EQ(gradient.Evaluate(0, 128), (ColorRGBA32{15, 125, 127, 127}));
    // The byte is divided by 256, so 255 stops just short of the max colour: red is 10 +
    // floor(9.96) = 19, not 20.
    EXPECT_EQ(gradient.Evaluate(0, 255), (ColorRGBA32{19, 0, 254, 254}));
    EXPECT_EQ(gradient.Evaluate(0, 1), (ColorRGBA32{10, 249, 0, 0}));

    gradient.minMaxState = kMinMaxGradientRandomBetweenGradients;
    GradientNEW white;
    gradient.minGradient = white;
    // Each gradient is evaluated first and the results are blended. Red goes from 255 towards 200:
    // 255 + floor(-27.5) = 227.
    EXPECT_EQ(gradient.Evaluate(65535, 128), (ColorRGBA32{227, 177, 152, 155}));
}

TEST(MinMaxGradient, FewerThanTwoColorKeysIsWhite)
{
    GradientNEW gradient = MakeRamp();
    gradient.m_NumColorKeys = 1;
    gradient.m_NumAlphaKeys = 1;
    for (std::uint32_t t : {0u, 1000u, 65535u})
        EXPECT_EQ(gradient.Evaluate(t), (ColorRGBA32{255, 255, 255, 255})) << t;
    // Alpha keys still apply over a white colour.
    gradient.m_NumAlphaKeys = 2;
    EXPECT_EQ(gradient.Evaluate(65535).a, 55);
}

TEST(MinMaxGradient, KeyTimesOutsideTheSpanClamp)
{
    GradientNEW gradient = MakeRamp();
    gradient.m_ColorTimes[0] = 10000;
    gradient.m_ColorTimes[1] = 20000;
    EXPECT_EQ(gradient.Evaluate(0).r, 0);
    EXPECT_EQ(gradient.Evaluate(65535).r, 200);
    // Halfway between the two moved keys, so half of 200.
    EXPECT_EQ(gradient.Evaluate(15000).r, 100);
}

TEST(MinMaxGradient, LookupTablesForTheGradientsInUse)
{
    MinMaxGradient gradient;
    gradient.maxGradient = MakeRamp();
    gradient.minGradient = MakeRamp();
    // The moved colour key no longer shares its time with an alpha key. The table then needs 0,
    // 30000 and 65535, three keys where the other gradient needs two.
    gradient.minGradient.m_ColorTimes[1] = 30000;
    OptimizedGradient tables[2];
    gradient.minMaxState = kMinMaxGradientGradient;
    gradient.BuildLookupTables(tables);
    EXPECT_EQ(tables[0].keyCount, 2);
    EXPECT_EQ(tables[1].keyCount, 0) << "the second table is left alone";
    gradient.minMaxState = kMinMaxGradientRandomBetweenGradients;
    gradient.BuildLookupTables(tables);
    EXPECT_EQ(tables[1].keyCount, 3);
}

TEST(MinMaxGradient, StoredForm)
{
    MinMaxGradient gradient;
    gradient.minColor = {1, 2, 3, 4};
    gradient.minMaxState = 2;
    const Bytes written = WriteToBytes(gradient);
    // Two gradients of 68 bytes, two colours of four bytes and four bytes for the mode make 148.
    ASSERT_EQ(written.size(), 68u + 68u + 4u + 4u + 4u);
    EXPECT_EQ(Bytes(written.begin() + 136, written.end()), (Bytes{1, 2, 3, 4, 255, 255, 255, 255, 2, 0, 0, 0}));
    MinMaxGradient read;
    ASSERT_EQ(ReadFromBytes(read, written), written.size());
    EXPECT_EQ(read.minColor, gradient.minColor);
    EXPECT_EQ(read.minMaxState, 2);
}
