// A muscle-space pose on the avatar skeleton: root and goals scaled and
// placed, the foot goals moved back to the ankle, the fields left alone, a
// second pose's goals and muscles, and the root on the skeleton's first node.
#include "Runtime/Animation/dozivar/Testing/Float4Expect.h"
#include "Runtime/Animation/dozivar/Testing/HumanRig.h"
#include "Runtime/Animation/dozivar/human/HumanPoseToAvatarSkeleton.h"

#include <gtest/gtest.h>

using dozivar::float4;
using dozivar::HumanPose;
using dozivar::Skeleton;
using dozivar::SkeletonPose;
using dozivar::xform;
using dozivar::testing::Near;
using dozivar::testing::SameRotation;
using dozivar::testing::TurnY;
using dozivar_testing::HumanRig;

namespace
{
// Checks how a muscle-space pose becomes an avatar skeleton pose by comparing the conversion's
// results with values worked out in each test. PoseRig joins a stick-figure human, a source pose
// with a known root and goals, and two skeleton poses that receive the result. A test changes the
// scale, placement, source or destination first, then calls Run, and reads destination and local
// afterwards. Fields set in destination before Run are still there during the conversion, which is
// how the untouched ones are tested.
struct PoseRig
{
    PoseRig()
    {
        rig.human->m_SkeletonPose = rig.local; // the default pose
        // The results go into poses of their own, so that Run does not write over rig.local, which
        // the human now uses as its default pose.
        local = Skeleton::CreateSkeletonPose(*rig.skeleton, rig.blobs);
        global = Skeleton::CreateSkeletonPose(*rig.skeleton, rig.blobs);
        dozivar::HumanPoseClear(source);
        source.m_RootX.t = float4(1, 0.9f, 2, 0);
        source.m_RootX.q = TurnY(30);
        for (std::uint32_t i = 0; i < dozivar::kHumanGoalCount; ++i)
        {
            // Each goal gets its own x (0, 0.5, 1 and so on), so a mix-up between goals shows. The
            // quarter turn takes a foot's x axis away from the world's, so a step along the wrong
            // axis shows too.
            source.m_GoalArray[i].m_X.t = float4(0.5f * float(i), 0.1f, 0.3f, 0);
            source.m_GoalArray[i].m_X.q = TurnY(90);
        }
    }
    // With second left null, the goals and muscles come from source as well as the root.
    void Run(const HumanPose* second = nullptr)
    {
        dozivar::HumanPoseToAvatarSkeleton(*rig.human, source, second, placement, destination, *local, *global);
    }

    HumanRig rig;
    SkeletonPose* local = nullptr;
    SkeletonPose* global = nullptr;
    HumanPose source;
    HumanPose destination;
    xform placement;
};
} // namespace

TEST(HumanPoseToAvatarSkeleton, RootAndGoalsAreScaledThenPlacedAndTheFeetStepBackToTheAnkle)
{
    struct Case
    {
        float scale;
        xform placement;
    };
    xform moved;
    moved.t = float4(10, 0, 0, 0);
    moved.q = TurnY(90);
    moved.s = float4(3, 3, 3, 1);
    // The cases add one factor at a time: nothing, the human's scale, then scale and placement
    // together.
    const Case cases[] = {{1, xform()}, {2, xform()}, {2, moved}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scale);
        PoseRig t;
        t.rig.human->m_Scale = c.scale;
        t.placement = c.placement;
        const xform& X = c.placement;
        const auto under = [&](const xform& a) {
            // The order matters: human scale, placement scale, turn, then shift. In the last case
            // the root (1, 0.9, 2) becomes (2, 1.8, 4), then (6, 5.4, 12), and only then is it
            // turned and moved by 10 along x.
            return X.t + dozivar::QuaternionRotate(X.q, X.s * (a.t * c.scale));
        };
        t.Run();

        EXPECT_TRUE(Near(t.destination.m_RootX.t, under(t.source.m_RootX), 1e-5f));
        EXPECT_TRUE(SameRotation(t.destination.m_RootX.q, dozivar::QuaternionMul(X.q, t.source.m_RootX.q)));
        EXPECT_TRUE(Near(t.destination.m_RootX.s, X.s)) << "the human's scale does not scale scales";
        // Hands stay where they were put; the feet move back along their x
        // axis (here turned by the goal and the placement) by the foot's
        // length of 1, scaled by the placement.
        for (std::uint32_t i = 0; i < dozivar::kHumanGoalCount; ++i)
        {
            const xform& goal = t.destination.m_GoalArray[i].m_X;
            float4 expected = under(t.source.m_GoalArray[i].m_X);
            // Goals 0 and 1 are the feet. Their step is 1 in the second case although the human's
            // scale is 2, and 3 in the last, where the placement scales by 3.
            if (i < 2)
                expected = expected - dozivar::QuaternionRotate(goal.q, float4(X.s.x, 0, 0, 0));
            EXPECT_TRUE(Near(goal.t, expected, 1e-5f)) << "goal " << i;
        }
    }
}

TEST(HumanPoseToAvatarSkeleton, LookAtAndGoalWeightsKeepWhatTheyHeld)
{
    PoseRig t;
    t.destination.m_LookAtPosition = float4(5, 6, 7, 0);
    t.destination.m_LookAtWeight = float4(0.1f, 0.2f, 0.3f, 0.4f);
    t.destination.m_GoalArray[2].m_WeightT = 0.7f;
    t.destination.m_GoalArray[3].m_WeightR = 0.6f;
    t.Run();
    EXPECT_TRUE(Near(t.destination.m_LookAtPosition, float4(5, 6, 7, 0)));
    EXPECT_TRUE(Near(t.destination.m_LookAtWeight, float4(0.1f, 0.2f, 0.3f, 0.4f)));
    EXPECT_FLOAT_EQ(t.destination.m_GoalArray[2].m_WeightT, 0.7f);
    EXPECT_FLOAT_EQ(t.destination.m_GoalArray[3].m_WeightR, 0.6f);
}

TEST(HumanPoseToAvatarSkeleton, ASecondPoseGivesTheGoalsAndTheMusclesButNotTheRoot)
{
    using enum dozivar::HumanBone;
    // Entry 2 is the muscle about the bone's x axis; a negative entry means there is none, and
    // could not be used as an index.
    const std::int32_t elbow = dozivar::kHumanBoneMuscles[kLeftLowerArm][2];
    ASSERT_GE(elbow, 0);
    // The local rotation the second pose's muscles give on their own.
    HumanPose second;
    dozivar::HumanPoseClear(second);
    second.m_DoFArray[std::size_t(elbow)] = 0.8f;
    second.m_GoalArray[2].m_X.t = float4(0, 2, 0, 0);
    // Far from the first pose's root at x = 1, so taking the root from the wrong pose cannot pass.
    second.m_RootX.t = float4(50, 0, 0, 0);
    PoseRig alone;
    alone.source = second;
    alone.Run();
    const std::int32_t forearm = alone.rig.NodeOf(kLeftLowerArm);

    PoseRig first;
    first.Run();
    // Without this difference, the comparison of forearms at the end would hold whichever pose
    // supplied the muscles.
    ASSERT_FALSE(SameRotation(first.local->m_X[std::size_t(forearm)].q, alone.local->m_X[std::size_t(forearm)].q))
        << "the elbow muscle bends the forearm";

    PoseRig t;
    t.Run(&second);

    // Goal 2 is a hand, so no ankle step is taken off its position.
    EXPECT_TRUE(Near(t.destination.m_GoalArray[2].m_X.t, float4(0, 2, 0, 0)));
    EXPECT_TRUE(Near(t.destination.m_RootX.t, t.source.m_RootX.t)) << "the root is the first pose's";
    EXPECT_FLOAT_EQ(t.destination.m_DoFArray[std::size_t(elbow)], 0.8f);
    EXPECT_TRUE(SameRotation(t.local->m_X[std::size_t(forearm)].q, alone.local->m_X[std::size_t(forearm)].q));
    EXPECT_TRUE(Near(t.local->m_X[0], t.destination.m_RootX)) << "the skeleton's first node carries the root";
}
