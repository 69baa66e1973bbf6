// The union of two clips' bindings: the value layout, constant transform
// channels set apart, per-clip value-to-curve maps, layer masks, the
// parameter a curve drives and the gravity-weight value.
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/Testing/BindingClips.h"
#include "Runtime/Animation/dozivar/Testing/CountingAllocator.h"
#include "Runtime/Animation/dozivar/generic/PlugNames.h"
#include "Runtime/Base/CRC32.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace animation_testing;

namespace
{
// Distinct path IDs; for transform channels they come back as m_ID in the value layout. kNone is
// what a curve index of -1 becomes once Indices has made it unsigned.
constexpr std::uint32_t kP = 10, kQ = 20, kR = 30, kS = 40, kHero = 50;
constexpr std::uint16_t kNone = 0xFFFF;

// Shares class 95 with ParameterBindingOf, so customType is what tells a muscle from a parameter
// curve; the attribute is a plain number in both.
GenericBinding MuscleBindingOf()
{
    GenericBinding binding;
    binding.classID = 95;
    binding.customType = 8;
    binding.attribute = 7;
    return binding;
}

// Leaves customType at its default and puts the ID in attribute. An ID of 5 drives the test
// controller's parameter, and the ID of a plug name makes the gravity curve.
GenericBinding ParameterBindingOf(std::uint32_t id)
{
    GenericBinding binding;
    binding.classID = 95;
    binding.attribute = id;
    return binding;
}

// Copies count entries out as unsigned numbers, so that a missing curve, stored as -1, compares
// equal to kNone (0xFFFF). The array must hold at least count entries; an entry for an unresolved
// clip has a null array and must not be passed here.
std::vector<std::uint16_t> Indices(const std::int16_t* indices, std::uint32_t count)
{
    std::vector<std::uint16_t> out;
    for (std::uint32_t i = 0; i < count; ++i)
        out.push_back(std::uint16_t(indices[i]));
    return out;
}

class ControllerBindingSetTest : public testing::Test
{
protected:
    // Clip A animates P's position, a muscle, a sprite renderer's alpha and
    // the parameter; it holds Q's rotation, R's position and S's scale
    // constant. Clip B animates the sprite and holds Q at another rotation
    // and R at the same position; it has no curve for P, S or the alpha.
    void SetUp() override
    {
        // The bindings take curves in the order listed, animated ones first. The six animated
        // values cover P (3), the muscle, the alpha and the parameter; the ten constants cover Q
        // (4), R (3) and S (3), which makes 16 curves. Reordering the bindings changes every curve
        // number the tests expect.
        m_A = MakeBindingClip({TransformBindingOf(kP, kTransformPosition), MuscleBindingOf(), FieldBindingOf(kHero, 212, "m_Color.a"),
                               ParameterBindingOf(5), TransformBindingOf(kQ, kTransformRotation),
                               TransformBindingOf(kR, kTransformPosition), TransformBindingOf(kS, kTransformScale)},
                              {1, 2, 3, 0.5f, 0.25f, 0.75f}, {0, 0, 0, 1, 1, 2, 3, 2, 2, 2});
        // The sprite takes curve 0, Q curves 1-4 and R curves 5-7. Q's 0, 0, 0.6, 0.8 is still of
        // unit length, but differs from clip A's 0, 0, 0, 1; R repeats clip A's 1, 2, 3 exactly.
        m_B = MakeBindingClip({SpriteBindingOf(kHero), TransformBindingOf(kQ, kTransformRotation), TransformBindingOf(kR, kTransformPosition)},
                              {0}, {0, 0, 0.6f, 0.8f, 1, 2, 3});
        // The position in this list is the index of the clip's entry in m_ClipBindings, so A is 0
        // and B is 1 unless a test inserts a clip in front.
        m_Clips = {PPtr<AnimationClip>(m_A), PPtr<AnimationClip>(m_B)};
    }

    // Builds from whatever m_Clips holds at the time of the call, so a test changes the list
    // first. The caller owns the result and hands it back to DestroyControllerBindingSet with the
    // same allocator.
    ControllerBindingSet* Create() { return CreateControllerBindingSet(m_Controller.constant, m_Clips, m_Alloc); }

    dozivar_testing::CountingAllocator m_Alloc;
    TestController m_Controller;
    AnimationClip* m_A = nullptr;
    AnimationClip* m_B = nullptr;
    std::vector<PPtr<AnimationClip>> m_Clips;
};
} // namespace

// A channel counts as constant when no clip animates it and the clips that have it agree on its
// value. The animated channels come first, so one count splits the array in two.
TEST_F(ControllerBindingSetTest, ConstantChannelsEqualInEveryClipComeLastWithTheirValues)
{
    ControllerBindingSet* set = Create();
    ASSERT_NE(set, nullptr);
    // Q differs between the clips, so it is animated; R is equal in both and
    // S is constant in the one clip that has it.
    ASSERT_EQ(set->m_TransformBindingCount, 4u);
    // P and Q are the animated part, at indices 0 and 1; R and S follow from index 2.
    EXPECT_EQ(set->m_AnimatedTransformBindingCount, 2u);
    const std::array<std::pair<std::uint32_t, std::int32_t>, 4> expected = {
        {{kP, kTransformPosition}, {kQ, kTransformRotation}, {kR, kTransformPosition}, {kS, kTransformScale}}};
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(set->m_TransformBindings[i].path, expected[i].first) << i;
        EXPECT_EQ(set->m_TransformBindings[i].channel, expected[i].second) << i;
    }
    // Three floats for R's position and three for S's scale, in binding order. Q is constant
    // within each clip but sits in the animated part, so it adds none here.
    ASSERT_EQ(set->m_DefaultValueCount, 6u);
    EXPECT_EQ(std::vector<float>(set->m_DefaultValues, set->m_DefaultValues + 6), (std::vector<float>{1, 2, 3, 2, 2, 2}));
    DestroyControllerBindingSet(set, m_Alloc);
}

// Follows one layout through all its tables: the bindings, the typed value list and, for each
// clip, the curve where each value starts. The muscle has no entry among the values, yet its curve
// 3 still pushes the alpha to curve 4 and the parameter to 5.
TEST_F(ControllerBindingSetTest, MusclesTakeNoValueButAdvanceTheClipsCurves)
{
    ControllerBindingSet* set = Create();
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->m_FloatBindingCount, 2u);
    EXPECT_EQ(set->m_FloatBindings[0].attribute, 5u); // the parameter curve (class 95) first
    EXPECT_EQ(set->m_FloatBindings[1].attribute, ComputeCRC32("m_Color.a"));
    ASSERT_EQ(set->m_ObjectReferenceBindingCount, 1u);
    EXPECT_EQ(set->m_ObjectReferenceBindings[0].classID, 212);

    const dozivar::ValueArrayConstant& values = *set->m_AnimationSet->m_ValuesConstant;
    // Two floats, one integer for the sprite and four transform channels; the muscle would have
    // been the eighth.
    ASSERT_EQ(values.m_Count, 7u);
    // The last number counts within a type, not over the whole list: R is the second position and
    // gets 1, while S, the last value overall, is the first scale and gets 0. Transform values
    // carry their path as the ID.
    const std::array<dozivar::ValueConstant, 7> layout = {{{5, 0, dozivar::kFloatType, 0},
                                                          {ComputeCRC32("m_Color.a"), 0, dozivar::kFloatType, 1},
                                                          {0, 0, dozivar::kInt32Type, 0},
                                                          {kP, 0, dozivar::kPositionType, 0},
                                                          {kQ, 0, dozivar::kQuaternionType, 0},
                                                          {kR, 0, dozivar::kPositionType, 1},
                                                          {kS, 0, dozivar::kScaleType, 0}}};
    // Compares ID, type and index; the second number of each layout row is not checked.
    for (std::uint32_t i = 0; i < values.m_Count; ++i)
    {
        EXPECT_EQ(values.m_ValueArray[i].m_ID, layout[i].m_ID) << i;
        EXPECT_EQ(values.m_ValueArray[i].m_Type, layout[i].m_Type) << i;
        EXPECT_EQ(values.m_ValueArray[i].m_Index, layout[i].m_Index) << i;
    }

    // Clip A's curves: P 0-2, muscle 3, alpha 4, parameter 5, Q 6-9, R 10-12, S 13-15.
    const dozivar::ClipBinding& a = set->m_AnimationSet->m_ClipBindings[0];
    // Each entry is the first curve of its value, so a position at 10 covers curves 10-12. The
    // array is ordered by the value's index within its type: P, then R.
    EXPECT_EQ(Indices(a.m_PositionIndices, 2), (std::vector<std::uint16_t>{0, 10}));
    EXPECT_EQ(Indices(a.m_QuaternionIndices, 1), (std::vector<std::uint16_t>{6}));
    EXPECT_EQ(Indices(a.m_ScaleIndices, 1), (std::vector<std::uint16_t>{13}));
    // The values list the parameter before the alpha while the clip stores them the other way
    // round, so the curve numbers descend.
    EXPECT_EQ(Indices(a.m_FloatIndices, 2), (std::vector<std::uint16_t>{5, 4}));
    // Clip A has no sprite binding, but the array still has a slot for the sprite value, marked as
    // having no curve.
    EXPECT_EQ(Indices(a.m_IntIndices, 1), (std::vector<std::uint16_t>{kNone}));
    // Q is animated overall, so clip A evaluates up to its end.
    EXPECT_EQ(a.m_CurveCount, 10u);
    EXPECT_EQ(a.m_ClipIndex, 0);

    // Clip B drives a subset: its other values have no curve.
    const dozivar::ClipBinding& b = set->m_AnimationSet->m_ClipBindings[1];
    // P is missing from clip B but keeps slot 0, so R stays in slot 1 in both clips. The slots are
    // shared by the whole set; only the curve numbers belong to the clip.
    EXPECT_EQ(Indices(b.m_PositionIndices, 2), (std::vector<std::uint16_t>{kNone, 5}));
    EXPECT_EQ(Indices(b.m_QuaternionIndices, 1), (std::vector<std::uint16_t>{1}));
    EXPECT_EQ(Indices(b.m_ScaleIndices, 1), (std::vector<std::uint16_t>{kNone}));
    EXPECT_EQ(Indices(b.m_FloatIndices, 2), (std::vector<std::uint16_t>{kNone, kNone}));
    EXPECT_EQ(Indices(b.m_IntIndices, 1), (std::vector<std::uint16_t>{0}));
    // Q ends at curve 4, so five curves need evaluating. R's curves 5-7 are left out because its
    // value is constant over the whole set and comes from m_DefaultValues.
    EXPECT_EQ(b.m_CurveCount, 5u);
    DestroyControllerBindingSet(set, m_Alloc);
}

// The link goes by ID: the curve's attribute 5 matches the parameter, and the stored index points
// into the float values, where that curve is number 0. The gravity index is -1 when no clip has
// such a curve.
TEST_F(ControllerBindingSetTest, ACurveOnAnAnimatorParameterDrivesIt)
{
    ControllerBindingSet* set = Create();
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->m_AnimationSet->m_ParameterCount, 1u);
    EXPECT_EQ(set->m_AnimationSet->m_ParameterBindingIndices[0], 0);
    EXPECT_EQ(set->m_AnimationSet->m_GravityWeightIndex, -1);
    EXPECT_EQ(set->m_AnimationSet->m_IntegerRemapStride, 4);
    DestroyControllerBindingSet(set, m_Alloc);
}

TEST_F(ControllerBindingSetTest, TheGravityWeightCurveIsFoundByItsName)
{
    // Built like a parameter curve, with the plug name's ID as attribute; the name itself is all
    // that marks it as gravity.
    GenericBinding gravity = ParameterBindingOf(dozivar::GetPlugNameID(dozivar::kGravityWeightPlug));
    // A third clip, added before Create, with two animated curves and no constants. It brings the
    // floats from two to four.
    m_Clips.push_back(PPtr<AnimationClip>(MakeBindingClip({FieldBindingOf(kHero, 212, "m_Color.r"), gravity}, {1, 1}, {})));
    ControllerBindingSet* set = Create();
    ASSERT_NE(set, nullptr);
    // Floats in map order: the parameter and gravity (class 95) by attribute, then the colours.
    ASSERT_EQ(set->m_FloatBindingCount, 4u);
    const std::int32_t gravityIndex = set->m_AnimationSet->m_GravityWeightIndex;
    // Must stop the test on -1, since the index is used on the array in the next check.
    ASSERT_GE(gravityIndex, 0);
    EXPECT_EQ(set->m_FloatBindings[gravityIndex].attribute, gravity.attribute);
    DestroyControllerBindingSet(set, m_Alloc);
}

// Each case builds a set for the same two clips under a different mask and reads back layer 0. A
// path that the mask does not list is disabled just like one listed with weight 0, except for
// floats, which stay on in each case.
TEST_F(ControllerBindingSetTest, ASkeletonMaskEnablesFloatsAlwaysAndOtherValuesOnlyByAPositiveEntry)
{
    struct Case
    {
        const char* name;
        std::vector<dozivar::SkeletonMaskElement> mask;
        std::array<bool, 5> expected; // position P, position R, rotation Q, scale S, sprite
    };
    // An empty list means that no mask is set at all, which enables everything. With a mask of Q
    // and R, P, S and the sprite's object are unlisted and drop out, and R passes with 0.5 because
    // any weight above zero is enough. One zero entry is still a mask, so it disables all five.
    const Case cases[] = {
        {"no mask", {}, {true, true, true, true, true}},
        {"Q and R", {{kQ, 1}, {kR, 0.5f}}, {false, true, true, false, false}},
        {"zero weight", {{kQ, 0}}, {false, false, false, false, false}},
    };
    for (const Case& c : cases)
    {
        // A new controller for each case, so no mask carries over from the case before.
        TestController controller;
        if (!c.mask.empty())
            controller.SetSkeletonMask(c.mask);
        ControllerBindingSet* set = CreateControllerBindingSet(controller.constant, m_Clips, m_Alloc);
        ASSERT_NE(set, nullptr);
        const dozivar::ValueArrayMask& mask = *set->m_AnimationSet->m_LayerValueMasks[0];
        // The indices follow the shared value layout: position 0 is P and position 1 is R.
        const std::array<bool, 5> got = {mask.m_PositionValues[0], mask.m_PositionValues[1], mask.m_QuaternionValues[0],
                                         mask.m_ScaleValues[0], mask.m_IntValues[0]};
        EXPECT_EQ(got, c.expected) << c.name;
        EXPECT_TRUE(mask.m_FloatValues[0] && mask.m_FloatValues[1]) << c.name;
        DestroyControllerBindingSet(set, m_Alloc);
    }
}

TEST_F(ControllerBindingSetTest, AnUnresolvedClipLeavesItsEntryEmpty)
{
    // No clip answers to this ID. Putting it in front moves A to entry 1 and B to entry 2, which
    // would show up if the entries were packed together.
    m_Clips.insert(m_Clips.begin(), PPtr<AnimationClip>(987654));
    ControllerBindingSet* set = Create();
    ASSERT_NE(set, nullptr);
    // The entry exists but its pointers are null, so code that walks m_ClipBindings has to test
    // m_ClipConstant before using the index arrays.
    EXPECT_EQ(set->m_AnimationSet->m_ClipBindings[0].m_ClipConstant, nullptr);
    EXPECT_EQ(set->m_AnimationSet->m_ClipBindings[0].m_PositionIndices, nullptr);
    // The index keeps the clip's place in the list, with the empty entry counted.
    EXPECT_EQ(set->m_AnimationSet->m_ClipBindings[2].m_ClipIndex, 2);
    EXPECT_EQ(set->m_TransformBindingCount, 4u);
    DestroyControllerBindingSet(set, m_Alloc);
}

// Tries rising budgets so that building can be refused at different points. Whatever had been
// allocated by then must be given back, either by the failed creation itself or by the destroy
// call.
TEST_F(ControllerBindingSetTest, NoControllerConstantGivesNoSetAndARefusedAllocationLeaksNothing)
{
    EXPECT_EQ(CreateControllerBindingSet(nullptr, m_Clips, m_Alloc), nullptr);
    for (std::size_t budget = 0; budget < 40; ++budget)
    {
        dozivar_testing::CountingAllocator limited(budget);
        ControllerBindingSet* set = CreateControllerBindingSet(m_Controller.constant, m_Clips, limited);
        // Called whether or not creation succeeded, so destroying a null set has to be harmless.
        DestroyControllerBindingSet(set, limited);
        EXPECT_EQ(limited.Live(), 0u) << budget;
    }
}

TEST_F(ControllerBindingSetTest, ClipMemoriesTakeThePrecomputedCountsAndTheMaxClipCountHasAFloor)
{
    ControllerBindingSet* set = Create();
    ASSERT_NE(set, nullptr);
    // A single leaf would give 1; the doubled figure is what a caller sees even for the smallest
    // controller.
    EXPECT_EQ(set->m_AnimationSet->m_MaxClipCount, 2u); // one leaf: 2 x 1
    dozivar::ClipMemorySet* memories = dozivar::CreateClipMemorySet(*set->m_AnimationSet, true, m_Alloc);
    ASSERT_NE(memories, nullptr);
    ASSERT_EQ(memories->m_Count, 2u);
    EXPECT_NE(memories->m_ClipMemories[0], nullptr);
    EXPECT_NE(memories->m_ClipOutput, nullptr);
    // The memories were made from the set's m_AnimationSet, so they are released before the set
    // is.
    dozivar::DestroyClipMemorySet(memories, m_Alloc);
    DestroyControllerBindingSet(set, m_Alloc);
}
