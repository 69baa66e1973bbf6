// The animator's persistent records: a fresh avatar memory, a controller
// memory built from the controller and the avatar kind, every block given
// back on destroy, including after a create that ran out of memory part way.
#include "Runtime/Animation/dozivar/Testing/ControllerBuilder.h"
#include "Runtime/Animation/dozivar/Testing/CountingAllocator.h"
#include "Runtime/Animation/dozivar/animation/AnimatorMemoryRecords.h"
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace dozivar;
using namespace dozivar_testing;

namespace
{
// Avatars and controllers are built in a ChainedAllocator, then handed to the create, destroy and
// reset functions of the animator's records, which draw on a CountingAllocator of their own.
// Keeping the two apart means the inputs never use up the allowance of the allocator under test.
// The avatar kind decides which optional blending records a controller memory carries, while the
// binding values decide how many blended values it holds. A memory goes back to the allocator that
// made it, after the last look at anything inside it.
enum class AvatarKind
{
    Generic,             // no human, no root-motion bone
    RootMotionBone,      // no human, root motion from bone 0
    HumanWithoutBones,   // a human whose skeleton is empty
    Humanoid,            // a human with a skeleton
};

// Starts from a bare record and adds just what the kind calls for, so Generic returns the record
// as NewRecord made it. No node array is attached to the human skeleton, so this avatar suits code
// that looks at the skeleton's count and not at its nodes.
AvatarConstant* BuildAvatar(AvatarKind kind, memory::Allocator& alloc)
{
    AvatarConstant* avatar = NewRecord<AvatarConstant>(alloc);
    if (kind == AvatarKind::RootMotionBone)
        avatar->m_RootMotionBoneIndex = 0;
    if (kind == AvatarKind::HumanWithoutBones || kind == AvatarKind::Humanoid)
    {
        Human* human = NewRecord<Human>(alloc);
        human->m_Skeleton = NewRecord<Skeleton>(alloc);
        // The count is the sole difference between the two human kinds: both have a human and a
        // skeleton record, but with 0 nodes the human must be treated as absent.
        human->m_Skeleton->m_Count = kind == AvatarKind::Humanoid ? 1 : 0;
        avatar->m_Human = human;
    }
    return avatar;
}

// Two floats and a bool bound by the layers' blending values.
ValueArrayConstant* BuildBindingValues(memory::Allocator& alloc)
{
    ValueArrayConstant* values = NewRecord<ValueArrayConstant>(alloc);
    values->m_Count = 3;
    values->m_ValueArray = NewRecords<ValueConstant>(alloc, 3);
    // The last number counts within a type: the floats take 0 and 1, while the bool between them
    // starts again at 0.
    values->m_ValueArray[0] = ValueConstant{1, 0, kFloatType, 0};
    values->m_ValueArray[1] = ValueConstant{2, 0, kBoolType, 0};
    values->m_ValueArray[2] = ValueConstant{3, 0, kFloatType, 1};
    return values;
}
} // namespace

TEST(AnimatorMemoryRecords, AFreshAvatarMemoryHasIdentityTransformsAndAwaitsItsFirstEvaluation)
{
    memory::ChainedAllocator builder;
    const AvatarConstant& avatar = *BuildAvatar(AvatarKind::Humanoid, builder);
    CountingAllocator alloc;
    AvatarMemory* memory = CreateAvatarMemory(avatar, alloc);
    ASSERT_NE(memory, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % 16, 0u);
    EXPECT_TRUE(memory->m_ControllerMemory.IsNull());
    for (const xform* x : {&memory->m_AvatarX, &memory->m_LeftFootX, &memory->m_RightFootX})
    {
        EXPECT_EQ(*x, xform());
        // Comparing with xform() alone would still pass if its defaults were wrong, so the
        // rotation's real part and the scale are also pinned to numbers.
        EXPECT_EQ(x->q.w, 1.0f);
        EXPECT_EQ(x->s.x, 1.0f);
    }
    EXPECT_EQ(memory->m_Pivot.w, 0.0f);
    EXPECT_EQ(memory->m_PivotWeight, 0.5f);
    EXPECT_TRUE(memory->m_FirstEval);
    EXPECT_FALSE(memory->m_SkeletonPoseOutputReady);
    DestroyAvatarMemory(memory, alloc);
    // Destroy has to accept null, so that a caller can pass on the result of a failed create
    // unchecked.
    DestroyAvatarMemory(nullptr, alloc);

    // With an allowance of 0 the create has to report failure by returning null.
    CountingAllocator empty(0);
    EXPECT_EQ(CreateAvatarMemory(avatar, empty), nullptr);
}

TEST(AnimatorMemoryRecords, ControllerMemoryStartsAtTheDefaultsWithBlendingRecordsForTheAvatarKind)
{
    struct Case
    {
        AvatarKind kind;
        // Whether m_MotionBlending is expected: it takes a root motion bone or a human whose
        // skeleton has nodes.
        bool motion;
        // Whether m_HumanPoseBlending is expected, which a root motion bone alone does not bring
        // about.
        bool humanPose;
    };
    const Case cases[] = {
        {AvatarKind::Generic, false, false},
        {AvatarKind::RootMotionBone, true, false},
        {AvatarKind::HumanWithoutBones, false, false},
        {AvatarKind::Humanoid, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.kind));
        memory::ChainedAllocator builder;
        ControllerConstant& controller = *BuildController(builder);
        // The weight and the state index are both nonzero, so a create that merely cleared its
        // memory would fail the checks below.
        controller.m_LayerArray[0]->m_DefaultWeight = 0.75f;
        controller.m_StateMachineArray[0]->m_DefaultState = 1;
        const AvatarConstant& avatar = *BuildAvatar(c.kind, builder);
        const ValueArrayConstant* binding = BuildBindingValues(builder);

        CountingAllocator alloc;
        ControllerMemory* memory = CreateControllerMemory(controller, avatar, binding, alloc);
        ASSERT_NE(memory, nullptr);
        ASSERT_EQ(memory->m_StateMachineCount, 1u);
        EXPECT_EQ(memory->m_StateMachineMemory[0]->m_CurrentStateIndex, 1u);
        ASSERT_EQ(memory->m_LayerCount, 1u);
        EXPECT_EQ(memory->m_LayerWeights[0], 0.75f);
        // One float here against two in the blending values below: these values follow the
        // controller, the blending values follow the binding array passed in.
        ASSERT_EQ(memory->m_Values->m_FloatCount, 1u);
        EXPECT_EQ(memory->m_Values->m_FloatValues[0], 0.5f);

        const BlendingState& state = memory->m_InteruptedTransitionsBlendingStateArray[0];
        EXPECT_EQ(state.m_BlendFactor, 0.0f);
        ASSERT_FALSE(state.m_DynamicValuesBlending.IsNull());
        // Two floats and one bool, as in BuildBindingValues, whichever avatar kind is used.
        EXPECT_EQ(state.m_DynamicValuesBlending->m_FloatCount, 2u);
        EXPECT_EQ(state.m_DynamicValuesBlending->m_BoolCount, 1u);
        ASSERT_FALSE(state.m_DynamicValuesBlendingMask.IsNull());
        EXPECT_EQ(state.m_DynamicValuesBlendingMask->m_FloatCount, 2u);
        // Comparing the presence with the flag tests both directions: a record that is missing
        // fails, and so does one made for a kind that has no use for it.
        EXPECT_EQ(!state.m_MotionBlending.IsNull(), c.motion);
        EXPECT_EQ(!state.m_HumanPoseBlending.IsNull(), c.humanPose);
        if (c.motion)
        {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(state.m_MotionBlending.Get()) % 16, 0u);
            EXPECT_EQ(state.m_MotionBlending->m_TargetX, xform());
            EXPECT_EQ(state.m_MotionBlending->m_GravityWeight, 0.0f);
        }
        if (c.humanPose)
        {
            EXPECT_EQ(state.m_HumanPoseBlending->m_RootX, xform());
        }
        // The reference state points into memory, so the destroy has to come after the last check
        // on it.
        DestroyControllerMemory(memory, alloc);
        DestroyControllerMemory(nullptr, alloc);
    }
}

TEST(AnimatorMemoryRecords, AControllerMemoryThatRunsOutOfMemoryGivesBackWhatItTook)
{
    memory::ChainedAllocator builder;
    const ControllerConstant& controller = *BuildController(builder);
    const AvatarConstant& avatar = *BuildAvatar(AvatarKind::Humanoid, builder);
    const ValueArrayConstant* binding = BuildBindingValues(builder);
    bool created = false;
    // The allowance grows by one until a create succeeds. If a create needed 10, the rounds 0 to 9
    // would each fail at a later point than the one before, and round 10 would end the loop.
    for (std::size_t budget = 0; !created; ++budget)
    {
        // Ends the test if no allowance is ever enough; a controller that outgrows 64 needs a
        // higher limit here.
        ASSERT_LT(budget, 64u);
        CountingAllocator alloc(budget);
        ControllerMemory* memory = CreateControllerMemory(controller, avatar, binding, alloc);
        created = memory != nullptr;
        // Runs in failing rounds too, where memory is null and nothing is left for the caller to
        // release.
        DestroyControllerMemory(memory, alloc);
    }
}

TEST(AnimatorMemoryRecords, InitRootMotionOutputResetsEveryTransformAndTheGravityWeight)
{
    RootMotionOutput output;
    // A translation, a rotation, a scale and the weight are dirtied, in different members, so a
    // reset that skipped one of these parts would show.
    output.m_DX.t = float4(1, 2, 3, 0);
    output.m_PrevRightFootX.q = float4(0, 1, 0, 0);
    output.m_TargetX.s = float4(2, 2, 2, 1);
    output.m_GravityWeight = 1;
    InitRootMotionOutput(output);
    for (const xform* x : {&output.m_DX, &output.m_MotionX, &output.m_MotionStartX, &output.m_MotionStopX,
                           &output.m_PrevRootX, &output.m_PrevLeftFootX, &output.m_PrevRightFootX, &output.m_TargetX})
        EXPECT_EQ(*x, xform());
    EXPECT_EQ(output.m_GravityWeight, 0.0f);
}
