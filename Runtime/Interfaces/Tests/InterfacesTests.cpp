/*
 * Tests the module registry, the colour-space query, segment bounds and the half-float tables
 * against values worked out by hand or by a second, plainer computation. The registry and
 * colour-space tests change process-wide state: the first expects empty slots on entry and sets
 * them back to null, the second installs a hook and a settings object and ends by destroying the
 * object. The bounds and table tests work on local objects alone.
 */
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Interfaces/ColorSpace.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Interfaces/HalfFloatTables.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"
#include "Runtime/Interfaces/SegmentBounds.h"
#include "Runtime/Interfaces/Tests/TestPlayerSettings.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr float kInf = std::numeric_limits<float>::infinity();

// Any object stands for a module's implementation: the registry only stores it.
template<class Interface> Interface* Fake(int& storage) { return reinterpret_cast<Interface*>(&storage); }
} // namespace

TEST(ModuleInterfaces, EachSlotHoldsItsOwnPointer)
{
    // Only the distinct addresses matter: a setter that wrote a neighbour's slot would show up as
    // a mismatch below.
    int objects[7];
    EXPECT_EQ(GetIPhysics(), nullptr);
    EXPECT_EQ(GetRaycastInterface(), nullptr);
    EXPECT_EQ(GetIAudio(), nullptr);
    EXPECT_EQ(GetITerrainManager(), nullptr);
    EXPECT_EQ(GetIAnimation(), nullptr);
    EXPECT_EQ(GetIAnimationStateNetworkProvider(), nullptr);

    SetIPhysics(Fake<IPhysics>(objects[0]));
    SetRaycastInterface(Fake<IRaycast>(objects[1]));
    SetIAudio(Fake<IAudio>(objects[2]));
    SetITerrainManager(Fake<ITerrainManager>(objects[3]));
    SetIAnimation(Fake<IAnimation>(objects[4]));
    SetIAnimationStateNetworkProvider(Fake<IAnimationStateNetworkProvider>(objects[5]));
    // This slot has no getter, so the checks that follow can only show that setting it leaves the
    // others alone.
    SetIPhysics2D(Fake<IPhysics2D>(objects[6]));
    EXPECT_EQ(GetIPhysics(), Fake<IPhysics>(objects[0]));
    EXPECT_EQ(GetRaycastInterface(), Fake<IRaycast>(objects[1]));
    EXPECT_EQ(GetIAudio(), Fake<IAudio>(objects[2]));
    EXPECT_EQ(GetITerrainManager(), Fake<ITerrainManager>(objects[3]));
    EXPECT_EQ(GetIAnimation(), Fake<IAnimation>(objects[4]));
    EXPECT_EQ(GetIAnimationStateNetworkProvider(), Fake<IAnimationStateNetworkProvider>(objects[5]));

    // Clean-up clears one module without touching the others.
    SetIAudio(nullptr);
    EXPECT_EQ(GetIAudio(), nullptr);
    EXPECT_EQ(GetIPhysics(), Fake<IPhysics>(objects[0]));
    // The slots outlive this test while the array does not, so each remaining pointer must be
    // cleared before returning.
    SetIPhysics(nullptr);
    SetRaycastInterface(nullptr);
    SetITerrainManager(nullptr);
    SetIAnimation(nullptr);
    SetIAnimationStateNetworkProvider(nullptr);
    SetIPhysics2D(nullptr);
}

TEST(ColorSpace, FollowsThePlayerSettings)
{
    GetEngineHooks().desiredColorSpace = &TestPlayerSettings::DesiredColorSpace;
    // No settings object is registered yet, and -1 tells that apart from colour space 0.
    EXPECT_EQ(GetActiveColorSpace(), -1);

    auto* settings = static_cast<TestPlayerSettings*>(
        Object::Produce(TestPlayerSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerPtrInContext(ManagerContext::kPlayerSettings, settings);
    // The settings keep asking for 1 while device support changes, so the answer drops to 0 and
    // then returns to 1.
    settings->activeColorSpace = 1;
    TestPlayerSettings::deviceSupportsLinear = false;
    EXPECT_EQ(GetActiveColorSpace(), 0);
    TestPlayerSettings::deviceSupportsLinear = true;
    EXPECT_EQ(GetActiveColorSpace(), 1);
    settings->activeColorSpace = 0;
    EXPECT_EQ(GetActiveColorSpace(), 0);

    settings->activeColorSpace = 1;
    // With settings present but no hook, the answer is 0 rather than -1, even though 1 is
    // requested.
    GetEngineHooks().desiredColorSpace = nullptr;
    EXPECT_EQ(GetActiveColorSpace(), 0);

    // Destroying the settings empties the slot.
    DestroySingleObject(settings);
    EXPECT_EQ(GetActiveColorSpace(), -1);
}

TEST(SegmentBounds, BoundsOfSegments)
{
    DynamicArray<RaycastSegment> segments;
    MinMaxAABB empty = CalculateSegmentBounds(segments);
    // The empty box is inverted, so the first point encapsulated replaces both limits on every
    // axis.
    EXPECT_EQ(empty.m_Min, Vector3f(kInf, kInf, kInf));
    EXPECT_EQ(empty.m_Max, Vector3f(-kInf, -kInf, -kInf));

    segments.push_back(RaycastSegment{7, Vector3f(1, 5, -2), Vector3f(-3, 0, 4)});
    MinMaxAABB one = CalculateSegmentBounds(segments);
    // Limits are taken per axis and mix the end points: x = -3 comes from the end, z = -2 from the
    // start.
    EXPECT_EQ(one.m_Min, Vector3f(-3, 0, -2));
    EXPECT_EQ(one.m_Max, Vector3f(1, 5, 4));

    segments.push_back(RaycastSegment{0, Vector3f(10, -1, 0), Vector3f(2, 2, 2)});
    MinMaxAABB two = CalculateSegmentBounds(segments);
    EXPECT_EQ(two.m_Min, Vector3f(-3, -1, -2));
    EXPECT_EQ(two.m_Max, Vector3f(10, 5, 4));
}

TEST(SegmentBounds, IntersectAnyIsInclusive)
{
    // The segment spans the box from (0, 0, 0) to (2, 2, 2), either way round.
    const RaycastSegment forward{0, Vector3f(0, 0, 0), Vector3f(2, 2, 2)};
    const RaycastSegment backward{0, Vector3f(2, 2, 2), Vector3f(0, 0, 0)};
    struct Case
    {
        AABB box;
        bool hits;
    };
    // The spanned box has centre 1 and extent 1 on each axis. The third box begins at x = 3.5 - 1
    // = 2.5, beyond 2; the fourth ends at z = -0.5, below 0.
    const Case cases[] = {
        {AABB{Vector3f(1, 1, 1), Vector3f(0.1f, 0.1f, 0.1f)}, true},  // inside
        {AABB{Vector3f(3, 1, 1), Vector3f(1, 1, 1)}, true},           // touches the x = 2 face
        {AABB{Vector3f(3.5f, 1, 1), Vector3f(1, 1, 1)}, false},       // apart on x only
        {AABB{Vector3f(1, 1, -1.5f), Vector3f(1, 1, 1)}, false},      // apart on z only
        {AABB{Vector3f(-1, -1, -1), Vector3f(1, 1, 1)}, true},        // touches a corner
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(SegmentBoundsIntersectAny(forward, &c.box, 1), c.hits) << c.box.m_Center.x << " " << c.box.m_Center.z;
        EXPECT_EQ(SegmentBoundsIntersectAny(backward, &c.box, 1), c.hits);
    }
    // Two misses come before the hit, so a count of 3 proves the loop goes on past a miss and a
    // count of 2 that it stops in time.
    const AABB boxes[] = {cases[2].box, cases[3].box, cases[1].box};
    EXPECT_TRUE(SegmentBoundsIntersectAny(forward, boxes, 3));
    EXPECT_FALSE(SegmentBoundsIntersectAny(forward, boxes, 2));
    EXPECT_FALSE(SegmentBoundsIntersectAny(forward, boxes, 0));
    // A null list is allowed with a count of 0, since no box is read.
    EXPECT_FALSE(SegmentBoundsIntersectAny(forward, nullptr, 0));
}

namespace
{
std::uint16_t TableHalf(const HalfFloatTables& tables, std::uint32_t f)
{
    // For -2.0f, 0xC0000000, k is 128: base gives 0x4000, the mantissa adds nothing and the sign
    // makes it 0xC000.
    const std::uint32_t k = (f >> 23) & 0xFF;
    return std::uint16_t(((f >> 16) & 0x8000) | tables.base[k] | ((f & 0x7FFFFF) >> tables.shift[k]));
}

// The rule written out directly: truncate to the nearest half toward zero,
// overflow to infinity, infinities and NaNs keep their top mantissa bits.
std::uint16_t PlainHalf(std::uint32_t f)
{
    const std::uint16_t sign = std::uint16_t((f >> 16) & 0x8000);
    const int exponent = int((f >> 23) & 0xFF);
    const std::uint32_t mantissa = f & 0x7FFFFF;
    // Must come first: a NaN fails both magnitude comparisons below and would be rebuilt as an
    // ordinary number.
    if (exponent == 255)
        return std::uint16_t(sign | 0x7C00 | (mantissa >> 13));
    const float magnitude = std::fabs(std::bit_cast<float>(f));
    // The limit is 65536, not the largest half 65504: values between them truncate to 0x7BFF.
    if (magnitude >= 65536.0f)
        return std::uint16_t(sign | 0x7C00);
    // Scaling by 2^24 turns the value into that count and the cast drops the fraction: 1.5 x 2^-24
    // gives 1. Zero also passes here.
    if (magnitude < std::ldexp(1.0f, -14)) // subnormal half: a count of 2^-24
        return std::uint16_t(sign | std::uint16_t(std::ldexp(double(magnitude), 24)));
    // Moves the exponent from bias 127 to bias 15: for 1.0f, 127 becomes 15, and 15 << 10 is
    // 0x3C00.
    return std::uint16_t(sign | ((exponent - 127 + 15) << 10) | (mantissa >> 13));
}
} // namespace

TEST(HalfFloatTables, AgreeWithThePlainRuleEverywhere)
{
    HalfFloatTables tables;
    EXPECT_FALSE(tables.built);
    tables.Build();
    EXPECT_TRUE(tables.built);

    // Edges of the 13-bit shift: 0x1FFF is the largest mantissa it turns into 0, 0x2000 the
    // smallest that leaves 1.
    std::vector<std::uint32_t> mantissas = {0, 1, 0x1FFF, 0x2000, 0x3FF000, 0x400000, 0x7FE000, 0x7FFFFF};
    // An odd step varies the low bits too, giving some 1,700 mantissas for each sign and exponent
    // instead of all 8,388,608.
    for (std::uint32_t m = 0; m < 0x800000; m += 0x1357)
        mantissas.push_back(m);
    for (std::uint32_t sign : {0u, 0x80000000u})
        for (std::uint32_t k = 0; k < 256; ++k)
            for (std::uint32_t m : mantissas)
            {
                const std::uint32_t f = sign | (k << 23) | m;
                ASSERT_EQ(TableHalf(tables, f), PlainHalf(f)) << std::hex << f;
            }

    struct Case
    {
        float value;
        std::uint16_t half;
    };
    // Fixed expectations catch an error shared by both conversions. They sit on the range edges:
    // 2^-25 vanishes, 2^-24 is the smallest half and 2^-14 the first normal one.
    for (Case c : {Case{1.0f, 0x3C00}, {65536.0f, 0x7C00}, {std::ldexp(1.0f, -25), 0x0000},
                   {std::ldexp(1.0f, -24), 0x0001}, {-2.0f, 0xC000}, {65504.0f, 0x7BFF}, {kInf, 0x7C00},
                   {-kInf, 0xFC00}, {0.0f, 0x0000}, {-0.0f, 0x8000}, {std::ldexp(1.0f, -14), 0x0400}})
        EXPECT_EQ(TableHalf(tables, std::bit_cast<std::uint32_t>(c.value)), c.half) << c.value;
    // A quiet NaN stays a NaN.
    EXPECT_EQ(TableHalf(tables, 0x7FC00000u), 0x7E00);
}
