/*
 * Checks when committed command buffers complete, and who keeps them alive until then. CommitFrame
 * ties each buffer to a frame number, so the list of completed numbers shows both which buffers
 * finished and in what order. The tests set a completion lag to hold buffers in flight, then
 * finish them by further commits, a wait, an explicit flush or the end of the run.
 */
#include "Platform/Metal/MetalCallLog.h"
#include "Platform/Metal/MetalDescriptors.h"
#include "Platform/Metal/MetalObject.h"
#include "Platform/Metal/Testing/MetalStandInScope.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Commits one command buffer per frame; the handler records the frame
// number that completed.
MTLCommandBuffer* CommitFrame(MTLCommandQueue& queue, int frame, std::vector<int>& completed)
{
    MTLCommandBuffer* buffer = queue.commandBuffer();
    // The handler keeps a reference to the list, so the list must live until the buffer completes
    // or is dropped.
    buffer->addCompletedHandler([&completed, frame](MTLCommandBuffer*) { completed.push_back(frame); });
    buffer->commit();
    return buffer;
}
} // namespace

TEST(MetalCommandBufferGLES3, CompletionFollowsTheLag)
{
    struct Case
    {
        int lag;
        int frames;
        std::vector<int> completed;
    };
    // With lag 2, a frame completes when the second one after it is committed: of 5 frames, 1 to 3
    // are done and 4 and 5 are still waiting.
    const Case cases[] = {{0, 3, {1, 2, 3}}, {2, 3, {1}}, {2, 5, {1, 2, 3}}};
    for (const Case& c : cases)
    {
        MetalStandInScope scope;
        SetMetalCompletionLag(c.lag);
        std::vector<int> completed;
        for (int frame = 1; frame <= c.frames; ++frame)
            CommitFrame(*scope.queue(), frame, completed);
        EXPECT_EQ(completed, c.completed) << "lag " << c.lag << ", " << c.frames << " frames";
        // The list is destroyed before the scope, so the waiting handlers have to run here.
        CompleteAllMetalCommandBuffers();
        EXPECT_EQ(int(completed.size()), c.frames);
    }
}

TEST(MetalCommandBufferGLES3, ARunsSettingsAndBuffersInFlightEndWithTheRun)
{
    // Taken before the scope exists, so the comparison at the end covers its device and queue as
    // well.
    const int live = GetLiveMetalObjectCount();
    std::vector<int> completed;
    {
        MetalStandInScope scope;
        SetMetalCompletionLag(2);
        SetMetalLibraryOutcome(MetalLibraryOutcome::kFail, "Compilation failed", "line 1");
        CommitFrame(*scope.queue(), 1, completed);
        // Ends the run while frame 1 is in flight.
        SetMetalStandInEnabled(false);
        EXPECT_TRUE(completed.empty()) << "dropped with the run, not completed by a later one";
        SetMetalStandInEnabled(true);
        // Neither setting was reset by the test; the new run starts from the defaults.
        EXPECT_EQ(GetMetalCompletionLag(), 0);
        EXPECT_EQ(GetMetalLibraryOutcome(), MetalLibraryOutcome::kCompile);
        CommitFrame(*scope.queue(), 2, completed);
        EXPECT_EQ(completed, (std::vector<int>{2})) << "the new run completes at once";
    }
    EXPECT_EQ(GetLiveMetalObjectCount(), live) << "the dropped buffer was released";
}

TEST(MetalCommandBufferGLES3, WaitCompletesEverythingBeforeIt)
{
    // The scope completes the third buffer at its end: its handler still
    // records into the list.
    std::vector<int> completed;
    MetalStandInScope scope;
    SetMetalCompletionLag(3);
    CommitFrame(*scope.queue(), 1, completed);
    MTLCommandBuffer* second = CommitFrame(*scope.queue(), 2, completed);
    CommitFrame(*scope.queue(), 3, completed);
    // Waiting on frame 2 also finishes frame 1, but leaves frame 3 in flight.
    second->waitUntilCompleted();
    EXPECT_EQ(completed, (std::vector<int>{1, 2}));
    EXPECT_EQ(second->status(), NSUInteger(MTLCommandBufferStatusCompleted));
}

TEST(MetalCommandBufferGLES3, AnInFlightBufferOutlivesThePool)
{
    MetalStandInScope scope;
    SetMetalCompletionLag(1);
    std::vector<int> completed;
    MTLCommandBuffer* buffer = CommitFrame(*scope.queue(), 1, completed);
    // Drops the pool's reference, leaving the count of 1 checked next.
    DrainMetalAutoreleasePool();
    EXPECT_EQ(buffer->retainCount(), 1) << "the in-flight queue holds it";
    CompleteAllMetalCommandBuffers();
    EXPECT_EQ(completed, (std::vector<int>{1}));
}

TEST(MetalCommandBufferGLES3, NoEncodersAfterCommit)
{
    MetalStandInScope scope;
    SetMetalCompletionLag(1);
    MTLCommandBuffer* buffer = scope.queue()->commandBuffer();
    buffer->commit();
    auto* pass = new MTLRenderPassDescriptor();
    EXPECT_EQ(buffer->renderCommandEncoderWithDescriptor(pass), nullptr);
    EXPECT_EQ(buffer->blitCommandEncoder(), nullptr);
    // A repeated commit is still recorded, hence the two log entries.
    buffer->commit();
    EXPECT_EQ(FindMetalCalls("commit").size(), 2u);
    pass->release();
}
