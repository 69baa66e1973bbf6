// Twist sharing along the limbs: the share each upper segment keeps, the
// lower segment's orientation kept in place, the eight pairs with their
// settings, and limbs with a missing bone left alone.
#include "Runtime/Animation/dozivar/Testing/Float4Expect.h"
#include "Runtime/Animation/dozivar/Testing/HumanRig.h"
#include "Runtime/Animation/dozivar/human/LimbTwist.h"

#include <gtest/gtest.h>

#include <initializer_list>

using dozivar::float4;
using dozivar::HumanBone;
using dozivar::Skeleton;
using dozivar::SkeletonPose;
using dozivar::testing::SameRotation;
using dozivar_testing::HumanRig;

namespace
{
// A bent, twisted pose: every upper limb segment twisted by 0.4 and bent.
constexpr float kTwist = 0.4f;

// NodeOf gives a negative node for a missing bone, and such bones are skipped because the pose is
// indexed by node. The axis values go into the local pose, so the closing Update is what carries
// the twist into the global pose.
void TwistLimbs(HumanRig& rig)
{
    using enum dozivar::HumanBone;
    for (HumanBone bone : {kLeftUpperArm, kLeftLowerArm, kRightUpperArm, kRightLowerArm, kLeftUpperLeg,
                           kLeftLowerLeg, kRightUpperLeg, kRightLowerLeg})
        if (rig.NodeOf(bone) >= 0)
            Skeleton::SetAxisValues(*rig.skeleton, *rig.local, float4(kTwist, 0.2f, -0.3f, 0), rig.NodeOf(bone));
    rig.Update();
}

// Works on the local pose, so it is current right after a distribution, before any rig.Update().
// The bone has to exist, since its node is passed on unchecked.
float TwistOf(const HumanRig& rig, HumanBone bone)
{
    float4 values;
    Skeleton::GetAxisValues(values, *rig.skeleton, *rig.local, rig.NodeOf(bone));
    return values.x;
}

// The global pose is stale after a change to the local one until rig.Update() runs. A missing
// bone's negative node would become a huge index here.
float4 GlobalRotation(const HumanRig& rig, HumanBone bone) { return rig.global->m_X[std::size_t(rig.NodeOf(bone))].q; }

struct TwistRig
{
    explicit TwistRig(std::initializer_list<HumanBone> missing = {}) : rig(missing)
    {
        // rig is declared first and so is already built here; the workspace comes from its blobs
        // and fits its skeleton.
        workspace = Skeleton::CreateSkeletonPose(*rig.skeleton, rig.blobs);
        TwistLimbs(rig);
    }
    HumanRig rig;
    SkeletonPose* workspace = nullptr;
};
} // namespace

TEST(LimbTwist, TheUpperSegmentKeepsItsShareAndTheLowerOneStaysWhereItWas)
{
    for (float share : {0.0f, 0.5f, 1.0f})
    {
        SCOPED_TRACE(share);
        TwistRig t;
        using enum dozivar::HumanBone;
        const float4 handBefore = GlobalRotation(t.rig, kLeftHand);
        float4 bendBefore;
        Skeleton::GetAxisValues(bendBefore, *t.rig.skeleton, *t.rig.local, t.rig.NodeOf(kLeftLowerArm));

        // Of the lower arm's twist of 0.4 it keeps 0, 0.2 or 0.4 for the three shares. The nines
        // would give a far larger twist if a later lane were used. What is taken off has to move
        // into the hand's local rotation, or the hand would turn globally.
        dozivar::DistributeTwist(*t.rig.human, *t.rig.local, *t.workspace, kLeftLowerArm, kLeftHand,
                                 float4(share, 9, 9, 9));
        t.rig.Update();

        float4 bendAfter;
        Skeleton::GetAxisValues(bendAfter, *t.rig.skeleton, *t.rig.local, t.rig.NodeOf(kLeftLowerArm));
        EXPECT_NEAR(bendAfter.x, share * kTwist, 2e-3f) << "only the first lane of the share counts";
        EXPECT_NEAR(bendAfter.y, bendBefore.y, 2e-3f);
        EXPECT_NEAR(bendAfter.z, bendBefore.z, 2e-3f);
        EXPECT_TRUE(SameRotation(GlobalRotation(t.rig, kLeftHand), handBefore));
    }
}

TEST(LimbTwist, EachPairTakesItsSettingAndTheHandsAndFeetDoNotMove)
{
    TwistRig t;
    using enum dozivar::HumanBone;
    // Four different settings make a mix-up between pairs visible: the upper arms must end at 0.25
    // * 0.4 = 0.1, the upper legs at 0.75 * 0.4 = 0.3.
    t.rig.human->m_ArmTwist = 0.25f;
    t.rig.human->m_ForeArmTwist = 0.5f;
    t.rig.human->m_UpperLegTwist = 0.75f;
    t.rig.human->m_LegTwist = 0.0f;
    const HumanBone ends[] = {kLeftHand, kRightHand, kLeftFoot, kRightFoot};
    float4 endsBefore[4];
    for (int i = 0; i < 4; ++i)
        endsBefore[i] = GlobalRotation(t.rig, ends[i]);

    dozivar::DistributeLimbTwists(*t.rig.human, *t.rig.local, *t.workspace);
    t.rig.Update();

    // The upper arms and legs are only ever the upper segment of a pair.
    EXPECT_NEAR(TwistOf(t.rig, kLeftUpperArm), 0.25f * kTwist, 2e-3f);
    EXPECT_NEAR(TwistOf(t.rig, kRightUpperArm), 0.25f * kTwist, 2e-3f);
    EXPECT_NEAR(TwistOf(t.rig, kLeftUpperLeg), 0.75f * kTwist, 2e-3f);
    EXPECT_NEAR(TwistOf(t.rig, kRightUpperLeg), 0.75f * kTwist, 2e-3f);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(SameRotation(GlobalRotation(t.rig, ends[i]), endsBefore[i])) << ends[i];
}

TEST(LimbTwist, ALimbWithAMissingBoneIsLeftAlone)
{
    using enum dozivar::HumanBone;
    TwistRig t({kLeftLowerArm});
    // With a setting of 0 the left upper arm would lose its whole twist if its pair were handled,
    // so an unchanged rotation proves the skip. The right arm has both bones and must drop to 0.
    t.rig.human->m_ArmTwist = 0.0f;
    const float4 leftUpperArm = t.rig.local->m_X[std::size_t(t.rig.NodeOf(kLeftUpperArm))].q;

    dozivar::DistributeLimbTwists(*t.rig.human, *t.rig.local, *t.workspace);

    EXPECT_TRUE(dozivar::testing::Near(t.rig.local->m_X[std::size_t(t.rig.NodeOf(kLeftUpperArm))].q, leftUpperArm));
    EXPECT_NEAR(TwistOf(t.rig, kRightUpperArm), 0.0f, 2e-3f) << "the other arm is still shared";
}
