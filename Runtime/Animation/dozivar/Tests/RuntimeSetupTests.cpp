// The per-evaluation blocks an animator makes when it binds: what exists
// for a generic avatar, the sizes taken from the controller, and that a
// create running out of memory part way gives every block back.
#include "Runtime/Animation/dozivar/Testing/ControllerBuilder.h"
#include "Runtime/Animation/dozivar/Testing/CountingAllocator.h"
#include "Runtime/Animation/dozivar/animation/ControllerWorkspace.h"
#include "Runtime/Animation/dozivar/animation/EvaluationRecords.h"
#include "Runtime/Animation/dozivar/animation/SkeletonPoseValues.h"
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"

#include <gtest/gtest.h>

using namespace dozivar;
using namespace dozivar_testing;

namespace
{
// Member order matters: blobs comes first because the initializers below allocate from it. The
// tests own what they create through their own allocator, while these inputs stay with blobs. The
// avatar has no skeleton, no human and a root-motion bone of -1, which makes it the generic case.
struct SetupFixture
{
    memory::ChainedAllocator blobs;
    ControllerConstant* controller = BuildController(blobs);
    AvatarConstant* avatar = CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, xform(), blobs);
    ValueArrayConstant* bindingValues = CreateValueArrayConstant(kFloatType, 3, blobs);
    AnimationSet set;
};
} // namespace

TEST(RuntimeSetup, DefaultAvatarConstantHasNoPartsAndNoRootMotionBone)
{
    CountingAllocator alloc;
    // A bone transform alone does not give the avatar motion: it is stored as passed in, but
    // HasMotion must still say no while the index is -1.
    xform bone;
    bone.t = float4(1, 2, 3, 0);
    AvatarConstant* avatar = CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, bone, alloc);
    ASSERT_NE(avatar, nullptr);
    EXPECT_TRUE(avatar->m_AvatarSkeleton.IsNull());
    EXPECT_TRUE(avatar->m_Human.IsNull());
    EXPECT_EQ(avatar->m_RootMotionBoneIndex, -1);
    EXPECT_EQ(avatar->m_RootMotionBoneX, bone);
    EXPECT_FALSE(HasMotion(*avatar));
    DestroyAvatarConstant(avatar, alloc);
}

TEST(RuntimeSetup, GenericAvatarGetsValuesOnlyAndControllerSizedRecords)
{
    SetupFixture f;
    // Drives the sizes checked below: 4 blending slots, and with the controller's single layer 4 *
    // 1 = 4 evaluated clip records.
    f.set.m_MaxClipCount = 4;
    CountingAllocator alloc;
    EvaluationOutput* output = CreateEvaluationOutput(*f.avatar, true, alloc);
    EvaluationWorkspace* workspace = CreateEvaluationWorkspace(*f.avatar, alloc);
    EvaluationInput* input = CreateEvaluationInput(*f.avatar, alloc);
    ControllerWorkspace* controller = CreateControllerWorkspace(*f.controller, *f.avatar, f.set, f.bindingValues, alloc);
    ASSERT_TRUE(output && workspace && input && controller);

    EXPECT_EQ(input->m_TargetIndex, -1);
    EXPECT_EQ(input->m_TargetTime, 1.0f);
    EXPECT_EQ(input->m_PivotCorrectionWeight, 1.0f);
    // Without a skeleton, a human or a root-motion bone these records are left null, so code that
    // uses them has to test for that first.
    EXPECT_FALSE(output->m_RootMotion || output->m_HumanPose || output->m_RootHumanPose || output->m_SkeletonPose);
    EXPECT_FALSE(workspace->m_HumanLocalPose || workspace->m_RootMotionLocalPose || workspace->m_ReferenceHumanPose);

    ASSERT_NE(controller->m_BlendingSlots, nullptr);
    EXPECT_EQ(controller->m_BlendingSlots->m_SlotCapacity, 4u);
    EXPECT_EQ(controller->m_BlendingSlots->m_SlotRootMotions, nullptr);
    EXPECT_EQ(controller->m_BlendingSlots->m_SlotHumanPoses, nullptr);
    for (std::uint32_t i = 0; i < 4; ++i)
    {
        // Each slot gets its own values, sized by the three floats of bindingValues, and starts
        // with no weight.
        EXPECT_EQ(controller->m_BlendingSlots->m_SlotValues[i]->m_FloatCount, 3u);
        EXPECT_EQ(controller->m_BlendingSlots->m_SlotWeights[i], 0.0f);
    }
    EXPECT_TRUE(controller->m_LayerBlendingState.m_MotionBlending.IsNull());
    ASSERT_EQ(controller->m_EvaluatedClipCapacity, 4u) << "slots times layers";
    // The last record is checked, so filling in the -1 defaults must reach the end of the array.
    EXPECT_EQ(controller->m_EvaluatedClips[3].m_ClipIndex, -1);
    EXPECT_EQ(controller->m_EvaluatedClips[3].m_LayerIndex, -1);
    EXPECT_EQ(controller->m_MotionSetTimingWeightCount, 1u);
    EXPECT_EQ(controller->m_MotionSetTimingWeights[0], 0.0f);
    EXPECT_EQ(controller->m_TriggerResetFlags, nullptr) << "the controller has a float parameter only";
    EXPECT_EQ(controller->m_StateMachineCount, 1u);
    EXPECT_NE(controller->m_StateMachineOutputs[0], nullptr);

    DestroyControllerWorkspace(controller, alloc);
    DestroyEvaluationInput(input, alloc);
    DestroyEvaluationWorkspace(workspace, alloc);
    DestroyEvaluationOutput(output, alloc);
}

TEST(RuntimeSetup, OneTriggerFlagPerBoolOrTriggerParameter)
{
    SetupFixture f;
    // Allocated from the fixture's blobs because the controller keeps pointing at it after this
    // block is set up.
    ValueArrayConstant* values = NewRecord<ValueArrayConstant>(f.blobs);
    values->m_Count = 4;
    values->m_ValueArray = NewRecords<ValueConstant>(f.blobs, 4);
    values->m_ValueArray[0].m_Type = kBoolType;
    values->m_ValueArray[1].m_Type = kFloatType;
    values->m_ValueArray[2].m_Type = kTriggerType;
    values->m_ValueArray[3].m_Type = kInt32Type;
    f.controller->m_Values = values;
    CountingAllocator alloc;
    ControllerWorkspace* workspace = CreateControllerWorkspace(*f.controller, *f.avatar, f.set, f.bindingValues, alloc);
    ASSERT_NE(workspace, nullptr);
    // Of bool, float, trigger and int, the first and third count, which makes 2. The flags are
    // packed by that count, so a flag's index is not the parameter's index.
    EXPECT_EQ(workspace->m_TriggerResetFlagCount, 2u);
    // The OR is 0 just when both flags start cleared.
    EXPECT_EQ(workspace->m_TriggerResetFlags[0] | workspace->m_TriggerResetFlags[1], 0);
    DestroyControllerWorkspace(workspace, alloc);
}

TEST(RuntimeSetup, RunningOutOfMemoryAtAnyBlockGivesEverythingBack)
{
    SetupFixture f;
    // A root-motion bone adds the root-motion records to every block.
    f.avatar->m_RootMotionBoneIndex = 0;
    // Each step lets the allocator go further before it fails, so the failure moves through the
    // blocks of both creates one after another. Small budgets stop the workspace, larger ones let
    // it finish and fail in the output or not at all.
    for (std::size_t budget = 0; budget < 200; ++budget)
    {
        CountingAllocator alloc(budget);
        ControllerWorkspace* workspace =
            CreateControllerWorkspace(*f.controller, *f.avatar, f.set, f.bindingValues, alloc);
        EvaluationOutput* output = CreateEvaluationOutput(*f.avatar, false, alloc);
        if (workspace != nullptr)
        {
            EXPECT_NE(workspace->m_BlendingSlots->m_SlotRootMotions[1], nullptr);
            DestroyControllerWorkspace(workspace, alloc);
        }
        else
        {
            // Live() is read after both creates. It can be 0 here just when the failed workspace
            // returned its blocks and the output, tried afterwards on the same allocator, holds
            // none either.
            EXPECT_EQ(alloc.Live(), 0u) << "budget " << budget;
        }
        // Unlike the workspace, the output goes to its destroy call without a null test, also for
        // budgets at which creating it failed.
        DestroyEvaluationOutput(output, alloc);
    }
}

TEST(RuntimeSetup, ValuesToPoseFromAStartNodeAndBack)
{
    memory::ChainedAllocator alloc;
    Skeleton* skeleton = NewRecord<Skeleton>(alloc);
    skeleton->m_Count = 2;
    skeleton->m_Node = NewRecords<Node>(alloc, 2);
    skeleton->m_ID = NewRecords<std::uint32_t>(alloc, 2);
    SkeletonPose* defaults = Skeleton::CreateSkeletonPose(*skeleton, alloc);
    // An unusual default scale, so a part filled from the default pose can be told from an
    // identity scale.
    defaults->m_X[1].s = float4(5, 5, 5, 1);
    SkeletonPose* pose = Skeleton::CreateSkeletonPose(*skeleton, alloc);
    pose->m_X[0].t = float4(9, 9, 9, 0);

    ValueArray values;
    // The value array points at this local storage, so the write-back at the end shows up directly
    // in positions.
    float4 positions[2] = {float4(1, 0, 0, 0), float4(2, 0, 0, 0)};
    values.m_PositionCount = 2;
    values.m_PositionValues = positions;
    // Node 0 binds position 0; node 1 binds position 1 and nothing else.
    const std::int32_t indices[6] = {0, -1, -1, 1, -1, -1};
    // There are three indices per node, the position first, and -1 marks a part without a binding.
    // The last argument is the first node to write, so node 0 keeps its 9s.
    ValueArrayToSkeletonPose(*skeleton, *defaults, values, indices, *pose, nullptr, 1);
    EXPECT_EQ(pose->m_X[0].t, float4(9, 9, 9, 0)) << "start node 1 leaves node 0";
    EXPECT_EQ(pose->m_X[1].t, float4(2, 0, 0, 0));
    EXPECT_EQ(pose->m_X[1].s, float4(5, 5, 5, 1)) << "unbound parts from the default pose";

    // An entry of -1 means the node is written, and 0 or more that it is skipped. Here node 0 is
    // filled and node 1 is not.
    const std::int32_t skip[2] = {-1, 0};
    pose->m_X[1].t = float4(7, 0, 0, 0);
    ValueArrayToSkeletonPose(*skeleton, *defaults, values, indices, *pose, skip, 0);
    EXPECT_EQ(pose->m_X[0].t, float4(1, 0, 0, 0));
    EXPECT_EQ(pose->m_X[1].t, float4(7, 0, 0, 0)) << "a skipped node keeps its pose";

    // The other direction uses the same indices: node 1 is bound to position 1, so its 7 replaces
    // the 2 that was there.
    SkeletonPoseToValueArray(*skeleton, *pose, indices, values);
    EXPECT_EQ(positions[1], float4(7, 0, 0, 0));
}
