/*
 * Checks how a clip's motion curves become a delta for one step plus the current, start and stop
 * motions, and how the flags on the clip reshape them. The fixture turns pairs of transforms into
 * a two-frame dense clip, wires its curves into the slot index array, and passes clip, times and a
 * clip memory to the evaluator. Because the curves are linear, expected values can be worked out
 * by hand. The later tests compare bits instead: a memory reused over several steps against a
 * fresh one, and motion taken while sampling against motion evaluated apart.
 */
#include "Runtime/Animation/dozivar/Testing/ClipBuilder.h"
#include "Runtime/Animation/dozivar/Testing/Float4Expect.h"
#include "Runtime/Animation/dozivar/animation/BodyRootMotion.h"
#include "Runtime/Animation/dozivar/animation/ClipRootMotion.h"
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <vector>

using namespace dozivar;
using dozivar::testing::Near;
using dozivar::testing::TurnX;
using dozivar::testing::TurnY;

namespace
{
// A group of seven slots (translation, rotation) moving linearly from one
// transform at the clip's start to another at its end.
struct LinearGroup
{
    // Index into m_IndexArray of the group's first slot; the other six follow it directly,
    // translation before rotation.
    std::uint32_t firstSlot;
    xform from, to;
};

// The helpers build clips and memories from the fixture's allocator and return references into it,
// so a test may hold several at once but must not keep one beyond the fixture.
class ClipRootMotionTest : public ::testing::Test
{
protected:
    memory::ChainedAllocator alloc;

    // A one-second clip of dense curves, two frames, no flags set.
    ClipMuscleConstant& Clip(const std::vector<LinearGroup>& groups)
    {
        // Dense samples are stored frame by frame, with the curves of one frame side by side. Two
        // groups make 14 curves and 28 samples: 14 for the start, then 14 for the end.
        dozivar::testing::ClipDescription description;
        description.denseFrameCount = 2;
        description.denseCurveCount = std::uint32_t(groups.size()) * kSlotsPerXform;
        std::vector<float> first, second;
        for (const LinearGroup& g : groups)
            for (const xform* x : {&g.from, &g.to})
            {
                // The inner loop walks pointers into g itself, so comparing addresses tells start
                // from end even when both transforms hold equal values.
                std::vector<float>& frame = x == &g.from ? first : second;
                // This order has to match the slot order within a group, since slot i is later
                // mapped to the i-th float written here. Scale has no slot and is dropped.
                frame.insert(frame.end(), {x->t.x, x->t.y, x->t.z, x->q.x, x->q.y, x->q.z, x->q.w});
            }
        description.denseSamples = first;
        description.denseSamples.insert(description.denseSamples.end(), second.begin(), second.end());
        ClipMuscleConstant& clip = *dozivar::testing::BuildMuscleClip(description, alloc);
        // Slot i of group g reads curve g * 7 + i, so the second group's slots read curves 7 to
        // 13. Slots outside the given groups keep their default of -1, meaning no curve.
        for (std::uint32_t g = 0; g < groups.size(); ++g)
            for (std::uint32_t i = 0; i < kSlotsPerXform; ++i)
                clip.m_IndexArray[groups[g].firstSlot + i] = std::int32_t(g * kSlotsPerXform + i);
        // This flag is true in a default clip constant, so it has to be cleared for the clip to
        // start with no flags set.
        clip.m_KeepOriginalPositionY = false;
        // Start and stop come from the first group whatever slot it drives. A looping clip needs
        // them to agree with its curves, because a step across the loop joins the end of one cycle
        // to the start of the next.
        clip.m_MotionStartX = groups.empty() ? xform() : groups[0].from;
        clip.m_MotionStopX = groups.empty() ? xform() : groups[0].to;
        return clip;
    }
    // Motion from (0, 0, 0) to (1, 0, 2) over the clip.
    ClipMuscleConstant& Walk(const xform& to = xform{float4(1, 0, 2, 0), float4(0, 0, 0, 1), float4(1, 1, 1, 1)})
    {
        return Clip({{kMotionSlot, xform(), to}});
    }
    // Room for seven curves, which is one group. A clip with more groups needs a larger memory
    // made by the test itself. Each call creates a new memory.
    ClipMemory& Memory(const ClipMuscleConstant& clip) { return *CreateClipMemory(*clip.m_Clip, 7, alloc); }

    // Runs one step on a memory of its own, so nothing kept from an earlier call can affect the
    // result. Tests about kept state call the evaluator directly instead.
    RootMotionOutput Evaluate(const ClipMuscleConstant& clip, float previous, float time, bool reverse = false)
    {
        ClipSampleInput input;
        input.m_PreviousTime = previous;
        input.m_Time = time;
        input.m_Reverse = reverse;
        RootMotionOutput output;
        EvaluateGenericClipMotion(clip, input, output, Memory(clip));
        return output;
    }
};
} // namespace

// The clip moves (1, 0, 2) per cycle, so a delta's x is the signed part of a cycle travelled.
// Looping from 0.9 to 1.1 gives 0.1 up to the end plus 0.1 from the start, 0.2 in total.
TEST_F(ClipRootMotionTest, DeltaFollowsTheMotionCurvesAcrossLoopWraps)
{
    struct Case
    {
        float previous, time;
        bool loop;
        float4 delta, motion;
    };
    // When looping, the expected step is the short way round: 0.1 to 0.7 is 0.6 forward but counts
    // as 0.4 backward, while 0.4 to 0.9 stays 0.5 forward. A whole cycle, 0.3 to 1.3, therefore
    // gives no movement. Without looping both times are held at the end, so 1.5 to 1.7 gives a
    // zero delta and the stop position.
    const Case cases[] = {
        {0.2f, 0.5f, false, float4(0.3f, 0, 0.6f, 0), float4(0.5f, 0, 1, 0)},
        {0.9f, 1.1f, true, float4(0.2f, 0, 0.4f, 0), float4(0.1f, 0, 0.2f, 0)},
        {1.1f, 0.9f, true, float4(-0.2f, 0, -0.4f, 0), float4(0.9f, 0, 1.8f, 0)},
        {0.1f, 0.7f, true, float4(-0.4f, 0, -0.8f, 0), float4(0.7f, 0, 1.4f, 0)},
        {0.3f, 1.3f, true, float4(0, 0, 0, 0), float4(0.3f, 0, 0.6f, 0)},
        {0.4f, 0.9f, true, float4(0.5f, 0, 1.0f, 0), float4(0.9f, 0, 1.8f, 0)},
        {1.5f, 1.7f, false, float4(0, 0, 0, 0), float4(1, 0, 2, 0)},
        {0.5f, 0.5f, false, float4(0, 0, 0, 0), float4(0.5f, 0, 1, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.previous << " to " << c.time << (c.loop ? " looping" : ""));
        ClipMuscleConstant& clip = Walk();
        clip.m_LoopTime = c.loop;
        const RootMotionOutput out = Evaluate(clip, c.previous, c.time);
        EXPECT_TRUE(Near(out.m_DX.t, c.delta));
        EXPECT_TRUE(Near(out.m_DX.q, float4(0, 0, 0, 1)));
        EXPECT_TRUE(Near(out.m_MotionX.t, c.motion));
        // The stop motion belongs to the clip and not to the sampled time, so it is the same in
        // each case.
        EXPECT_TRUE(Near(out.m_MotionStopX.t, float4(1, 0, 2, 0)));
    }
}

// Reversed, the step from 0.2 to 0.5 reads the clip at 0.8 and then at 0.5, which gives -0.3 of
// the path. The current motion matches forward play here just because 0.5 mirrors onto itself.
TEST_F(ClipRootMotionTest, ReversedClipWalksBack)
{
    ClipMuscleConstant& clip = Walk();
    const RootMotionOutput out = Evaluate(clip, 0.2f, 0.5f, true);
    EXPECT_TRUE(Near(out.m_DX.t, float4(-0.3f, 0, -0.6f, 0)));
    EXPECT_TRUE(Near(out.m_MotionX.t, float4(0.5f, 0, 1, 0)));
}

// Plays ten cycles in small steps and adds up the deltas, so movement lost or counted twice at a
// wrap would show in the final position.
TEST_F(ClipRootMotionTest, TenLoopsEndTenCycleLengthsFromTheStart)
{
    ClipMuscleConstant& clip = Walk();
    clip.m_LoopTime = true;
    // One memory serves the whole playback, so motion kept from the step before takes part in this
    // test.
    ClipMemory& memory = Memory(clip);
    xform avatar;
    float previous = 0;
    // 0.07 does not divide a cycle, so wraps fall between frames.
    for (int frame = 1; previous < 10.0f; ++frame)
    {
        // The time is computed from the frame number and not summed, so rounding does not build up
        // in it. Frame 143 would reach 10.01 and is cut to exactly 10, which also ends the loop.
        const float time = std::fmin(10.0f, 0.07f * float(frame));
        ClipSampleInput input;
        input.m_PreviousTime = previous;
        input.m_Time = time;
        RootMotionOutput out;
        EvaluateGenericClipMotion(clip, input, out, memory);
        // The delta is expressed in the frame the avatar had before the step, so it multiplies on
        // the right. The other order would apply it in the space of the starting point.
        avatar = XformMul(avatar, out.m_DX);
        previous = time;
    }
    // Ten cycles of (1, 0, 2) make (10, 0, 20). The wider tolerance leaves room for the rounding
    // of 143 accumulated steps.
    EXPECT_TRUE(Near(avatar.t, float4(10, 0, 20, 0), 1e-3f));
}

TEST_F(ClipRootMotionTest, MotionKeepsOnlyTheTurnAboutTheVerticalAxis)
{
    // The tilt about x is applied first and the turn about y second, so the heading of the product
    // is the full 90 degrees and the tilt is what must disappear.
    const xform tilted{float4(1, 0, 2, 0), QuaternionMul(TurnY(90), TurnX(30)), float4(1, 1, 1, 1)};
    ClipMuscleConstant& clip = Walk(tilted);
    clip.m_MotionStopX = tilted;
    const RootMotionOutput out = Evaluate(clip, 0.0f, 1.0f);
    EXPECT_TRUE(Near(out.m_MotionX.q, TurnY(90)));
    EXPECT_TRUE(Near(out.m_MotionStopX.q, TurnY(90)));
    // These are exact comparisons: a turn about y alone has zero x and z, not merely small ones.
    EXPECT_EQ(out.m_DX.q.x, 0.0f);
    EXPECT_EQ(out.m_DX.q.z, 0.0f);
    // q and -q describe the same rotation; a w that is not negative picks the one with the smaller
    // angle.
    EXPECT_GE(out.m_DX.q.w, 0.0f);
}

// The curves turn from 30 to 120 degrees during the clip. With the orientation loop-blended, that
// turn must vanish from the delta, and current, start and stop must share one heading.
TEST_F(ClipRootMotionTest, LoopBlendOrientationKeepsTheStartHeading)
{
    // The start heading differs from zero so that the two settings can be told apart: 30 degrees
    // for the loop blend alone, identity when the original orientation is kept as well.
    const xform start{float4(0, 0, 0, 0), TurnY(30), float4(1, 1, 1, 1)};
    const xform stop{float4(1, 0, 2, 0), TurnY(120), float4(1, 1, 1, 1)};
    for (bool keepOriginal : {false, true})
    {
        SCOPED_TRACE(keepOriginal ? "keeping the original orientation" : "loop blend only");
        ClipMuscleConstant& clip = Clip({{kMotionSlot, start, stop}});
        clip.m_LoopBlendOrientation = true;
        clip.m_KeepOriginalOrientation = keepOriginal;
        const RootMotionOutput out = Evaluate(clip, 0.2f, 0.6f);
        const float4 expected = keepOriginal ? float4(0, 0, 0, 1) : TurnY(30);
        for (const xform* x : {&out.m_MotionX, &out.m_MotionStartX, &out.m_MotionStopX})
            EXPECT_TRUE(Near(x->q, expected));
        // Both ends of the step have the same fixed heading, so the rotation delta is expected to
        // be identity exactly, not just nearly.
        EXPECT_EQ(out.m_DX.q, float4(0, 0, 0, 1));
    }
}

TEST_F(ClipRootMotionTest, PositionFlagsShapeTheMotion)
{
    // The start is off the origin on each axis, so a flag that subtracts the start, replaces a
    // value or freezes it leads to different numbers.
    const xform start{float4(0.5f, 0.3f, 0.7f, 0), float4(0, 0, 0, 1), float4(1, 1, 1, 1)};
    const xform stop{float4(1.5f, 1.3f, 2.7f, 0), float4(0, 0, 0, 1), float4(1, 1, 1, 1)};

    ClipMuscleConstant& keepXZ = Clip({{kMotionSlot, start, stop}});
    // At 0.6 the curves read (1.1, 0.9, 1.9). Taking off the start's x and z, 0.5 and 0.7, leaves
    // (0.6, 0.9, 1.2) with y unchanged. The delta is 0.4 of the path with or without this shift,
    // since both ends move by the same amount.
    keepXZ.m_KeepOriginalPositionXZ = true;
    RootMotionOutput out = Evaluate(keepXZ, 0.2f, 0.6f);
    EXPECT_TRUE(Near(out.m_MotionStartX.t, float4(0, 0.3f, 0, 0)));
    EXPECT_TRUE(Near(out.m_MotionX.t, float4(0.6f, 0.9f, 1.2f, 0)));
    EXPECT_TRUE(Near(out.m_DX.t, float4(0.4f, 0.4f, 0.8f, 0)));

    ClipMuscleConstant& level = Clip({{kMotionSlot, start, stop}});
    // With both height flags set, the level replaces the height of current, start and stop alike,
    // so 0.25 appears in place of the curves' 0.3 to 1.3 and no vertical movement is left.
    level.m_LoopBlendPositionY = true;
    level.m_KeepOriginalPositionY = true;
    level.m_Level = 0.25f;
    out = Evaluate(level, 0.2f, 0.6f);
    for (const xform* x : {&out.m_MotionX, &out.m_MotionStartX, &out.m_MotionStopX})
        EXPECT_NEAR(x->t.y, 0.25f, 1e-6f);
    EXPECT_EQ(out.m_DX.t.y, 0.0f);

    ClipMuscleConstant& ground = Clip({{kMotionSlot, start, stop}});
    // Current x and z stay at the start's 0.5 and 0.7 while y still follows its curve to 0.9, so
    // the two position flags act on separate axes.
    ground.m_LoopBlendPositionXZ = true;
    out = Evaluate(ground, 0.2f, 0.6f);
    EXPECT_TRUE(Near(out.m_MotionX.t, float4(0.5f, 0.9f, 0.7f, 0)));
    EXPECT_EQ(out.m_DX.t.x, 0.0f);
    EXPECT_EQ(out.m_DX.t.z, 0.0f);
}

// The first half checks the offset rotation by itself, the second its effect on a walking clip.
TEST_F(ClipRootMotionTest, OrientationOffsetTurnsEveryRotationAndTheDelta)
{
    struct Case
    {
        float degrees;
        float4 rotation;
    };
    const Case cases[] = {
        {90, TurnY(90)},
        {-90, TurnY(-90)},
        {0, float4(0, 0, 0, 1)},
        // The half angle stops just short of a quarter turn.
        {400, float4(0, 1, 0, 0)},
        {-400, float4(0, -1, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.degrees);
        const float4 offset = OrientationOffset(c.degrees);
        EXPECT_TRUE(Near(offset, c.rotation));
        // At the limit w is so close to 0 that Near would also accept a slightly negative one. The
        // strict test proves that the half angle has not passed a quarter turn, where the rotation
        // would flip to the other way round.
        if (std::fabs(c.degrees) > 180)
        {
            EXPECT_GT(offset.w, 0.0f);
        }
    }

    ClipMuscleConstant& clip = Walk();
    clip.m_OrientationOffsetY = 90;
    const RootMotionOutput out = Evaluate(clip, 0.2f, 0.5f);
    for (const xform* x : {&out.m_MotionX, &out.m_MotionStartX, &out.m_MotionStopX})
        EXPECT_TRUE(Near(x->q, TurnY(90)));
    // (0.3, 0, 0.6) seen from a frame turned a quarter about y.
    EXPECT_TRUE(Near(out.m_DX.t, float4(-0.6f, 0, 0.3f, 0)));
    // The offset is the same at both ends of the step and cancels in the rotation delta, while the
    // translation delta is still re-expressed in the turned frame.
    EXPECT_TRUE(Near(out.m_DX.q, float4(0, 0, 0, 1)));
}

TEST_F(ClipRootMotionTest, ClipWithoutMotionCurvesGivesIdentityAndKeepsStartAndStop)
{
    // The curves drive the root slots, so the clip has curves but none for motion. That is the
    // case in which the evaluator must not touch the caller's start and stop.
    ClipMuscleConstant& clip = Clip({{kRootSlot, xform(), xform{float4(1, 0, 0, 0), float4(0, 0, 0, 1), float4(1, 1, 1, 1)}}});
    ClipSampleInput input;
    input.m_PreviousTime = 0.2f;
    input.m_Time = 0.6f;
    RootMotionOutput out;
    // Marker values separate writing from leaving alone: the delta must be reset to identity,
    // whereas start and stop must come back as set here.
    out.m_DX.t = float4(5, 5, 5, 0);
    out.m_MotionStartX.t = float4(1, 2, 3, 0);
    out.m_MotionStopX.t = float4(4, 5, 6, 0);
    EvaluateGenericClipMotion(clip, input, out, Memory(clip));
    EXPECT_EQ(out.m_DX, xform());
    EXPECT_EQ(out.m_MotionX, xform());
    EXPECT_EQ(out.m_MotionStartX.t, float4(1, 2, 3, 0));
    EXPECT_EQ(out.m_MotionStopX.t, float4(4, 5, 6, 0));
}

// Reversed, the previous time 0.2 maps to clip time 0.8, hence x = 8 on a path of 10. Mixing in
// the current time 0.6 would give 4, and ignoring the reversal would give 2.
TEST_F(ClipRootMotionTest, PreviousBodyIsSampledAtTheReversedPreviousTime)
{
    const xform to{float4(10, 0, 0, 0), float4(0, 0, 0, 1), float4(1, 1, 1, 1)};
    // The root and the first two goals, which are read back as the left and the right foot, make
    // three groups. Their 21 curves are why the memory below is made for 21.
    ClipMuscleConstant& clip =
        Clip({{kRootSlot, xform(), to}, {kGoalSlot, xform(), to}, {kGoalSlot + kSlotsPerXform, xform(), to}});
    clip.m_StartTime = 0;
    clip.m_StopTime = 1;
    ClipSampleInput input;
    input.m_PreviousTime = 0.2f;
    input.m_Time = 0.6f;
    input.m_Reverse = true;
    RootMotionOutput out;
    const xform untouched = out.m_DX;
    EvaluateClipPreviousBody(clip, input, out, *CreateClipMemory(*clip.m_Clip, 21, alloc));
    EXPECT_TRUE(Near(out.m_PrevRootX.t, float4(8, 0, 0, 0)));
    EXPECT_TRUE(Near(out.m_PrevLeftFootX.t, float4(8, 0, 0, 0)));
    EXPECT_TRUE(Near(out.m_PrevRightFootX.t, float4(8, 0, 0, 0)));
    // Sampling the previous body must leave the motion delta to the motion evaluation, so it is
    // compared with the value it had before the call.
    EXPECT_EQ(out.m_DX, untouched);
}

namespace
{
// Compares representations, because == treats 0 and -0 as equal and would miss a lost sign.
bool SameFloat(float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; }
} // namespace

// Every loop-blend flag, with and without the turn alone, over deltas with
// a translation w, signed zeros, a denormal and rotations with w 0 and -0:
// the scale is one, the translation keeps every component no flag clears
// (bit for bit), and the rotation is a unit turn, about y alone for a turn
// alone and none when the orientation is loop-blended too.
TEST(ReduceMotionDelta, ClearsWhatEachLoopBlendFlagSaysAndKeepsTheRest)
{
    // Three of the four rotations are off unit length, with squared lengths 0.95, 0.26 and 0.49,
    // so normalization is exercised. The second has unit length but a negative w. The scales
    // include a 0, so the result cannot come from dividing by the scale.
    const xform deltas[] = {
        {float4(1.5f, -2, 0.25f, 7), float4(0.1f, 0.2f, 0.3f, 0.9f), float4(2, 2, 2, 2)},
        {float4(-0.0f, 3, -0.0f, -1), float4(0.5f, -0.5f, 0.5f, -0.5f), float4(1, 1, 1, 1)},
        {float4(4, -0.0f, 1e-40f, 0), float4(0.3f, 0.4f, -0.1f, 0), float4(0, 1, 1, 1)},
        {float4(0, 0, 0, 0), float4(-0.0f, 0.7f, -0.0f, -0.0f), float4(1, 1, 1, 1)},
    };
    for (const bool yawOnly : {false, true})
        for (std::uint32_t flags = 0; flags < 8; ++flags)
        {
            // The bits of flags choose orientation (1), height (2) and ground plane (4). Eight
            // combinations, with and without the turn alone, over four deltas make 64 reductions.
            ClipMuscleConstant clip;
            clip.m_LoopBlendOrientation = (flags & 1) != 0;
            clip.m_LoopBlendPositionY = (flags & 2) != 0;
            clip.m_LoopBlendPositionXZ = (flags & 4) != 0;
            for (const xform& delta : deltas)
            {
                // The reduction works in place, so a copy keeps the original delta for the
                // comparisons.
                xform reduced = delta;
                ReduceMotionDelta(clip, yawOnly, reduced);
                std::ostringstream at;
                at << "flags " << flags << (yawOnly ? " turn alone " : " ") << delta << ": " << reduced;
                EXPECT_TRUE(reduced.s.x == 1 && reduced.s.y == 1 && reduced.s.z == 1 && reduced.s.w == 1) << at.str();
                // The position flags count just for a turn alone. With flags 6 the first delta's
                // translation becomes (0, 0, 0, 7) there, and stays (1.5, -2, 0.25, 7) otherwise.
                const bool clearY = yawOnly && clip.m_LoopBlendPositionY, clearXZ = yawOnly && clip.m_LoopBlendPositionXZ;
                EXPECT_TRUE(SameFloat(reduced.t.x, clearXZ ? 0.0f : delta.t.x)) << at.str();
                EXPECT_TRUE(SameFloat(reduced.t.y, clearY ? 0.0f : delta.t.y)) << at.str();
                EXPECT_TRUE(SameFloat(reduced.t.z, clearXZ ? 0.0f : delta.t.z)) << at.str();
                EXPECT_TRUE(SameFloat(reduced.t.w, delta.t.w)) << at.str();
                const float4 q = reduced.q;
                EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f) << at.str();
                // Plain == is enough for the rotation, so a zero of either sign passes here,
                // unlike in the translation.
                if (yawOnly)
                {
                    EXPECT_TRUE(q.x == 0 && q.z == 0) << at.str();
                }
                if (yawOnly && clip.m_LoopBlendOrientation)
                {
                    EXPECT_TRUE(q.y == 0 && q.w == 1) << at.str();
                }
            }
        }
}

// Turning about y after tilting about x scales y and w by the same factor, the cosine of half the
// tilt. Bringing that pair back to unit length thus recovers the heading. For a half turn about x
// both are 0 and there is nothing to scale.
TEST(YawOnly, KeepsTheHeadingOfATiltedRotation)
{
    EXPECT_TRUE(Near(YawOnly(QuaternionMul(TurnY(-40), TurnX(50))), TurnY(-40)));
    EXPECT_TRUE(Near(YawOnly(TurnX(60)), float4(0, 0, 0, 1)));
    // Upside down has no heading: the identity, not NaN.
    const float4 flipped = YawOnly(float4(1, 0, 0, 0));
    EXPECT_TRUE(std::isfinite(flipped.x) && std::isfinite(flipped.w));
}

namespace
{
// Covers scale and the w components as well as the signs of zeros, so two transforms that merely
// compare equal can still fail.
bool SameBits(const xform& a, const xform& b) { return std::memcmp(&a, &b, sizeof(xform)) == 0; }
} // namespace

// A clip's memory keeps its shaped start, stop and last motion between
// evaluations; every evaluation must still give the bits a fresh memory
// gives, whether the clip plays on, pauses, wraps, jumps back, reverses or
// the memory is handed another clip.
TEST_F(ClipRootMotionTest, KeptMotionGivesWhatAFreshMemoryGives)
{
    const xform tilted{float4(1, 0.5f, 2, 0), QuaternionMul(TurnY(70), TurnX(20)), float4(1, 1, 1, 1)};
    // Offset, kept orientation and kept position are combined so that the shaped start and stop
    // differ from the clip's raw ones and from those of the walking clip. Reusing them for the
    // wrong clip would then show.
    ClipMuscleConstant& turning = Walk(tilted);
    turning.m_LoopTime = true;
    turning.m_MotionStopX = tilted;
    turning.m_OrientationOffsetY = 35;
    turning.m_KeepOriginalOrientation = true;
    turning.m_KeepOriginalPositionXZ = true;
    ClipMuscleConstant& walking = Walk();
    walking.m_LoopTime = true;

    struct Step
    {
        const ClipMuscleConstant* clip;
        float previous, time;
        bool reverse;
    };
    // A step's previous time equals the time of the step before, which invites reuse of the last
    // motion. It is not valid throughout: after forward play to 0.2, the reversed step from 0.2
    // reads the clip at 0.8, and after the change of clip the same time belongs to other curves.
    const Step steps[] = {
        {&turning, 0.0f, 0.3f, false},  {&turning, 0.3f, 0.65f, false}, {&turning, 0.65f, 0.65f, false},
        {&turning, 0.65f, 1.1f, false}, {&turning, 1.1f, 0.2f, false},  {&turning, 0.2f, 0.45f, true},
        {&turning, 0.45f, 0.9f, true},  {&walking, 0.9f, 1.3f, false},  {&walking, 1.3f, 1.6f, false},
        {&turning, 1.6f, 1.7f, false},
    };
    // Made once, for the turning clip, and later handed the walking one; both have seven curves,
    // so the size fits either.
    ClipMemory& kept = Memory(turning);
    for (const Step& step : steps)
    {
        SCOPED_TRACE(::testing::Message() << step.previous << " to " << step.time << (step.reverse ? " reversed" : ""));
        ClipSampleInput input;
        input.m_PreviousTime = step.previous;
        input.m_Time = step.time;
        input.m_Reverse = step.reverse;
        RootMotionOutput fromKept, fromFresh;
        EvaluateGenericClipMotion(*step.clip, input, fromKept, kept);
        // Each comparison gets a new memory, so this side has no history at all.
        EvaluateGenericClipMotion(*step.clip, input, fromFresh, Memory(*step.clip));
        EXPECT_TRUE(SameBits(fromKept.m_DX, fromFresh.m_DX));
        EXPECT_TRUE(SameBits(fromKept.m_MotionX, fromFresh.m_MotionX));
        EXPECT_TRUE(SameBits(fromKept.m_MotionStartX, fromFresh.m_MotionStartX));
        EXPECT_TRUE(SameBits(fromKept.m_MotionStopX, fromFresh.m_MotionStopX));
    }
}

// A clip's motion evaluated as it is sampled (the current motion read from
// the samples) against the motion and the sampling done apart: samples and
// every field of the motion bit for bit, for dense motion curves behind a
// streamed curve, with rotations off unit length, with a missing slot, and
// for a clip without motion curves, over loop wraps, still frames, reversed
// play and jumps back.
TEST_F(ClipRootMotionTest, MotionSampledWithTheClipMatchesTheSeparateEvaluation)
{
    dozivar::testing::ClipDescription description;
    // The streamed curve takes index 0 and shifts the dense curves to 1 to 8. Reading dense
    // samples without that shift would pick the neighbouring curve.
    description.stream = dozivar::testing::KeyStreamBuilder().Frame(0.0f, {{0, 0.5f, -1, 0.25f, 1}}).Close().Words();
    description.streamCurveCount = 1;
    description.denseFrameCount = 3;
    description.sampleRate = 2;
    description.denseCurveCount = 8;
    // Each row is one frame: seven motion curves and one more that belongs to no motion slot. At
    // two frames per second the three rows span one second. Frame 0's rotation has a squared
    // length of 0.91.
    description.denseSamples = {0,    0,    0,    0.1f, 0.3f, 0,     0.9f, 5, // frame 0
                                0.4f, 0.1f, 0.9f, 0.2f, 0.5f, -0.1f, 0.7f, 6, //
                                1,    0.2f, 2,    0,    0.7f, 0,     0.7f, 7};
    enum class Curves
    {
        Dense,
        WithoutW,
        None
    };
    for (const Curves curves : {Curves::Dense, Curves::WithoutW, Curves::None})
    {
        SCOPED_TRACE(int(curves));
        ClipMuscleConstant& clip = *dozivar::testing::BuildMuscleClip(description, alloc);
        // For the clip without motion curves the loop body does not run, which leaves the motion
        // slots at -1.
        for (std::uint32_t i = 0; curves != Curves::None && i < kSlotsPerXform; ++i)
            clip.m_IndexArray[kMotionSlot + i] = std::int32_t(1 + i);
        // Slot 6 of a group is the rotation's w.
        if (curves == Curves::WithoutW)
            clip.m_IndexArray[kMotionSlot + 6] = -1;
        clip.m_LoopTime = true;
        clip.m_KeepOriginalPositionY = false;
        clip.m_MotionStopX.t = float4(1, 0.2f, 2, 0);
        // Both ways keep state of their own in a memory, so sharing one would let the first call
        // influence the second. Nine is one streamed curve plus eight dense ones.
        ClipMemory& together = *CreateClipMemory(*clip.m_Clip, 9, alloc);
        ClipMemory& apart = *CreateClipMemory(*clip.m_Clip, 9, alloc);
        ClipOutput& togetherSamples = *CreateClipOutput(9, alloc);
        ClipOutput& apartSamples = *CreateClipOutput(9, alloc);
        // The third number is the reverse flag. The list has a still frame at 0.3, a wrap from
        // 0.85 to 1.35, a jump back to 0.2, a reversed step, and a last step that passes two cycle
        // ends.
        const float steps[][3] = {{0, 0.3f, 0}, {0.3f, 0.3f, 0}, {0.3f, 0.85f, 0}, {0.85f, 1.35f, 0},
                                  {1.35f, 0.2f, 0}, {0.2f, 0.6f, 1}, {0.6f, 2.7f, 0}};
        for (const auto& step : steps)
        {
            SCOPED_TRACE(::testing::Message() << step[0] << " to " << step[1]);
            ClipSampleInput input;
            input.m_PreviousTime = step[0];
            input.m_Time = step[1];
            input.m_Reverse = step[2] != 0;
            // Computed once and shared, so a difference in the results cannot come from the time
            // mapping.
            const ClipSampleTimes times = ComputeClipSampleTimes(clip, input);
            RootMotionOutput a, b;
            // Equal markers in both outputs: without motion curves the start is left as passed in,
            // and the whole structures are compared below.
            a.m_MotionStartX.t = b.m_MotionStartX.t = float4(9, 8, 7, 0);
            SampleClipWithGenericMotion(clip, input, times, a, together, togetherSamples);
            EvaluateGenericClipMotion(clip, input, times, b, apart);
            SampleClip(*clip.m_Clip, times.curClip, apart, apartSamples);
            EXPECT_EQ(std::memcmp(&a, &b, sizeof(RootMotionOutput)), 0);
            EXPECT_EQ(std::memcmp(togetherSamples.m_Values.Get(), apartSamples.m_Values.Get(), 9 * sizeof(float)), 0);
        }
    }
}

// A frame that takes its previous motion as kept leaves the memory's last
// motion and its time as they were, both of the frame before: the next
// frame, from that frame's time or from the one before, gives the bits of
// the same frames played without a kept motion on a fresh memory.
TEST_F(ClipRootMotionTest, KeptPreviousMotionLeavesTheLastMotionWithItsTime)
{
    // Translation and heading both change over time, so a previous motion taken from the wrong
    // moment alters the delta.
    const xform tilted{float4(1, 0.5f, 2, 0), QuaternionMul(TurnY(70), TurnX(20)), float4(1, 1, 1, 1)};
    ClipMuscleConstant& clip = Walk(tilted);
    const float t0 = 0.2f, t1 = 0.5f, t2 = 0.8f;
    // After the kept frame the memory still holds the motion at 0.2. A last frame from 0.2 may
    // reuse it; one from 0.5 must not mistake it for the motion at 0.5.
    for (const float lastPrevious : {t1, t0})
    {
        SCOPED_TRACE(::testing::Message() << "last frame from " << lastPrevious);
        struct Frame
        {
            float previous, time;
            bool keptPrevious;
        };
        const Frame frames[] = {{0.0f, t0, false}, {t0, t1, true}, {lastPrevious, t2, false}};
        ClipMemory& played = Memory(clip);
        ClipMemory& fresh = Memory(clip);
        ClipOutput& playedSamples = *CreateClipOutput(7, alloc);
        ClipOutput& freshSamples = *CreateClipOutput(7, alloc);
        // One output each, as a playing clip keeps it: the first frame
        // leaves the motion at t0 in m_MotionX for the kept one.
        RootMotionOutput a, b;
        for (const Frame& frame : frames)
        {
            ClipSampleInput input;
            input.m_PreviousTime = frame.previous;
            input.m_Time = frame.time;
            const ClipSampleTimes times = ComputeClipSampleTimes(clip, input);
            // The two calls differ in the last argument alone. With the kept flag set, the
            // previous motion is what the frame before left in the output, so a has to live across
            // the loop.
            SampleClipWithGenericMotion(clip, *clip.m_Clip, true, input, times, a, played, playedSamples,
                                        KeptClipMotion{.m_Previous = frame.keptPrevious});
            SampleClipWithGenericMotion(clip, *clip.m_Clip, true, input, times, b, fresh, freshSamples);
            EXPECT_TRUE(SameBits(a.m_DX, b.m_DX)) << frame.previous << " to " << frame.time;
            EXPECT_TRUE(SameBits(a.m_MotionX, b.m_MotionX)) << frame.previous << " to " << frame.time;
        }
    }
}
