/*
 * Checks the value array blends in two ways: against tables of expected results, and bit for bit
 * against a second route to the same answer. The table tests take small arrays from a shared
 * fixture, run a weighted, layered or additive blend and compare the slots afterwards. The bit
 * tests build constants with chosen slot counts, fill them with repeatable mixed-sign numbers and
 * run equal data through both routes, such as the blend and a scalar loop. Since unselected slots
 * must keep their old contents, the outputs compared get equal contents before the calls.
 */
#include "Runtime/Animation/dozivar/Testing/Float4Expect.h"
#include "Runtime/Animation/dozivar/Testing/ValueArrayFixture.h"
#include "Runtime/Animation/dozivar/generic/ValueArrayBlend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using namespace dozivar;
using dozivar::testing::Near;
using dozivar::testing::ValueArrayFixture;

namespace
{
// As x and w of a quaternion with zeros elsewhere this gives length 0.5 + 0.5 = 1, a quarter turn
// about x. Multiplying that rotation by itself gives a half turn, (1, 0, 0, 0) up to rounding.
const float kBlendHalf = std::sqrt(0.5f);

// One value of each blended type plus a bool.
class BlendTest : public ::testing::Test
{
protected:
    // Each type here has a single slot, so the tests can use index 0 throughout.
    ValueArrayFixture fixture{{kPositionType, kQuaternionType, kScaleType, kFloatType, kInt32Type, kBoolType}};

    // Every call takes a new array from the fixture, so arrays made in one test do not share
    // slots.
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
    // Both inputs carry a true bool while a new output starts at false, so a blend that touched
    // bools would show. The ints 1, 2 and 3 differ so that the result tells which array it was
    // taken from.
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
    // Sums are not divided by the total weight: at 0.75 and 0.75 the float is 0.75 * 4 + 0.75 * 8
    // = 9 and the w of the scale reaches 1.5. At 0.25 each with defaults it is 1 + 2 + 0.5 * 2 =
    // 4. Ints are picked rather than summed: the first input wins a tie, even at zero weights, and
    // the defaults' 3 is not taken although their share of 0.5 is the largest.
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
        // A new output for each case keeps one case's results from satisfying the checks of the
        // next.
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
    // The output starts with values that differ from the input's in the slots checked below, so a
    // write to an unselected slot would be seen.
    ValueArray* output = Values(float4(9, 9, 9, 9), float4(0, 1, 0, 0), float4(7, 7, 7, 7), 9, 9);
    ValueArrayMask* mask = fixture.NewMask(false);
    // With the float as the lone selected slot, the float must become 1 * 4 while the position,
    // rotation and int stay as they were.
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
    // The layer below holds -qy, the same rotation as the input's qy with the sign turned. The
    // sign of the result therefore shows which side a blend started from: a partial override keeps
    // -qy, while full weight takes over the input's own qy.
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
    // Override mixes the base and the input: half over the defaults gives 0.5 * 2 + 0.5 * 10 = 6,
    // half over the output 0.5 * 4 + 0.5 * 10 = 7. Additive keeps the whole base and adds the
    // weighted input: 2 + 0.5 * 10 = 7, and for the scale 1 + 0.5 * 3 = 2.5, w included. The int
    // goes over to the input above a weight of 0.5, so 0.5 itself keeps the base's int in both
    // modes.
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
        // The output must hold the lower layer before the call, because the cases with unset at
        // false blend on top of it. Where unset is true the same contents are present and must be
        // ignored in favour of the defaults.
        ValueArrayCopy(*below, *output);
        ValueArrayMask* unset = fixture.NewMask(c.unset);
        ValueArrayLayerBlend(*defaults, *input, *fixture.NewMask(true), c.weight, c.additive, *output, *unset);
        EXPECT_TRUE(Near(output->m_PositionValues[0], c.position)) << c.name;
        EXPECT_TRUE(Near(output->m_QuaternionValues[0], c.rotation)) << c.name;
        EXPECT_TRUE(Near(output->m_ScaleValues[0], c.scale)) << c.name;
        // This comparison allows a few units in the last place, which 0.4 * 4 + 0.6 * 10 = 7.6
        // needs because 0.6 has no exact float.
        EXPECT_FLOAT_EQ(output->m_FloatValues[0], c.value) << c.name;
        EXPECT_EQ(output->m_IntValues[0], c.integer) << c.name;
        EXPECT_FALSE(output->m_BoolValues[0]) << c.name;
        // The blend clears the unset entry of a slot it has written, which is how a later layer
        // learns that the output now holds a valid base. Cases that start with the entries cleared
        // must leave them so.
        EXPECT_FALSE(unset->m_FloatValues[0] || unset->m_QuaternionValues[0] || unset->m_IntValues[0]) << c.name;
    }
}

TEST_F(BlendTest, SecondLayerBlendsOverTheFirstLayersOutput)
{
    ValueArray* defaults = Values(float4(), float4(0, 0, 0, 1), float4(1, 1, 1, 1), 0, 0);
    ValueArray* first = Values(float4(), float4(0, 0, 0, 1), float4(1, 1, 1, 1), 10, 0);
    ValueArray* second = Values(float4(), float4(0, 0, 0, 1), float4(1, 1, 1, 1), 20, 0);
    // The 99 stands for contents left from earlier use. While the slot is marked unset it must
    // have no part in the result.
    ValueArray* output = Values(float4(), float4(0, 0, 0, 1), float4(1, 1, 1, 1), 99, 0);
    ValueArrayMask* all = fixture.NewMask(true);
    ValueArrayMask* unset = fixture.NewMask(true);
    ValueArrayLayerBlend(*defaults, *first, *all, 0.5f, false, *output, *unset);
    EXPECT_FLOAT_EQ(output->m_FloatValues[0], 5); // over the defaults, not the stale 99
    // The same unset mask goes into both calls, and the first call has cleared it. The second
    // layer thus starts from 5 and gives 0.5 * 5 + 0.5 * 20 = 12.5; with the entry still set it
    // would start from the defaults' 0 and give 10.
    ValueArrayLayerBlend(*defaults, *second, *all, 0.5f, false, *output, *unset);
    EXPECT_FLOAT_EQ(output->m_FloatValues[0], 12.5f);
    // Weight 0.5 exactly keeps the base int.
    EXPECT_EQ(output->m_IntValues[0], 0);
}

TEST_F(BlendTest, SubReferenceThenAddDeltaRestoresTheDifference)
{
    const float4 qx(kBlendHalf, 0, 0, kBlendHalf);
    ValueArray* reference = Values(float4(1, 1, 1, 0), qx, float4(2, 2, 2, 1), 3, 4);
    // The rotation is qx applied twice, so taking the reference qx out must leave exactly one qx.
    ValueArray* values = Values(float4(3, 1, 0, 0), QuaternionMul(qx, qx), float4(5, 5, 5, 1), 10, 8);
    ValueArrayMask* all = fixture.NewMask(true);
    // The difference is written over the values in place: the float becomes 10 - 3 = 7, and the
    // scale is subtracted rather than divided, 5 - 2 = 3 with w at 1 - 1 = 0. Ints have no
    // difference, so the 8 stays.
    ValueArraySubReference(*reference, *values, *all);
    EXPECT_TRUE(Near(values->m_PositionValues[0], float4(2, 0, -1, 0)));
    EXPECT_TRUE(Near(values->m_QuaternionValues[0], qx));
    EXPECT_TRUE(Near(values->m_ScaleValues[0], float4(3, 3, 3, 0)));
    EXPECT_FLOAT_EQ(values->m_FloatValues[0], 7);
    EXPECT_EQ(values->m_IntValues[0], 8);

    // Adding half the difference qx * qx - qx (that is, half of qx).
    ValueArray* a = Values(float4(3, 1, 0, 0), QuaternionMul(qx, qx), float4(5, 5, 5, 1), 10, 8);
    // The first array now holds differences, so the full values are built again for the call that
    // takes the difference itself. The output's own contents are the base: 1 + 0.5 * (10 - 3) =
    // 4.5 for the float and 1 + 0.5 * (5 - 2) = 2.5 for the scale, while the int stays 0 at this
    // weight.
    ValueArray* output = Values(float4(), float4(0, 0, 0, 1), float4(1, 1, 1, 1), 1, 0);
    ValueArrayAddDelta(*a, *reference, *output, 0.5f, *all);
    EXPECT_TRUE(Near(output->m_PositionValues[0], float4(1, 0, -0.5f, 0)));
    EXPECT_TRUE(Near(output->m_QuaternionValues[0], WeightQuaternion(qx, 0.5f)));
    EXPECT_TRUE(Near(output->m_ScaleValues[0], float4(2.5f, 2.5f, 2.5f, 1)));
    EXPECT_FLOAT_EQ(output->m_FloatValues[0], 4.5f);
    EXPECT_EQ(output->m_IntValues[0], 0);
}

namespace
{
// The weighted blend one slot at a time, in the order the blend promises:
// inputs in order, then the defaults' share, then rotations normalised.
void ScalarWeightedBlend(const ValueArray* defaults, ValueArray& output, const ValueArray* const* inputs,
                         const float* weights, std::uint32_t count, const ValueArrayMask& mask)
{
    // Float addition depends on its order, so the weights are summed from the first input on.
    // Another order could change the last bits of the defaults' share and with it every slot that
    // uses that share.
    float total = 0;
    for (std::uint32_t k = 0; k < count; ++k)
        total += weights[k];
    // Weights of 0.3 and 0.4 leave about 0.3 for the defaults; a total of 1 or more leaves
    // nothing. In that case the defaults are not read at all, which matters because 0 times an
    // infinite default would turn the sum into NaN.
    const float rest = total < 1 ? 1 - total : 0;
    const bool fill = defaults && rest > 0;
    // One body serves positions, scales and floats: the member pointer picks the array, and the
    // sum takes that array's element type. Slots that are not selected are skipped before anything
    // is written.
    const auto linear = [&](std::uint32_t slots, const bool* selected, auto member) {
        for (std::uint32_t i = 0; i < slots; ++i)
        {
            if (!selected[i])
                continue;
            // Starting from zero instead of from the first product is part of the expected result:
            // 0 + (-0 * w) is positive zero, whereas the product alone would keep the minus sign.
            std::remove_reference_t<decltype((output.*member)[i])> sum{};
            for (std::uint32_t k = 0; k < count; ++k)
                sum += weights[k] * (inputs[k]->*member)[i];
            if (fill)
                sum += rest * (defaults->*member)[i];
            (output.*member)[i] = sum;
        }
    };
    // A rotation that points away from the running sum is subtracted, since q and -q are the same
    // rotation and would otherwise cancel. The test is against the sum so far, not against the
    // first input, so the order of the inputs affects the result. For a zero sum the dot product
    // is 0, which is not below 0, so the first rotation goes in unturned.
    const auto addRotation = [](float4& sum, const float4& q, float weight) {
        if (Dot(sum, q) < 0)
            sum -= weight * q;
        else
            sum += weight * q;
    };
    linear(output.m_PositionCount, mask.m_PositionValues.Get(), &ValueArray::m_PositionValues);
    linear(output.m_ScaleCount, mask.m_ScaleValues.Get(), &ValueArray::m_ScaleValues);
    linear(output.m_FloatCount, mask.m_FloatValues.Get(), &ValueArray::m_FloatValues);
    for (std::uint32_t i = 0; i < output.m_QuaternionCount; ++i)
    {
        if (!mask.m_QuaternionValues[i])
            continue;
        float4 sum;
        for (std::uint32_t k = 0; k < count; ++k)
            addRotation(sum, inputs[k]->m_QuaternionValues[i], weights[k]);
        if (fill)
            addRotation(sum, defaults->m_QuaternionValues[i], rest);
        // The sum is multiplied by the reciprocal of its length. Dividing by the length directly
        // would round differently and break the comparison of bits. A sum of zero length, as with
        // all weights at zero, has no direction and gives the identity.
        const float length2 = Dot(sum, sum);
        output.m_QuaternionValues[i] = length2 > 0 ? sum * (1.0f / std::sqrt(length2)) : float4::QuaternionIdentity();
    }
}

// A constant of the given numbers of floats, positions, rotations and scales.
ValueArrayConstant* MixedConstant(std::uint32_t floats, std::uint32_t positions, std::uint32_t rotations,
                                  std::uint32_t scales, memory::Allocator& alloc)
{
    const std::uint32_t total = floats + positions + rotations + scales;
    // The constant starts with every entry as a float numbered by its position, so the leading
    // float entries are already right and the loop below rewrites just the rest.
    ValueArrayConstant* constant = CreateValueArrayConstant(kFloatType, total, alloc);
    std::uint32_t at = floats;
    // The slot index restarts at 0 for each type while the position runs on. For 7 floats, 0
    // positions, 3 rotations and 2 scales, entries 7 to 9 become rotations 0 to 2 and entries 10
    // and 11 scales 0 and 1.
    for (auto [type, n] : {std::pair{kPositionType, positions}, {kQuaternionType, rotations}, {kScaleType, scales}})
        for (std::uint32_t i = 0; i < n; ++i, ++at)
        {
            constant->m_ValueArray[at].m_Type = type;
            constant->m_ValueArray[at].m_Index = i;
        }
    return constant;
}

// Spread values with both signs, exact zeros of both signs and rotations
// in both hemispheres.
float Spread(std::uint32_t i, std::uint32_t k, std::uint32_t lane)
{
    // Unsigned multiplication wraps, so the same slot, array number and lane give the same value
    // in every run. Two arrays filled with the same number are therefore equal bit for bit.
    const std::uint32_t h = (i * 2654435761u) ^ (k * 40503u) ^ (lane * 9176u);
    if (h % 13 == 0)
        return (h & 16) ? -0.0f : 0.0f;
    // The results lie between about -3.15 and 3.15. For slot 0, array 1, lane 0 the hash is 40503,
    // its remainder by 2001 is 483, and the value is -517 / 317, about -1.63.
    return float(int(h % 2001) - 1000) / 317.0f;
}

// Lanes 0 to 3 feed the vectors and lane 4 the floats; ints and bools are left alone. The
// rotations are not of unit length, so the blend has to normalise sums of arbitrary size.
void FillSpread(ValueArray& values, std::uint32_t k)
{
    const auto fill4 = [&](float4* out, std::uint32_t n) {
        for (std::uint32_t i = 0; i < n; ++i)
            out[i] = float4(Spread(i, k, 0), Spread(i, k, 1), Spread(i, k, 2), Spread(i, k, 3));
    };
    for (std::uint32_t i = 0; i < values.m_FloatCount; ++i)
        values.m_FloatValues[i] = Spread(i, k, 4);
    fill4(values.m_PositionValues.Get(), values.m_PositionCount);
    fill4(values.m_QuaternionValues.Get(), values.m_QuaternionCount);
    fill4(values.m_ScaleValues.Get(), values.m_ScaleCount);
}

// Three of every five neighbouring slots are selected. Seed 0 gives yes, yes, no, yes, no and then
// repeats; other seeds shift the pattern. Int entries are not touched.
void SetSpreadMask(ValueArrayMask& mask, std::uint32_t seed)
{
    const auto set = [&](bool* out, std::uint32_t n) {
        for (std::uint32_t i = 0; i < n; ++i)
            out[i] = ((i * 7 + seed) % 5) < 3;
    };
    set(mask.m_FloatValues.Get(), mask.m_FloatCount);
    set(mask.m_PositionValues.Get(), mask.m_PositionCount);
    set(mask.m_QuaternionValues.Get(), mask.m_QuaternionCount);
    set(mask.m_ScaleValues.Get(), mask.m_ScaleCount);
}

// Comparing bytes tells 0 from -0 and accepts equal NaNs, neither of which == does. The length is
// tested first because an array without slots has a null pointer, which memcmp must not be given.
bool SameBits(const void* a, const void* b, std::size_t bytes) { return bytes == 0 || std::memcmp(a, b, bytes) == 0; }
} // namespace

// The blend works on several slots at once; each slot must still come out
// with exactly the bits of the one-slot sums, whatever the slot counts (full
// packs and tails), the number of inputs (one pass or more), the mask (full,
// mixed, empty) and the defaults' share, and unmasked slots keep their bits.
TEST(WeightedBlendBits, EverySlotMatchesTheOneSlotSums)
{
    struct Shape
    {
        std::uint32_t floats, positions, rotations, scales;
    };
    // The float counts lie below, at and just above 8, and 37 makes four eights with 5 left over.
    // The zeros give types that have no slots at all.
    const Shape shapes[] = {{1, 1, 1, 1}, {7, 0, 3, 2}, {8, 2, 4, 0}, {9, 3, 5, 1}, {37, 5, 18, 3}};
    const std::uint32_t inputCounts[] = {1, 2, 4, 8, 9, 19};
    enum class MaskKind { Full, Mixed, Empty };
    for (const Shape& shape : shapes)
        for (std::uint32_t count : inputCounts)
            for (MaskKind maskKind : {MaskKind::Full, MaskKind::Mixed, MaskKind::Empty})
                for (bool withDefaults : {false, true})
                {
                    memory::ChainedAllocator alloc;
                    ValueArrayConstant* constant =
                        MixedConstant(shape.floats, shape.positions, shape.rotations, shape.scales, alloc);
                    std::vector<ValueArray*> inputs;
                    std::vector<float> weights;
                    // The totals stay under 1 for all the counts above, for example 0.7 + 0.01 =
                    // 0.71 for two inputs, so the defaults have a share whenever they are passed.
                    // From four inputs on, every fourth weight is zero.
                    for (std::uint32_t k = 0; k < count; ++k)
                    {
                        inputs.push_back(CreateValueArray(constant, alloc));
                        FillSpread(*inputs.back(), k);
                        // Under 1 in total, with a zero weight among them.
                        weights.push_back(k % 4 == 3 ? 0.0f : 0.7f / float(count) + 0.01f * float(k % 3));
                    }
                    ValueArray* defaults = CreateValueArray(constant, alloc);
                    FillSpread(*defaults, 100);
                    ValueArrayMask* mask = CreateValueArrayMask(constant, alloc);
                    SetValueArrayMask(*mask, maskKind == MaskKind::Full);
                    if (maskKind == MaskKind::Mixed)
                        SetSpreadMask(*mask, count);
                    ValueArray* blended = CreateValueArray(constant, alloc);
                    ValueArray* expected = CreateValueArray(constant, alloc);
                    // Both outputs start with the same contents, so the comparison covers
                    // unselected slots too: a stray write to one of them makes the bytes differ.
                    FillSpread(*blended, 200);
                    FillSpread(*expected, 200);

                    ValueArrayWeightedBlend(withDefaults ? defaults : nullptr, *blended, inputs.data(), weights.data(),
                                            count, *mask);
                    ScalarWeightedBlend(withDefaults ? defaults : nullptr, *expected, inputs.data(), weights.data(),
                                        count, *mask);

                    const std::string where = "shape " + std::to_string(shape.floats) + "/" +
                                              std::to_string(shape.rotations) + ", " + std::to_string(count) +
                                              " inputs, mask " + std::to_string(int(maskKind)) +
                                              (withDefaults ? ", defaults" : "");
                    EXPECT_TRUE(SameBits(blended->m_FloatValues.Get(), expected->m_FloatValues.Get(),
                                         shape.floats * sizeof(float)))
                        << where;
                    EXPECT_TRUE(SameBits(blended->m_PositionValues.Get(), expected->m_PositionValues.Get(),
                                         shape.positions * sizeof(float4)))
                        << where;
                    EXPECT_TRUE(SameBits(blended->m_QuaternionValues.Get(), expected->m_QuaternionValues.Get(),
                                         shape.rotations * sizeof(float4)))
                        << where;
                    EXPECT_TRUE(SameBits(blended->m_ScaleValues.Get(), expected->m_ScaleValues.Get(),
                                         shape.scales * sizeof(float4)))
                        << where;
                }
}

// A lone input of negative zeros comes out as 0 + (-0 * w), positive zero,
// in every float slot: those of full packs and those past the last pack.
TEST(WeightedBlendBits, NegativeZerosOfALoneInputComeOutPositiveInEverySlot)
{
    for (std::uint32_t floats : {1u, 7u, 8u, 9u, 17u})
        for (float weight : {1.0f, 0.5f})
        {
            memory::ChainedAllocator alloc;
            ValueArrayConstant* constant = MixedConstant(floats, 0, 0, 0, alloc);
            ValueArray* input = CreateValueArray(constant, alloc);
            std::fill(input->m_FloatValues.Get(), input->m_FloatValues.Get() + floats, -0.0f);
            ValueArrayMask* mask = CreateValueArrayMask(constant, alloc);
            SetValueArrayMask(*mask, true);
            ValueArray* blended = CreateValueArray(constant, alloc);
            const ValueArray* inputs[] = {input};
            ValueArrayWeightedBlend(nullptr, *blended, inputs, &weight, 1, *mask);
            // The sign bit has to be read directly, because -0.0f == 0.0f holds and an equality
            // check would accept either zero.
            for (std::uint32_t i = 0; i < floats; ++i)
                EXPECT_FALSE(std::signbit(blended->m_FloatValues[i])) << floats << " floats, slot " << i;
        }
}

// The output may be the first input: every slot comes out with the bits of
// the blend into a separate output, whatever the slot counts, the number of
// inputs (one pass or more) and the mask; unmasked slots keep the first
// input's bits.
TEST(WeightedBlendBits, BlendOverTheFirstInputMatchesTheBlendIntoAnotherOutput)
{
    for (std::uint32_t floats : {1u, 9u, 37u})
        for (std::uint32_t count : {2u, 9u})
        {
            memory::ChainedAllocator alloc;
            ValueArrayConstant* constant = MixedConstant(floats, 3, 5, 2, alloc);
            std::vector<ValueArray*> inputs;
            std::vector<float> weights;
            for (std::uint32_t k = 0; k < count; ++k)
            {
                inputs.push_back(CreateValueArray(constant, alloc));
                FillSpread(*inputs.back(), k);
                // The weights add up to about 0.6, so the defaults' share of about 0.4 is also
                // summed into the array that is being overwritten.
                weights.push_back(0.6f / float(count));
            }
            ValueArray* defaults = CreateValueArray(constant, alloc);
            FillSpread(*defaults, 100);
            ValueArrayMask* mask = CreateValueArrayMask(constant, alloc);
            SetSpreadMask(*mask, count);
            ValueArray* separate = CreateValueArray(constant, alloc);
            // The separate output starts as a copy of the first input, so that unselected slots
            // are expected to hold that input's bits in both results.
            ValueArrayCopy(*inputs[0], *separate);

            // This call has to come first. The next one overwrites the first input, which both
            // blends read.
            ValueArrayWeightedBlend(defaults, *separate, inputs.data(), weights.data(), count, *mask);
            ValueArrayWeightedBlend(defaults, *inputs[0], inputs.data(), weights.data(), count, *mask);

            const std::string where = std::to_string(floats) + " floats, " + std::to_string(count) + " inputs";
            EXPECT_TRUE(SameBits(inputs[0]->m_FloatValues.Get(), separate->m_FloatValues.Get(), floats * sizeof(float)))
                << where;
            EXPECT_TRUE(SameBits(inputs[0]->m_PositionValues.Get(), separate->m_PositionValues.Get(), 3 * sizeof(float4)))
                << where;
            EXPECT_TRUE(
                SameBits(inputs[0]->m_QuaternionValues.Get(), separate->m_QuaternionValues.Get(), 5 * sizeof(float4)))
                << where;
            EXPECT_TRUE(SameBits(inputs[0]->m_ScaleValues.Get(), separate->m_ScaleValues.Get(), 2 * sizeof(float4)))
                << where;
        }
}

// A pair blend's entries give the weighted blend over the first input and
// its masked copy bit for bit, over the weights' cases (short of 1 with and
// without defaults, exactly 1, over 1, zeros and a negative zero; an
// infinite default shows whether the defaults are read at full weight) and
// the masks; unmasked slots of both arrays keep their bits.
TEST(WeightedBlendBits, PairBlendMatchesTheBlendAndTheMaskedCopy)
{
    // The totals are about 0.7, exactly 1, about 1.4, 0, 1 and 1. At a total of 0 the defaults
    // have the full share, so selected slots take the default values if there are any.
    const float weightPairs[][2] = {{0.3f, 0.4f}, {0.25f, 0.75f}, {0.8f, 0.6f}, {0.0f, 0.0f}, {-0.0f, 1.0f}, {1.0f, 0.0f}};
    // Float counts stay below 8 and the constant has no rotations, since the pair blend refuses a
    // pack of floats and masked rotations.
    for (std::uint32_t floats : {0u, 1u, 7u})
        for (const auto& weights : weightPairs)
            for (bool withDefaults : {false, true})
                for (std::uint32_t seed : {0u, 1u, 2u})
                {
                    memory::ChainedAllocator alloc;
                    ValueArrayConstant* constant = MixedConstant(floats, 3, 0, 2, alloc);
                    ValueArray* second = CreateValueArray(constant, alloc);
                    FillSpread(*second, 1);
                    ValueArray* defaults = CreateValueArray(constant, alloc);
                    FillSpread(*defaults, 100);
                    // Read only when the weights fall short of 1.
                    defaults->m_PositionValues[0].x = INFINITY;
                    ValueArrayMask* mask = CreateValueArrayMask(constant, alloc);
                    SetSpreadMask(*mask, seed);
                    // Index 0 goes through the blend followed by the masked copy, index 1 through
                    // the entries. The loop below fills both sides alike, and the copies get
                    // numbers of their own so that their unselected slots can be told from the
                    // blended ones.
                    ValueArray* first[2] = {CreateValueArray(constant, alloc), CreateValueArray(constant, alloc)};
                    ValueArray* copy[2] = {CreateValueArray(constant, alloc), CreateValueArray(constant, alloc)};
                    for (int k = 0; k < 2; ++k)
                    {
                        FillSpread(*first[k], 0);
                        FillSpread(*copy[k], 300);
                    }
                    const ValueArray* fill = withDefaults ? defaults : nullptr;
                    const ValueArray* inputs[2] = {first[0], second};
                    ValueArrayWeightedBlend(fill, *first[0], inputs, weights, 2, *mask);
                    ValueArrayMaskedCopy(*first[0], *copy[0], *mask);
                    // Seven floats, three positions and two scales make at most 12 slots, so 16
                    // entries are enough and a refusal here would be a failure.
                    std::vector<PairBlendEntry> entries(16);
                    std::uint32_t count = 0;
                    // The entries are built without the weights, which are first given to the run.
                    // The run then writes both the first input, in place, and its copy.
                    ASSERT_TRUE(BuildPairBlend(fill, *first[1], *second, *copy[1], *mask, entries.data(), 16, count));
                    RunPairBlend(entries.data(), count, weights, true);

                    const std::string where = std::to_string(floats) + " floats, weights " + std::to_string(weights[0]) +
                                              " " + std::to_string(weights[1]) + (withDefaults ? ", defaults" : "") +
                                              ", mask " + std::to_string(seed);
                    for (int k : {0, 1})
                    {
                        const ValueArray& a = k == 0 ? *first[0] : *copy[0];
                        const ValueArray& b = k == 0 ? *first[1] : *copy[1];
                        EXPECT_TRUE(SameBits(a.m_FloatValues.Get(), b.m_FloatValues.Get(), floats * sizeof(float))) << where;
                        EXPECT_TRUE(SameBits(a.m_PositionValues.Get(), b.m_PositionValues.Get(), 3 * sizeof(float4))) << where;
                        EXPECT_TRUE(SameBits(a.m_ScaleValues.Get(), b.m_ScaleValues.Get(), 2 * sizeof(float4))) << where;
                    }
                }
}

// The pair blend is refused where the blend takes other sums or the arrays
// do not match the mask, and when the entries do not fit.
TEST(WeightedBlendBits, PairBlendIsRefusedWhereTheBlendTakesAnotherPath)
{
    struct Refusal
    {
        const char* name;
        std::uint32_t floats, rotations, capacity;
        bool otherCounts;
    };
    // Each row breaks one condition, with every mask entry set. In the third, 3 floats and 2
    // positions make five selected slots against a capacity of 4.
    const Refusal refusals[] = {
        {"a masked rotation", 1, 1, 16, false},
        {"a pack of floats", 8, 0, 16, false},
        {"too little room", 3, 0, 4, false},
        {"a second input of other counts", 1, 0, 16, true},
    };
    for (const Refusal& r : refusals)
    {
        memory::ChainedAllocator alloc;
        ValueArrayConstant* constant = MixedConstant(r.floats, 2, r.rotations, 0, alloc);
        ValueArray* first = CreateValueArray(constant, alloc);
        ValueArray* copy = CreateValueArray(constant, alloc);
        // The second input comes from a constant with one float more, so its counts fit neither
        // the mask nor the first input.
        ValueArray* second =
            CreateValueArray(r.otherCounts ? MixedConstant(r.floats + 1, 2, 0, 0, alloc) : constant, alloc);
        ValueArrayMask* mask = CreateValueArrayMask(constant, alloc);
        SetValueArrayMask(*mask, true);
        std::vector<PairBlendEntry> entries(16);
        // The count starts at a value other than 0, so the check below proves that a refusal
        // resets it.
        std::uint32_t count = 7;
        EXPECT_FALSE(BuildPairBlend(nullptr, *first, *second, *copy, *mask, entries.data(), r.capacity, count)) << r.name;
        EXPECT_EQ(count, 0u) << r.name;
    }
}
