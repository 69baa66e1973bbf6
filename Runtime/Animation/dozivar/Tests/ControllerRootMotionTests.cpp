#include "Runtime/Animation/dozivar/Testing/ControllerRig.h"
#include "Runtime/Animation/dozivar/Testing/Float4Expect.h"
#include "Runtime/Animation/dozivar/animation/AvatarRootMotion.h"

#include <gtest/gtest.h>

using namespace dozivar;
using namespace dozivar_testing;
using dozivar::testing::Near;

namespace
{
MachineDescription WalkingMachine()
{
    MachineDescription machine;
    machine.states.resize(1);
    return machine;
}

RigDescription RootBoneRig(std::vector<RigClip> clips, std::vector<RigLayer> layers = {RigLayer{}})
{
    RigDescription rig;
    rig.machines.assign(layers.size(), WalkingMachine());
    for (std::uint32_t j = 0; j < layers.size(); ++j)
        layers[j].machine = j;
    rig.layers = std::move(layers);
    rig.clips = std::move(clips);
    rig.rootBone = true;
    return rig;
}

float StateTime(ControllerRig& rig) { return rig.Workspace().m_StateMachineOutputs[0]->m_CurrentStateOutput.m_StateTime; }

void StepAndMoveAvatar(ControllerRig& rig, float deltaTime)
{
    rig.Step(deltaTime);
    EvaluateAvatarRoot(rig.Avatar(), rig.Input(), rig.Output(), rig.Memory(), rig.EvalWorkspace());
}
} // namespace

TEST(ControllerRootMotion, LoopingWalkMovesTheAvatarOneWalkPerCycle)
{
    RigClip walk;
    walk.walk = float4(1, 0, 2, 0);
    walk.loop = true;
    ControllerRig rig(RootBoneRig({walk}));
    for (int frame = 0; frame < 143; ++frame)
        StepAndMoveAvatar(rig, 0.07f);
    const float cycles = StateTime(rig);
    ASSERT_GT(cycles, 10.0f);
    EXPECT_TRUE(Near(rig.Memory().m_AvatarX.t, float4(cycles, 0, 2 * cycles, 0), 1e-3f));
}

TEST(ControllerRootMotion, BoneValuesAreLeftRelativeToTheMotion)
{
    RigClip clip;
    clip.x = 3;
    clip.walk = float4(1, 0, 2, 0);
    ControllerRig rig(RootBoneRig({clip}));
    rig.Step(0.5f);
    ASSERT_NEAR(StateTime(rig), 0.5f, 1e-6f);
    EXPECT_TRUE(Near(rig.RootMotion().m_MotionX.t, float4(0.5f, 0, 1, 0)));
    EXPECT_TRUE(Near(rig.RootMotion().m_DX.t, float4(0.5f, 0, 1, 0)));
    // The bone at x = 3 seen from the motion at (0.5, 0, 1).
    EXPECT_TRUE(Near(rig.Output().m_AnimatedValues->m_PositionValues[0], float4(2.5f, 0, -1, 0)));
}

TEST(ControllerRootMotion, LayersFoldTheirMotionByModeAndWeight)
{
    struct Case
    {
        const char* name;
        bool additive;
        float weight;
        float4 delta;
    };
    const Case cases[] = {
        {"override at half weight", false, 0.5f, float4(0.1f, 0, 0.2f, 0)},
        // Clips of an additive layer carry no root motion.
        {"additive at half weight", true, 0.5f, float4(0.2f, 0, 0, 0)},
        {"override at weight 0", false, 0.0f, float4(0.2f, 0, 0, 0)},
        {"override at full weight", false, 1.0f, float4(0, 0, 0.4f, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RigClip base;
        base.walk = float4(1, 0, 0, 0);
        RigClip upper;
        upper.walk = float4(0, 0, 2, 0);
        RigLayer second;
        second.additive = c.additive;
        second.weight = c.weight;
        ControllerRig rig(RootBoneRig({base, upper}, {RigLayer{}, second}));
        rig.Step(0.2f);
        EXPECT_TRUE(Near(rig.RootMotion().m_DX.t, c.delta));
    }
}

TEST(ControllerRootMotion, AdditiveLayerClipsMoveNoRoot)
{
    RigClip clip;
    clip.walk = float4(1, 0, 0, 0);
    RigLayer additive;
    additive.additive = true;
    ControllerRig rig(RootBoneRig({clip}, {additive}));
    rig.Step(0.2f);
    EXPECT_EQ(rig.RootMotion().m_DX, xform());
}

TEST(ControllerRootMotion, HumanFeetSetThePivotBetweenThem)
{
    struct Case
    {
        const char* name;
        float4 leftFootWalk;
        float pivotWeight;
    };
    const Case cases[] = {
        {"both feet still", float4(0, 0, 0, 0), 0.5f},
        // The left foot moves at 1 per second: the pivot goes toward the right.
        {"left foot walking", float4(1, 0, 0, 0), 1.25f / 1.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RigDescription description;
        description.machines = {WalkingMachine()};
        description.layers = {RigLayer{}};
        RigClip clip;
        clip.walk = c.leftFootWalk;
        description.clips = {clip};
        description.humanoid = true;
        ControllerRig rig(description);
        rig.Step(0.02f);
        rig.Step(0.02f);
        EXPECT_NEAR(rig.EvalWorkspace().m_LeftFootSpeed, c.leftFootWalk.x, 1e-4f);
        EXPECT_NEAR(rig.EvalWorkspace().m_RightFootSpeed, 0.0f, 1e-6f);
        EXPECT_NEAR(rig.Memory().m_PivotWeight, c.pivotWeight, 1e-5f);
        const float4 left = rig.Output().m_HumanPose->m_GoalArray[0].m_X.t;
        const float4 right = rig.Output().m_HumanPose->m_GoalArray[1].m_X.t;
        EXPECT_TRUE(Near(rig.Memory().m_Pivot, left + (right - left) * c.pivotWeight));
    }
}

TEST(AvatarRoot, HumanoidDeltaIsScaledByTheHuman)
{
    HumanRig human;
    human.human->m_Scale = 2;
    memory::ChainedAllocator alloc;
    AvatarConstant* avatar = CreateAvatarConstant(nullptr, nullptr, nullptr, human.human, nullptr, -1, xform(), alloc);
    EvaluationOutput* output = CreateEvaluationOutput(*avatar, true, alloc);
    ASSERT_NE(output->m_RootMotion, nullptr);
    output->m_RootMotion->m_DX.t = float4(0, 0, 1, 0);
    AvatarMemory memory;
    EvaluationInput input;
    EvaluationWorkspace workspace;
    EvaluateAvatarRoot(*avatar, input, *output, memory, workspace);
    EXPECT_TRUE(Near(memory.m_AvatarX.t, float4(0, 0, 2, 0)));

    // An avatar without human or root-motion bone does not move.
    AvatarConstant* still = CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, xform(), alloc);
    AvatarMemory stillMemory;
    EvaluateAvatarRoot(*still, input, *output, stillMemory, workspace);
    EXPECT_EQ(stillMemory.m_AvatarX, xform());
}

TEST(AvatarRoot, NonFiniteDeltaIsRefused)
{
    RootMotionOutput motion;
    EXPECT_TRUE(RefuseNonFiniteRootMotion(motion));
    motion.m_DX.t = float4(1, 2, 3, 0);
    EXPECT_TRUE(RefuseNonFiniteRootMotion(motion));
    EXPECT_EQ(motion.m_DX.t, float4(1, 2, 3, 0));
    motion.m_DX.q = float4(std::nanf(""), 0, 0, 1);
    EXPECT_FALSE(RefuseNonFiniteRootMotion(motion));
    EXPECT_EQ(motion.m_DX, xform());
}
