/*
 * Checks how root motion records are copied, blended, overridden and added. Each test builds
 * sources with Record, calls one operation and compares the groups of transforms that the two
 * switches and the human mask select. Blending starts from cleared transforms, while the override
 * and additive forms work on what the output already holds. The expected numbers therefore depend
 * on the output's earlier content in those two, but not in the blend.
 */
#include "Runtime/Animation/dozivar/Testing/Float4Expect.h"
#include "Runtime/Animation/dozivar/animation/RootMotionOutput.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace dozivar;
using dozivar::testing::Near;
using dozivar::testing::TurnX;
using dozivar::testing::TurnY;

namespace
{
// Every transform of the record the same, rotated and moved per record.
RootMotionOutput Record(const float4& t, const float4& q, float gravity)
{
    // The scale of 2 differs from the identity's 1, so the tests can tell a copied or interpolated
    // scale from one that was reset.
    RootMotionOutput r;
    for (xform* x : {&r.m_DX, &r.m_MotionX, &r.m_MotionStartX, &r.m_MotionStopX, &r.m_PrevRootX, &r.m_PrevLeftFootX,
                     &r.m_PrevRightFootX, &r.m_TargetX})
        *x = xform{t, q, float4(2, 2, 2, 1)};
    r.m_GravityWeight = gravity;
    return r;
}

HumanPoseMask LegsAndRoot(bool root)
{
    HumanPoseMask mask;
    // Sets the 16 body bits 18 to 33, counted from the start of the degrees of freedom.
    for (std::uint32_t m = 18; m < 34; ++m)
        HumanPoseMaskSet(mask, kMaskDoFStartIndex + m, true);
    HumanPoseMaskSet(mask, kMaskRootIndex, root);
    return mask;
}

// What a blend leaves in a group that was not selected. The rotation is all zeros, not the
// identity, so it differs from xform() and must not be used as a rotation.
const xform kZeroed{float4(0, 0, 0, 0), float4(0, 0, 0, 0), float4(1, 1, 1, 1)};
} // namespace

TEST(BlendRootMotionOutputs, WeightsBelowOneGiveTheRestToTheIdentityAndDoNotDivideTranslations)
{
    const RootMotionOutput a = Record(float4(1, 0, 0, 0), TurnY(60), 1.0f);
    const RootMotionOutput b = Record(float4(0, 0, 2, 0), TurnY(-30), 0.2f);
    const RootMotionOutput* sources[] = {&a, &b};
    const float weights[] = {0.3f, 0.5f};
    // Filled with other values so that anything the blend fails to clear shows up in the result.
    RootMotionOutput out = Record(float4(9, 9, 9, 9), TurnY(10), 7);
    BlendRootMotionOutputs(out, sources, weights, 2, true, false, HumanPoseMask());

    // The weights add up to 0.8, so the identity gets 0.2 of the rotation. The translation stays
    // the plain sum 0.3 * (1, 0, 0) + 0.5 * (0, 0, 2) = (0.3, 0, 1); dividing by 0.8 would give
    // 0.375 and 1.25.
    const float4 q = QuaternionNormalize(TurnY(60) * 0.3f + TurnY(-30) * 0.5f + float4(0, 0, 0, 0.2f));
    for (const xform* x : {&out.m_DX, &out.m_MotionX, &out.m_MotionStartX, &out.m_MotionStopX})
    {
        EXPECT_TRUE(Near(x->t, float4(0.3f, 0, 1.0f, 0)));
        EXPECT_TRUE(Near(x->q, q));
        EXPECT_TRUE(Near(x->s, float4(1, 1, 1, 1)));
    }
    // Gravity, unlike translation, is divided by the weight sum: (0.3 + 0.1) / 0.8 = 0.5.
    EXPECT_NEAR(out.m_GravityWeight, (0.3f * 1.0f + 0.5f * 0.2f) / 0.8f, 1e-6f);
    // Without a human the previous body and target stay cleared.
    for (const xform* x : {&out.m_PrevRootX, &out.m_PrevLeftFootX, &out.m_PrevRightFootX, &out.m_TargetX})
        EXPECT_EQ(*x, kZeroed);
}

TEST(BlendRootMotionOutputs, WeightsOfOneOrMoreAddNoIdentityShare)
{
    const RootMotionOutput a = Record(float4(), TurnY(80), 0);
    const RootMotionOutput b = Record(float4(), TurnY(20), 0);
    const RootMotionOutput* sources[] = {&a, &b};
    // The sum is 1.2, and an identity share of 1 - 1.2 = -0.2 would pull the result off. Equal
    // weights must land halfway between 80 and 20 degrees, at 50.
    const float weights[] = {0.6f, 0.6f};
    RootMotionOutput out;
    BlendRootMotionOutputs(out, sources, weights, 2, true, false, HumanPoseMask());
    EXPECT_TRUE(Near(out.m_DX.q, TurnY(50)));
    EXPECT_TRUE(Near(out.m_DX.t, float4()));
}

TEST(BlendRootMotionOutputs, NoSourcesLeaveTakenRotationsAtTheIdentity)
{
    RootMotionOutput out = Record(float4(1, 2, 3, 0), TurnY(45), 0.5f);
    // Null arrays are fine with a count of 0. Root motion is off, so the delta is selected by the
    // human's root bit and the motion transforms stay cleared. The gravity weight must be 0, not
    // the NaN of 0 / 0.
    BlendRootMotionOutputs(out, nullptr, nullptr, 0, false, true, LegsAndRoot(true));
    for (const xform* x : {&out.m_DX, &out.m_PrevRootX, &out.m_PrevLeftFootX, &out.m_PrevRightFootX, &out.m_TargetX})
        EXPECT_EQ(*x, xform());
    EXPECT_EQ(out.m_MotionX, kZeroed);
    EXPECT_EQ(out.m_GravityWeight, 0.0f);
}

TEST(BlendRootMotionOutputs, OppositeSignsOfOneRotationAddInOneHemisphere)
{
    // q and -q are the same rotation, but their plain weighted sum is zero and cannot be
    // normalized. One of them has to be negated before adding.
    const float4 q = TurnY(70);
    const RootMotionOutput a = Record(float4(), q, 0);
    const RootMotionOutput b = Record(float4(), -q, 0);
    const RootMotionOutput* sources[] = {&a, &b};
    const float weights[] = {0.5f, 0.5f};
    RootMotionOutput out;
    BlendRootMotionOutputs(out, sources, weights, 2, true, false, HumanPoseMask());
    EXPECT_TRUE(Near(out.m_DX.q, q));
}

TEST(CopyRootMotionOutput, TakesTheGroupsItsSwitchesSelect)
{
    struct Case
    {
        const char* name;
        bool rootMotion, human, rootBit, legs;
        bool delta, motion, previousBody, target;
    };
    // The rules behind the rows: the delta and gravity are taken with root motion, or for a human
    // with the root bit; the motion transforms need root motion; the previous body needs a human
    // and the leg bits; the target needs a human and the root bit.
    const Case cases[] = {
        {"generic root bone", true, false, true, true, true, true, false, false},
        {"humanoid without the root bit", false, true, false, true, false, false, true, false},
        {"humanoid with the root bit, no legs", false, true, true, false, true, false, false, true},
        {"humanoid with root bone and full body", true, true, true, true, true, true, true, true},
        {"nothing", false, false, true, true, false, false, false, false},
    };
    const RootMotionOutput source = Record(float4(1, 2, 3, 0), TurnY(30), 0.75f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RootMotionOutput out;
        HumanPoseMask mask = c.legs ? LegsAndRoot(c.rootBit) : HumanPoseMask();
        HumanPoseMaskSet(mask, kMaskRootIndex, c.rootBit);
        CopyRootMotionOutput(out, source, c.rootMotion, c.human, mask);
        // A default record differs from the source in each compared field, so equality means the
        // group was copied and inequality that it was left alone.
        EXPECT_EQ(out.m_DX == source.m_DX, c.delta);
        EXPECT_EQ(out.m_GravityWeight == 0.75f, c.delta);
        EXPECT_EQ(out.m_MotionStopX == source.m_MotionStopX, c.motion);
        EXPECT_EQ(out.m_PrevRightFootX == source.m_PrevRightFootX, c.previousBody);
        EXPECT_EQ(out.m_TargetX == source.m_TargetX, c.target);
    }
}

TEST(BlendRootMotionOutputOverride, FullWeightCopiesAndPartWeightInterpolates)
{
    const RootMotionOutput source = Record(float4(2, 0, 4, 0), TurnY(90), 1.0f);
    RootMotionOutput full;
    BlendRootMotionOutputOverride(full, source, 1.0f, true, false, HumanPoseMask());
    EXPECT_EQ(full.m_DX, source.m_DX);
    EXPECT_EQ(full.m_MotionX.s, float4(2, 2, 2, 1));
    EXPECT_EQ(full.m_TargetX, xform());

    RootMotionOutput half;
    half.m_GravityWeight = 0.5f;
    // Halfway from a default record: scale 1 to 2 gives 1.5, and gravity 0.5 to 1 gives 0.75.
    BlendRootMotionOutputOverride(half, source, 0.5f, true, false, HumanPoseMask());
    EXPECT_TRUE(Near(half.m_DX.t, float4(1, 0, 2, 0)));
    EXPECT_TRUE(Near(half.m_DX.q, TurnY(45)));
    EXPECT_TRUE(Near(half.m_DX.s, float4(1.5f, 1.5f, 1.5f, 1)));
    EXPECT_NEAR(half.m_GravityWeight, 0.75f, 1e-6f);

    RootMotionOutput nan;
    // Comparisons with NaN are false, so the choice between copying and interpolating must be
    // arranged to end in the copy; otherwise NaN would spread through the transforms.
    BlendRootMotionOutputOverride(nan, source, std::nanf(""), true, false, HumanPoseMask());
    EXPECT_EQ(nan.m_DX, source.m_DX);
}

TEST(BlendRootMotionOutputAdditive, ComposesTheWeightedSourceAfterTheOutput)
{
    const RootMotionOutput source = Record(float4(2, 0, 0, 0), TurnY(90), 0.4f);
    RootMotionOutput out = Record(float4(0, 0, 1, 0), TurnY(90), 0.5f);
    BlendRootMotionOutputAdditive(out, source, 0.0f, true, false, HumanPoseMask());
    EXPECT_TRUE(Near(out.m_DX.q, TurnY(90)));
    EXPECT_TRUE(Near(out.m_DX.t, float4(0, 0, 1, 0)));
    EXPECT_EQ(out.m_GravityWeight, 0.5f);

    BlendRootMotionOutputAdditive(out, source, 0.5f, true, false, HumanPoseMask());
    // (1, 0, 0) scaled by the output's 2 and turned a quarter about y.
    EXPECT_TRUE(Near(out.m_DX.t, float4(0, 0, -1, 0)));
    // The turned offset is (0, 0, -2), which added to the old (0, 0, 1) gives the (0, 0, -1)
    // above. The weighted source rotation goes on the right, in the output's own frame. Gravity
    // adds up to 0.5 + 0.5 * 0.4 = 0.7.
    EXPECT_TRUE(Near(out.m_DX.q, QuaternionNormalize(QuaternionMul(TurnY(90), WeightQuaternion(TurnY(90), 0.5f)))));
    EXPECT_NEAR(out.m_GravityWeight, 0.7f, 1e-6f);
}
