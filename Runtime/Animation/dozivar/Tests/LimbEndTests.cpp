// Limb ends turned to a goal rotation: the zero rotation of the joint axes,
// an end already where it is asked to be, a twist handed to the forearm, the
// global pose left alone, and a limb with a missing middle bone.
#include "Runtime/Animation/dozivar/Testing/Float4Expect.h"
#include "Runtime/Animation/dozivar/Testing/HumanRig.h"
#include "Runtime/Animation/dozivar/human/LimbEnd.h"

#include <gtest/gtest.h>

#include <vector>

using dozivar::float4;
using dozivar::HumanBone;
using dozivar::Skeleton;
using dozivar::SkeletonPose;
using dozivar::testing::SameRotation;
using dozivar_testing::HumanRig;

namespace
{
struct EndRig
{
    explicit EndRig(std::initializer_list<HumanBone> missing = {}) : rig(missing)
    {
        workspace = Skeleton::CreateSkeletonPose(*rig.skeleton, rig.blobs);
    }
    void SetValues(HumanBone bone, const float4& values)
    {
        Skeleton::SetAxisValues(*rig.skeleton, *rig.local, values, rig.NodeOf(bone));
    }
    float4 Values(HumanBone bone) const
    {
        float4 values;
        Skeleton::GetAxisValues(values, *rig.skeleton, *rig.local, rig.NodeOf(bone));
        return values;
    }
    float4& Local(HumanBone bone) { return rig.local->m_X[std::size_t(rig.NodeOf(bone))].q; }
    float4 Global(HumanBone bone) const { return rig.global->m_X[std::size_t(rig.NodeOf(bone))].q; }

    HumanRig rig;
    SkeletonPose* workspace = nullptr;
};
} // namespace

TEST(LimbEnd, TheZeroRotationIsWhatAllZeroMuscleValuesGive)
{
    EndRig t;
    using enum dozivar::HumanBone;
    for (HumanBone bone : {kLeftLowerArm, kRightHand, kLeftFoot})
    {
        t.SetValues(bone, float4(0, 0, 0, 0));
        EXPECT_TRUE(SameRotation(dozivar::ZeroRotation(*t.rig.skeleton, t.rig.NodeOf(bone)), t.Local(bone))) << bone;
    }
}

TEST(LimbEnd, AnEndAlreadyAtItsGoalAndZeroRotationChangesNothing)
{
    EndRig t;
    using enum dozivar::HumanBone;
    t.SetValues(kLeftLowerArm, float4(0.2f, 0.5f, -0.1f, 0));
    t.SetValues(kLeftHand, float4(0, 0, 0, 0));
    t.rig.Update();
    const float4 forearm = t.Local(kLeftLowerArm);
    const float4 hand = t.Local(kLeftHand);

    dozivar::SetLimbEndRotation(*t.rig.human, t.Global(kLeftHand), dozivar::kLeftHandGoal, *t.rig.local,
                                *t.rig.global, *t.workspace);

    EXPECT_TRUE(SameRotation(t.Local(kLeftLowerArm), forearm, 1e-4f));
    EXPECT_TRUE(SameRotation(t.Local(kLeftHand), hand, 1e-4f));
}

TEST(LimbEnd, ATwistedGoalIsCarriedByTheForearmAndReachedByTheHand)
{
    EndRig t;
    using enum dozivar::HumanBone;
    // The goal: the hand at its zero rotation below a forearm twisted by 0.3.
    t.SetValues(kLeftLowerArm, float4(0.3f, 0.4f, 0, 0));
    t.SetValues(kLeftHand, float4(0, 0, 0, 0));
    t.rig.Update();
    const float4 goal = t.Global(kLeftHand);
    // Untwist the forearm; the hand is asked to turn back to the goal.
    t.SetValues(kLeftLowerArm, float4(0, 0.4f, 0, 0));
    t.rig.Update();
    const SkeletonPose& global = *t.rig.global;
    const std::vector<dozivar::xform> globalBefore(global.m_X.Get(), global.m_X.Get() + global.m_Count);

    dozivar::SetLimbEndRotation(*t.rig.human, goal, dozivar::kLeftHandGoal, *t.rig.local, *t.rig.global,
                                *t.workspace);

    const std::vector<dozivar::xform> globalAfter(global.m_X.Get(), global.m_X.Get() + global.m_Count);
    for (std::size_t n = 0; n < globalBefore.size(); ++n)
        EXPECT_TRUE(dozivar::testing::Near(globalAfter[n], globalBefore[n], 0)) << "global node " << n;
    EXPECT_NEAR(t.Values(kLeftLowerArm).x, 0.3f, 1e-3f) << "the twist moved into the forearm";
    EXPECT_NEAR(t.Values(kLeftLowerArm).y, 0.4f, 1e-3f);
    EXPECT_TRUE(SameRotation(t.Local(kLeftHand), dozivar::ZeroRotation(*t.rig.skeleton, t.rig.NodeOf(kLeftHand)),
                             1e-4f));
    t.rig.Update();
    EXPECT_TRUE(SameRotation(t.Global(kLeftHand), goal, 1e-4f));
}

TEST(LimbEnd, WithoutItsMiddleBoneTheEndIsStillTurnedToItsGoal)
{
    using enum dozivar::HumanBone;
    EndRig t({kRightLowerArm});
    t.rig.Update();
    const float4 goal = dozivar::testing::TurnX(40);
    const float4 upperArm = t.Local(kRightUpperArm);

    dozivar::SetLimbEndRotation(*t.rig.human, goal, dozivar::kRightHandGoal, *t.rig.local, *t.rig.global,
                                *t.workspace);
    t.rig.Update();

    EXPECT_TRUE(SameRotation(t.Global(kRightHand), goal, 1e-4f));
    EXPECT_TRUE(SameRotation(t.Local(kRightUpperArm), upperArm));
}
