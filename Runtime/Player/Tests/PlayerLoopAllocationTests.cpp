// An empty frame of the player loop (no objects, no rendering) makes no
// allocation through the memory manager: every labelled allocation asks the
// failure hook, which records it here without allocating.
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/Testing/TestPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <string>

namespace
{
struct RecordedAllocation
{
    size_t size;
    MemoryLabel label;
};
std::array<RecordedAllocation, 64> gFrameAllocations;
std::atomic<int> gFrameAllocationCount{0};

bool RecordFrameAllocation(size_t size, MemoryLabel label, void*)
{
    const int at = gFrameAllocationCount.fetch_add(1);
    if (at < int(gFrameAllocations.size()))
        gFrameAllocations[size_t(at)] = {size, label};
    return false;
}

std::string DescribeFrameAllocations()
{
    std::string text;
    for (int i = 0; i < std::min<int>(gFrameAllocationCount, int(gFrameAllocations.size())); ++i)
        text += std::to_string(gFrameAllocations[size_t(i)].size) + " bytes, label " +
                GetMemoryLabelName(gFrameAllocations[size_t(i)].label) + "\n";
    return text;
}
} // namespace

TEST(PlayerLoopAllocation, AnEmptyFrameAllocatesNothing)
{
    LogCapture quiet;
    TestPlayer player;
    player.BootWithCodeManagers();
    player.StepFrames(3); // first frames fill the loop's caches
    gFrameAllocationCount = 0;
    GetMemoryManager().SetAllocationFailureHook(&RecordFrameAllocation, nullptr);
    for (int frame = 0; frame < 10; ++frame)
        PlayerLoop(false, false, nullptr);
    GetMemoryManager().SetAllocationFailureHook(nullptr, nullptr);
    EXPECT_EQ(gFrameAllocationCount.load(), 0) << DescribeFrameAllocations();
}
