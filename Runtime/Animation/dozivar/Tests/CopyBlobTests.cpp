/*
 * Copies structures, with the arrays and records they point at, into one block from a destination
 * allocator and checks the result. The copies are compared by field and by byte position, by
 * moving a whole block elsewhere, and by sampling an original clip and its copy side by side.
 * CopyBlob reports the block's length through its size argument; when the destination has no room
 * it answers null and sets the size to 0. The last test runs the sizing step alone, by handing a
 * BlobSize to a value's Transfer method and reading the sum. Source data comes from builders with
 * storage apart from the destination, so original and copy share no memory.
 */
#include "Runtime/Animation/dozivar/Testing/ClipBuilder.h"
#include "Runtime/Animation/dozivar/Testing/ValueArrayFixture.h"
#include "Runtime/Animation/dozivar/animation/AvatarMemory.h"
#include "Runtime/Animation/dozivar/animation/ClipSampling.h"
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"
#include "Runtime/Animation/dozivar/memory/CopyBlob.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Memory/Testing/FailingAllocations.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace dozivar;
using dozivar::testing::BuildMuscleClip;
using dozivar::testing::ClipDescription;
using dozivar::testing::KeyStreamBuilder;
using dozivar::testing::ValueArrayFixture;

namespace
{
// The range is half open: the block's first byte counts as inside, the byte just past its end does
// not. Only the address itself is tested, not the extent of what lies there.
bool Inside(const void* p, const void* block, std::size_t size)
{
    const char* at = static_cast<const char*>(p);
    const char* start = static_cast<const char*>(block);
    return at >= start && at < start + size;
}
// Exact comparison is right here, since a copy moves values without doing arithmetic on them.
void ExpectSameHand(const HandPose& a, const HandPose& b)
{
    EXPECT_EQ(a.m_GrabX, b.m_GrabX);
    for (std::uint32_t i = 0; i < kHandMuscleCount; ++i)
        EXPECT_EQ(a.m_DoFArray[i], b.m_DoFArray[i]) << i;
    EXPECT_EQ(a.m_Override, b.m_Override);
    EXPECT_EQ(a.m_CloseOpen, b.m_CloseOpen);
    EXPECT_EQ(a.m_InOut, b.m_InOut);
    EXPECT_EQ(a.m_Grab, b.m_Grab);
}

// Field by field: the goals' padding is not part of the pose.
void ExpectSamePose(const HumanPose& a, const HumanPose& b)
{
    EXPECT_EQ(a.m_RootX, b.m_RootX);
    EXPECT_EQ(a.m_LookAtPosition, b.m_LookAtPosition);
    EXPECT_EQ(a.m_LookAtWeight, b.m_LookAtWeight);
    for (std::uint32_t g = 0; g < kHumanGoalCount; ++g)
    {
        EXPECT_EQ(a.m_GoalArray[g].m_X, b.m_GoalArray[g].m_X) << g;
        EXPECT_EQ(a.m_GoalArray[g].m_WeightT, b.m_GoalArray[g].m_WeightT) << g;
        EXPECT_EQ(a.m_GoalArray[g].m_WeightR, b.m_GoalArray[g].m_WeightR) << g;
    }
    ExpectSameHand(a.m_LeftHandPose, b.m_LeftHandPose);
    ExpectSameHand(a.m_RightHandPose, b.m_RightHandPose);
    for (std::uint32_t i = 0; i < kHumanMuscleCount; ++i)
        EXPECT_EQ(a.m_DoFArray[i], b.m_DoFArray[i]) << i;
}
} // namespace

TEST(CopyBlob, ValueArrayLandsInOneBlockWithNullArraysKeptNull)
{
    // The type list sets the element counts: two floats, one quaternion, one bool, and no ints or
    // scales. The last two give the null arrays checked below.
    ValueArrayFixture fixture({kFloatType, kFloatType, kQuaternionType, kBoolType});
    ValueArray* values = fixture.NewValues();
    values->m_FloatValues[1] = 3.5f;
    values->m_QuaternionValues[0] = float4(1, 2, 3, 4);
    values->m_BoolValues[0] = true;

    memory::ChainedAllocator destination;
    std::size_t size = 0;
    ValueArray* copy = CopyBlob(*values, destination, size);
    ASSERT_NE(copy, nullptr);
    // The 72-byte header rounded up to 80, then the bool (at 80), float (at
    // 84) and quaternion (at 96) blocks, each at its alignment.
    EXPECT_EQ(size, 112u);
    const char* start = reinterpret_cast<const char*>(copy);
    // The bool takes byte 80 alone, so the floats move up to 84, the next multiple of 4. Two
    // floats end at 92, the quaternion moves up to 96 and its 16 bytes end at 112.
    EXPECT_EQ(reinterpret_cast<const char*>(copy->m_BoolValues.Get()) - start, 80);
    EXPECT_EQ(reinterpret_cast<const char*>(copy->m_FloatValues.Get()) - start, 84);
    EXPECT_EQ(copy->m_FloatCount, 2u);
    EXPECT_EQ(copy->m_FloatValues[1], 3.5f);
    EXPECT_EQ(copy->m_QuaternionValues[0], float4(1, 2, 3, 4));
    EXPECT_TRUE(copy->m_BoolValues[0]);
    EXPECT_TRUE(Inside(copy->m_QuaternionValues.Get(), copy, size));
    // Offset 96 is a multiple of 16, but the address is one only if the block itself starts on a
    // 16-byte boundary.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(copy->m_QuaternionValues.Get()) % 16, 0u);
    // Arrays without elements stay null: offset 0.
    EXPECT_EQ(copy->m_IntCount, 0u);
    EXPECT_EQ(copy->m_IntValues.GetOffset(), 0);
    EXPECT_EQ(copy->m_ScaleValues.GetOffset(), 0);

    // The copy is one relocatable block.
    alignas(16) unsigned char moved[256];
    ASSERT_LE(size, sizeof(moved));
    std::memcpy(moved, copy, size);
    // Wiping the first block makes a pointer that still led back to it read 0 in place of 3.5. The
    // moved copy passes only if its pointers are relative to their own place.
    std::memset(static_cast<void*>(copy), 0, size);
    const ValueArray& relocated = *reinterpret_cast<const ValueArray*>(moved);
    EXPECT_EQ(relocated.m_FloatValues[1], 3.5f);
    EXPECT_EQ(relocated.m_QuaternionValues[0], float4(1, 2, 3, 4));
}

TEST(CopyBlob, MuscleClipCopySamplesLikeTheOriginal)
{
    memory::ChainedAllocator alloc;
    ClipDescription description;
    description.stream = KeyStreamBuilder().Frame(0, {{0, 1, 0, 2, 3}, {1, 0, 0, -1, 4}}).Frame(2, {{0, 0, 0, 0, 1}}).Close().Words();
    // The clip has four curves, 2 streamed + 1 dense + 1 constant, so the copy has to carry all
    // three kinds of data. The same 4 returns in the start values, the clip memories, the outputs
    // and the comparison loop.
    description.streamCurveCount = 2;
    description.denseFrameCount = 2;
    description.denseCurveCount = 1;
    description.denseSamples = {5, 6};
    description.constants = {8};
    description.startValues = {1, 2, 3, 4};
    ClipMuscleConstant* clip = BuildMuscleClip(description, alloc);
    ASSERT_NE(clip, nullptr);
    // One entry is changed and its neighbour 8 keeps -1, so a copy shifted by one element would
    // show.
    clip->m_IndexArray[7] = 3;
    clip->m_DeltaPose.m_GoalArray[2].m_WeightR = 0.25f;
    clip->m_DeltaPose.m_RightHandPose.m_Grab = 0.5f;
    clip->m_DeltaPose.m_LeftHandPose.m_DoFArray[19] = -0.5f;
    // Index 51 is the last body muscle, as 19 above is the last of a hand; an array copied one
    // element short would lose them.
    clip->m_DeltaPose.m_DoFArray[51] = 0.75f;
    clip->m_DeltaPose.m_LookAtWeight = float4(1, 2, 3, 4);
    clip->m_MotionStopX.t = float4(1, 2, 3, 4);
    clip->m_StopTime = 3;
    clip->m_HeightFromFeet = true;

    memory::ChainedAllocator destination;
    std::size_t size = 0;
    ClipMuscleConstant* copy = CopyBlob(*clip, destination, size);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(copy) % 16, 0u);
    // Every plain field lands where the structure has it.
    ExpectSamePose(copy->m_DeltaPose, clip->m_DeltaPose);
    EXPECT_EQ(copy->m_MotionStopX, clip->m_MotionStopX);
    EXPECT_EQ(copy->m_StopTime, 3.0f);
    EXPECT_EQ(copy->m_IndexArray[7], 3);
    EXPECT_EQ(copy->m_IndexArray[8], -1);
    EXPECT_TRUE(copy->m_HeightFromFeet);
    EXPECT_TRUE(copy->m_KeepOriginalPositionY);
    ASSERT_EQ(copy->m_ValueArrayDeltaCount, 4u);
    // The start values given above were 1, 2, 3, 4, so entry 2 holds 3.
    EXPECT_EQ(copy->m_ValueArrayDelta[2].m_Start, 3.0f);
    // A null pointer inside a nested record has to stay null as well.
    EXPECT_TRUE(copy->m_Clip->m_Binding.IsNull());
    EXPECT_TRUE(Inside(copy->m_Clip.Get(), copy, size));
    EXPECT_TRUE(Inside(copy->m_Clip->m_StreamedClip.data.Get(), copy, size));

    ClipMemory* original = CreateClipMemory(*clip->m_Clip, 4, alloc);
    // Each clip gets a memory of its own, so nothing that sampling leaves in one can help or
    // disturb the other.
    ClipMemory* copied = CreateClipMemory(*copy->m_Clip, 4, alloc);
    ClipOutput* a = CreateClipOutput(4, alloc);
    ClipOutput* b = CreateClipOutput(4, alloc);
    // The times lie on the first frame, between frames and after the last key frame at 2, then
    // step back to 1, so sampling is also compared when time runs backwards.
    for (float time : {0.0f, 0.5f, 2.5f, 1.0f})
    {
        SampleClip(*clip->m_Clip, time, *original, *a);
        SampleClip(*copy->m_Clip, time, *copied, *b);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(a->m_Values[i], b->m_Values[i]) << time << " curve " << i;
    }
}

TEST(CopyBlob, AnswersNullWhenTheDestinationHasNoRoom)
{
    ValueArrayFixture fixture({kFloatType, kScaleType});
    ValueArray* values = fixture.NewValues();
    // The header alone takes 72 bytes, so 64 cannot hold the copy whatever the arrays need.
    alignas(16) unsigned char buffer[64];
    memory::InPlaceAllocator small(buffer, sizeof(buffer));
    // Starts at a value other than 0, so the 0 expected below must have been written by CopyBlob.
    std::size_t size = 123;
    EXPECT_EQ(CopyBlob(*values, small, size), nullptr);
    EXPECT_EQ(size, 0u);
    // The buffer is still whole for what fits.
    EXPECT_EQ(small.Allocate(64, 16), buffer);

    alignas(16) unsigned char large[256];
    memory::InPlaceAllocator enough(large, sizeof(large));
    ValueArray* copy = CopyBlob(*values, enough, size);
    ASSERT_EQ(static_cast<void*>(copy), static_cast<void*>(large));
    // The test never wrote this scale; it is the value the fixture gives a new array.
    EXPECT_EQ(copy->m_ScaleValues[0], float4(1, 1, 1, 1));
}

TEST(CopyBlob, RunningOutOfMemoryAnswersNullAndLeaksNothing)
{
    memory::ChainedAllocator alloc;
    ClipDescription description;
    description.stream = KeyStreamBuilder().Frame(0, {{0, 0, 0, 1, 2}}).Close().Words();
    description.streamCurveCount = 1;
    description.constants = std::vector<float>(300, 1.0f);
    ClipMuscleConstant* clip = BuildMuscleClip(description, alloc);
    ASSERT_NE(clip, nullptr);

    LogCapture log; // the out-of-memory reports
    memory::DozivarAllocator destination(kMemAnimation);
    // Taken after the source clip and the allocator exist, so only what the copying itself leaves
    // behind can change the count.
    const size_t before = LiveEngineAllocations();
    // The body runs repeatedly with a different allocation failing, and each run has to end at the
    // same live count it started with.
    const int failures = ForEachFailingAllocation([&](int n) {
        std::size_t size = 0;
        ClipMuscleConstant* copy = CopyBlob(*clip, destination, size);
        // Either outcome is accepted, but a copy that is returned must be complete to its last
        // constant, and a null one must report size 0.
        if (copy != nullptr)
        {
            EXPECT_EQ(copy->m_Clip->m_ConstantClip.data[299], 1.0f) << "failing allocation " << n;
            // The copy is one block, so a single call gives back the structure and everything it
            // points at.
            destination.Deallocate(copy);
        }
        else
            EXPECT_EQ(size, 0u);
        EXPECT_EQ(LiveEngineAllocations(), before) << "failing allocation " << n;
    });
    // Without this the test would also pass if no allocation had ever failed.
    EXPECT_GT(failures, 0);
}

namespace
{
// Measures the structure's own fields: the value is newly made, without arrays that would add to
// the sum. Padding between fields is counted, but not the padding after the last one, so some
// results below are smaller than sizeof.
template<class T> std::size_t SizedByTransfer()
{
    T value;
    BlobSize sizing;
    value.Transfer(sizing);
    return sizing.GetSize();
}
} // namespace

TEST(CopyBlob, TransfersListEveryFieldWhereTheStructureHasIt)
{
    // The sizing pass walks the fields with the host's alignments; a field
    // missing from a transfer, or out of order, changes the sum.
    EXPECT_EQ(SizedByTransfer<ClipMuscleConstant>(), 1678u); // 1680 with its closing padding
    EXPECT_EQ(SizedByTransfer<HumanPose>(), sizeof(HumanPose));
    EXPECT_EQ(SizedByTransfer<HandPose>(), sizeof(HandPose));
    // Three float4 of the transform take 48 bytes and the two weights 8, which makes 56; 16-byte
    // alignment rounds the structure up to 64.
    EXPECT_EQ(SizedByTransfer<HumanGoal>(), 56u); // 64 with its closing padding
    EXPECT_EQ(SizedByTransfer<Clip>(), sizeof(Clip));
    EXPECT_EQ(SizedByTransfer<ValueArray>(), sizeof(ValueArray));
    EXPECT_EQ(SizedByTransfer<ValueArrayConstant>(), sizeof(ValueArrayConstant));
    EXPECT_EQ(SizedByTransfer<ValueConstant>(), sizeof(ValueConstant));
    EXPECT_EQ(SizedByTransfer<DenseClip>(), sizeof(DenseClip));
    EXPECT_EQ(SizedByTransfer<RootMotionOutput>(), 388u); // 400 with its closing padding
    EXPECT_EQ(SizedByTransfer<BlendingState>(), sizeof(BlendingState));
    EXPECT_EQ(SizedByTransfer<AvatarMemory>(), 184u); // 192 with its closing padding
    // The layer count is stored with each of the two arrays that share it.
    EXPECT_EQ(SizedByTransfer<ControllerMemory>(), sizeof(ControllerMemory) + 4);
}
