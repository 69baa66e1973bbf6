// The humanoid steps of the second pass: the foot goals, the retarget with
// one or several layers, and the human pose carried into the avatar
// skeleton below the avatar's own root node.
#include "Runtime/Animation/dozivar/Testing/ControllerBuilder.h"
#include "Runtime/Animation/dozivar/Testing/Float4Expect.h"
#include "Runtime/Animation/dozivar/Testing/HumanoidAvatarRig.h"
#include "Runtime/Animation/dozivar/animation/HumanoidSkeleton.h"

#include <gtest/gtest.h>

#include <vector>

using dozivar::float4;
using dozivar::HumanPose;
using dozivar::Skeleton;
using dozivar::SkeletonPose;
using dozivar::xform;
using dozivar::testing::Near;
using dozivar::testing::TurnY;
using dozivar_testing::NewRecord;

// The stick figure under one extra avatar root node.
using HumanoidRig = dozivar_testing::HumanoidAvatarRig;

TEST(HumanoidSkeleton, FootGoalsTakeFullWeightAndStandApartByTheFeetSpacing)
{
    struct Case
    {
        float4 goalRotation;
        float4 avatarScale;
        float4 leftMove; // the right foot moves the other way
    };
    const Case cases[] = {{float4(0, 0, 0, 1), float4(1, 1, 1, 1), float4(0, 0, -0.1f, 0)},
                          {TurnY(90), float4(1, 1, 1, 1), float4(-0.1f, 0, 0, 0)},
                          {float4(0, 0, 0, 1), float4(1, 1, 3, 1), float4(0, 0, -0.3f, 0)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.leftMove.x + c.leftMove.z);
        HumanoidRig t;
        t.rig.human->m_FeetSpacing = 0.1f;
        t.memory.m_AvatarX.s = c.avatarScale;
        for (int g = 0; g < 2; ++g)
        {
            t.humanPose.m_GoalArray[std::size_t(g)].m_X.t = float4(1, 0, 2, 0);
            t.humanPose.m_GoalArray[std::size_t(g)].m_X.q = c.goalRotation;
        }
        dozivar::EvaluateFootGoal(true, *t.avatar, t.input, t.memory, t.workspace, t.output);
        dozivar::EvaluateFootGoal(false, *t.avatar, t.input, t.memory, t.workspace, t.output);
        EXPECT_TRUE(Near(t.humanPose.m_GoalArray[0].m_X.t, float4(1, 0, 2, 0) + c.leftMove));
        EXPECT_TRUE(Near(t.humanPose.m_GoalArray[1].m_X.t, float4(1, 0, 2, 0) - c.leftMove));
        for (int g = 0; g < 2; ++g)
        {
            EXPECT_EQ(t.humanPose.m_GoalArray[std::size_t(g)].m_WeightT, 1.0f);
            EXPECT_EQ(t.humanPose.m_GoalArray[std::size_t(g)].m_WeightR, 1.0f);
        }
        EXPECT_EQ(t.humanPose.m_GoalArray[2].m_WeightT, 0.0f) << "hands are left alone";
    }
}

TEST(HumanoidSkeleton, WithSeveralLayersTheBodyPoseIsLaidOverTheRootLayersPose)
{
    for (std::uint32_t layers : {1u, 2u})
    {
        SCOPED_TRACE(layers);
        HumanoidRig t;
        t.controller.m_LayerCount = layers;
        t.rootPose.m_DoFArray[5] = 0.25f;
        t.humanPose.m_DoFArray[5] = 0.75f;
        t.humanPose.m_GoalArray[2].m_X.t = float4(0, 3, 0, 0);
        t.workspace.m_FootIKRequested = true;
        dozivar::EvaluateAvatarRetarget(*t.avatar, t.input, t.output, t.memory, t.workspace, &t.controller);
        EXPECT_FLOAT_EQ(t.humanPose.m_DoFArray[5], layers == 1 ? 0.25f : 0.75f);
        EXPECT_TRUE(Near(t.humanPose.m_GoalArray[2].m_X.t, layers == 1 ? float4(0, 0, 0, 0) : float4(0, 3, 0, 0)));
        EXPECT_EQ(t.humanPose.m_GoalArray[0].m_WeightT, 1.0f) << "IK on feet was asked for";
    }
}

TEST(HumanoidSkeleton, WithoutControllerOrHumanTheRetargetDoesNothing)
{
    HumanoidRig t;
    t.rootPose.m_DoFArray[5] = 0.25f;
    dozivar::EvaluateAvatarRetarget(*t.avatar, t.input, t.output, t.memory, t.workspace, nullptr);
    EXPECT_EQ(t.humanPose.m_DoFArray[5], 0.0f);
    auto* empty = NewRecord<dozivar::Human>(t.rig.blobs);
    empty->m_Skeleton = NewRecord<Skeleton>(t.rig.blobs);
    t.avatar->m_Human = empty;
    t.controller.m_LayerCount = 1;
    dozivar::EvaluateAvatarRetarget(*t.avatar, t.input, t.output, t.memory, t.workspace, &t.controller);
    dozivar::EvaluateAvatarSkeleton(*t.avatar, t.input, t.output, t.memory, t.workspace);
    EXPECT_EQ(t.humanPose.m_DoFArray[5], 0.0f);
    EXPECT_TRUE(Near(t.output.m_SkeletonPose->m_X[1], xform())) << "the output pose is not touched";
}

TEST(HumanoidSkeleton, TheHumanPoseLandsOnItsAvatarNodesUnderTheAvatarTransform)
{
    HumanoidRig t;
    t.memory.m_AvatarX.t = float4(4, 0, 0, 0);
    t.memory.m_AvatarX.q = TurnY(90);
    Skeleton::SkeletonPoseCopy(*t.rig.local, *t.workspace.m_HumanLocalPose);
    t.workspace.m_HumanLocalPose->m_X[1].t = float4(0.3f, 0.2f, 0.1f, 0);
    // A human node without avatar node is not carried over: its avatar node
    // keeps the default pose.
    const std::uint32_t last = t.avatar->m_HumanSkeletonIndexCount - 1;
    t.avatar->m_HumanSkeletonIndexArray[last] = -1;
    const SkeletonPose& defaults = *t.avatar->m_AvatarSkeletonPose;
    t.output.m_SkeletonPose->m_X[last + 1].t = float4(9, 9, 9, 0);

    dozivar::EvaluateAvatarSkeleton(*t.avatar, t.input, t.output, t.memory, t.workspace);

    const SkeletonPose& out = *t.output.m_SkeletonPose;
    EXPECT_TRUE(Near(out.m_X[0], t.memory.m_AvatarX));
    EXPECT_TRUE(Near(out.m_X[1], defaults.m_X[1])) << "the human root's node keeps its place";
    // The human root is a world transform: the node below it is re-expressed
    // under the avatar node that carries the human root.
    const SkeletonPose& human = *t.workspace.m_HumanLocalPose;
    const xform humanRootNode = dozivar::XformMul(t.memory.m_AvatarX, defaults.m_X[1]);
    const xform expected =
        dozivar::XformMul(dozivar::XformInverse(humanRootNode), dozivar::XformMul(human.m_X[0], human.m_X[1]));
    EXPECT_TRUE(Near(out.m_X[2], expected, 1e-5f));
    for (std::uint32_t i = 2; i < last; ++i)
        EXPECT_TRUE(Near(out.m_X[i + 1].t, human.m_X[i].t, 1e-5f)) << "human node " << i;
    EXPECT_TRUE(Near(out.m_X[last + 1], defaults.m_X[last + 1]));
}

TEST(HumanoidSkeleton, TheIKStepSolvesOnlyWhenAWeightAsksAndClearsTheWeights)
{
    for (bool handGoal : {false, true})
    {
        SCOPED_TRACE(handGoal);
        HumanoidRig t;
        t.controller.m_LayerCount = 1;
        Skeleton::SkeletonPoseCopy(*t.rig.local, *t.workspace.m_HumanLocalPose);
        // A bent elbow, so that the arm can reach.
        Skeleton::SetAxisValues(*t.rig.skeleton, *t.workspace.m_HumanLocalPose, float4(0, 0, 0.5f, 0),
                                t.rig.NodeOf(dozivar::kLeftLowerArm));
        SkeletonPose* before = Skeleton::CreateSkeletonPose(*t.rig.skeleton, t.rig.blobs);
        t.humanPose.m_RootX.t = float4(0, 1.1f, 0, 0); // the hips 0.1 higher than the rig's
        t.humanPose.m_GoalArray[0].m_X.t = float4(-0.2f, 0, 0.1f, 0);
        t.humanPose.m_GoalArray[1].m_X.t = float4(0.2f, 0, 0.1f, 0);
        dozivar::HumanGoal& hand = t.humanPose.m_GoalArray[dozivar::kLeftHandGoal];
        hand.m_X.t = float4(-0.45f, 1.25f, 0.3f, 0);
        hand.m_WeightT = handGoal ? 1.0f : 0.0f;
        t.humanPose.m_LookAtPosition = float4(0, 2, 1, 0);
        Skeleton::SkeletonPoseCopy(*t.workspace.m_HumanLocalPose, *before);
        before->m_X[0] = t.humanPose.m_RootX;

        dozivar::EvaluateAvatarIK(*t.avatar, t.input, t.output, t.memory, t.workspace, &t.controller);

        const SkeletonPose& local = *t.workspace.m_HumanLocalPose;
        EXPECT_TRUE(Near(local.m_X[0], t.humanPose.m_RootX)) << "node 0 is the root in any case";
        EXPECT_TRUE(Near(t.memory.m_LeftFootX.t, float4(-0.2f, 0, 0.1f, 0)));
        EXPECT_TRUE(Near(t.memory.m_RightFootX.t, float4(0.2f, 0, 0.1f, 0)));
        std::uint32_t changed = 0;
        for (std::uint32_t i = 0; i < local.m_Count; ++i)
            changed += Near(local.m_X[i], before->m_X[i]) ? 0 : 1;
        EXPECT_EQ(changed != 0, handGoal);
        if (handGoal)
        {
            Skeleton::ComputeGlobalPose(*t.rig.skeleton, local, *t.workspace.m_HumanGlobalPose);
            const float4 reached =
                t.workspace.m_HumanGlobalPose->m_X[std::size_t(t.rig.NodeOf(dozivar::kLeftHand))].t;
            EXPECT_TRUE(Near(reached, hand.m_X.t, 1e-3f)) << "solved with the lifted root";
        }
        EXPECT_EQ(hand.m_WeightT, 0.0f);
        EXPECT_TRUE(Near(t.humanPose.m_LookAtWeight, float4(0, 0, 0, 0)));
    }
}

TEST(HumanoidSkeleton, WithoutControllerTheIKStepDoesNothing)
{
    HumanoidRig t;
    t.humanPose.m_GoalArray[2].m_WeightT = 1;
    t.humanPose.m_GoalArray[0].m_X.t = float4(1, 2, 3, 0);
    dozivar::EvaluateAvatarIK(*t.avatar, t.input, t.output, t.memory, t.workspace, nullptr);
    EXPECT_EQ(t.humanPose.m_GoalArray[2].m_WeightT, 1.0f);
    EXPECT_TRUE(Near(t.memory.m_LeftFootX.t, float4(0, 0, 0, 0)));
}
