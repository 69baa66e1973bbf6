/*
 * Pins how float colour channels become bytes, first one channel at a time and then as a whole
 * colour.
 */
#include "Runtime/Core/Math/ColorPacking.h"

#include <gtest/gtest.h>

#include <limits>

TEST(PackColorChannel, ClampsRoundsAndPacksNaNToZero)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const struct
    {
        float in;
        std::uint8_t out;
    } cases[] = {{0.0f, 0},   {1.0f, 255},   {0.5f, 128},  {127.4f / 255.0f, 127}, {-0.5f, 0},
                 {1.5f, 255}, {kNaN, 0},     {-kNaN, 0},   {kInf, 255},             {-kInf, 0},
                 {1e-9f, 0},  {0.999f, 255}, {2e-3f, 1}};
    // Scaling is by 255 with rounding to nearest: 0.5 gives 127.5 and so 128, and 2e-3 gives 0.51
    // and so 1.
    for (const auto& c : cases)
        EXPECT_EQ(PackColorChannel(c.in), c.out) << c.in;
}

TEST(PackColor, PacksEachChannelInMemoryOrder)
{
    EXPECT_EQ(PackColor(ColorRGBAf{1, 0, 0.5f, std::numeric_limits<float>::quiet_NaN()}), (ColorRGBA32{255, 0, 128, 0}));
}
