/*
 * Checks how many particles an emission module answers for a step of time, and the bytes it is
 * stored as. Steps go to ComputeEmission with an EmissionState that carries the fraction of a
 * particle onward, so their order matters and each sequence needs a state of its own. The table
 * tests compare totals for bursts, wrapped cycles, emission by distance and numbers that are not
 * finite. The storage test builds bytes by hand, reads them back and checks which values are
 * clamped.
 */
#include "Runtime/Core/Serialize/Tests/TransferFixtures.h"
#include <vector>
#include "Runtime/Particles/EmissionModule.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace
{
EmissionModule RateOverTime(float perSecond)
{
    EmissionModule module;
    module.GetRate().SetScalar(perSecond);
    return module;
}

// One step of system time. dt is given apart from t0 and t1 because a looping cycle can wrap: with
// length 2, a step from 1.9 to 0.1 has t1 below t0 and still lasts 0.1 + 0.1 = 0.2.
struct Interval
{
    float t0, t1, dt;
};

// Runs intervals in order on one carried state and answers the totals.
std::vector<int> Totals(const EmissionModule& module, std::initializer_list<Interval> intervals, float length,
                        Vector3f velocity = {0, 0, 0})
{
    EmissionState state;
    std::vector<int> totals;
    for (const Interval& i : intervals)
        totals.push_back(module.ComputeEmission(state, velocity, i.t0, i.t1, i.dt, length).total);
    return totals;
}
} // namespace

TEST(EmissionModule, DefaultsEmitOnePerSecondWithoutBursts)
{
    EmissionModule module;
    EXPECT_TRUE(module.GetEnabled());
    EXPECT_EQ(module.GetType(), EmissionModule::kRateOverTime);
    EXPECT_EQ(module.GetBurstCount(), 0);
    EXPECT_EQ(module.GetBurstParticleCount(3), 30);
    // 0.6 of a particle counts as 0, then 0.6 + 0.6 = 1.2 gives 1 and leaves 0.2 behind.
    EXPECT_EQ(Totals(module, {{0, 0.6f, 0.6f}, {0.6f, 1.2f, 0.6f}}, 5), (std::vector<int>{0, 1}));
}

TEST(EmissionModule, ContinuousCountsCarryTheRemainder)
{
    EmissionModule tenPerSecond = RateOverTime(10);
    EmissionState state;
    EmissionCount first = tenPerSecond.ComputeEmission(state, {}, 0, 0.05f, 0.05f, 5);
    EXPECT_EQ(first.total, 0);
    EXPECT_NEAR(state.remainder, 0.5f, 1e-6f);
    // Spacing is the reciprocal of the step's amount: 10 * 0.05 = 0.5 particles, so 1 / 0.5 = 2.
    EXPECT_NEAR(state.spacing, 2.0f, 1e-5f);
    EmissionCount second = tenPerSecond.ComputeEmission(state, {}, 0.05f, 0.1f, 0.05f, 5);
    EXPECT_EQ(second.total, 1);
    EXPECT_EQ(second.continuous, 1);
    EXPECT_NEAR(state.remainder, 0.0f, 1e-5f);

    EmissionModule none = RateOverTime(0);
    EmissionState quiet;
    EXPECT_EQ(none.ComputeEmission(quiet, {}, 0, 1, 1, 5).total, 0);
    EXPECT_EQ(quiet.spacing, 1.0f) << "below 0.0001 particles the spacing is 1";
}

TEST(EmissionModule, Cases)
{
    EmissionModule burstAtZero = RateOverTime(0);
    burstAtZero.SetBurst(0, 0.0f, 7);
    EmissionModule burstAtEnd = RateOverTime(0);
    burstAtEnd.SetBurst(0, 2.0f, 5);
    EmissionModule storedButUnused = RateOverTime(0);
    storedButUnused.SetBurst(0, 0.0f, 9);
    // This has to follow SetBurst, which puts its slot in use by itself, as the other modules here
    // show.
    storedButUnused.SetBurstCount(0);
    EmissionModule randomConstants = RateOverTime(1);
    // Both constants sit in key 0 of their curves. The step of 0.5 s then expects 20 * 0.5 = 10,
    // where the minimum would give 5 * 0.5 = 2.5.
    randomConstants.GetRate().GetMinCurve().GetKey(0).value = 5;
    randomConstants.GetRate().GetMaxCurve().GetKey(0).value = 20;
    randomConstants.GetRate().SetState(kMinMaxRandomBetweenScalars);
    EmissionModule negative = RateOverTime(1);
    negative.GetRate().GetMaxCurve().GetKey(0).value = -3;
    negative.GetRate().SetState(kMinMaxRandomBetweenScalars);
    // At velocity (3, 4, 0) the speed is 5, so half a second covers 2.5 units, and 2 particles per
    // unit make 5. The burst of 11 is stored to show that it stays out of the total in this mode.
    EmissionModule distance = RateOverTime(2);
    distance.SetType(EmissionModule::kRateOverDistance);
    distance.SetBurst(0, 0.0f, 11);
    EmissionModule fourBursts = RateOverTime(0);
    for (int i = 0; i < 4; ++i)
        fourBursts.SetBurst(i, 0.25f * float(i), std::uint16_t(i + 1));

    struct Case
    {
        const char* name;
        // A reference, yet the temporary RateOverTime(10) in the table stays valid: brace
        // initialization of an aggregate extends its life to that of the array. Giving Case a
        // constructor would end that.
        const EmissionModule& module;
        std::vector<Interval> intervals;
        float length;
        Vector3f velocity;
        std::vector<int> expected;
    };
    // Bursts are matched against the range from t0 up to but not including t1. From 0.3 to 0.75
    // only the burst of 3 at 0.5 counts, as 0.25 lies before the range and 0.75 is its open end. A
    // burst at 2 in a cycle of 2 therefore needs a wrap to fire.
    const Case cases[] = {
        {"burst at 0 fires in the first step and at every wrap", burstAtZero,
         {{0, 0.5f, 0.5f}, {0.5f, 1.0f, 0.5f}, {1.0f, 0.5f, 0.5f}, {0.5f, 1.0f, 0.5f}, {1.5f, 0.1f, 0.6f}}, 2,
         {}, {7, 0, 7, 0, 7}},
        {"burst at the cycle length fires when a looping cycle wraps", burstAtEnd,
         {{1.5f, 1.9f, 0.4f}, {1.9f, 0.1f, 0.2f}}, 2, {}, {0, 5}},
        {"burst at the cycle length never fires when time stops there", burstAtEnd,
         {{1.5f, 2.0f, 0.5f}, {2.0f, 2.0f, 0.5f}}, 2, {}, {0, 0}},
        {"a burst count of 0 ignores stored bursts", storedButUnused, {{0, 0.5f, 0.5f}}, 2, {}, {0}},
        {"random between constants emits at the maximum", randomConstants, {{0, 0.5f, 0.5f}}, 2, {}, {10}},
        {"negative rates emit nothing", negative, {{0, 1, 1}}, 2, {}, {0}},
        {"a still emitter emits nothing by distance, and no bursts", distance, {{0, 0.5f, 0.5f}}, 2, {}, {0}},
        {"a moving emitter emits by distance", distance, {{0, 0.5f, 0.5f}, {0.5f, 1, 0.5f}}, 2, {3, 4, 0}, {5, 5}},
        {"all four bursts in one step", fourBursts, {{0, 1, 1}}, 2, {}, {1 + 2 + 3 + 4}},
        {"bursts inside the step only", fourBursts, {{0.3f, 0.75f, 0.45f}}, 2, {}, {3}},
        {"a wrapped rate samples both parts", RateOverTime(10), {{1.9f, 0.1f, 0.2f}}, 2, {}, {2}},
    };
    for (const Case& c : cases)
    {
        EmissionState state;
        std::vector<int> totals;
        for (const Interval& i : c.intervals)
            totals.push_back(c.module.ComputeEmission(state, c.velocity, i.t0, i.t1, i.dt, c.length).total);
        EXPECT_EQ(totals, c.expected) << c.name;
    }
}

TEST(EmissionModule, NumbersThatAreNotFiniteEmitNothing)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EmissionModule infinite = RateOverTime(1);
    infinite.GetRate().GetMaxCurve().GetKey(0).value = inf;
    infinite.GetRate().SetState(kMinMaxRandomBetweenScalars);
    EmissionModule distance = RateOverTime(1);
    distance.SetType(EmissionModule::kRateOverDistance);
    // Finite, as float reaches about 3.4e38, but far beyond the range of int, so the count has to
    // be limited before it becomes an int; a plain conversion would be undefined.
    EmissionModule huge = RateOverTime(3e38f);
    struct Case
    {
        const char* name;
        const EmissionModule& module;
        Vector3f velocity;
        float dt;
        bool some;
    };
    const Case cases[] = {
        {"infinite rate", infinite, {}, 1, false},
        {"NaN velocity", distance, {nan, 0, 0}, 1, false},
        {"infinite velocity", distance, {inf, 0, 0}, 1, false},
        {"NaN interval", RateOverTime(5), {}, nan, false},
        {"huge finite rate", huge, {}, 1, true},
    };
    for (const Case& c : cases)
    {
        EmissionState state;
        const float t1 = std::isnan(c.dt) ? nan : c.dt;
        const EmissionCount count = c.module.ComputeEmission(state, c.velocity, 0, t1, c.dt, 5);
        EXPECT_GE(count.total, 0) << c.name;
        EXPECT_EQ(count.total > 0, c.some) << c.name;
        // The remainder feeds the next step, so a NaN or infinity kept here would spoil later
        // counts.
        EXPECT_TRUE(std::isfinite(state.remainder)) << c.name;
    }
}

namespace
{
void PutF32(Bytes& b, float f)
{
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    for (int i = 0; i < 4; ++i)
        b.push_back(std::uint8_t(u >> (8 * i)));
}

void PutI32(Bytes& b, std::int32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(std::uint8_t(std::uint32_t(v) >> (8 * i)));
}

// The stored module: enabled and padding, type, a constant rate, four
// counts, four times, the burst count and padding.
Bytes EmissionBytes(bool enabled, std::int32_t type, float scalar, const std::uint16_t (&counts)[4], const float (&times)[4],
                    std::uint8_t burstCount)
{
    Bytes b{std::uint8_t(enabled), 0, 0, 0};
    PutI32(b, type);
    PutF32(b, scalar);
    // Two flat curves, at 1 and at 0, each with two keys of four floats. They stay the same
    // whatever scalar is passed, so a reader that took the rate from them instead of the scalar
    // would fail the Evaluate check.
    for (float value : {1.0f, 0.0f})
    {
        PutI32(b, 2);
        for (float key : {0.0f, value, 0.0f, 0.0f, 1.0f, value, 0.0f, 0.0f})
            PutF32(b, key);
        PutI32(b, 2);
        PutI32(b, 2);
    }
    b.insert(b.end(), {0, 0, 0, 0}); // minMaxState 0 and padding
    for (std::uint16_t c : counts)
        b.insert(b.end(), {std::uint8_t(c), std::uint8_t(c >> 8)});
    for (float t : times)
        PutF32(b, t);
    b.insert(b.end(), {burstCount, 0, 0, 0});
    return b;
}
} // namespace

TEST(EmissionModule, StoredFormAndClamps)
{
    EmissionModule defaults;
    EXPECT_EQ(WriteToBytes(defaults), EmissionBytes(true, 0, 1, {30, 30, 30, 30}, {0, 0, 0, 0}, 0));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* name;
        float scalar;
        float times[4];
        std::uint8_t burstCount;
        float expectedScalar;
        // Only slots in use are clamped: with a burst count of 2, -1 and -2 become 0 while -3 and
        // -4 are kept.
        float expectedTimes[4];
        int expectedBurstCount;
    };
    const Case cases[] = {
        {"values in range stay", 4, {0.5f, 1, 2, 3}, 4, 4, {0.5f, 1, 2, 3}, 4},
        {"a negative rate becomes 0", -2, {0, 0, 0, 0}, 0, 0, {0, 0, 0, 0}, 0},
        {"a NaN rate becomes 0", nan, {0, 0, 0, 0}, 0, 0, {0, 0, 0, 0}, 0},
        {"burst times in use are not negative", 1, {-1, -2, -3, -4}, 2, 1, {0, 0, -3, -4}, 2},
        {"a burst count above 4 reads as 4", 1, {-1, 1, 2, 3}, 200, 1, {0, 1, 2, 3}, 4},
    };
    for (const Case& c : cases)
    {
        // Disabled, type 1 and the counts 1 to 4 differ from the defaults, so a field that the
        // read leaves alone shows up.
        const Bytes bytes = EmissionBytes(false, 1, c.scalar, {1, 2, 3, 4}, c.times, c.burstCount);
        EmissionModule read;
        ASSERT_EQ(ReadFromBytes(read, bytes), bytes.size()) << c.name;
        EXPECT_FALSE(read.GetEnabled()) << c.name;
        EXPECT_EQ(read.GetType(), 1) << c.name;
        EXPECT_EQ(read.GetRate().GetScalar(), c.expectedScalar) << c.name;
        EXPECT_EQ(read.GetRate().Evaluate(0.5f, 1.0f), c.expectedScalar) << c.name << ": forms rebuilt";
        EXPECT_EQ(read.GetBurstCount(), c.expectedBurstCount) << c.name;
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(read.GetBurstTime(i), c.expectedTimes[i]) << c.name << " burst " << i;
            EXPECT_EQ(read.GetBurstParticleCount(i), i + 1) << c.name;
        }
    }
}
