// System.Random: repeatable sequences per seed, the bounds of each form and
// their argument errors, and the default seed taken from the calendar clock.
#include <gtest/gtest.h>

#include <set>
#include <vector>
#include "Platform/ScriptRuntime/CalendarClock.h"
#include "Platform/ScriptRuntime/SystemRandom.h"
#include "Platform/ScriptRuntime/Testing/RaisedException.h"
#include "Platform/ScriptRuntime/Tests/TestClasses.h"

namespace
{
// Takes the generator by reference, so a second call with the same one carries on its sequence
// instead of starting it again.
std::vector<int32_t> Draws(System::Random& random, int count)
{
    std::vector<int32_t> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(random.Next());
    return draws;
}

// Stays at zero throughout, so a clock that reads RandomCounter sees no time pass between one
// generator and the next.
double gRandomCounter = 0;
double RandomCounter() { return gRandomCounter; }
} // namespace

TEST(SystemRandom, ASeedGivesOneSequenceAndOtherSeedsOthers)
{
    System::Random a(7), b(7), c(8), negative(-7);
    const std::vector<int32_t> first = Draws(a, 64);
    EXPECT_EQ(first, Draws(b, 64));
    EXPECT_NE(first, Draws(c, 64));
    EXPECT_EQ(first, Draws(negative, 64)) << "the seed's magnitude counts";
    // INT32_MIN has no positive counterpart in 32 bits, so its magnitude cannot be taken the way
    // that of -7 can; it shares the sequence of INT32_MAX instead.
    System::Random low(INT32_MIN), high(INT32_MAX);
    EXPECT_EQ(Draws(low, 8), Draws(high, 8)) << "the lowest seed counts as the highest";
    EXPECT_EQ(std::set<int32_t>(first.begin(), first.end()).size(), first.size());
}

TEST(SystemRandom, EachFormStaysInsideItsBoundsAndReachesThem)
{
    System::Random random(12345);
    std::set<int32_t> seen;
    // With a fixed seed the outcome is the same on every run, and 2000 rounds leave ample room for
    // all five values of Next(5) to turn up.
    for (int i = 0; i < 2000; ++i)
    {
        const int32_t v = random.Next(5);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        seen.insert(v);
        const int32_t w = random.Next(-3, 3);
        ASSERT_GE(w, -3);
        ASSERT_LT(w, 3);
        // The width here is 2^32 - 1, which does not fit an int32_t. Just the upper bound is
        // checked, since no int32_t lies below INT32_MIN.
        const int32_t wide = random.Next(INT32_MIN, INT32_MAX);  // a range beyond 31 bits
        ASSERT_LT(wide, INT32_MAX);
        const double d = random.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    EXPECT_EQ(seen.size(), 5u);
    // An empty range is no error: the lower bound comes back.
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_EQ(random.Next(4, 4), 4);
}

TEST(SystemRandom, BoundsThatBreakTheRulesRaise)
{
    Fixture::TestImage();
    System::Random random(1);
    EXPECT_EQ(Raised([&] { random.Next(-1); }),
              "System.ArgumentOutOfRangeException: 'maxValue' must be greater than zero.\nParameter name: maxValue");
    EXPECT_EQ(Raised([&] { random.Next(2, 1); }),
              "System.ArgumentOutOfRangeException: 'minValue' cannot be greater than maxValue.\nParameter name: minValue");
}

TEST(SystemRandom, TheDefaultSeedIsTheCalendarsMilliseconds)
{
    const int64_t ticks = 635000000001234567;  // a moment in 2013
    ScriptRuntime::SetCalendarClock(ticks, &RandomCounter);
    System::Random a, b;
    // Ten thousand ticks make a millisecond, and the low 32 bits of that count are the seed. Here
    // 635000000001234567 / 10000 is 63500000000123, whose low 32 bits are 3203496059, or
    // -1091471237 as an int32_t.
    System::Random seeded(int32_t(uint32_t(uint64_t(ticks / 10000))));
    // The seeds were taken when a and b were built, so the clock can be cleared before the draws,
    // and later tests do not inherit the fixed moment.
    ScriptRuntime::ClearCalendarClock();
    const std::vector<int32_t> expected = Draws(seeded, 16);
    EXPECT_EQ(Draws(a, 16), expected);
    EXPECT_EQ(Draws(b, 16), expected) << "two generators made in one moment repeat each other";
}

TEST(SystemRandom, LargeSeedsKeepTheSequenceTheirWrappedTableGives)
{
    // Seeds above the generator's constant start its table below zero; the
    // words then subtract modulo 2^32, and saved runs rely on the draws that gives.
    struct Case
    {
        int32_t seed;
        std::vector<int32_t> firstDraws;
        // The last of 2000 draws, which catches a table that starts right and drifts later on.
        int32_t twoThousandth;
    };
    // Three seeds of large magnitude, one of them negative, stand beside 12345 as an ordinary
    // small one.
    const Case cases[] = {
        {INT32_MAX, {1559595546, 1755192844, 1649316172, 1198642031}, 1683673631},
        {-2000000000, {224431583, 2141996799, 1553033465, 1565626964}, 1321359241},
        {1985680249, {1480097161, 976656473, 1605369034, 236992014}, 1321426992},
        {12345, {143337951, 150666398, 1663795458, 1097663221}, 15618321},
    };
    for (const Case& c : cases)
    {
        System::Random random(c.seed);
        const std::vector<int32_t> draws = Draws(random, 2000);
        EXPECT_EQ(std::vector<int32_t>(draws.begin(), draws.begin() + 4), c.firstDraws) << "seed " << c.seed;
        EXPECT_EQ(draws.back(), c.twoThousandth) << "seed " << c.seed;
    }
}
