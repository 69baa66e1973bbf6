// Per-frame buffers of the Metal device: the transient index ring, the
// constant ring and the buffer utilities, driven through the shell's frame
// entries with command buffers that complete after the stand-in's lag.
#include "Platform/Metal/MetalBuffer.h"
#include "Platform/Metal/Testing/MetalCallMark.h"
#include "Platform/Metal/MetalCommandQueue.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/GfxDevice/Metal/MetalBufferUtilities.h"
#include "Runtime/GfxDevice/Metal/MetalEngineEntries.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"
#include "Runtime/GfxDevice/Metal/MetalRenderPass.h"
#include "Runtime/GfxDevice/Metal/MetalTransientIndexSpace.h"
#include "Runtime/GfxDevice/Metal/Testing/MetalDeviceTestScope.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
class MetalBufferRingGLES3 : public ::testing::Test
{
protected:
    // A failed assertion here keeps the test body from running with no device.
    void SetUp() override { ASSERT_TRUE(scope.hasDevice()); }
    GfxDeviceMetal& device() { return scope.device(); }

    // One frame as the shell runs it: start, render (a reservation of
    // transient indices), present, commit; the completed frame is reported
    // before the next frame starts, as the completion handler left it.
    uint32_t RunFrame(int frame, int indices = 300)
    {
        // Reports the last finished frame before the new one starts, because choosing a ring slot
        // depends on it.
        RuvovSetMetalFrameValue(completed);
        scope.StartFrame(frame);
        device().BeginFrame();
        int32_t bytes = 0;
        // Reserving does not advance the slot. The bytes reported, 600 for 300 indices, are added
        // to its used count by hand below.
        EXPECT_NE(GetTransientIndexSpace(indices, bytes), nullptr);
        MetalFrameBuffer& slot = *GetMetalFrameState().transientIndices.current;
        slot.used += bytes;
        // The object's ID is kept instead of its address, since a new buffer could be given the
        // address of a released one.
        const uint32_t id = slot.buffer->objectID();
        device().EndFrame();
        device().PresentFrame();
        MTLCommandBuffer* commands = RuvovTakeMetalCommandBuffer();
        // Metal requires completion handlers to be added before the commit. The handler writes to
        // the fixture, so it has to run while the fixture exists.
        commands->addCompletedHandler([this, frame](MTLCommandBuffer*) { completed = frame; });
        commands->commit();
        return id;
    }

    MetalDeviceTestScope scope;
    // Written by the completion handler and read at the start of the next RunFrame.
    int completed = 0;
};
} // namespace

TEST_F(MetalBufferRingGLES3, RingSlotsAreReusedOnlyOnceTheirFrameCompleted)
{
    // Frame f reuses the slot of frame f - 3: still in flight with a lag of
    // three frames, completed with a lag of two or less.
    struct Case
    {
        int lag;
        bool reused;
    };
    // Frame numbers shift by ten times the lag, giving 1 to 6, 21 to 26 and 31 to 36, so they keep
    // rising from case to case.
    for (const Case& c : {Case{0, true}, Case{2, true}, Case{3, false}})
    {
        SetMetalCompletionLag(c.lag);
        uint32_t ids[6];
        for (int frame = 1; frame <= 6; ++frame)
            ids[frame - 1] = RunFrame(frame + 10 * c.lag);
        EXPECT_EQ(ids[3] == ids[0], c.reused) << "lag " << c.lag;
        EXPECT_EQ(ids[5] == ids[2], c.reused) << "lag " << c.lag;
        EXPECT_NE(ids[1], ids[0]) << "three slots, three buffers";
        // Finishes the frames still pending, so the next case does not start with work left over
        // from this one.
        CompleteAllMetalCommandBuffers();
    }
}

// An index takes two bytes and a request is cut to 64000 of them, so 64001 indices yield 128000
// bytes, not 128002. Callers must use the size they get back.
TEST_F(MetalBufferRingGLES3, TransientIndexSpaceForManyIndicesIsCapped)
{
    scope.StartFrame(1);
    int32_t bytes = 0;
    ASSERT_NE(GetTransientIndexSpace(64001, bytes), nullptr);
    EXPECT_EQ(bytes, 128000);
    ASSERT_NE(GetTransientIndexSpace(500, bytes), nullptr);
    EXPECT_EQ(bytes, 1000);
    EXPECT_EQ(GetMetalFrameState().transientIndices.current->buffer->length(), 131072u);
}

// Sizes are rounded up to a multiple of 64: 1000 becomes 1024, 100 becomes 128. A slot that is
// still in flight drops its larger buffer even though 100 bytes would fit in it, because the GPU
// may still be reading the old contents.
TEST_F(MetalBufferRingGLES3, ASlotStillInFlightGetsABufferOfExactlyTheReservation)
{
    MetalFrameBufferRing ring;
    // The arguments are the frame number and the last completed frame. With three slots, frames 4
    // and 7 both fall on slot 1.
    SelectMetalRingSlot(ring, 4, 0);
    ASSERT_TRUE(EnsureFrameBufferCapacity(*ring.current, 1000));
    EXPECT_EQ(ring.current->capacity, 1024);
    ring.current->used = 1024;
    // The slot's frame 4 has not completed when frame 7 selects it again.
    SelectMetalRingSlot(ring, 7, 3);
    EXPECT_EQ(ring.current, &ring.slots[1]);
    const uint32_t before = ring.current->buffer->objectID();
    ASSERT_TRUE(EnsureFrameBufferCapacity(*ring.current, 100));
    EXPECT_NE(ring.current->buffer->objectID(), before);
    EXPECT_EQ(ring.current->buffer->length(), 128u);
    // Within capacity the buffer stays; past it a new one of used + reserved.
    ring.current->used = 64;
    // 64 used plus 64 reserved fills the 128 bytes exactly, which still counts as fitting.
    ASSERT_TRUE(EnsureFrameBufferCapacity(*ring.current, 64));
    EXPECT_EQ(ring.current->buffer->length(), 128u);
    ring.current->used = 128;
    // 128 + 10 = 138 exceeds the capacity and rounds up to 192. The new buffer is empty, so the
    // used count goes back to 0.
    ASSERT_TRUE(EnsureFrameBufferCapacity(*ring.current, 10));
    EXPECT_EQ(ring.current->buffer->length(), 192u);
    EXPECT_EQ(ring.current->used, 0);
    // A ring made by hand has to release its buffers by hand.
    ReleaseMetalFrameBufferRing(ring);
}

// The failed request leaves the slot with no buffer and zero capacity, so it does not claim space
// it lacks.
TEST_F(MetalBufferRingGLES3, AnUnallocatableLengthAnswersNil)
{
    LogCapture log;
    MetalFrameBuffer slot;
    EXPECT_FALSE(EnsureFrameBufferCapacity(slot, 0x7FFFFF00));
    EXPECT_EQ(log.CountContaining("Metal: no buffer of 2147483392 bytes could be made"), 1u);
    EXPECT_EQ(slot.buffer, nullptr);
    EXPECT_EQ(slot.capacity, 0);
    // Starts at a nonzero value so that the zero checked below must have been written by the call.
    size_t length = 99;
    EXPECT_EQ(UpdateMetalBuffer(nullptr, nullptr, size_t(kMetalMaxBufferLength) + 1, length), nullptr);
    EXPECT_EQ(length, 0u);
}

// The update takes over the buffer passed in. It either returns that buffer refilled or releases
// it and returns another, so callers must continue with the result alone.
TEST_F(MetalBufferRingGLES3, UpdateReplacesABufferOfAnotherLengthAndFillsOneOfTheSame)
{
    const uint32_t first[4] = {1, 2, 3, 4}, second[4] = {5, 6, 7, 8};
    size_t length = 0;
    MTLBuffer* buffer = UpdateMetalBuffer(nullptr, first, sizeof(first), length);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(length, sizeof(first));
    MTLBuffer* same = UpdateMetalBuffer(buffer, second, sizeof(second), length);
    EXPECT_EQ(same, buffer);
    EXPECT_EQ(std::memcmp(same->contents(), second, sizeof(second)), 0);
    const uint32_t oldID = buffer->objectID(); // the update releases the old buffer
    // Null data is accepted: a buffer of the new length is made with nothing to copy into it.
    MTLBuffer* longer = UpdateMetalBuffer(same, nullptr, 64, length);
    EXPECT_NE(longer->objectID(), oldID);
    EXPECT_EQ(length, 64u);
    MetalRelease(longer);
}

// The vertex and fragment parts are packed one after the other, so the fragment part starts at 60,
// and the total of 100 is rounded up to a block of 128.
TEST_F(MetalBufferRingGLES3, ConstantBlocksAreAlignedAndMoveToTheNextBufferWhenFull)
{
    MetalConstantRing& ring = device().GetConstantRing();
    ring.BeginFrame(3);
    const int start = ring.GetCurrentIndex();
    ring.BeginLayout();
    ring.Reserve(MetalConstantRing::kVertexKind, 60);
    ring.Reserve(MetalConstantRing::kFragmentKind, 40);
    ring.EndLayout();
    EXPECT_EQ(ring.GetBlockSize(), 128);
    EXPECT_EQ(ring.GetSlotOffset(MetalConstantRing::kFragmentKind), 60);
    ring.CommitAndCarry();
    EXPECT_EQ(ring.GetBlockOffset(), 128);
    // Fill the buffer up to one block short of its end.
    while (ring.GetBlockOffset() + 2 * 128 <= MetalConstantRing::kBufferBytes)
        ring.CommitAndCarry();
    // The current block is now the last one that fits, so the index has not moved yet; the next
    // commit has to switch buffers.
    EXPECT_EQ(ring.GetCurrentIndex(), start);
    ring.CommitAndCarry();
    // The index wraps round, because the test may start at any buffer of the ring.
    EXPECT_EQ(ring.GetCurrentIndex(), (start + 1) % MetalConstantRing::kBufferCount);
    EXPECT_EQ(ring.GetBlockOffset(), 0);
    // A layout that would end past the buffer also moves on.
    ring.BeginLayout();
    ring.Reserve(MetalConstantRing::kVertexKind, MetalConstantRing::kBufferBytes - 64);
    ring.EndLayout();
    EXPECT_EQ(ring.GetBlockOffset(), 0);
    EXPECT_EQ(ring.GetCurrentIndex(), (start + 2) % MetalConstantRing::kBufferCount);
}

// A draw that changes one constant can rely on the others still holding their previous values,
// since a commit copies the finished block into the next.
TEST_F(MetalBufferRingGLES3, TheNextDrawStartsFromACopyOfTheLastBlock)
{
    MetalConstantRing& ring = device().GetConstantRing();
    ring.BeginFrame(1);
    ring.BeginLayout();
    ring.Reserve(MetalConstantRing::kVertexKind, 256);
    ring.EndLayout();
    // Multiplying by 7 modulo 256 gives every byte a different value, so a shifted or partial copy
    // would not compare equal.
    uint8_t block[256];
    for (int i = 0; i < 256; ++i)
        block[i] = uint8_t(i * 7);
    std::memcpy(ring.GetSlotContents(MetalConstantRing::kVertexKind), block, sizeof(block));
    const int32_t first = ring.GetBlockOffset();
    ring.CommitAndCarry();
    EXPECT_EQ(ring.GetBlockOffset(), first + 256);
    EXPECT_EQ(std::memcmp(ring.GetSlotContents(MetalConstantRing::kVertexKind), block, sizeof(block)), 0);
    // Carried across the move to the next buffer too.
    while (ring.GetBlockOffset() + 2 * 256 <= MetalConstantRing::kBufferBytes)
        ring.CommitAndCarry();
    // This commit crosses into another buffer, so the copy has to read from the old buffer and
    // write to the new one.
    ring.CommitAndCarry();
    EXPECT_EQ(ring.GetBlockOffset(), 0);
    EXPECT_EQ(std::memcmp(ring.GetSlotContents(MetalConstantRing::kVertexKind), block, sizeof(block)), 0);
}

// 64 + 32 = 96 bytes make a block of 128. After one commit the block starts at 128, so the vertex
// part is bound at 128 and the fragment part at 128 + 64 = 192, both at index 0.
TEST_F(MetalBufferRingGLES3, BindingPointsEachStageAtItsSlotOfTheBlock)
{
    scope.StartFrame(1);
    // The render pass must be open first, since Bind needs the frame's render encoder.
    EnsureMetalRenderPass();
    MetalConstantRing& ring = device().GetConstantRing();
    ring.BeginLayout();
    ring.Reserve(MetalConstantRing::kVertexKind, 64);
    ring.Reserve(MetalConstantRing::kFragmentKind, 32);
    ring.EndLayout();
    ring.CommitAndCarry();
    MarkMetalCallLog();
    ring.Bind(MetalConstantRing::kVertexKind, GetMetalFrameState().renderEncoder);
    ring.Bind(MetalConstantRing::kFragmentKind, GetMetalFrameState().renderEncoder);
    const std::string buffer = MetalArg(ring.GetCurrentBuffer());
    ASSERT_EQ(FindMetalCalls("setVertexBuffer:offset:atIndex:").size(), 1u);
    EXPECT_EQ(FindMetalCalls("setVertexBuffer:offset:atIndex:")[0].arguments, buffer + " 128 0");
    EXPECT_EQ(FindMetalCalls("setFragmentBuffer:offset:atIndex:")[0].arguments, buffer + " 192 0");
}

// In the first case the frame before has completed each time, so frame 5 gets the buffer of frame
// 1 back. In the second nothing completes, and frame 5 must be given a different one.
TEST_F(MetalBufferRingGLES3, ConstantBuffersOfFramesInFlightAreNotReused)
{
    MetalConstantRing& ring = device().GetConstantRing();
    struct Case
    {
        bool completedEachFrame;
        bool reused;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}})
    {
        // Clears the ring so that the second case does not inherit buffers or completed frames
        // from the first.
        ring.Reset();
        uint32_t ids[5];
        for (int frame = 1; frame <= 5; ++frame)
        {
            ring.SetCompletedFrame(c.completedEachFrame ? frame - 1 : 0);
            ring.BeginFrame(frame);
            ids[frame - 1] = ring.GetCurrentBuffer()->objectID();
        }
        EXPECT_EQ(ids[4] == ids[0], c.reused);
    }
    // No mark is set in this test, so older labels may be in the list and just the last one is
    // compared.
    const std::vector<MetalCall> labels = FindMetalCalls("setLabel:");
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back().arguments, "ConstBuffer_5");
}
