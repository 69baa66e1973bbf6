// The full-body IK on the stick figure: the aim turn, the look-at stages by
// their weights (clamp, body with and without a chest, head, eyes), limbs
// reaching goal positions with their own stretch, goal rotations blended the
// short way, and the degenerate inputs that must turn nothing.
#include "Runtime/Animation/dozivar/Testing/Float4Expect.h"
#include "Runtime/Animation/dozivar/Testing/HumanRig.h"
#include "Runtime/Animation/dozivar/human/HumanPose.h"
#include "Runtime/Animation/dozivar/human/HumanSolveLookAtAndGoals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

using dozivar::float4;
using dozivar::HumanBone;
using dozivar::HumanPose;
using dozivar::Skeleton;
using dozivar::SkeletonPose;
using dozivar::testing::Near;
using dozivar::testing::SameRotation;
using dozivar::testing::TurnX;
using dozivar::testing::TurnY;
using dozivar_testing::HumanRig;

namespace
{
struct IKRig
{
    explicit IKRig(std::initializer_list<HumanBone> missing = {}) : rig(missing)
    {
        rig.human->m_SkeletonPose = rig.local;
        // A copy of the default pose: the rig's local pose is the one solved.
        rest = Skeleton::CreateSkeletonPose(*rig.skeleton, rig.blobs);
        Skeleton::SkeletonPoseCopy(*rig.local, *rest);
        rig.human->m_SkeletonPose = rest;
        workspace = Skeleton::CreateSkeletonPose(*rig.skeleton, rig.blobs);
        dozivar::HumanPoseClear(pose);
    }
    void Solve()
    {
        dozivar::HumanSolveLookAtAndGoals(*rig.human, pose, *rig.local, *rig.global, *workspace);
        rig.Update();
    }
    float4 Rotation(HumanBone bone) const { return rig.global->m_X[std::size_t(rig.NodeOf(bone))].q; }
    float4 LocalRotation(HumanBone bone) const { return rig.local->m_X[std::size_t(rig.NodeOf(bone))].q; }
    bool LocalPoseIs(const SkeletonPose& other, float tolerance) const
    {
        for (std::uint32_t i = 0; i < rig.local->m_Count; ++i)
            if (!Near(rig.local->m_X[i], other.m_X[i], tolerance))
                return false;
        return true;
    }
    bool AllFinite() const
    {
        for (std::uint32_t i = 0; i < rig.local->m_Count; ++i)
        {
            const dozivar::xform& x = rig.local->m_X[i];
            for (float v : {x.t.x, x.t.y, x.t.z, x.q.x, x.q.y, x.q.z, x.q.w})
                if (!std::isfinite(v))
                    return false;
        }
        return true;
    }

    HumanRig rig;
    SkeletonPose* rest = nullptr;
    SkeletonPose* workspace = nullptr;
    HumanPose pose;
};

float4 Unit3(const float4& v) { return v * (1.0f / dozivar::Length3(v)); }

// The cosine between two directions.
float Alignment(const float4& a, const float4& b) { return dozivar::Dot3(Unit3(a), Unit3(b)); }

// The way the head looks (-y in its frame; the rig's axes add no rotation).
float4 HeadLook(const IKRig& t) { return dozivar::QuaternionRotate(t.Rotation(dozivar::kHead), float4(0, -1, 0, 0)); }
} // namespace

TEST(AimRotation, TurnsTheAimedPointOntoTheTargetByWeight)
{
    // The bone at end looks down (-y) from its pivot one unit below.
    const float4 pivot(0, -1, 0, 0), end(0, 1, 0, 0), target(1, 1, 0, 0), up(0, 1, 0, 0);
    const float4 aimed = float4(0, 1, 0, 0); // end minus the target's distance along the look, from the pivot
    const float4 full = dozivar::AimRotation(pivot, end, float4(0, 0, 0, 1), up, target, float4::Splat(1));
    EXPECT_GT(Alignment(dozivar::QuaternionRotate(full, aimed), target - pivot), 0.99999f);
    const float4 none = dozivar::AimRotation(pivot, end, float4(0, 0, 0, 1), up, target, float4::Splat(0));
    EXPECT_TRUE(Near(none, float4(0, 0, 0, 1)));
    const float4 half = dozivar::AimRotation(pivot, end, float4(0, 0, 0, 1), up, target, float4::Splat(0.5f));
    EXPECT_TRUE(Near(half, dozivar::WeightQuaternion(full, 0.5f)));
}

TEST(AimRotation, VanishingVectorsTurnNothing)
{
    const float4 p(0, 1, 0, 0), up(0, 1, 0, 0);
    // The target at the pivot; the aimed point at the pivot (end one target
    // distance above it); the aimed point opposite the target.
    struct Case
    {
        float4 pivot, end, target;
    };
    const Case cases[] = {{p, float4(0, 2, 0, 0), p},
                          {p, float4(0, 2, 0, 0), float4(0, 3, 0, 0)},
                          {float4(0, 0, 0, 0), float4(0, 0, 0, 0), float4(0, 0, 0, 0)},
                          {float4(0, 0, 0, 0), float4(0, 3, 0, 0), float4(0, -1, 0, 0)}};
    for (const Case& c : cases)
        EXPECT_TRUE(Near(dozivar::AimRotation(c.pivot, c.end, float4(0, 0, 0, 1), up, c.target, float4::Splat(1)),
                         float4(0, 0, 0, 1)));
}

TEST(HumanSolveLookAtAndGoals, NoWeightChangesNothing)
{
    IKRig t;
    dozivar::Skeleton::SetAxisValues(*t.rig.skeleton, *t.rig.local, float4(0.2f, 0.3f, 0.1f, 0),
                                     t.rig.NodeOf(dozivar::kLeftLowerArm));
    t.rig.Update();
    SkeletonPose* before = Skeleton::CreateSkeletonPose(*t.rig.skeleton, t.rig.blobs);
    Skeleton::SkeletonPoseCopy(*t.rig.local, *before);
    t.pose.m_LookAtPosition = float4(1, 1, 1, 0);
    for (dozivar::HumanGoal& goal : t.pose.m_GoalArray)
        goal.m_X.t = float4(0.3f, 0.3f, 0.3f, 0);
    t.pose.m_GoalArray[1].m_WeightT = std::nanf("");
    t.Solve();
    EXPECT_TRUE(t.LocalPoseIs(*before, 0));
}

TEST(HumanSolveLookAtAndGoals, AFullClampCancelsEveryLookAtTurn)
{
    // Without eyes the look leaves from the head, where the body stage aims
    // from: the target a full clamp gives is then already looked at.
    for (float clamp : {0.0f, 1.0f})
    {
        SCOPED_TRACE(clamp);
        IKRig t({dozivar::kLeftEye, dozivar::kRightEye});
        t.pose.m_LookAtPosition = float4(0.6f, 1.2f, 0.8f, 0);
        t.pose.m_LookAtWeight = float4(clamp, 1, 1, 1);
        t.Solve();
        EXPECT_EQ(t.LocalPoseIs(*t.rest, 1e-4f), clamp == 1.0f);
    }
}

TEST(HumanSolveLookAtAndGoals, TheClampLimitsTheHeadsTurn)
{
    // The head looks down; the target lies 135 degrees away, up and ahead.
    // A clamp of 0.5 allows 90 degrees, 0.25 allows 135.
    struct Case
    {
        float clamp;
        float cosine; // between the look before and after
    };
    for (const Case c : {Case{0.5f, 0.0f}, Case{0.25f, -0.7071f}, Case{0.75f, 0.7071f}})
    {
        SCOPED_TRACE(c.clamp);
        IKRig t({dozivar::kLeftEye, dozivar::kRightEye});
        t.pose.m_LookAtPosition = t.rig.Position(dozivar::kHead) + float4(0, 1, 1, 0);
        t.pose.m_LookAtWeight = float4(c.clamp, 0, 1, 0);
        t.Solve();
        EXPECT_NEAR(Alignment(HeadLook(t), float4(0, -1, 0, 0)), c.cosine, 0.05f);
    }
}

TEST(HumanSolveLookAtAndGoals, TheBodyWeightGoesHalfToTheSpineWhenThereIsAChest)
{
    const float4 target(0.6f, 1.0f, 0.8f, 0);
    IKRig withChest;
    IKRig withoutChest({dozivar::kChest});
    for (IKRig* t : {&withChest, &withoutChest})
    {
        t->pose.m_LookAtPosition = target;
        t->pose.m_LookAtWeight = float4(0, 1, 0, 0);
        t->Solve();
    }
    const float4 full = withoutChest.Rotation(dozivar::kSpine);
    EXPECT_FALSE(SameRotation(full, float4(0, 0, 0, 1), 1e-3f));
    EXPECT_TRUE(SameRotation(withChest.Rotation(dozivar::kSpine), dozivar::WeightQuaternion(full, 0.5f)));
    // The chest, turned after the spine with the full weight, brings the
    // head's look closer to the target than the spine's half turn.
    const float4 head = withChest.rig.Position(dozivar::kHead);
    EXPECT_FALSE(SameRotation(withChest.LocalRotation(dozivar::kChest), float4(0, 0, 0, 1), 1e-3f));
    EXPECT_GT(Alignment(HeadLook(withChest), target - head), Alignment(float4(0, -1, 0, 0), target - head));
}

TEST(HumanSolveLookAtAndGoals, AFullHeadWeightLooksAtTheTarget)
{
    IKRig t;
    const float4 target(0.5f, 1.0f, 0.6f, 0);
    t.pose.m_LookAtPosition = target;
    t.pose.m_LookAtWeight = float4(0, 0, 1, 0);
    t.Solve();
    // The look leaves from between the eyes.
    const float4 eyes = (t.rig.Position(dozivar::kLeftEye) + t.rig.Position(dozivar::kRightEye)) * 0.5f;
    EXPECT_GT(Alignment(HeadLook(t), target - eyes), 0.999f);
    EXPECT_FALSE(SameRotation(t.LocalRotation(dozivar::kNeck), float4(0, 0, 0, 1), 1e-3f)) << "the neck helps";
    EXPECT_TRUE(SameRotation(t.LocalRotation(dozivar::kSpine), float4(0, 0, 0, 1))) << "no body weight";
}

TEST(HumanSolveLookAtAndGoals, EyesLookAlongTheirXAxisAndAMissingEyeIsSkipped)
{
    const float4 target(0.4f, 1.9f, 1.0f, 0);
    const auto lookAt = [&](IKRig& t, HumanBone eye) {
        const float4 look = dozivar::QuaternionRotate(t.Rotation(eye), float4(1, 0, 0, 0));
        return Alignment(look, target - t.rig.Position(eye));
    };
    IKRig both;
    IKRig oneEye({dozivar::kRightEye});
    for (IKRig* t : {&both, &oneEye})
    {
        t->pose.m_LookAtPosition = target;
        t->pose.m_LookAtWeight = float4(0, 0, 0, 1);
        t->Solve();
        EXPECT_GT(lookAt(*t, dozivar::kLeftEye), 0.99999f);
        EXPECT_TRUE(SameRotation(t->LocalRotation(dozivar::kHead), float4(0, 0, 0, 1))) << "no head weight";
    }
    EXPECT_GT(lookAt(both, dozivar::kRightEye), 0.99999f);
}

TEST(HumanSolveLookAtAndGoals, AHandReachesItsGoalPositionByWeight)
{
    const float4 goal(-0.45f, 1.15f, 0.3f, 0);
    for (float weight : {0.0f, 1.0f})
    {
        SCOPED_TRACE(weight);
        IKRig t;
        // A bent elbow: a straight arm has no bending plane.
        Skeleton::SetAxisValues(*t.rig.skeleton, *t.rig.local, float4(0, 0, 0.5f, 0),
                                t.rig.NodeOf(dozivar::kLeftLowerArm));
        t.rig.Update();
        const float4 start = t.rig.Position(dozivar::kLeftHand);
        const float4 handRotation = t.LocalRotation(dozivar::kLeftHand);
        t.pose.m_GoalArray[dozivar::kLeftHandGoal].m_X.t = goal;
        t.pose.m_GoalArray[dozivar::kLeftHandGoal].m_WeightT = weight;
        t.Solve();
        EXPECT_TRUE(Near(t.rig.Position(dozivar::kLeftHand), weight == 1 ? goal : start, 1e-3f));
        EXPECT_TRUE(Near(t.rig.Position(dozivar::kRightHand), float4(0.7f, 1.45f, 0, 0), 1e-5f));
        EXPECT_TRUE(Near(t.LocalRotation(dozivar::kLeftHand), handRotation))
            << "no rotation weight: the hand keeps its local rotation";
    }
}

TEST(HumanSolveLookAtAndGoals, GoalsOutOfReachStretchLegsAndArmsByTheirOwnSetting)
{
    // Both goals lie a tenth beyond the straight limb; legs may stretch, arms
    // may not.
    IKRig t;
    t.rig.human->m_LegStretch = 0.1f;
    t.rig.human->m_ArmStretch = 0;
    t.pose.m_GoalArray[dozivar::kLeftFootGoal].m_X.t = float4(-0.1f, -0.01f, 0, 0);
    t.pose.m_GoalArray[dozivar::kLeftFootGoal].m_WeightT = 1;
    t.pose.m_GoalArray[dozivar::kLeftHandGoal].m_X.t = float4(-0.76f, 1.45f, 0, 0);
    t.pose.m_GoalArray[dozivar::kLeftHandGoal].m_WeightT = 1;
    t.Solve();
    const auto length = [&](HumanBone bone) {
        return dozivar::Length3(t.rig.local->m_X[std::size_t(t.rig.NodeOf(bone))].t);
    };
    EXPECT_GT(length(dozivar::kLeftFoot), 0.42f + 1e-3f);
    EXPECT_GT(length(dozivar::kLeftLowerLeg), 0.45f + 1e-3f);
    EXPECT_FLOAT_EQ(length(dozivar::kLeftHand), 0.25f);
    EXPECT_FLOAT_EQ(length(dozivar::kLeftLowerArm), 0.25f);
}

TEST(HumanSolveLookAtAndGoals, GoalRotationsBlendTheShortWayWhateverTheGoalsSign)
{
    const float4 goal = dozivar::QuaternionMul(TurnY(60), TurnX(30));
    float4 results[2][2];
    for (int sign = 0; sign < 2; ++sign)
        for (int w = 0; w < 2; ++w)
        {
            IKRig t;
            dozivar::HumanGoal& g = t.pose.m_GoalArray[dozivar::kRightHandGoal];
            g.m_X.q = sign == 0 ? goal : -goal;
            g.m_WeightR = w == 0 ? 0.5f : 1.0f;
            t.Solve();
            EXPECT_TRUE(Near(t.rig.Position(dozivar::kRightHand), float4(0.7f, 1.45f, 0, 0), 1e-4f))
                << "no position weight";
            results[sign][w] = t.Rotation(dozivar::kRightHand);
        }
    EXPECT_TRUE(SameRotation(results[1][1], goal, 1e-4f));
    EXPECT_TRUE(SameRotation(results[0][1], goal, 1e-4f));
    const float4 halfway = dozivar::QuaternionNormalize(float4(0, 0, 0, 1) + goal);
    EXPECT_TRUE(SameRotation(results[0][0], halfway, 1e-4f));
    EXPECT_TRUE(SameRotation(results[1][0], halfway, 1e-4f)) << "a negated goal is the same rotation";
}

TEST(HumanSolveLookAtAndGoals, DegenerateTargetsAndMissingBonesNeverSpreadNaN)
{
    // The look-at target at the eye point, and goals at the limb ends.
    IKRig t;
    t.pose.m_LookAtPosition = (t.rig.Position(dozivar::kLeftEye) + t.rig.Position(dozivar::kRightEye)) * 0.5f;
    t.pose.m_LookAtWeight = float4(0.5f, 1, 1, 1);
    for (std::uint32_t g = 0; g < dozivar::kLimbGoalCount; ++g)
    {
        t.pose.m_GoalArray[g].m_X.t = t.rig.Position(dozivar::kLimbGoalBones[g][0]);
        t.pose.m_GoalArray[g].m_WeightT = 1;
    }
    t.Solve();
    EXPECT_TRUE(t.AllFinite());

    // A limb without its forearm, a body without spine: those stages skip.
    for (HumanBone missing : {dozivar::kLeftLowerArm, dozivar::kSpine})
    {
        IKRig m({missing});
        if (missing == dozivar::kSpine)
        {
            m.pose.m_LookAtPosition = float4(0, 2, 1, 0);
            m.pose.m_LookAtWeight = float4(0, 1, 1, 1);
        }
        m.pose.m_GoalArray[dozivar::kLeftHandGoal].m_X.t = float4(-0.3f, 1, 0.2f, 0);
        m.pose.m_GoalArray[dozivar::kLeftHandGoal].m_X.q = TurnY(40);
        m.pose.m_GoalArray[dozivar::kLeftHandGoal].m_WeightT = missing == dozivar::kLeftLowerArm ? 1.0f : 0.0f;
        m.pose.m_GoalArray[dozivar::kLeftHandGoal].m_WeightR = 1;
        m.Solve();
        EXPECT_TRUE(m.AllFinite());
        if (missing == dozivar::kLeftLowerArm)
            EXPECT_TRUE(m.LocalPoseIs(*m.rest, 0));
        else
        {
            EXPECT_TRUE(SameRotation(m.LocalRotation(dozivar::kHead), float4(0, 0, 0, 1)));
            EXPECT_TRUE(SameRotation(m.Rotation(dozivar::kLeftHand), TurnY(40), 1e-4f)) << "the limbs still solve";
        }
    }
}
