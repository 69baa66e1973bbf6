// Human pose operations: clearing, copies (plain and masked), sums and
// differences, weighting, blending, layer blends and mirroring.
#include "Runtime/Animation/dozivar/Testing/Float4Expect.h"
#include "Runtime/Animation/dozivar/human/HumanPose.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace dozivar;
using dozivar::testing::Near;

namespace
{
// Normalizing lets the callers write rough components and still get a unit rotation.
float4 PoseQuaternion(float x, float y, float z, float w) { return QuaternionNormalize(float4(x, y, z, w)); }

// Every value distinct and away from 0, so a value in the wrong place shows.
HumanPose SamplePose(float seed)
{
    HumanPose pose;
    pose.m_RootX.t = float4(seed, 2 * seed, -seed, 0);
    pose.m_RootX.q = PoseQuaternion(0.1f * seed, 0.3f, -0.2f, 0.9f);
    // A scale other than 1 shows which operations copy, weight or reset it. The goals keep the
    // scale of a new pose.
    pose.m_RootX.s = float4(1.5f, 1.5f, 1.5f, 1);
    for (std::uint32_t g = 0; g < kHumanGoalCount; ++g)
    {
        HumanGoal& goal = pose.m_GoalArray[g];
        goal.m_X.t = float4(seed + float(g), -float(g), 0.5f * seed, 0);
        goal.m_X.q = PoseQuaternion(0.2f * float(g), -0.1f * seed, 0.4f, 0.8f);
        // Goal 3 gets 0.75 here and goal 0 gets 0, so a check that weights stay or are not copied
        // has to look at one of the later goals.
        goal.m_WeightT = 0.25f * float(g);
        goal.m_WeightR = 0.125f * float(g);
    }
    for (std::uint32_t m = 0; m < kHumanMuscleCount; ++m)
        pose.m_DoFArray[m] = seed * 0.01f * float(m + 1);
    for (std::uint32_t m = 0; m < kHandMuscleCount; ++m)
    {
        // The two hands differ in factor and in sign, so a mix-up of left and right cannot go
        // unnoticed.
        pose.m_LeftHandPose.m_DoFArray[m] = seed * 0.02f * float(m + 1);
        pose.m_RightHandPose.m_DoFArray[m] = -seed * 0.03f * float(m + 1);
    }
    pose.m_LeftHandPose.m_GrabX.t = float4(seed, 0, 0, 0);
    pose.m_LookAtPosition = float4(seed, seed, seed, 0);
    pose.m_LookAtWeight = float4(0.5f, 0.5f, 0.5f, 0.5f);
    return pose;
}

// Numbers the root as 0 and the four goals as 1 to 4, so a loop to 5 visits each of these
// transforms. It takes a pose that can be changed; the tests cast const away only to read.
xform& TransformOf(HumanPose& pose, std::uint32_t i) { return i == 0 ? pose.m_RootX : pose.m_GoalArray[i - 1].m_X; }

// Covers the body and both hands but no transforms, which the tests check on their own. The
// default tolerance of 0 asks for equal values.
void ExpectSameMuscles(const HumanPose& actual, const HumanPose& expected, float tolerance = 0)
{
    for (std::uint32_t m = 0; m < kHumanMuscleCount; ++m)
        EXPECT_NEAR(actual.m_DoFArray[m], expected.m_DoFArray[m], tolerance) << "muscle " << m;
    for (std::uint32_t m = 0; m < kHandMuscleCount; ++m)
    {
        EXPECT_NEAR(actual.m_LeftHandPose.m_DoFArray[m], expected.m_LeftHandPose.m_DoFArray[m], tolerance) << m;
        EXPECT_NEAR(actual.m_RightHandPose.m_DoFArray[m], expected.m_RightHandPose.m_DoFArray[m], tolerance) << m;
    }
}

// Takes a bit of the mask, not a muscle number. Bit 0 is the root, so muscle m has bit m + 1.
HumanPoseMask MaskWithout(std::uint32_t bit)
{
    HumanPoseMask mask = FullHumanPoseMask();
    HumanPoseMaskSet(mask, bit, false);
    return mask;
}
} // namespace

TEST(HumanPose, NewPoseIsAtRestAndClearResetsTransformsAndMuscles)
{
    const HumanPose rest;
    EXPECT_EQ(rest.m_RootX, xform());
    EXPECT_EQ(rest.m_LookAtWeight, float4());
    for (const HumanGoal& goal : rest.m_GoalArray)
    {
        EXPECT_EQ(goal.m_X, xform());
        EXPECT_EQ(goal.m_WeightT + goal.m_WeightR, 0);
    }
    HumanPose pose = SamplePose(1);
    // Clearing starts from a filled pose, so whatever ends at rest was really reset.
    HumanPoseClear(pose);
    for (std::uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(TransformOf(pose, i), xform());
    ExpectSameMuscles(pose, rest);
    EXPECT_EQ(pose.m_GoalArray[3].m_WeightT, 0.75f) << "weights stay";
}

TEST(HumanPose, MaskBitsAndLegMuscles)
{
    const HumanPoseMask full = FullHumanPoseMask();
    EXPECT_EQ(full.word0, 0xFFFFFFFFu);
    // 32 + 27 = 59 bits are set: the root at 0, 52 muscles from 1, four goals from 53 and the two
    // hands at 57 and 58. Bit 59 is the first without a meaning.
    EXPECT_EQ(full.word1, 0x07FFFFFFu);
    EXPECT_TRUE(HumanPoseMaskTest(full, kMaskRightHandIndex));
    EXPECT_FALSE(HumanPoseMaskTest(full, 59));
    EXPECT_EQ(kMaskGoalStartIndex, 53u);
    EXPECT_EQ(kMaskLeftHandIndex, 57u);
    EXPECT_TRUE(HumanPoseMaskHasLegMuscles(full));
    // One absent leg muscle is enough for the answer no. The two bits tried are the first and the
    // last of the leg range, and bit 35 just after it makes no difference.
    EXPECT_FALSE(HumanPoseMaskHasLegMuscles(MaskWithout(19))); // muscle 18
    EXPECT_FALSE(HumanPoseMaskHasLegMuscles(MaskWithout(34))); // muscle 33
    EXPECT_TRUE(HumanPoseMaskHasLegMuscles(MaskWithout(35)));  // muscle 34 is an arm's
}

TEST(HumanPose, CopyTakesMusclesAndUnlessAskedTheTransforms)
{
    const HumanPose in = SamplePose(2);
    HumanPose out;
    // The flag limits the copy to muscles. The root is still at rest after this call, and only the
    // second call, without the flag, brings the transforms.
    HumanPoseCopy(out, in, true);
    ExpectSameMuscles(out, in);
    EXPECT_EQ(out.m_RootX, xform());
    HumanPoseCopy(out, in);
    for (std::uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(TransformOf(out, i), TransformOf(const_cast<HumanPose&>(in), i));
    // The source has 0.5 here, so 0 means the weight was left behind.
    EXPECT_EQ(out.m_GoalArray[2].m_WeightT, 0) << "goal weights are not copied";
    EXPECT_EQ(out.m_LeftHandPose.m_GrabX, xform()) << "grab transforms are not copied";
    EXPECT_EQ(out.m_LookAtPosition, float4());
}

TEST(HumanPose, MaskedCopyResetsWhatTheMaskLeavesOut)
{
    const HumanPose in = SamplePose(3);
    HumanPose full;
    HumanPoseMaskedCopy(full, in, FullHumanPoseMask());
    ExpectSameMuscles(full, in);
    EXPECT_EQ(full.m_RootX, in.m_RootX);

    // Without bit 0 the root becomes identity and all else is copied.
    HumanPose noRoot = SamplePose(5);
    HumanPoseMaskedCopy(noRoot, in, MaskWithout(kMaskRootIndex));
    EXPECT_EQ(noRoot.m_RootX, xform());
    ExpectSameMuscles(noRoot, in);
    for (std::uint32_t g = 0; g < kHumanGoalCount; ++g)
        EXPECT_EQ(noRoot.m_GoalArray[g].m_X, in.m_GoalArray[g].m_X);

    // A new mask has no bit set, so only the three parts switched on below are copied.
    HumanPoseMask some;
    HumanPoseMaskSet(some, kMaskDoFStartIndex + 7, true);
    HumanPoseMaskSet(some, kMaskGoalStartIndex + 2, true);
    HumanPoseMaskSet(some, kMaskRightHandIndex, true);
    // The target starts with other values, so the zeros and identities below show that parts
    // outside the mask are reset and not merely left alone.
    HumanPose part = SamplePose(5);
    HumanPoseMaskedCopy(part, in, some);
    for (std::uint32_t m = 0; m < kHumanMuscleCount; ++m)
        EXPECT_EQ(part.m_DoFArray[m], m == 7 ? in.m_DoFArray[7] : 0) << m;
    EXPECT_EQ(part.m_LeftHandPose.m_DoFArray[4], 0);
    EXPECT_EQ(part.m_RightHandPose.m_DoFArray[4], in.m_RightHandPose.m_DoFArray[4]);
    EXPECT_EQ(part.m_GoalArray[2].m_X, in.m_GoalArray[2].m_X);
    EXPECT_EQ(part.m_GoalArray[1].m_X, xform());
    EXPECT_EQ(part.m_RootX, xform());
}

TEST(HumanPose, SubtractingAReferenceAndAddingItBackRestoresThePose)
{
    // The difference drops scale, so the round trip holds for unit scales.
    HumanPose a = SamplePose(1), reference = SamplePose(-2);
    // Only the root needs this, because SamplePose gives no goal a scale of its own.
    a.m_RootX.s = reference.m_RootX.s = float4(1, 1, 1, 1);
    HumanPose delta, back;
    HumanPoseSub(delta, a, reference);
    EXPECT_EQ(delta.m_RootX.s, float4(1, 1, 1, 1));
    // For muscle 10 that is 0.11 - (-0.22) = 0.33.
    EXPECT_NEAR(delta.m_DoFArray[10], a.m_DoFArray[10] - reference.m_DoFArray[10], 1e-7f);
    // The reference comes first and the difference second. Rotations do not commute, so the two
    // cannot change places.
    HumanPoseAdd(back, reference, delta);
    ExpectSameMuscles(back, a, 1e-6f);
    for (std::uint32_t i = 0; i < 5; ++i)
    {
        EXPECT_TRUE(Near(TransformOf(back, i).t, TransformOf(const_cast<HumanPose&>(a), i).t, 1e-5f)) << i;
        EXPECT_TRUE(Near(TransformOf(back, i).q, TransformOf(const_cast<HumanPose&>(a), i).q, 1e-5f)) << i;
    }
}

TEST(HumanPose, WeightScalesMusclesAndTranslationsAndResetsScale)
{
    const HumanPose in = SamplePose(2);
    HumanPose out;
    HumanPoseWeight(out, in, 0.5f);
    EXPECT_FLOAT_EQ(out.m_DoFArray[51], in.m_DoFArray[51] * 0.5f);
    EXPECT_FLOAT_EQ(out.m_RightHandPose.m_DoFArray[0], in.m_RightHandPose.m_DoFArray[0] * 0.5f);
    EXPECT_TRUE(Near(out.m_RootX.t, in.m_RootX.t * 0.5f));
    // The input's scale is 1.5, so the result is neither a copy of it nor half of it.
    EXPECT_EQ(out.m_RootX.s, float4(1, 1, 1, 1));
    HumanPoseWeight(out, in, 0);
    // At weight 0 nothing of the rotation is left and the identity remains.
    EXPECT_TRUE(Near(out.m_GoalArray[1].m_X.q, float4(0, 0, 0, 1)));
}

TEST(HumanPose, BlendOfOnePoseAtHalfWeightGoesHalfwayToRest)
{
    const HumanPose in = SamplePose(2);
    // The target begins with foreign values, so anything the blend fails to write would show up.
    HumanPose out = SamplePose(7);
    const HumanPose* poses[] = {&in};
    const float weights[] = {0.5f};
    HumanPoseBlend(out, poses, weights, 1);
    for (std::uint32_t m = 0; m < kHumanMuscleCount; ++m)
        EXPECT_FLOAT_EQ(out.m_DoFArray[m], 0.5f * in.m_DoFArray[m]);
    EXPECT_FLOAT_EQ(out.m_LeftHandPose.m_DoFArray[19], 0.5f * in.m_LeftHandPose.m_DoFArray[19]);
    EXPECT_TRUE(Near(out.m_RootX.t, in.m_RootX.t * 0.5f));
    // Scale is a plain weighted sum and is not drawn towards 1: 1.5 * 0.5 = 0.75.
    EXPECT_TRUE(Near(out.m_RootX.s, in.m_RootX.s * 0.5f));
    // The weights add up to 0.5, and the missing 0.5 goes to the identity rotation before the sum
    // is normalized.
    EXPECT_TRUE(Near(out.m_RootX.q, QuaternionNormalize(in.m_RootX.q * 0.5f + float4(0, 0, 0, 0.5f))));
    EXPECT_EQ(out.m_GoalArray[3].m_WeightT, SamplePose(7).m_GoalArray[3].m_WeightT) << "weights stay";
}

TEST(HumanPose, BlendCorrectsTheSignOfOpposedRotations)
{
    HumanPose a = SamplePose(1), b = SamplePose(1);
    // A quaternion and its negative turn alike, but summed with equal weights they cancel to zero.
    // The blend has to bring both to one sign first, or no rotation would be left.
    b.m_RootX.q = -a.m_RootX.q; // the same rotation
    HumanPose out;
    const HumanPose* poses[] = {&a, &b};
    const float weights[] = {0.5f, 0.5f};
    HumanPoseBlend(out, poses, weights, 2);
    EXPECT_TRUE(Near(out.m_RootX.q, a.m_RootX.q));
    EXPECT_TRUE(Near(out.m_RootX.t, a.m_RootX.t));

    // No pose at all: rest rotations, zero translations and scales.
    HumanPoseBlend(out, poses, weights, 0);
    EXPECT_EQ(out.m_RootX.q, float4(0, 0, 0, 1));
    // With nothing to add up the scale is 0 and not 1; only the rotation is filled up with the
    // identity.
    EXPECT_EQ(out.m_RootX.s, float4());
}

TEST(HumanPose, OverrideBlendMovesTheMaskedPartsTowardTheInput)
{
    const HumanPose in = SamplePose(2), start = SamplePose(-1);
    const HumanPoseMask mask = MaskWithout(kMaskDoFStartIndex + 4);
    struct Case
    {
        float weight;
        float muscle; // the fraction of the way to in's value
    };
    // Weights outside 0 to 1 act like the nearer end: -1 gives the result of 0, and 2 that of 1.
    for (const Case& c : {Case{0, 0}, Case{-1, 0}, Case{0.5f, 0.5f}, Case{1, 1}, Case{2, 1}})
    {
        // The blend works in place, so each case needs a new copy of the start.
        HumanPose out = start;
        HumanPoseOverrideBlend(out, in, c.weight, mask);
        // Muscle 9 starts at -0.1 and the input has 0.2, so weight 0.5 gives -0.1 + 0.3 * 0.5 =
        // 0.05.
        const float expected = start.m_DoFArray[9] + (in.m_DoFArray[9] - start.m_DoFArray[9]) * c.muscle;
        EXPECT_NEAR(out.m_DoFArray[9], expected, 1e-6f) << c.weight;
        EXPECT_EQ(out.m_DoFArray[4], start.m_DoFArray[4]) << "muscle 4 is masked out";
        // At both ends the transforms are compared exactly: no rounding from the blend may creep
        // in at weight 0 or 1.
        if (c.muscle == 0)
        {
            EXPECT_EQ(out.m_RootX, start.m_RootX) << c.weight;
        }
        if (c.muscle == 1)
        {
            EXPECT_EQ(out.m_RootX, in.m_RootX);
            EXPECT_EQ(out.m_GoalArray[3].m_X, in.m_GoalArray[3].m_X);
            EXPECT_EQ(out.m_LeftHandPose.m_DoFArray[2], in.m_LeftHandPose.m_DoFArray[2]);
        }
    }
}

TEST(HumanPose, AdditiveBlendAddsTheWeightedInput)
{
    const HumanPose in = SamplePose(2), start = SamplePose(-1);
    HumanPoseMask mask;
    HumanPoseMaskSet(mask, kMaskRootIndex, true);
    HumanPoseMaskSet(mask, kMaskDoFStartIndex + 3, true);
    HumanPoseMaskSet(mask, kMaskLeftHandIndex, true);
    HumanPose out = start;
    // Unlike the override blend this keeps the whole start value and adds to it; parts outside the
    // mask do not change.
    HumanPoseAdditiveBlend(out, in, 0.5f, mask);
    EXPECT_FLOAT_EQ(out.m_DoFArray[3], start.m_DoFArray[3] + 0.5f * in.m_DoFArray[3]);
    EXPECT_EQ(out.m_DoFArray[2], start.m_DoFArray[2]);
    EXPECT_FLOAT_EQ(out.m_LeftHandPose.m_DoFArray[5], start.m_LeftHandPose.m_DoFArray[5] + 0.5f * in.m_LeftHandPose.m_DoFArray[5]);
    EXPECT_EQ(out.m_RightHandPose.m_DoFArray[5], start.m_RightHandPose.m_DoFArray[5]);
    // The weighted input is multiplied on behind the start transform, so it acts within the
    // start's own frame.
    EXPECT_TRUE(Near(out.m_RootX, XformMul(start.m_RootX, XformWeight(in.m_RootX, 0.5f))));
    EXPECT_EQ(out.m_GoalArray[0].m_X, start.m_GoalArray[0].m_X);

    HumanPose untouched = start;
    // With every part enabled, weight 0 alone has to keep the pose as it was.
    HumanPoseAdditiveBlend(untouched, in, 0, FullHumanPoseMask());
    ExpectSameMuscles(untouched, start);
}

TEST(HumanPose, MirrorExchangesSidesAndFlipsTheCentreLine)
{
    const HumanPose in = SamplePose(1);
    HumanPose pose = in;
    HumanPoseMirror(pose);
    struct Case
    {
        std::uint32_t muscle;
        float expected;
    };
    // Centre muscles stay in place and either keep or change their sign. Side muscles change
    // places without a change of sign: the legs lie 8 apart (18 with 26, 25 with 33), the arms 9
    // apart (34 with 43, 42 with 51).
    const Case cases[] = {
        {0, in.m_DoFArray[0]},   {1, -in.m_DoFArray[1]},  {5, -in.m_DoFArray[5]},  {9, in.m_DoFArray[9]},
        {12, in.m_DoFArray[12]}, {13, -in.m_DoFArray[13]}, {16, in.m_DoFArray[16]}, {17, -in.m_DoFArray[17]},
        {18, in.m_DoFArray[26]}, {33, in.m_DoFArray[25]},  {34, in.m_DoFArray[43]}, {51, in.m_DoFArray[42]},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pose.m_DoFArray[c.muscle], c.expected) << c.muscle;
    EXPECT_EQ(pose.m_LeftHandPose.m_DoFArray[3], in.m_RightHandPose.m_DoFArray[3]);
    EXPECT_EQ(pose.m_LeftHandPose.m_GrabX, in.m_LeftHandPose.m_GrabX) << "grab transforms stay";
    // Goals trade places in pairs, 0 with 1 and 2 with 3, and the x of the position changes sign.
    // Goal 1 has x = 1 + 1 = 2, so goal 0 ends at -2.
    EXPECT_EQ(pose.m_GoalArray[0].m_X.t.x, -in.m_GoalArray[1].m_X.t.x);
    // Goal 0 has weight 0 and goal 1 has 0.25, so an exchange of weights would show.
    EXPECT_EQ(pose.m_GoalArray[0].m_WeightT, in.m_GoalArray[0].m_WeightT) << "weights stay in place";
    EXPECT_EQ(pose.m_RootX.t.x, -in.m_RootX.t.x);
    const float4 q = in.m_RootX.q;
    // Mirroring across the plane x = 0 keeps turns about x and reverses those about y and z.
    EXPECT_EQ(pose.m_RootX.q, float4(q.x, -q.y, -q.z, q.w));
    // A foot goal is also turned half round y, a hand goal half round z.
    const float4 foot = in.m_GoalArray[1].m_X.q, hand = in.m_GoalArray[3].m_X.q;
    // (0, 1, 0, 0) is the half turn about y. It is multiplied on the right, so it acts within the
    // goal's own frame, after the mirroring.
    EXPECT_TRUE(Near(pose.m_GoalArray[0].m_X.q, QuaternionMul(float4(foot.x, -foot.y, -foot.z, foot.w), float4(0, 1, 0, 0))));
    EXPECT_TRUE(Near(pose.m_GoalArray[2].m_X.q, QuaternionMul(float4(hand.x, -hand.y, -hand.z, hand.w), float4(0, 0, 1, 0))));
}

TEST(HumanPose, MirroringTwiceRestoresThePose)
{
    const HumanPose in = SamplePose(1.5f);
    HumanPose pose = in;
    HumanPoseMirror(pose);
    HumanPoseMirror(pose);
    // Muscles and the root only change place or sign, so two passes restore them exactly.
    ExpectSameMuscles(pose, in);
    EXPECT_EQ(pose.m_RootX, in.m_RootX);
    for (std::uint32_t g = 0; g < kHumanGoalCount; ++g)
    {
        EXPECT_EQ(pose.m_GoalArray[g].m_X.t, in.m_GoalArray[g].m_X.t) << g;
        // The second mirroring reverses the first half turn before adding its own, so the two
        // cancel and the quaternion returns with its old sign. The products may round, hence the
        // tolerance.
        EXPECT_TRUE(Near(pose.m_GoalArray[g].m_X.q, in.m_GoalArray[g].m_X.q, 1e-6f)) << g;
    }
}

TEST(HumanPose, RotationsThatComeOutOfZeroLengthAreTheIdentity)
{
    HumanPose broken = SamplePose(1), halfTurns = SamplePose(2);
    const HumanPose good = SamplePose(3);
    for (std::uint32_t i = 0; i < 5; ++i)
    {
        TransformOf(broken, i).q = float4();
        // This half turn about x has w = 0. Once its x part is weighted by 0, no component is left
        // to normalize.
        TransformOf(halfTurns, i).q = float4(1, 0, 0, 0);
    }
    // One pose at full weight leaves no missing share for the identity to fill, so the sum of the
    // rotations really is zero.
    const HumanPose* blended[] = {&broken};
    const float blendWeights[] = {1};
    struct Case
    {
        const char* name;
        std::function<void(HumanPose&)> run;
    };
    // The override and additive blends read their target as well, so these two cases first put the
    // broken pose there. The others only write it.
    const Case cases[] = {
        {"add", [&](HumanPose& out) { HumanPoseAdd(out, broken, good); }},
        {"sub", [&](HumanPose& out) { HumanPoseSub(out, good, broken); }},
        {"half turns weighted by 0", [&](HumanPose& out) { HumanPoseWeight(out, halfTurns, 0); }},
        {"blend", [&](HumanPose& out) { HumanPoseBlend(out, blended, blendWeights, 1); }},
        {"override", [&](HumanPose& out) { out = broken; HumanPoseOverrideBlend(out, broken, 0.5f, FullHumanPoseMask()); }},
        {"additive", [&](HumanPose& out) { out = broken; HumanPoseAdditiveBlend(out, good, 0.5f, FullHumanPoseMask()); }},
    };
    for (const Case& c : cases)
    {
        // Starting from good rotations means the identity found afterwards must have been written
        // by the operation.
        HumanPose out = good;
        c.run(out);
        // The exact comparison also catches a division by zero length, since NaN is equal to
        // nothing.
        for (std::uint32_t i = 0; i < 5; ++i)
            EXPECT_EQ(TransformOf(out, i).q, float4::QuaternionIdentity()) << c.name << ", transform " << i;
    }
}
