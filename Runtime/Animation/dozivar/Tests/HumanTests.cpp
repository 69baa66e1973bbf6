// The human body model: bone and muscle tables, construction, folding of
// missing bones, muscles into skeleton rotations, the mass centre and the
// body orientation.
#include "Runtime/Animation/dozivar/Testing/Float4Expect.h"
#include "Runtime/Animation/dozivar/Testing/HumanRig.h"
#include "Runtime/Animation/dozivar/human/HumanPose.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <set>
#include <string>

using namespace dozivar;
using namespace dozivar_testing;
using dozivar::testing::Near;

namespace
{
// Tests the human body model on a stick-figure rig, from its constant tables to the values
// computed from a posed skeleton. Muscle values are written into a HumanPose, turned into local
// node rotations, and read back as axis values to compare with what went in. The mass centre and
// body orientation are read from the global pose instead, so a test that changes a local node
// calls rig.Update() before asking for them. BodyAxisAngle builds the rotations: it takes a unit
// axis and an angle in radians and returns a quaternion with w last.
float4 BodyAxisAngle(float x, float y, float z, float angle)
{
    const float s = std::sin(angle / 2);
    return float4(x * s, y * s, z * s, std::cos(angle / 2));
}
} // namespace

TEST(Human, BoneTableCoversEveryMuscleOnceAndMatchesTheAxisSets)
{
    std::set<std::int32_t> seen;
    for (std::uint32_t bone = 0; bone < kHumanBoneCount; ++bone)
    {
        const std::int32_t* muscles = kHumanBoneMuscles[bone];
        // A bone's three entries are in the order z, y, x, and a negative entry means that the
        // bone has no muscle about that axis.
        EXPECT_EQ(muscles[0] >= 0, ((kHumanBonesWithZ >> bone) & 1) != 0) << bone;
        EXPECT_EQ(muscles[1] >= 0, ((kHumanBonesWithY >> bone) & 1) != 0) << bone;
        EXPECT_EQ(muscles[2] >= 0, ((kHumanBonesWithX >> bone) & 1) != 0) << bone;
        for (int axis = 0; axis < 3; ++axis)
        {
            if (muscles[axis] >= 0)
            {
                EXPECT_TRUE(seen.insert(muscles[axis]).second) << "muscle " << muscles[axis] << " twice";
            }
        }
    }
    // Negative entries are skipped and repeats fail above, so the size counts distinct muscles.
    // The three axis sets hold 52 bits in all, which ties the muscle count to the same number.
    EXPECT_EQ(seen.size(), std::size_t(kHumanMuscleCount));
    EXPECT_EQ(std::popcount(kHumanBonesWithX) + std::popcount(kHumanBonesWithY) + std::popcount(kHumanBonesWithZ), 52);
}

TEST(Human, Names)
{
    struct Case
    {
        const char* (*lookup)(std::uint32_t);
        std::uint32_t index;
        const char* name;
    };
    const Case cases[] = {
        {GetBoneName, 0, "Hips"},
        {GetBoneName, 11, "LeftShoulder"},
        {GetBoneName, 23, "Jaw"},
        {GetMuscleName, 0, "Spine Front-Back"},
        {GetMuscleName, 21, "Left Lower Leg Stretch"},
        {GetMuscleName, 42, "Left Hand In-Out"},
        {GetMuscleName, 51, "Right Hand In-Out"},
    };
    // The names are compared as strings, because comparing two char pointers would compare
    // addresses.
    for (const Case& c : cases)
        EXPECT_EQ(std::string(c.lookup(c.index)), c.name);
}

TEST(Human, NewHumanHasTheDefaultMassesAndSettings)
{
    const Human human;
    float total = 0;
    for (std::uint32_t bone = 0; bone < kHumanBoneCount; ++bone)
    {
        EXPECT_EQ(human.m_HumanBoneIndex[bone], -1);
        EXPECT_EQ(human.m_ColliderIndex[bone], -1);
        total += human.m_HumanBoneMass[bone];
    }
    // The masses are shares of the whole body: the hips' 12 / 82.5 is about 0.145 and the chest's
    // 24 / 82.5 about 0.291. The tolerance allows for rounding in the sum.
    EXPECT_NEAR(total, 1, 1e-6f);
    EXPECT_FLOAT_EQ(human.m_HumanBoneMass[kHips], 12 / 82.5f);
    EXPECT_FLOAT_EQ(human.m_HumanBoneMass[kChest], 24 / 82.5f);
    EXPECT_EQ(human.m_HumanBoneMass[kJaw], 0);
    EXPECT_EQ(human.m_RootX, xform());
    EXPECT_EQ(human.m_Scale, 1);
    EXPECT_EQ(human.m_ArmTwist + human.m_ForeArmTwist + human.m_UpperLegTwist + human.m_LegTwist, 2);
    EXPECT_FLOAT_EQ(human.m_ArmStretch, 0.05f);
    EXPECT_FLOAT_EQ(human.m_LegStretch, 0.05f);
    EXPECT_FALSE(human.m_HasLeftHand || human.m_HasRightHand);
    EXPECT_TRUE(human.m_Skeleton.IsNull());
    // With w = 0 this is a half turn, about the axis midway between x and z.
    EXPECT_EQ(GetGoalOrientationOffset(2), float4(0.707107f, 0, 0.707107f, 0));
}

TEST(Human, MissingOptionalBonesFoldTheirMusclesIntoTheNeighbours)
{
    struct Case
    {
        const char* name;
        std::initializer_list<HumanBone> missing;
        std::uint32_t muscle, into;
        float share;
    };
    const Case cases[] = {
        {"neck", {kNeck}, 6, 9, 1},
        {"neck turn", {kNeck}, 8, 11, 1},
        {"chest", {kChest}, 4, 1, 1},
        {"left shoulder down-up", {kLeftShoulder}, 34, 36, 0.15f},
        {"left shoulder front-back", {kLeftShoulder}, 35, 37, 0.28125f},
        {"right shoulder down-up", {kRightShoulder}, 43, 45, 0.15f},
        {"right shoulder front-back", {kRightShoulder}, 44, 46, 0.28125f},
    };
    for (const Case& c : cases)
    {
        HumanRig rig(c.missing);
        HumanPose pose;
        // Every muscle gets a different value, so a share taken from the wrong one changes the
        // result.
        for (std::uint32_t m = 0; m < kHumanMuscleCount; ++m)
            pose.m_DoFArray[m] = 0.01f * float(m + 1);
        const HumanPose before = pose;
        HumanFixMissingBones(*rig.human, pose);
        // The folded muscle must end at zero, or its motion would remain in the pose twice.
        EXPECT_EQ(pose.m_DoFArray[c.muscle], 0) << c.name;
        // For a missing left shoulder, muscle 34 holds 0.35 and muscle 36 holds 0.37, so muscle 36
        // becomes 0.37 + 0.15 * 0.35 = 0.4225.
        EXPECT_FLOAT_EQ(pose.m_DoFArray[c.into], before.m_DoFArray[c.into] + c.share * before.m_DoFArray[c.muscle])
            << c.name;
    }
    // With every bone present nothing moves.
    HumanRig whole;
    HumanPose pose;
    pose.m_DoFArray[6] = 0.5f;
    pose.m_DoFArray[34] = 0.5f;
    HumanFixMissingBones(*whole.human, pose);
    EXPECT_EQ(pose.m_DoFArray[6], 0.5f);
    EXPECT_EQ(pose.m_DoFArray[34], 0.5f);
}

TEST(Human, MusclesBecomeTheRotationsOfTheMappedNodes)
{
    HumanRig rig({kJaw});
    HumanPose pose;
    // The values run from -0.19 to 0.32, so both directions of turning are covered.
    for (std::uint32_t m = 0; m < kHumanMuscleCount; ++m)
        pose.m_DoFArray[m] = 0.01f * float(m + 1) - 0.2f;
    for (std::uint32_t m = 0; m < kHandMuscleCount; ++m)
    {
        pose.m_LeftHandPose.m_DoFArray[m] = 0.03f * float(m + 1);
        pose.m_RightHandPose.m_DoFArray[m] = -0.02f * float(m + 1);
    }
    // The hips have no muscles, so a turn set beforehand must come through the conversion exactly
    // as it was.
    rig.local->m_X[0].q = BodyAxisAngle(0, 1, 0, 0.3f);
    HumanPoseToSkeletonPose(*rig.human, pose, *rig.local);

    EXPECT_EQ(rig.local->m_X[0].q, BodyAxisAngle(0, 1, 0, 0.3f)) << "the hips are not turned";
    // An axis without a muscle must read back as zero.
    const auto muscle = [&](std::int32_t m) { return m < 0 ? 0.0f : pose.m_DoFArray[std::size_t(m)]; };
    // The loop stops before the jaw, which this rig was built without and so has no node to read.
    for (std::uint32_t bone = kLeftUpperLeg; bone < kJaw; ++bone)
    {
        float4 values;
        Skeleton::GetAxisValues(values, *rig.skeleton, *rig.local, rig.NodeOf(HumanBone(bone)));
        const std::int32_t* m = kHumanBoneMuscles[bone];
        // The table lists z, y, x while the axis values are x, y, z, hence the reversed indices.
        EXPECT_TRUE(Near(values, float4(muscle(m[2]), muscle(m[1]), muscle(m[0]), 0), 1e-5f)) << GetBoneName(bone);
    }
    // Fingers: spread on the proximal phalanx's y, stretches on z.
    float4 values;
    Skeleton::GetAxisValues(values, *rig.skeleton, *rig.local, rig.FingerNode(*rig.human->m_LeftHand, 1, 0));
    // Muscle m was set to 0.03 * (m + 1), so the factors 6 and 5 stand for muscles 5 and 4: finger
    // 1 has its spread right after its first stretch.
    EXPECT_TRUE(Near(values, float4(0, 0.03f * 6, 0.03f * 5, 0), 1e-5f));
    Skeleton::GetAxisValues(values, *rig.skeleton, *rig.local, rig.FingerNode(*rig.human->m_RightHand, 4, 2));
    // The factor 20 stands for muscle 19, the stretch of the last phalanx of finger 4.
    EXPECT_TRUE(Near(values, float4(0, 0, -0.02f * 20, 0), 1e-5f));
}

TEST(Human, HandsTurnOnlyWhenTheHumanHasThem)
{
    HumanRig rig;
    // Only the flag changes. The right hand's mapping stays, as its finger node is still looked up
    // below, so the flag alone must hold the hand still.
    rig.human->m_HasRightHand = false;
    HumanPose pose;
    pose.m_LeftHandPose.m_DoFArray[0] = 0.5f;
    pose.m_RightHandPose.m_DoFArray[0] = 0.5f;
    HumanPoseToSkeletonPose(*rig.human, pose, *rig.local);
    EXPECT_NE(rig.local->m_X[std::size_t(rig.FingerNode(*rig.human->m_LeftHand, 0, 0))].q, float4(0, 0, 0, 1));
    EXPECT_EQ(rig.local->m_X[std::size_t(rig.FingerNode(*rig.human->m_RightHand, 0, 0))].q, float4(0, 0, 0, 1));
}

TEST(Human, BoneCentresAndTheMassCentre)
{
    HumanRig rig;
    const auto centre = [&](HumanBone bone) { return HumanBoneCenter(*rig.human, *rig.global, bone); };
    // A bone's centre is the plain average of its own joint and the joints that follow it; the
    // head, with none counted, uses its own position.
    EXPECT_TRUE(Near(centre(kHips), (rig.Position(kLeftUpperLeg) + rig.Position(kRightUpperLeg) + rig.Position(kSpine)) * (1.0f / 3)));
    EXPECT_TRUE(Near(centre(kLeftLowerLeg), (rig.Position(kLeftLowerLeg) + rig.Position(kLeftFoot)) * 0.5f));
    EXPECT_TRUE(Near(centre(kRightShoulder), (rig.Position(kRightShoulder) + rig.Position(kRightUpperArm)) * 0.5f));
    EXPECT_TRUE(Near(centre(kRightLowerArm), (rig.Position(kRightLowerArm) + rig.Position(kRightHand)) * 0.5f));
    EXPECT_TRUE(Near(centre(kChest), (rig.Position(kChest) + rig.Position(kNeck) + rig.Position(kLeftShoulder) +
                                      rig.Position(kRightShoulder)) * 0.25f));
    EXPECT_TRUE(Near(centre(kHead), rig.Position(kHead)));

    // The figure is symmetric about x = 0, so its centre is too; it lies
    // between the hips and the chest.
    const float4 mass = HumanComputeMassCenter(*rig.human, *rig.global);
    EXPECT_NEAR(mass.x, 0, 1e-6f);
    EXPECT_GT(mass.y, rig.Position(kHips).y);
    EXPECT_LT(mass.y, rig.Position(kChest).y);

    // All the mass on one bone puts the centre at that bone's centre.
    std::fill(rig.human->m_HumanBoneMass.begin(), rig.human->m_HumanBoneMass.end(), 0.0f);
    // A mass of 2 rather than 1 shows that the weighted sum is divided by the total mass;
    // otherwise the centre would come out doubled.
    rig.human->m_HumanBoneMass[kLeftUpperArm] = 2;
    EXPECT_TRUE(Near(HumanComputeMassCenter(*rig.human, *rig.global), centre(kLeftUpperArm)));
}

TEST(Human, WithoutAChestTheSpinesCentreLiesBetweenTheUpperArms)
{
    HumanRig rig({kChest});
    const float4 expected =
        rig.Position(kSpine) * 0.1f + (rig.Position(kLeftUpperArm) + rig.Position(kRightUpperArm)) * 0.45f;
    EXPECT_TRUE(Near(HumanBoneCenter(*rig.human, *rig.global, kSpine), expected));
    std::fill(rig.human->m_HumanBoneMass.begin(), rig.human->m_HumanBoneMass.end(), 0.0f);
    rig.human->m_HumanBoneMass[kSpine] = 1;
    // With all the mass on the spine, the mass centre must follow the same chestless rule as the
    // bone's centre.
    EXPECT_TRUE(Near(HumanComputeMassCenter(*rig.human, *rig.global), expected));

    // Without a neck the chest's centre is taken with the upper arms.
    HumanRig noNeck({kNeck});
    EXPECT_TRUE(Near(HumanBoneCenter(*noNeck.human, *noNeck.global, kChest),
                     (noNeck.Position(kChest) + noNeck.Position(kLeftUpperArm) + noNeck.Position(kRightUpperArm)) *
                         (1.0f / 3)));
}

TEST(Human, MassesSummingToZeroPutTheCentreAtTheRoot)
{
    HumanRig rig;
    rig.local->m_X[0].t = float4(3, 1, -2, 0);
    rig.Update();
    std::fill(rig.human->m_HumanBoneMass.begin(), rig.human->m_HumanBoneMass.end(), 0.0f);
    // A total of zero cannot be divided by, so the first node's position is returned as it is, and
    // the comparison can be exact.
    EXPECT_EQ(HumanComputeMassCenter(*rig.human, *rig.global), float4(3, 1, -2, 0));
}

TEST(Human, BodyOrientationFollowsTheHipsAndShoulders)
{
    HumanRig rig;
    EXPECT_TRUE(Near(HumanComputeBodyOrientation(*rig.human, *rig.global), float4(0, 0, 0, 1)));

    // The whole figure turned: the body turns with it, whichever term of
    // the matrix dominates.
    const float4 turns[] = {BodyAxisAngle(0, 1, 0, 0.7f), BodyAxisAngle(0, 1, 0, 3.0f), BodyAxisAngle(1, 0, 0, 2.5f),
                            BodyAxisAngle(0, 0, 1, -2.8f), QuaternionNormalize(float4(0.3f, -0.6f, 0.2f, 0.1f))};
    for (const float4& turn : turns)
    {
        rig.local->m_X[0].q = turn;
        rig.Update();
        const float4 body = HumanComputeBodyOrientation(*rig.human, *rig.global);
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
        EXPECT_NEAR(std::fabs(Dot(body, turn)), 1, 1e-5f) << turn;
    }

    // Relative to the human's root rotation.
    rig.local->m_X[0].q = float4(0, 0, 0, 1);
    rig.Update();
    // The figure itself is back at no turn, so undoing the root's 0.5 leaves -0.5.
    rig.human->m_RootX.q = BodyAxisAngle(0, 1, 0, 0.5f);
    EXPECT_TRUE(Near(HumanComputeBodyOrientation(*rig.human, *rig.global), BodyAxisAngle(0, 1, 0, -0.5f)));
}

TEST(Human, PostRotationIsAddedAndRemoved)
{
    HumanRig rig;
    Axes* axes = rig.skeleton->m_AxesArray.Get();
    // The two rotations are about different axes and do not commute, so the test also fixes the
    // order: the post rotation is multiplied on the right. It relies on bone 3 using the first
    // axes entry, the one changed here.
    axes->m_PostQ = BodyAxisAngle(0, 0, 1, 0.4f);
    const float4 q = BodyAxisAngle(1, 0, 0, 0.2f);
    const float4 added = HumanBoneAddPostRotation(*rig.human, 3, q);
    EXPECT_TRUE(Near(added, QuaternionMul(q, axes->m_PostQ)));
    EXPECT_TRUE(Near(HumanBoneRemovePostRotation(*rig.human, 3, added), q));
}
