#include "Runtime/Terrain/SinCosLanes.h"

#include <gtest/gtest.h>

#include <math.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace
{
// The library's pair, as one-angle code takes it.
[[gnu::noinline]] void LibrarySinCos(float x, float& s, float& c)
{
    s = std::sin(x);
    c = std::cos(x);
#if defined(__GLIBC__)
    // An optimising build makes the two calls one to sincosf: it must agree.
    float both[2];
    sincosf(x, &both[0], &both[1]);
    if (std::bit_cast<uint32_t>(both[0]) != std::bit_cast<uint32_t>(s) ||
        std::bit_cast<uint32_t>(both[1]) != std::bit_cast<uint32_t>(c))
        s = c = std::numeric_limits<float>::signaling_NaN();
#endif
}

// Compares four or eight lanes with the library bit for bit; answers the
// lanes that differ.
template<int N> int DifferingLanes(const float (&x)[N])
{
    float s[N], c[N];
    (N == 4 ? SinCos4 : SinCos8)(x, s, c);
    int differing = 0;
    for (int k = 0; k < N; ++k)
    {
        float expectedS, expectedC;
        LibrarySinCos(x[k], expectedS, expectedC);
        if (std::bit_cast<uint32_t>(s[k]) != std::bit_cast<uint32_t>(expectedS) ||
            std::bit_cast<uint32_t>(c[k]) != std::bit_cast<uint32_t>(expectedC))
            ++differing;
    }
    return differing;
}
} // namespace

// Every half angle a grass instance's rotation can have: its random unit
// value (2^23 steps) times 2 pi, halved, in float arithmetic.
TEST(SinCosLanesTest, EveryDetailRotationGivesTheLibrarysBits)
{
    int differing = 0;
    float x[8];
    for (uint32_t step = 0; step < (1u << 23); ++step)
    {
        const float unit = float(step) * std::bit_cast<float>(0x34000001u);
        x[step % 8] = unit * std::bit_cast<float>(0x40C90FDAu) / 2.0f;
        if (step % 8 == 7)
            differing += DifferingLanes(x);
    }
    EXPECT_EQ(0, differing);
}

// Angles outside the worked-out range, the range's ends and values that
// are no angles go lane by lane to the library, next to lanes that do not.
TEST(SinCosLanesTest, OtherAnglesInAnyLaneGiveTheLibrarysBits)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float odd[] = {0.0f,  -0.0f,          1e-30f, 1e-45f,           -1e-7f, 0.785398f, 0.7853982f, 1.5707964f,
                         3.1415927f, 3.9f,      std::nextafter(3.9f, 5.0f), 4.0f, -2.0f,    100.0f,    1e6f,
                         3e38f, inf,           -inf,   nan,               -nan};
    for (const float angle : odd)
        for (int lane = 0; lane < 8; ++lane)
        {
            SCOPED_TRACE(testing::Message() << angle << " in lane " << lane);
            float x[8] = {0.3f, 1.1f, 2.2f, 3.0f, 0.9f, 1.7f, 2.6f, 3.4f};
            x[lane] = angle;
            EXPECT_EQ(0, DifferingLanes(x));
            if (lane < 4)
            {
                float four[4] = {x[0], x[1], x[2], x[3]};
                EXPECT_EQ(0, DifferingLanes(four));
            }
        }
}
