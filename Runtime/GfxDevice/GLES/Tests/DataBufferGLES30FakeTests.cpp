// The OpenGL ES 3.0 buffer pool on the fake GL: which free buffer a request
// takes, when released buffers come back, what a purge deletes, and that
// forgetting after a context loss makes no GL call.
#include "Runtime/GfxDevice/GLES/DataBufferGLES30.h"

#include "Platform/GLES/Testing/FakeGL.h"
#include "Runtime/Base/Testing/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
// Gives each test an empty pool at frame 0. Tests move time only through NewFrame, so the frame
// numbers in their comments can be counted from the calls.
class DataBufferPoolGLES30Fake : public ::testing::Test
{
protected:
    // Acquired, marked used at the pool's current frame and released.
    DataBufferGLES30* ReleasedBuffer(int size, int kind = kDataBufferStaticVertices)
    {
        DataBufferGLES30* buffer = pool.Acquire(size, kind);
        buffer->MarkUsed();
        buffer->Release();
        return buffer;
    }
    void AdvanceFrames(int frames)
    {
        for (int i = 0; i < frames; ++i)
            pool.NewFrame();
    }

    // Declared before the pool, so it is constructed first and destroyed last: the pool lives its
    // whole life on the fake GL.
    FakeGL fake;
    DataBufferPoolGLES30 pool;
};
} // namespace

TEST_F(DataBufferPoolGLES30Fake, RequestTakesTheSmallestFreeBufferBelowTwiceItsSize)
{
    struct Case
    {
        std::vector<int> free;
        int request;
        int expected; // -1: a new buffer
    };
    // For a request of 1000, buffers of 1000 to 1999 bytes fit: 1999 is taken, 2000 is exactly
    // twice the size and refused, 1200 beats 1500 whatever the order of release, and 999 is too
    // small.
    const Case cases[] = {
        {{1999}, 1000, 1999},
        {{2000}, 1000, -1},
        {{1500, 1200}, 1000, 1200},
        {{999}, 1000, -1},
    };
    for (const Case& c : cases)
    {
        // A pool of its own keeps one case's buffers from serving the next case's request.
        DataBufferPoolGLES30 local;
        std::vector<DataBufferGLES30*> freed;
        for (int size : c.free)
            freed.push_back(local.Acquire(size, kDataBufferStaticVertices));
        // Released outside flight: never drawn and two frames on.
        local.NewFrame();
        local.NewFrame();
        for (DataBufferGLES30* buffer : freed)
            buffer->Release();
        DataBufferGLES30* taken = local.Acquire(c.request, kDataBufferStaticVertices);
        // A new buffer is recognised by its pointer, which must not be among the released ones.
        if (c.expected < 0)
            EXPECT_EQ(freed.end(), std::find(freed.begin(), freed.end(), taken)) << c.request;
        else
            EXPECT_EQ(c.expected, taken->GetSize()) << c.request;
        taken->Release();
    }
}

TEST_F(DataBufferPoolGLES30Fake, BufferDrawnThisFrameWaitsTwoFramesBeforeReuse)
{
    DataBufferGLES30* buffer = ReleasedBuffer(100);
    EXPECT_EQ(1u, pool.GetPendingCount());
    DataBufferGLES30* other = pool.Acquire(100, kDataBufferStaticVertices);
    EXPECT_NE(buffer, other);
    pool.NewFrame();
    EXPECT_EQ(1u, pool.GetPendingCount());
    pool.NewFrame();
    EXPECT_EQ(0u, pool.GetPendingCount());
    // The second buffer is still held, so the first is the one free buffer, and the same pointer
    // coming back proves reuse.
    DataBufferGLES30* reused = pool.Acquire(100, kDataBufferStaticVertices);
    EXPECT_EQ(buffer, reused);
    other->Release();
    reused->Release();
}

TEST_F(DataBufferPoolGLES30Fake, PurgeDropsIdleBuffersLargeOnesSooner)
{
    // Small: 59 idle frames. Last used at frame 0, deleted at frame 60.
    ReleasedBuffer(10);
    // The first two of these frames bring the buffer from pending to free; at frame 50 it is still
    // kept.
    AdvanceFrames(50);
    EXPECT_EQ(1u, pool.GetFreeCount());
    fake.ClearCalls();
    AdvanceFrames(10);
    EXPECT_EQ(0u, pool.GetFreeCount());
    EXPECT_EQ(1, fake.CountCalls("glDeleteBuffers"));

    // Large (600000 bytes: weight 50): used at frame 61, deleted at frame 70.
    AdvanceFrames(1);
    ReleasedBuffer(600000);
    // Frame 69, eight frames after the last use: still kept. One more frame deletes it, whereas
    // the small buffer outlived 50.
    AdvanceFrames(8);
    EXPECT_EQ(1u, pool.GetFreeCount()) << "frame " << pool.GetFrame();
    AdvanceFrames(1);
    EXPECT_EQ(0u, pool.GetFreeCount()) << "frame " << pool.GetFrame();
}

TEST_F(DataBufferPoolGLES30Fake, ForgetAllDropsEveryBufferWithoutGLCalls)
{
    ReleasedBuffer(64);
    AdvanceFrames(2);
    // The first buffer is free after two frames and this one is still pending, so ForgetAll has to
    // empty both lists.
    ReleasedBuffer(128, kDataBufferDynamicIndices);
    fake.ClearCalls();
    pool.ForgetAll();
    EXPECT_EQ(0u, pool.GetFreeCount());
    EXPECT_EQ(0u, pool.GetPendingCount());
    EXPECT_TRUE(fake.Calls().empty());
}

TEST_F(DataBufferPoolGLES30Fake, KindsChooseTargetAndUnknownKindsStillWork)
{
    LogCapture log;
    DataBufferGLES30* indices = pool.Acquire(16, kDataBufferDynamicIndices);
    EXPECT_EQ(static_cast<uint32_t>(GL_ELEMENT_ARRAY_BUFFER), indices->GetTarget());
    // Kind 9 matches no known kind. The request logs one error for the binding and one for the
    // usage, then still yields a named buffer on the copy-write target.
    DataBufferGLES30* unknown = pool.Acquire(16, 9);
    EXPECT_EQ(1u, log.CountContaining("ERROR: Invalid DataBufferGLES30 binding: 9"));
    EXPECT_EQ(1u, log.CountContaining("ERROR: Invalid DataBufferGLES30 usage: 9"));
    EXPECT_EQ(static_cast<uint32_t>(GL_COPY_WRITE_BUFFER), unknown->GetTarget());
    EXPECT_NE(0u, unknown->GetName());
    // A null source allocates the 16 bytes without filling them, which is enough to count as
    // storage.
    unknown->Upload(16, nullptr);
    EXPECT_TRUE(unknown->HasStorage());
    indices->Release();
    unknown->Release();
}

TEST_F(DataBufferPoolGLES30Fake, UploadRangeOfAWholeBufferWithoutStorageSpecifiesIt)
{
    DataBufferGLES30* buffer = pool.Acquire(32, kDataBufferDynamicVertices);
    const uint8_t bytes[32] = {};
    fake.ClearCalls();
    buffer->UploadRange(0, 32, bytes);
    EXPECT_EQ(1, fake.CountCalls("glBufferData"));
    EXPECT_EQ(0, fake.CountCalls("glBufferSubData"));
    // Storage exists now, so a part is written in place. The calls were not cleared in between, so
    // glBufferData must still stand at one.
    buffer->UploadRange(8, 8, bytes);
    EXPECT_EQ(1, fake.CountCalls("glBufferData"));
    EXPECT_EQ(1, fake.CountCalls("glBufferSubData"));
    buffer->Release();
}
