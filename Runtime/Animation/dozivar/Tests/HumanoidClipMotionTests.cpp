#include "Runtime/Animation/dozivar/Testing/ClipBuilder.h"
#include "Runtime/Animation/dozivar/Testing/Float4Expect.h"
#include "Runtime/Animation/dozivar/animation/BodyRootMotion.h"
#include "Runtime/Animation/dozivar/animation/HumanoidClipMotion.h"
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace dozivar;
using dozivar::testing::Near;
using dozivar::testing::TurnX;
using dozivar::testing::TurnY;

namespace
{
xform At(float x, float y, float z, const float4& q = float4(0, 0, 0, 1))
{
    return xform{float4(x, y, z, 0), q, float4(1, 1, 1, 1)};
}

// Seven slots from firstSlot moving linearly from one transform to another.
struct HumanSlotGroup
{
    std::uint32_t firstSlot;
    xform from, to;
};

class HumanoidClipMotionTest : public ::testing::Test
{
protected:
    memory::ChainedAllocator alloc;
    ClipMemory* memory = nullptr;
    std::vector<float> values;

    // A one-second clip of two dense frames; no flags set.
    ClipMuscleConstant& Clip(const std::vector<HumanSlotGroup>& groups)
    {
        dozivar::testing::ClipDescription description;
        description.denseFrameCount = 2;
        description.denseCurveCount = std::uint32_t(groups.size()) * kSlotsPerXform;
        std::vector<float> second;
        for (const HumanSlotGroup& g : groups)
        {
            for (const xform* x : {&g.from, &g.to})
            {
                std::vector<float>& frame = x == &g.from ? description.denseSamples : second;
                frame.insert(frame.end(), {x->t.x, x->t.y, x->t.z, x->q.x, x->q.y, x->q.z, x->q.w});
            }
        }
        description.denseSamples.insert(description.denseSamples.end(), second.begin(), second.end());
        ClipMuscleConstant& clip = *dozivar::testing::BuildMuscleClip(description, alloc);
        for (std::uint32_t g = 0; g < groups.size(); ++g)
        {
            for (std::uint32_t i = 0; i < kSlotsPerXform; ++i)
                clip.m_IndexArray[groups[g].firstSlot + i] = std::int32_t(g * kSlotsPerXform + i);
            if (groups[g].firstSlot == kMotionSlot)
            {
                clip.m_MotionStartX = groups[g].from;
                clip.m_MotionStopX = groups[g].to;
            }
        }
        clip.m_KeepOriginalPositionY = false;
        memory = CreateClipMemory(*clip.m_Clip, description.denseCurveCount, alloc);
        return clip;
    }

    // The previous body as the clip step samples it, then the humanoid step
    // with the curves sampled at the current time.
    RootMotionOutput Evaluate(const ClipMuscleConstant& clip, const ClipSampleInput& input, HumanPose& pose)
    {
        RootMotionOutput output;
        EvaluateClipPreviousBody(clip, input, output, *memory);
        const ClipSampleTimes times = ComputeClipSampleTimes(clip, input);
        ClipOutput* sampled = CreateClipOutput(GetClipCurveCount(clip), alloc);
        SampleClip(*clip.m_Clip, times.curClip, *memory, *sampled);
        EvaluateHumanoidClipMotion(clip, input, sampled->m_Values.Get(), output, pose, *memory);
        return output;
    }
    RootMotionOutput Evaluate(const ClipMuscleConstant& clip, float previous, float time)
    {
        HumanPose pose;
        return Evaluate(clip, Input(previous, time), pose);
    }
    static ClipSampleInput Input(float previous, float time)
    {
        ClipSampleInput input;
        input.m_PreviousTime = previous;
        input.m_Time = time;
        return input;
    }
};
} // namespace

TEST_F(HumanoidClipMotionTest, DeltaFollowsTheMotionAcrossLoopWraps)
{
    struct Case
    {
        float previous, time;
        bool loop;
        float4 delta;
    };
    const Case cases[] = {
        {0.5f, 0.5f, false, float4(0, 0, 0, 0)},
        {0.2f, 0.5f, false, float4(0.3f, 0, 0.6f, 0)},
        // Forward past the end: to the end, then from the start.
        {0.9f, 0.1f, true, float4(0.2f, 0, 0.4f, 0)},
        {0.1f, 0.9f, true, float4(-0.2f, 0, -0.4f, 0)},
        // A difference of exactly one half is not a wrap.
        {0.4f, 0.9f, true, float4(0.5f, 0, 1, 0)},
        // A negative shifted time plays from the negative fraction.
        {-0.3f, -0.2f, true, float4(0.1f, 0, 0.2f, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.previous << " to " << c.time);
        ClipMuscleConstant& clip = Clip({{kMotionSlot, At(0, 0, 0), At(1, 0, 2)}});
        clip.m_LoopTime = c.loop;
        const RootMotionOutput out = Evaluate(clip, c.previous, c.time);
        EXPECT_TRUE(Near(out.m_DX.t, c.delta));
        EXPECT_TRUE(Near(out.m_DX.q, float4(0, 0, 0, 1)));
    }
}

TEST_F(HumanoidClipMotionTest, PoseAndFeetAreExpressedRelativeToTheMotion)
{
    ClipMuscleConstant& clip = Clip({{kMotionSlot, At(0, 0, 0), At(0, 0, 2)},
                                     {kRootSlot, At(0, 1, 0), At(0, 1, 2)},
                                     {kGoalSlot, At(-0.2f, -1, 0), At(-0.2f, -1, 0)}});
    HumanPose pose;
    const RootMotionOutput out = Evaluate(clip, Input(0.25f, 0.5f), pose);
    EXPECT_TRUE(Near(out.m_MotionX.t, float4(0, 0, 1, 0)));
    // The root walks with the motion, so it stays above it.
    EXPECT_TRUE(Near(pose.m_RootX.t, float4(0, 1, 0, 0)));
    EXPECT_TRUE(Near(pose.m_GoalArray[0].m_X.t, float4(-0.2f, 0, 0, 0)));
    EXPECT_TRUE(Near(out.m_PrevLeftFootX.t, float4(-0.2f, 0, 0, 0)));
}

TEST_F(HumanoidClipMotionTest, TargetAtTheEndUsesTheStopMotion)
{
    ClipMuscleConstant& clip = Clip({{kMotionSlot, At(0, 0, 0), At(0, 0, 2)}});
    // A stop transform apart from the curves shows which one is read.
    clip.m_MotionStopX = At(0, 0, 3);
    ClipSampleInput input = Input(0.0f, 0.25f);
    input.m_TargetTime = 1.0f;
    input.m_Reverse = false;
    HumanPose pose;
    RootMotionOutput out = Evaluate(clip, input, pose);
    EXPECT_TRUE(Near(out.m_TargetX.t, float4(0, 0, 2.5f, 0)));

    input.m_TargetTime = 0.999f;
    out = Evaluate(clip, input, pose);
    EXPECT_TRUE(Near(out.m_TargetX.t, float4(0, 0, 1.498f, 0), 1e-4f));
}

TEST_F(HumanoidClipMotionTest, TargetCyclesAheadAdvanceTheTargetWithLoopBlend)
{
    struct Case
    {
        const char* name;
        bool loopBlend;
        float targetTime;
        float4 target;
    };
    const Case cases[] = {
        {"two cycles ahead", true, 2.25f, float4(0, 0, 2, 0)},
        {"same cycle", true, 0.25f, float4(0, 0, 0, 0)},
        {"without loop blend", false, 2.25f, float4(0, 0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClipMuscleConstant& clip = Clip({{kMotionSlot, At(0, 0, 0), At(0, 0, 1)}});
        clip.m_LoopTime = true;
        clip.m_LoopBlend = c.loopBlend;
        ClipSampleInput input = Input(0.2f, 0.25f);
        input.m_TargetTime = c.targetTime;
        HumanPose pose;
        const RootMotionOutput out = Evaluate(clip, input, pose);
        EXPECT_TRUE(Near(out.m_TargetX.t, c.target));
    }
}

TEST_F(HumanoidClipMotionTest, MirroredTargetsTakeTheOtherSideTurnedHalfway)
{
    struct Case
    {
        std::int32_t targetIndex;
        bool inputMirror, clipMirror;
        xform target;
    };
    const Case cases[] = {
        {2, false, false, At(-0.2f, 0, 0.1f)},
        {2, true, false, At(-0.3f, 0, 0.1f, float4(0, 1, 0, 0))},
        {5, false, false, At(0.6f, 1.2f, 0.05f)},
        {5, true, false, At(0.5f, 1, 0, float4(0, 0, 1, 0))},
        // Both mirror flags cancel.
        {2, true, true, At(-0.2f, 0, 0.1f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "target " << c.targetIndex << (c.inputMirror ? " mirrored" : ""));
        ClipMuscleConstant& clip = Clip({{kMotionSlot, At(0, 0, 0), At(0, 0, 0)},
                                         {kGoalSlot, At(-0.2f, 0, 0.1f), At(-0.2f, 0, 0.1f)},
                                         {kGoalSlot + 7, At(0.3f, 0, 0.1f), At(0.3f, 0, 0.1f)},
                                         {kGoalSlot + 14, At(-0.5f, 1, 0), At(-0.5f, 1, 0)},
                                         {kGoalSlot + 21, At(0.6f, 1.2f, 0.05f), At(0.6f, 1.2f, 0.05f)}});
        clip.m_Mirror = c.clipMirror;
        ClipSampleInput input = Input(0.2f, 0.4f);
        input.m_TargetIndex = c.targetIndex;
        input.m_TargetTime = 0.5f;
        input.m_Mirror = c.inputMirror;
        HumanPose pose;
        const RootMotionOutput out = Evaluate(clip, input, pose);
        EXPECT_TRUE(Near(out.m_TargetX, c.target));
    }
}

TEST_F(HumanoidClipMotionTest, MirroringTurnsTheDeltaButNeverTheMotion)
{
    ClipMuscleConstant& clip = Clip({{kMotionSlot, At(0, 0, 0), At(1, 0, 0, TurnY(90))},
                                     {kGoalSlot, At(-0.2f, 0, 0), At(-0.2f, 0, 0)},
                                     {kGoalSlot + 7, At(0.3f, 0, 0), At(0.3f, 0, 0)}});
    ClipSampleInput input = Input(0.2f, 0.5f);
    input.m_Mirror = true;
    HumanPose pose;
    const RootMotionOutput mirrored = Evaluate(clip, input, pose);
    input.m_Mirror = false;
    HumanPose plainPose;
    const RootMotionOutput plain = Evaluate(clip, input, plainPose);

    EXPECT_TRUE(Near(mirrored.m_MotionX, plain.m_MotionX));
    EXPECT_TRUE(Near(mirrored.m_DX, XformMirror(plain.m_DX)));
    EXPECT_LT(mirrored.m_DX.q.y * plain.m_DX.q.y, 0.0f);
    // The feet change sides, mirrored and turned half about y.
    EXPECT_NEAR(mirrored.m_PrevLeftFootX.t.x, -plain.m_PrevRightFootX.t.x, 1e-6f);
    EXPECT_NEAR(mirrored.m_PrevRightFootX.t.x, -plain.m_PrevLeftFootX.t.x, 1e-6f);
    EXPECT_NEAR(std::fabs(mirrored.m_PrevLeftFootX.q.y), std::fabs(plain.m_PrevRightFootX.q.w), 1e-6f);
    EXPECT_NEAR(pose.m_GoalArray[0].m_X.t.x, -plainPose.m_GoalArray[1].m_X.t.x, 1e-6f);
}

TEST_F(HumanoidClipMotionTest, WithoutMotionCurvesTheBodyRootLeadsAtItsHeading)
{
    const float4 tilted = QuaternionMul(TurnY(90), TurnX(20));
    ClipMuscleConstant& clip = Clip({{kRootSlot, At(0, 1, 0, TurnY(0)), At(1, 1, 0, tilted)}});
    clip.m_Level = 0.25f;
    const RootMotionOutput out = Evaluate(clip, 0.0f, 1.0f);
    EXPECT_TRUE(Near(out.m_MotionX.t, float4(1, 1.25f, 0, 0)));
    EXPECT_TRUE(Near(out.m_MotionX.q, TurnY(90)));
    EXPECT_EQ(out.m_DX.q.x, 0.0f);
    EXPECT_EQ(out.m_DX.q.z, 0.0f);
}

TEST(BodyRootMotion, SettingsShapeTheMotionOfEveryRoot)
{
    ClipMuscleConstant clip;
    clip.m_StartX = At(0.5f, 1, 0.7f, TurnY(30));
    clip.m_LeftFootStartX = At(-0.1f, -0.9f, 0);
    clip.m_RightFootStartX = At(0.1f, -1, 0);
    clip.m_KeepOriginalPositionY = false;
    const BodyRoot body{At(2, 1.5f, 3, QuaternionMul(TurnY(-60), TurnX(10))), At(0, -1.2f, 0), At(0, -1.4f, 0)};
    const BodyRoot start{clip.m_StartX, clip.m_LeftFootStartX, clip.m_RightFootStartX};

    struct Case
    {
        const char* name;
        void (*set)(ClipMuscleConstant&);
        xform motion, startMotion;
    };
    const Case cases[] = {
        {"all clear, level 0.25", [](ClipMuscleConstant& c) { c.m_Level = 0.25f; }, At(2, 1.75f, 3, TurnY(-60)),
         At(0.5f, 1.25f, 0.7f, TurnY(30))},
        {"keep original position xz", [](ClipMuscleConstant& c) { c.m_KeepOriginalPositionXZ = true; },
         At(1.5f, 1.5f, 2.3f, TurnY(-60)), At(0, 1, 0, TurnY(30))},
        {"keep original height", [](ClipMuscleConstant& c) { c.m_KeepOriginalPositionY = true; },
         At(2, 0.5f, 3, TurnY(-60)), At(0.5f, 0, 0.7f, TurnY(30))},
        {"loop blend xz with keep xz", [](ClipMuscleConstant& c) { c.m_LoopBlendPositionXZ = c.m_KeepOriginalPositionXZ = true; },
         At(0, 1.5f, 0, TurnY(-60)), At(0, 1, 0, TurnY(30))},
        {"keep original orientation", [](ClipMuscleConstant& c) { c.m_KeepOriginalOrientation = true; },
         At(2, 1.5f, 3, TurnY(-90)), At(0.5f, 1, 0.7f)},
        {"loop blend orientation", [](ClipMuscleConstant& c) { c.m_LoopBlendOrientation = true; },
         At(2, 1.5f, 3, TurnY(30)), At(0.5f, 1, 0.7f, TurnY(30))},
        {"offset 90", [](ClipMuscleConstant& c) { c.m_OrientationOffsetY = 90; }, At(2, 1.5f, 3, TurnY(30)),
         At(0.5f, 1, 0.7f, TurnY(120))},
        // The lowest foot sets the height: for the body the right foot, 1.4
        // below a root tilted by 10 degrees; at the start the right foot.
        {"height from feet", [](ClipMuscleConstant& c) { c.m_HeightFromFeet = true; },
         At(2, 1.5f - 1.4f * std::cos(10 * 3.14159265f / 180), 3, TurnY(-60)),
         At(0.5f, 0, 0.7f, TurnY(30))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClipMuscleConstant shaped = clip;
        c.set(shaped);
        const BodyMotionRule rule = MakeBodyMotionRule(shaped);
        EXPECT_TRUE(Near(MotionFromBodyRoot(shaped, rule, body), c.motion, 2e-5f));
        EXPECT_TRUE(Near(MotionFromBodyRoot(shaped, rule, start), c.startMotion, 2e-5f));
    }
}
