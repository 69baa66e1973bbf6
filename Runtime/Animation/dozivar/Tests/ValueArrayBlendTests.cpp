#include "Runtime/Animation/dozivar/Testing/Float4Expect.h"
#include "Runtime/Animation/dozivar/Testing/ValueArrayFixture.h"
#include "Runtime/Animation/dozivar/generic/ValueArrayBlend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace dozivar;
using dozivar::testing::Near;
using dozivar::testing::ValueArrayFixture;

namespace
{
const float kBlendHalf = std::sqrt(0.5f);

// One value of each blended type plus a bool.
class BlendTest : public ::testing::Test
{
protected:
    ValueArrayFixture fixture{{kPositionType, kQuaternionType, kScaleType, kFloatType, kInt32Type, kBoolType}};

    ValueArray* Values(float4 position, float4 rotation, float4 scale, float value, std::int32_t integer, bool flag = false)
    {
        ValueArray* values = fixture.NewValues();
        values->m_PositionValues[0] = position;
        values->m_QuaternionValues[0] = rotation;
        values->m_ScaleValues[0] = scale;
        values->m_FloatValues[0] = value;
        values->m_IntValues[0] = integer;
        values->m_BoolValues[0] = flag;
        return values;
    }
};
} // namespace

TEST_F(BlendTest, WeightedBlendTable)
{
    const float4 qx(kBlendHalf, 0, 0, kBlendHalf);
    ValueArray* a = Values(float4(4, 0, 0, 0), qx, float4(2, 2, 2, 1), 4, 1, true);
    ValueArray* b = Values(float4(0, 8, 0, 0), -qx, float4(4, 4, 4, 1), 8, 2, true);
    ValueArray* defaults = Values(float4(0, 0, 2, 0), float4(0, 0, 0, 1), float4(1, 1, 1, 1), 2, 3);
    const ValueArray* inputs[] = {a, b};

    struct Case
    {
        const char* name;
        float weights[2];
        bool withDefaults;
        float4 position, rotation, scale;
        float value;
        std::int32_t integer;
    };
    const Case cases[] = {
        // q and -q at equal weights: the second is flipped, not cancelled.
        {"equal halves", {0.5f, 0.5f}, false, float4(2, 4, 0, 0), qx, float4(3, 3, 3, 1), 6, 1},
        {"weights over one ignore defaults", {0.75f, 0.75f}, true, float4(3, 6, 0, 0), qx, float4(4.5f, 4.5f, 4.5f, 1.5f), 9, 1},
        // 0.25 + 0.25: the defaults fill the remaining 0.5.
        {"defaults fill the rest", {0.25f, 0.25f}, true, float4(1, 2, 1, 0),
         QuaternionNormalize(float4(0.5f * kBlendHalf, 0, 0, 0.5f * kBlendHalf + 0.5f)), float4(2, 2, 2, 1), 4, 1},
        {"the heavier int wins", {0.25f, 0.75f}, false, float4(1, 6, 0, 0), qx, float4(3.5f, 3.5f, 3.5f, 1), 7, 2},
        // Nothing to blend: zero sums, rotation identity.
        {"all weights zero", {0, 0}, false, float4(0, 0, 0, 0), float4(0, 0, 0, 1), float4(0, 0, 0, 0), 0, 1},
    };
    for (const Case& c : cases)
    {
        ValueArray* output = fixture.NewValues();
        ValueArrayWeightedBlend(c.withDefaults ? defaults : nullptr, *output, inputs, c.weights, 2, *fixture.NewMask(true));
        EXPECT_TRUE(Near(output->m_PositionValues[0], c.position)) << c.name;
        EXPECT_TRUE(Near(output->m_QuaternionValues[0], c.rotation)) << c.name;
        EXPECT_TRUE(Near(output->m_ScaleValues[0], c.scale)) << c.name;
        EXPECT_FLOAT_EQ(output->m_FloatValues[0], c.value) << c.name;
        EXPECT_EQ(output->m_IntValues[0], c.integer) << c.name;
        EXPECT_FALSE(output->m_BoolValues[0]) << c.name << ": bools are not blended";
    }
}

TEST_F(BlendTest, WeightedBlendWritesOnlyMaskedSlots)
{
    ValueArray* a = Values(float4(4, 0, 0, 0), float4(0, 0, 0, 1), float4(2, 2, 2, 1), 4, 1);
    const ValueArray* inputs[] = {a};
    const float weights[] = {1};
    ValueArray* output = Values(float4(9, 9, 9, 9), float4(0, 1, 0, 0), float4(7, 7, 7, 7), 9, 9);
    ValueArrayMask* mask = fixture.NewMask(false);
    mask->m_FloatValues[0] = true;
    ValueArrayWeightedBlend(nullptr, *output, inputs, weights, 1, *mask);
    EXPECT_EQ(output->m_FloatValues[0], 4.0f);
    EXPECT_EQ(output->m_PositionValues[0], float4(9, 9, 9, 9));
    EXPECT_EQ(output->m_QuaternionValues[0], float4(0, 1, 0, 0));
    EXPECT_EQ(output->m_IntValues[0], 9);
}

TEST_F(BlendTest, LayerBlendTable)
{
    const float4 qy(0, kBlendHalf, 0, kBlendHalf);
    ValueArray* input = Values(float4(4, 0, 0, 0), qy, float4(3, 3, 3, 1), 10, 5, true);
    ValueArray* defaults = Values(float4(0, 0, 0, 0), float4(0, 0, 0, 1), float4(1, 1, 1, 1), 2, 1);
    ValueArray* below = Values(float4(0, 2, 0, 0), -qy, float4(2, 2, 2, 1), 4, 3);

    struct Case
    {
        const char* name;
        float weight;
        bool additive;
        bool unset; // base from defaults rather than the output
        float4 position, rotation, scale;
        float value;
        std::int32_t integer;
    };
    const Case cases[] = {
        {"override half over defaults", 0.5f, false, true, float4(2, 0, 0, 0),
         QuaternionNormalize(float4(0, 0.5f * kBlendHalf, 0, 0.5f + 0.5f * kBlendHalf)), float4(2, 2, 2, 1), 6, 1},
        // -qy and qy: the input is flipped into the base's hemisphere.
        {"override half over the output", 0.5f, false, false, float4(2, 1, 0, 0), -qy, float4(2.5f, 2.5f, 2.5f, 1), 7, 3},
        {"override full copies", 1, false, false, float4(4, 0, 0, 0), qy, float4(3, 3, 3, 1), 10, 5},
        {"int switches above one half", 0.6f, false, false, float4(2.4f, 0.8f, 0, 0), -qy, float4(2.6f, 2.6f, 2.6f, 1), 7.6f, 5},
        {"additive", 0.5f, true, true, float4(2, 0, 0, 0), WeightQuaternion(qy, 0.5f), float4(2.5f, 2.5f, 2.5f, 1.5f), 7, 1},
        {"additive over the output", 1, true, false, float4(4, 2, 0, 0), QuaternionMul(-qy, qy), float4(5, 5, 5, 2), 14, 5},
    };
    for (const Case& c : cases)
    {
        ValueArray* output = fixture.NewValues();
        ValueArrayCopy(*below, *output);
        ValueArrayMask* unset = fixture.NewMask(c.unset);
        ValueArrayLayerBlend(*defaults, *input, *fixture.NewMask(true), c.weight, c.additive, *output, *unset);
        EXPECT_TRUE(Near(output->m_PositionValues[0], c.position)) << c.name;
        EXPECT_TRUE(Near(output->m_QuaternionValues[0], c.rotation)) << c.name;
        EXPECT_TRUE(Near(output->m_ScaleValues[0], c.scale)) << c.name;
        EXPECT_FLOAT_EQ(output->m_FloatValues[0], c.value) << c.name;
        EXPECT_EQ(output->m_IntValues[0], c.integer) << c.name;
        EXPECT_FALSE(output->m_BoolValues[0]) << c.name;
        EXPECT_FALSE(unset->m_FloatValues[0] || unset->m_QuaternionValues[0] || unset->m_IntValues[0]) << c.name;
    }
}

TEST_F(BlendTest, SecondLayerBlendsOverTheFirstLayersOutput)
{
    ValueArray* defaults = Values(float4(), float4(0, 0, 0, 1), float4(1, 1, 1, 1), 0, 0);
    ValueArray* first = Values(float4(), float4(0, 0, 0, 1), float4(1, 1, 1, 1), 10, 0);
    ValueArray* second = Values(float4(), float4(0, 0, 0, 1), float4(1, 1, 1, 1), 20, 0);
    ValueArray* output = Values(float4(), float4(0, 0, 0, 1), float4(1, 1, 1, 1), 99, 0);
    ValueArrayMask* all = fixture.NewMask(true);
    ValueArrayMask* unset = fixture.NewMask(true);
    ValueArrayLayerBlend(*defaults, *first, *all, 0.5f, false, *output, *unset);
    EXPECT_FLOAT_EQ(output->m_FloatValues[0], 5); // over the defaults, not the stale 99
    ValueArrayLayerBlend(*defaults, *second, *all, 0.5f, false, *output, *unset);
    EXPECT_FLOAT_EQ(output->m_FloatValues[0], 12.5f);
    // Weight 0.5 exactly keeps the base int.
    EXPECT_EQ(output->m_IntValues[0], 0);
}

TEST_F(BlendTest, SubReferenceThenAddDeltaRestoresTheDifference)
{
    const float4 qx(kBlendHalf, 0, 0, kBlendHalf);
    ValueArray* reference = Values(float4(1, 1, 1, 0), qx, float4(2, 2, 2, 1), 3, 4);
    ValueArray* values = Values(float4(3, 1, 0, 0), QuaternionMul(qx, qx), float4(5, 5, 5, 1), 10, 8);
    ValueArrayMask* all = fixture.NewMask(true);
    ValueArraySubReference(*reference, *values, *all);
    EXPECT_TRUE(Near(values->m_PositionValues[0], float4(2, 0, -1, 0)));
    EXPECT_TRUE(Near(values->m_QuaternionValues[0], qx));
    EXPECT_TRUE(Near(values->m_ScaleValues[0], float4(3, 3, 3, 0)));
    EXPECT_FLOAT_EQ(values->m_FloatValues[0], 7);
    EXPECT_EQ(values->m_IntValues[0], 8);

    // Adding half the difference qx * qx - qx (that is, half of qx).
    ValueArray* a = Values(float4(3, 1, 0, 0), QuaternionMul(qx, qx), float4(5, 5, 5, 1), 10, 8);
    ValueArray* output = Values(float4(), float4(0, 0, 0, 1), float4(1, 1, 1, 1), 1, 0);
    ValueArrayAddDelta(*a, *reference, *output, 0.5f, *all);
    EXPECT_TRUE(Near(output->m_PositionValues[0], float4(1, 0, -0.5f, 0)));
    EXPECT_TRUE(Near(output->m_QuaternionValues[0], WeightQuaternion(qx, 0.5f)));
    EXPECT_TRUE(Near(output->m_ScaleValues[0], float4(2.5f, 2.5f, 2.5f, 1)));
    EXPECT_FLOAT_EQ(output->m_FloatValues[0], 4.5f);
    EXPECT_EQ(output->m_IntValues[0], 0);
}
