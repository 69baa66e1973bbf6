/*
 * Pins the generator's exact output: how a seed fills the four state words, the sequence that
 * follows, and how draws map to float and integer ranges. Most tests own a local Rand, and crafted
 * states force draws that seeds would rarely hit. The last one goes through the shared scripting
 * generator, with the calendar clock replaced by a fixed value so that its seed is known.
 */
#include "Runtime/Core/Math/Rand.h"
#include "Runtime/Base/Testing/BaseHooksScope.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>

namespace
{
// The state after the draw is (x, y, z, w) with w the result; crafted states
// give the draws at the ends of the float range.
Rand RandWithState(uint32_t x, uint32_t y, uint32_t z, uint32_t w)
{
    // The seed given by the default constructor doesn't matter, as all four words are overwritten.
    Rand r;
    r.x = x;
    r.y = y;
    r.z = z;
    r.w = w;
    return r;
}

// The hook is the address of a plain function, which can't capture anything, so the test passes
// its value through this variable.
uint32_t s_FixedCalendarSeconds = 0;
uint32_t FixedCalendarSeconds() { return s_FixedCalendarSeconds; }
} // namespace

TEST(RandTest, SeedSpreadsOverTheFourWordsAndAStepIsOneXorshift)
{
    Rand r(0);
    EXPECT_EQ(r.x, 0u);
    EXPECT_EQ(r.y, 1u);
    EXPECT_EQ(r.z, 0x6C078966u);
    EXPECT_EQ(r.w, 0x714ACB3Fu);
    // t = 0; w = w ^ (w >> 19) ^ 0.
    EXPECT_EQ(r.Get(), 0x714ACB3Fu ^ (0x714ACB3Fu >> 19));
    // A draw moves the words down by one: x takes the old y, and z the old w.
    EXPECT_EQ(r.x, 1u);
    EXPECT_EQ(r.z, 0x714ACB3Fu);

    Rand a(42), b(42);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.Get(), b.Get());
}

TEST(RandTest, FollowsTheXorshiftSequenceFromSeedOne)
{
    Rand random(1);
    EXPECT_EQ(random.x, 1u);
    // Each seed word is the previous one times 1812433253 plus 1; here 1 * 1812433253 + 1.
    EXPECT_EQ(random.y, 1812433254u);
    EXPECT_EQ(random.Get(), 0xdbfff5aau);
    EXPECT_EQ(random.Get(), 0x8be31b0au);
    EXPECT_EQ(random.Get(), 0xacd72a7au);
}

TEST(RandTest, FloatDrawsReachBothEndsExactly)
{
    Rand low = RandWithState(0, 0, 0, 0);
    EXPECT_EQ(low.GetFloat(), 0.0f);
    // With x = 0 the draw is w ^ (w >> 19) = 0x7FFFF0 ^ 0xF = 0x7FFFFF.
    Rand high = RandWithState(0, 0, 0, 0x7FFFF0u);  // the draw's low 23 bits are all set
    EXPECT_EQ(high.GetFloat(), 1.0f);

    // f = 0 answers max, f = 1 answers min, in either order of the bounds.
    EXPECT_EQ(RandWithState(0, 0, 0, 0).Range(2.0f, 5.0f), 5.0f);
    EXPECT_EQ(RandWithState(0, 0, 0, 0x7FFFF0u).Range(2.0f, 5.0f), 2.0f);
    EXPECT_EQ(RandWithState(0, 0, 0, 0x7FFFF0u).Range(5.0f, 2.0f), 5.0f);

    Rand r(7);
    for (int i = 0; i < 10000; ++i)
    {
        float f = r.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
}

TEST(RandTest, IntegerRangesStayInsideTheirBounds)
{
    struct Case
    {
        int32_t min, max;
        int32_t lowest, highest;  // the values the draws may take
    };
    // The first bound can be drawn and the second can't, whichever is larger: (5, 2) gives 3 to 5.
    // The last two rows span more than an int32_t difference can hold.
    const Case cases[] = {
        {0, 10, 0, 9},
        {5, 2, 3, 5},
        {-3, 3, -3, 2},
        {INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1},
        {INT_MAX, INT_MIN, INT_MIN + 1, INT_MAX},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        Rand r(1);
        for (int i = 0; i < 2000; ++i)
        {
            int32_t v = r.RangeInt(c.min, c.max);
            ASSERT_GE(v, c.lowest);
            ASSERT_LE(v, c.highest);
        }
    }
    Rand r(3);
    std::set<int32_t> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(r.RangeInt(5, 2));
    // Set equality shows both that nothing lies outside 3 to 5 and that each of the three values
    // turns up.
    EXPECT_EQ(seen, (std::set<int32_t>{3, 4, 5}));
}

TEST(RandTest, EqualBoundsAnswerTheBoundWithoutADraw)
{
    Rand r(9), untouched(9);
    EXPECT_EQ(r.RangeInt(5, 5), 5);
    EXPECT_EQ(r.RangeInt(INT_MIN, INT_MIN), INT_MIN);
    // Equal next draws prove that the calls above left r's state alone.
    EXPECT_EQ(r.Get(), untouched.Get());
}

TEST(RandTest, SharedGeneratorReseedsFromTheInjectedCalendarClock)
{
    s_FixedCalendarSeconds = 1234567;
    BaseHooksScope scope;
    scope.Hooks().calendarSeconds = &FixedCalendarSeconds;
    // The hook must be in place before this call, and nothing may draw from the shared generator
    // before the comparison below.
    ReseedScriptingRandFromClock();
    Rand expected(1234567);
    EXPECT_EQ(GetScriptingRand().Get(), expected.Get());
}
