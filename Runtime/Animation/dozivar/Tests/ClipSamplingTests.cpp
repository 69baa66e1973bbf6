/*
 * Checks the sampling of clips made of streamed cubic keys, dense frames and constants, from the
 * mapping of normalized time to the filling of a human pose. The fixture builds a clip from a
 * description, creates a memory for a chosen number of curves and copies sampled values into a
 * vector. Streamed sampling keeps a read position and time in the memory, so several tests compare
 * a played memory with a fresh one. The rest cover the slot index array, which maps transforms and
 * muscles to curves, and the resolved dense groups, whose result must match the slot reader bit
 * for bit.
 */
#include "Runtime/Animation/dozivar/Testing/ClipBuilder.h"
#include "Runtime/Animation/dozivar/Testing/Float4Expect.h"
#include "Runtime/Animation/dozivar/animation/ClipSampling.h"
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using namespace dozivar;
using dozivar::testing::BuildMuscleClip;
using dozivar::testing::ClipDescription;
using dozivar::testing::KeyStreamBuilder;
using dozivar::testing::Near;
using dozivar::testing::StreamKey;

namespace
{
// Five curves: at time 0 curve i gets c = i, d = 10 i; at time 1 curve 2
// gets a = 1, d = 5.
std::vector<std::uint32_t> FiveCurveStream()
{
    KeyStreamBuilder stream;
    std::vector<StreamKey> first;
    for (std::uint32_t i = 0; i < 5; ++i)
        first.push_back({i, 0, 0, float(i), 10.0f * float(i)});
    // The second frame replaces the key of curve 2 alone; the other four curves go on with their
    // key from time 0. Close ends the stream and must come before Words.
    stream.Frame(0, first).Frame(1, {{2, 1, 0, 0, 5}}).Close();
    return stream.Words();
}

class ClipSamplingTest : public ::testing::Test
{
protected:
    memory::ChainedAllocator alloc;

    ClipMuscleConstant& Build(const ClipDescription& description)
    {
        ClipMuscleConstant* constant = BuildMuscleClip(description, alloc);
        EXPECT_NE(constant, nullptr);
        return *constant;
    }
    // The curve count is the caller's choice and may be lower than the clip's, in which case
    // sampling stops short of the remaining curves.
    ClipMemory& Memory(const ClipMuscleConstant& constant, std::uint32_t curveCount)
    {
        return *CreateClipMemory(*constant.m_Clip, curveCount, alloc);
    }
    // The output is sized by the clip's full curve count, even if the memory was made for fewer.
    // Copying into a vector lets tests compare whole samples with ==.
    std::vector<float> Sample(const ClipMuscleConstant& constant, ClipMemory& memory, float time)
    {
        const std::uint32_t count = GetClipCurveCount(constant);
        ClipOutput* output = CreateClipOutput(count, alloc);
        SampleClip(*constant.m_Clip, time, memory, *output);
        return std::vector<float>(output->m_Values.Get(), output->m_Values.Get() + count);
    }
};
} // namespace

TEST(ComputeClipTime, SplitsCyclesAndMapsOntoTheClip)
{
    struct Case
    {
        float normalizedTime, cycleOffset;
        bool loop, reverse;
        float clipTime, normalized, cycle;
    };
    // Start 1, stop 3.
    const Case cases[] = {
        {2.25f, 0.5f, true, false, 2.5f, 0.75f, 2},
        {2.25f, 0.5f, false, false, 3, 1, 2},       // clamped; the cycle is still counted
        {0.2f, 0.5f, false, true, 2.6f, 0.8f, 0},    // reversed: start + 0.8 (stop - start)
        {0.25f, 0, true, true, 2.5f, 0.75f, 0},
        {-0.25f, 0, true, false, 0.5f, -0.25f, 0},   // a negative fraction lands before the start
        {-1.5f, 0, false, false, 1, 0, -1},
    };
    for (const Case& c : cases)
    {
        // -9 is not an expected result in any case, so an output left unwritten fails the test.
        float normalized = -9, cycle = -9;
        const float clipTime = ComputeClipTime(c.normalizedTime, 1, 3, c.cycleOffset, c.loop, c.reverse, normalized, cycle);
        EXPECT_FLOAT_EQ(clipTime, c.clipTime) << c.normalizedTime << " loop " << c.loop << " reverse " << c.reverse;
        EXPECT_FLOAT_EQ(normalized, c.normalized) << c.normalizedTime;
        EXPECT_FLOAT_EQ(cycle, c.cycle) << c.normalizedTime;
    }
}

// A key's value is a cubic in the time since that key's own frame. At time 0.5 curve i gives i *
// 0.5 + 10 i, which is 10.5 for curve 1.
TEST_F(ClipSamplingTest, FiveCurveStreamWorkedValues)
{
    ClipDescription description;
    description.stream = FiveCurveStream();
    description.streamCurveCount = 5;
    const ClipMuscleConstant& constant = Build(description);
    ClipMemory& memory = Memory(constant, 5);

    struct Case
    {
        float time;
        float values[5];
        std::uint32_t readOffset; // bytes: frame 0 is 8 + 5 * 20, frame 1 is 8 + 20
    };
    // The cases share one memory, so their order matters: forward past the second frame, then back
    // to exactly its time. At 1.0 the new key already counts, so curve 2 reads 5 and not the 22
    // its old key would give.
    const Case cases[] = {
        {0.5f, {0, 10.5f, 21, 31.5f, 42}, 108},
        // Curve 2's new key is evaluated from its own frame time (u = 0.5).
        {1.5f, {0, 11.5f, 5.125f, 34.5f, 46}, 136},
        {1.0f, {0, 11, 5, 33, 44}, 136},
    };
    for (const Case& c : cases)
    {
        const std::vector<float> values = Sample(constant, memory, c.time);
        for (int i = 0; i < 5; ++i)
            EXPECT_FLOAT_EQ(values[i], c.values[i]) << "time " << c.time << " curve " << i;
        // The offset shows which frames have been consumed: 108 bytes after the first, 108 + 28 =
        // 136 after the second. Going back from 1.5 to 1.0 ends at 136 as well, because the frame
        // at time 1 still applies.
        EXPECT_EQ(memory.m_StreamedClipCache.readOffset, c.readOffset) << c.time;
        EXPECT_EQ(memory.m_StreamedClipCache.time, c.time);
    }
}

// The read position is a shortcut and must not change a result, so each sample is compared exactly
// with one from a memory that has no history.
TEST_F(ClipSamplingTest, ForwardBackwardAndRepeatedTimesMatchAFreshMemory)
{
    KeyStreamBuilder stream;
    for (int frame = 0; frame < 20; ++frame)
    {
        std::vector<StreamKey> keys;
        // Frame 0 has a key for each curve, so none is without a value. After that one curve per
        // frame gets a key: curve 2 in frame 1, curve 1 in frame 2, curve 0 in frame 3. The curves
        // thus hold keys of different ages at most times.
        for (std::uint32_t curve = 0; curve < 3; ++curve)
            if (frame == 0 || (frame + int(curve)) % 3 == 0)
                keys.push_back({curve, 0.1f * float(curve), -0.5f, float(frame), float(curve) - float(frame)});
        stream.Frame(0.25f * float(frame), keys);
    }
    stream.Close();
    ClipDescription description;
    description.stream = stream.Words();
    description.streamCurveCount = 3;
    const ClipMuscleConstant& constant = Build(description);
    ClipMemory& played = Memory(constant, 3);

    // The last frame is at 4.75, so 4.9 and 5.5 lie past it, while 3.75 and 0 fall exactly on
    // frames. The list has repeats and both long and short steps backward.
    const float times[] = {0, 0.1f, 0.1f, 0.6f, 1.3f, 4.9f, 4.9f, 2.0f, 0.3f, 3.75f, 0, 5.5f};
    for (float time : times)
    {
        // Taken before sampling, because the call below moves the memory's time and read offset.
        const StreamedClipMemory before = played.m_StreamedClipCache;
        const std::vector<float> values = Sample(constant, played, time);
        ClipMemory& fresh = Memory(constant, 3);
        EXPECT_EQ(values, Sample(constant, fresh, time)) << time;
        EXPECT_EQ(played.m_StreamedClipCache.readOffset, fresh.m_StreamedClipCache.readOffset) << time;
        if (time == before.time)
        {
            EXPECT_EQ(played.m_StreamedClipCache.readOffset, before.readOffset) << "a repeated time reads nothing";
        }
        // Reading one curve at the time just sampled must agree exactly with the full sample, on
        // the same memory.
        for (std::uint32_t curve = 0; curve < 3; ++curve)
            EXPECT_EQ(SampleClipCurve(*constant.m_Clip, time, played, curve), values[curve]) << time;
    }
}

TEST_F(ClipSamplingTest, ThreeFrameDenseClip)
{
    // Two curves at 2 frames per second from time 1.
    ClipDescription description;
    // The samples form the frames (0, 10), (4, 20) and (6, 50), at times 1, 1.5 and 2.
    description.denseFrameCount = 3;
    description.denseCurveCount = 2;
    description.sampleRate = 2;
    description.beginTime = 1;
    description.denseSamples = {0, 10, 4, 20, 6, 50};
    const ClipMuscleConstant& constant = Build(description);
    ClipMemory& memory = Memory(constant, 2);

    struct Case
    {
        float framePosition;
        float values[2];
    };
    // Frame position -0.5 continues the line through the first two frames backward: 0 - 0.5 * 4 =
    // -2 and 10 - 0.5 * 10 = 5. Extrapolation stops there; a frame or more early gives frame 0
    // itself. At the other end nothing is extrapolated.
    const Case cases[] = {
        {1.5f, {5, 35}},  // the mean of frames 1 and 2
        {2.7f, {6, 50}},  // past the last frame: the last frame
        {-0.5f, {-2, 5}}, // less than a frame early: extrapolated along the first two
        {-3, {0, 10}},    // further: frame 0
        {0.25f, {1, 12.5f}},
    };
    for (const Case& c : cases)
    {
        // The inverse of frame position = (time - begin) * rate, so position 1.5 becomes time
        // 1.75.
        const float time = 1 + c.framePosition / 2;
        const std::vector<float> values = Sample(constant, memory, time);
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_FLOAT_EQ(values[i], c.values[i]) << "frame position " << c.framePosition << " curve " << i;
            EXPECT_FLOAT_EQ(SampleClipCurve(*constant.m_Clip, time, memory, std::uint32_t(i)), c.values[i]);
        }
    }
    // Such times give frame positions far outside the range of an integer, so they have to be
    // limited before a frame index is formed. They end at the last and the first frame.
    EXPECT_FLOAT_EQ(Sample(constant, memory, std::numeric_limits<float>::infinity())[1], 50);
    EXPECT_FLOAT_EQ(Sample(constant, memory, -1e30f)[1], 10);
}

// Curve numbers run through streamed, dense and constant curves in that order: here 0, then 1,
// then 2 and 3. At 0.5 the streamed curve gives 100 + 0.5 and the dense one the mean of 7 and 9.
TEST_F(ClipSamplingTest, PartsSitInOneIndexSpace)
{
    ClipDescription description;
    description.stream = KeyStreamBuilder().Frame(0, {{0, 0, 0, 1, 100}}).Close().Words();
    description.streamCurveCount = 1;
    description.denseFrameCount = 2;
    description.denseCurveCount = 1;
    description.denseSamples = {7, 9};
    description.constants = {-1, -2};
    const ClipMuscleConstant& constant = Build(description);
    EXPECT_EQ(GetClipCurveCount(constant), 4u);

    ClipMemory& all = Memory(constant, 4);
    // The memory's count of 4 less one streamed and one dense curve leaves room for both
    // constants.
    EXPECT_EQ(all.m_ConstantClipValueCount, 2u);
    EXPECT_EQ(Sample(constant, all, 0.5f), (std::vector<float>{100.5f, 8, -1, -2}));

    // Sampling S + D curves leaves the constants' part of the buffer alone.
    ClipMemory& noConstants = Memory(constant, 2);
    ClipOutput* output = CreateClipOutput(4, alloc);
    // A marker in the place where the constant -2 would be written if the memory's count were
    // ignored.
    output->m_Values[3] = 42;
    SampleClip(*constant.m_Clip, 0.5f, noConstants, *output);
    EXPECT_EQ(output->m_Values[3], 42.0f);
    // A single constant curve is read whatever the memory's count.
    EXPECT_EQ(SampleClipCurve(*constant.m_Clip, 0.5f, noConstants, 3), -2.0f);
}

// Covers clips in which one or all parts are empty, so their pointers may be null.
TEST_F(ClipSamplingTest, ConstantsOnlyAndEmptyClips)
{
    ClipDescription constants;
    constants.constants = {3, 4};
    const ClipMuscleConstant& constant = Build(constants);
    ClipMemory& memory = Memory(constant, 2);
    // Without streamed curves there are no key caches to allocate.
    EXPECT_TRUE(memory.m_StreamedClipCache.caches.IsNull());
    // Constants do not depend on time, so a time far outside the clip is fine.
    EXPECT_EQ(Sample(constant, memory, 123), (std::vector<float>{3, 4}));

    const ClipMuscleConstant& empty = Build(ClipDescription());
    EXPECT_EQ(GetClipCurveCount(empty), 0u);
    ClipMemory& emptyMemory = Memory(empty, 0);
    ClipOutput* output = CreateClipOutput(0, alloc);
    EXPECT_TRUE(output->m_Values.IsNull());
    // There is no expectation to check here: the call must simply get through with a null value
    // buffer and no curves.
    SampleClip(*empty.m_Clip, 1, emptyMemory, *output);
}

TEST_F(ClipSamplingTest, SlotGroupReaders)
{
    // Constant curves 0..6: motion t (1, 2, 3) and q (0, 0, 0, 2); curve 7 a
    // w of 3 for the left hand goal, whose other slots have no curve.
    ClipDescription description;
    description.constants = {1, 2, 3, 0, 0, 0, 2, 3, 0.5f};
    ClipMuscleConstant& constant = Build(description);
    // The motion rotation is given as (0, 0, 0, 2), so the identity expected below also shows that
    // the reader brings it to unit length.
    for (std::uint32_t k = 0; k < 7; ++k)
        constant.m_IndexArray[kMotionSlot + k] = std::int32_t(k);
    // Just the w slot of the third goal gets a curve. Its missing x, y and z read as 0, and (0, 0,
    // 0, 3) normalizes to identity.
    constant.m_IndexArray[kGoalSlot + 2 * kSlotsPerXform + 6] = 7;
    ClipMemory& memory = Memory(constant, 9);

    xform motion;
    motion.t = float4(1, 2, 3, 0);
    EXPECT_TRUE(Near(EvaluateMotionX(constant, memory, 0), motion));
    EXPECT_TRUE(Near(EvaluateRootX(constant, memory, 0), xform()));
    EXPECT_TRUE(Near(EvaluateGoalX(constant, memory, 0, 2), xform()));
    EXPECT_TRUE(Near(EvaluateGoalX(constant, memory, 0, 0), xform()));
    EXPECT_TRUE(HasMotionCurves(constant));

    // The same curves without slot entries: whether a clip has motion depends on the index array
    // and not on how many curves it holds.
    ClipMuscleConstant& none = Build(description);
    EXPECT_FALSE(HasMotionCurves(none));
    EXPECT_TRUE(Near(EvaluateMotionX(none, memory, 0), xform()));
}

// One index array serves both sources. The pose is first filled from sampled values and then from
// the start values, which are looked up by the same curve numbers.
TEST_F(ClipSamplingTest, HumanPoseFromSampledValuesAndFromTheStart)
{
    ClipDescription description;
    // Curves 0 to 6 are the root's translation and rotation, the latter (0, 0, 1, 1) and thus not
    // of unit length. Curves 7, 8 and 9 each drive one muscle or finger value.
    description.constants = {1, 2, 3, 0, 0, 1, 1, 0.25f, -0.5f, 0.75f};
    description.startValues = {9, 8, 7, 0, 1, 0, 0, -1, 0.5f, -0.75f};
    ClipMuscleConstant& constant = Build(description);
    for (std::uint32_t k = 0; k < 7; ++k)
        constant.m_IndexArray[kRootSlot + k] = std::int32_t(k);
    constant.m_IndexArray[kMuscleSlot + 51] = 7;
    constant.m_IndexArray[kLeftHandSlot + 3] = 8;
    constant.m_IndexArray[kRightHandSlot + 19] = 9;
    // The right foot goal: translation only.
    constant.m_IndexArray[kGoalSlot + kSlotsPerXform + 1] = 0;

    ClipMemory& memory = Memory(constant, 10);
    const std::vector<float> values = Sample(constant, memory, 0);
    HumanPose pose;
    // These fields are set beforehand to show what filling a pose overwrites. The root's scale is
    // reset to 1, while the goal's scale and weight and the look-at position stay as they are.
    pose.m_LookAtPosition = float4(5, 5, 5, 5);
    pose.m_GoalArray[1].m_WeightT = 0.5f;
    pose.m_GoalArray[1].m_X.s = float4(2, 2, 2, 2);
    pose.m_RootX.s = float4(3, 3, 3, 3);
    GetHumanPose(constant, values.data(), pose);

    const float h = std::sqrt(0.5f);
    EXPECT_TRUE(Near(pose.m_RootX.t, float4(1, 2, 3, 0)));
    EXPECT_TRUE(Near(pose.m_RootX.q, float4(0, 0, h, h)));
    EXPECT_EQ(pose.m_RootX.s, float4(1, 1, 1, 1));
    // Curve 0 drives this goal's y slot besides the root's x, so a curve may serve several slots.
    // The slots without a curve read 0, and a rotation without curves becomes identity.
    EXPECT_TRUE(Near(pose.m_GoalArray[1].m_X.t, float4(0, 1, 0, 0)));
    EXPECT_TRUE(Near(pose.m_GoalArray[1].m_X.q, float4(0, 0, 0, 1)));
    EXPECT_EQ(pose.m_GoalArray[1].m_X.s, float4(2, 2, 2, 2));
    EXPECT_EQ(pose.m_GoalArray[1].m_WeightT, 0.5f);
    EXPECT_EQ(pose.m_DoFArray[51], 0.25f);
    // A muscle without a curve is written as 0.
    EXPECT_EQ(pose.m_DoFArray[0], 0.0f);
    EXPECT_EQ(pose.m_LeftHandPose.m_DoFArray[3], -0.5f);
    EXPECT_EQ(pose.m_RightHandPose.m_DoFArray[19], 0.75f);
    EXPECT_EQ(pose.m_LookAtPosition, float4(5, 5, 5, 5));

    // Needs neither a memory nor sampled values. Curve 0 starts at 9, which therefore reaches both
    // the root's x and the goal's y.
    GetHumanPoseAtStart(constant, pose);
    EXPECT_TRUE(Near(pose.m_RootX.t, float4(9, 8, 7, 0)));
    EXPECT_TRUE(Near(pose.m_RootX.q, float4(0, 1, 0, 0)));
    EXPECT_TRUE(Near(pose.m_GoalArray[1].m_X.t, float4(0, 9, 0, 0)));
    EXPECT_EQ(pose.m_DoFArray[51], -1.0f);
    EXPECT_EQ(pose.m_LeftHandPose.m_DoFArray[3], 0.5f);
    EXPECT_EQ(pose.m_RightHandPose.m_DoFArray[19], -0.75f);
}

// Other code relies on these defaults, above all on -1 for a slot without a curve: an entry of 0
// would silently point at the first curve.
TEST(ClipMuscleConstant, DefaultsAndAnEmptyIndexArray)
{
    const ClipMuscleConstant constant;
    EXPECT_TRUE(constant.m_Clip.IsNull());
    EXPECT_EQ(constant.m_StartTime, 0.0f);
    EXPECT_EQ(constant.m_StopTime, 1.0f);
    EXPECT_TRUE(constant.m_KeepOriginalPositionY);
    EXPECT_FALSE(constant.m_KeepOriginalPositionXZ || constant.m_LoopTime || constant.m_Mirror || constant.m_HeightFromFeet);
    EXPECT_EQ(constant.m_AverageSpeed, float4(0, 0, 0, 0));
    EXPECT_EQ(constant.m_MotionStopX, xform());
    EXPECT_EQ(constant.m_ValueArrayDeltaCount, 0u);
    for (std::int32_t index : constant.m_IndexArray)
        EXPECT_EQ(index, -1);
    EXPECT_FALSE(HasMotionCurves(constant));

    // The default pose: identity transforms, everything else 0.
    const HumanPose& pose = constant.m_DeltaPose;
    EXPECT_EQ(pose.m_RootX, xform());
    EXPECT_EQ(pose.m_GoalArray[3].m_X, xform());
    EXPECT_EQ(pose.m_GoalArray[3].m_WeightR, 0.0f);
    EXPECT_EQ(pose.m_LeftHandPose.m_GrabX, xform());
    EXPECT_EQ(pose.m_RightHandPose.m_Grab, 0.0f);
    EXPECT_EQ(pose.m_DoFArray[51], 0.0f);
    EXPECT_EQ(pose.m_LookAtWeight, float4());

    // A pose from a clip without curves for any slot.
    memory::ChainedAllocator alloc;
    ClipMuscleConstant* empty = BuildMuscleClip(ClipDescription(), alloc);
    HumanPose filled;
    // A value left from earlier use must not survive, so the muscle is set to 3 before a clip
    // without curves fills the pose.
    filled.m_DoFArray[4] = 3;
    GetHumanPoseAtStart(*empty, filled);
    EXPECT_EQ(filled.m_RootX, xform());
    EXPECT_EQ(filled.m_GoalArray[0].m_X, xform());
    EXPECT_EQ(filled.m_DoFArray[4], 0.0f);
}

// A resolved group reads what the slot group reader reads, bit for bit, at
// frames, between them and outside the clip; a group with a streamed or a
// constant curve, or with no curve at all, is not resolved.
TEST_F(ClipSamplingTest, DenseSlotGroupReadsWhatTheSlotReaderReads)
{
    // Three frames of six curves at two frames per second from 0.25, so they lie at 0.25, 0.75 and
    // 1.25. The constant becomes curve 6.
    ClipDescription description;
    description.denseFrameCount = 3;
    description.denseCurveCount = 6;
    description.sampleRate = 2;
    description.beginTime = 0.25f;
    description.denseSamples = {0.1f, -2, 3.5f, 0.3f, -0.2f, 0.9f, //
                                0.7f, -1, 2.5f, -0.4f, 0.1f, 0.8f, //
                                1.3f, 4, -0.5f, 0.2f, 0.6f, -0.7f};
    description.constants = {5};
    ClipMuscleConstant& constant = Build(description);
    // Slots t.x, t.z, q.x, q.y, q.z, q.w on dense curves 5, 0, 1, 2, 3, 4;
    // t.y has no curve.
    const std::int32_t curves[kSlotsPerXform] = {5, -1, 0, 1, 2, 3, 4};
    for (std::uint32_t k = 0; k < kSlotsPerXform; ++k)
        constant.m_IndexArray[kMotionSlot + k] = curves[k];
    ClipMemory& memory = Memory(constant, 7);

    DenseSlotGroup group;
    ASSERT_TRUE(ResolveDenseSlotGroup(constant, kMotionSlot, group));
    // Time 0 is half a frame before the clip and is extrapolated, -1 is more than a frame early
    // and 3 is past the end. The bit comparison makes the group reader follow the slot reader in
    // these cases too.
    for (float time : {-1.0f, 0.0f, 0.25f, 0.5f, 0.61f, 0.75f, 1.0f, 1.2f, 3.0f})
    {
        const xform read = EvaluateMotionX(constant, memory, time);
        const xform dense = EvaluateDenseSlotGroup(constant, group, time);
        EXPECT_EQ(std::memcmp(&read, &dense, sizeof(xform)), 0) << time;
    }

    struct Case
    {
        const char* name;
        std::int32_t slot6Curve;
        bool resolved;
    };
    // Dense curves are 0 to 5, curve 6 is the constant and 7 is beyond the seven curves. One such
    // slot is enough to leave the whole group unresolved, although a slot without a curve does
    // not.
    const Case cases[] = {
        {"a constant curve", 6, false},
        {"past every curve", 7, false},
        {"all dense", 4, true},
    };
    for (const Case& c : cases)
    {
        constant.m_IndexArray[kMotionSlot + 6] = c.slot6Curve;
        EXPECT_EQ(ResolveDenseSlotGroup(constant, kMotionSlot, group), c.resolved) << c.name;
    }
    DenseSlotGroup none;
    EXPECT_FALSE(ResolveDenseSlotGroup(constant, kRootSlot, none)) << "no curve at all";

    ClipDescription streamed;
    streamed.stream = KeyStreamBuilder().Frame(0, {{0, 0, 0, 1, 2}}).Close().Words();
    streamed.streamCurveCount = 1;
    streamed.denseFrameCount = 2;
    streamed.denseCurveCount = 1;
    streamed.denseSamples = {1, 2};
    ClipMuscleConstant& mixed = Build(streamed);
    // Curve 1 is the first dense curve here, and the group stores it as 0: its indices count from
    // the start of the dense part and not from the first curve of the clip.
    mixed.m_IndexArray[kMotionSlot] = 1;
    EXPECT_TRUE(ResolveDenseSlotGroup(mixed, kMotionSlot, group)) << "dense after one streamed curve";
    EXPECT_EQ(group.m_Dense[0], 0);
    mixed.m_IndexArray[kMotionSlot + 1] = 0;
    EXPECT_FALSE(ResolveDenseSlotGroup(mixed, kMotionSlot, group)) << "a streamed curve";
}

// A group keeps its dense indices in 16 bits: one whose last curve lies
// past them stays unresolved, so its motion goes through the slot reader,
// which reads the right curves.
TEST_F(ClipSamplingTest, DenseSlotGroupLeavesCurvesPastSixteenBitsToTheSlotReader)
{
    // One more than a signed 16-bit index can address: the last curve is 32768, the largest index
    // that fits is 32767.
    constexpr std::uint32_t kCurves = 32769;
    ClipDescription description;
    description.denseFrameCount = 2;
    description.denseCurveCount = kCurves;
    description.denseSamples.resize(2 * kCurves);
    // Neighbouring curves get different values, so reading a curve one off gives a visible
    // difference.
    for (std::uint32_t c = 0; c < kCurves; ++c)
    {
        description.denseSamples[c] = float(c % 7) - 3.0f;
        description.denseSamples[kCurves + c] = float(c % 5);
    }
    ClipMuscleConstant& constant = Build(description);
    ClipMemory& memory = Memory(constant, kCurves);
    struct Case
    {
        std::int32_t first;
        bool resolved;
    };
    // Seven curves from 32761 end at 32767 and just fit; starting one later ends at 32768 and does
    // not.
    for (const Case c : {Case{32761, true}, Case{32762, false}})
    {
        for (std::uint32_t i = 0; i < kSlotsPerXform; ++i)
            constant.m_IndexArray[kMotionSlot + i] = c.first + std::int32_t(i);
        DenseSlotGroup group;
        ASSERT_EQ(ResolveDenseSlotGroup(constant, kMotionSlot, group), c.resolved) << c.first;
        if (c.resolved)
        {
            EXPECT_EQ(group.m_Dense[kSlotsPerXform - 1], 32767);
            const xform read = EvaluateMotionX(constant, memory, 0.25f);
            const xform dense = EvaluateDenseSlotGroup(constant, group, 0.25f);
            EXPECT_EQ(std::memcmp(&read, &dense, sizeof(xform)), 0);
        }
    }
    // The curves past 16 bits still read as the slots name them.
    const xform read = EvaluateMotionX(constant, memory, 0.0f);
    // The slots still hold the second case, so t.x reads curve 32762 and t.z curve 32764. Their
    // remainders by 7 are 2 and 4, which gives -1 and 1.
    EXPECT_EQ(read.t.x, float(32762 % 7) - 3.0f);
    EXPECT_EQ(read.t.z, float(32764 % 7) - 3.0f);
}

// The group read from a clip's samples gives the slot reader's bits,
// whether its seven curves form one run (read in one go) or not: a run from
// the first curve or a later one, a swapped pair, a missing slot.
TEST_F(ClipSamplingTest, DenseSlotGroupFromSamplesReadsWhatTheSlotReaderReads)
{
    // Nine curves leave room for a run of seven that does not begin at curve 0. The rotations are
    // off unit length, and one sample is -0, whose sign the bit comparison would notice.
    ClipDescription description;
    description.denseFrameCount = 2;
    description.denseCurveCount = 9;
    description.denseSamples = {0.5f, -1, 2, 0.1f, 0.2f, -0.3f, 0.9f, 4, -0.0f, //
                                1.5f, 3,  -2, 0.3f, -0.4f, 0.1f, 0.7f, -5, 7};
    ClipMuscleConstant& constant = Build(description);
    struct Case
    {
        const char* name;
        std::int32_t curves[kSlotsPerXform];
        bool run;
    };
    // A missing first slot is the tricky one: -1, 0, 1 up to 5 rises by one at each place and
    // looks like a run, but -1 is no curve and must not be read as an index.
    const Case cases[] = {
        {"a run from the first curve", {0, 1, 2, 3, 4, 5, 6}, true},
        {"a run from the third curve", {2, 3, 4, 5, 6, 7, 8}, true},
        {"a swapped pair", {0, 1, 2, 3, 4, 6, 5}, false},
        {"a missing slot", {0, 1, -1, 3, 4, 5, 6}, false},
        {"a missing first slot", {-1, 0, 1, 2, 3, 4, 5}, false},
    };
    const std::uint32_t count = GetClipCurveCount(constant);
    ClipOutput& samples = *CreateClipOutput(count, alloc);
    for (const Case& c : cases)
    {
        for (std::uint32_t k = 0; k < kSlotsPerXform; ++k)
            constant.m_IndexArray[kMotionSlot + k] = c.curves[k];
        DenseSlotGroup group;
        ASSERT_TRUE(ResolveDenseSlotGroup(constant, kMotionSlot, group)) << c.name;
        // The flag selects the quick way of reading, so it is checked by itself: the values would
        // agree even if a run were not recognized.
        EXPECT_EQ(group.m_Run, c.run) << c.name;
        ClipMemory& memory = Memory(constant, count);
        for (float time : {-0.5f, 0.0f, 0.3f, 1.0f, 2.0f})
        {
            // The group reads from this buffer and takes no time itself, so the clip has to be
            // sampled at the wanted time first. The slot reader below evaluates the curves at that
            // time directly.
            SampleClip(*constant.m_Clip, time, memory, samples);
            const xform fromSamples = DenseSlotGroupFromSamples(constant, group, samples);
            const xform read = EvaluateMotionX(constant, memory, time);
            EXPECT_EQ(std::memcmp(&fromSamples, &read, sizeof(xform)), 0) << c.name << " at " << time;
        }
    }
}
