#include "Runtime/Core/Memory/AddressRangeIndex.h"
#include "Runtime/Core/Memory/DynamicHeapAllocator.h"
#include "Runtime/Core/Memory/FallbackHeapAllocator.h"
#include "Runtime/Core/Memory/IphoneNewLabelAllocator.h"
#include "Runtime/Core/Memory/LowLevelAllocator.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/RuvovDefaultAllocator.h"
#include "Runtime/Core/Memory/StackAllocator.h"
#include "Runtime/Core/Memory/TLSAllocator.h"
#include "Runtime/Base/Testing/LogCapture.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

using DefaultHeap = RuvovDefaultAllocator<LowLevelAllocator>;
using PooledHeap = DynamicHeapAllocator<LowLevelAllocator>;

namespace
{
bool IsAligned(const void* p, size_t a) { return (uintptr_t(p) & (a - 1)) == 0; }
} // namespace

TEST(RuvovDefaultAllocator, CountsBlocksAndTreeNodes)
{
    DefaultHeap heap("test");
    void* p = heap.Allocate(100, 16);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(IsAligned(p, 16));
    EXPECT_EQ(heap.GetAllocatedMemorySize(), 100u);
    EXPECT_EQ(heap.GetReservedSizeTotal(), 119u);
    EXPECT_EQ(heap.GetNumberOfAllocations(), 1u);
    EXPECT_EQ(heap.GetPtrSize(p), 100u);
    // One block: 19 bytes, plus one node of each level (516 + 516 + 132 + 68).
    EXPECT_EQ(heap.GetBookKeepingMemoryUsage(), 19u + 516 + 516 + 132 + 68);
    heap.Deallocate(p);
    EXPECT_EQ(heap.GetAllocatedMemorySize(), 0u);
    EXPECT_EQ(heap.GetReservedSizeTotal(), 0u);
    EXPECT_EQ(heap.GetPeakAllocatedMemorySize(), 100u);
    // The emptied leaf is released; the inner nodes stay.
    EXPECT_EQ(heap.GetBookKeepingMemoryUsage(), 516u + 516 + 132);
}


// A leaf emptied by the last block of its 8 KB span is reused for the next
// span that needs one: it is counted again when it returns to the tree, and
// two spans never share it.
TEST(RuvovDefaultAllocator, AnEmptiedLeafReturnsCountedAndServesOneSpan)
{
    DefaultHeap heap("test");
    constexpr size_t kSpan = 8192, kLarge = 3 * kSpan;
    // One leaf's bytes (the tree's smallest node).
    constexpr size_t kLeafBytes = 68;
    char* a = static_cast<char*>(heap.Allocate(kLarge, 16));
    ASSERT_NE(a, nullptr);
    heap.Deallocate(a);
    const size_t emptied = heap.GetBookKeepingMemoryUsage();
    char* b = static_cast<char*>(heap.Allocate(kLarge, 16));
    ASSERT_NE(b, nullptr);
    // Back in a's span (the system heap's usual reuse), the figure is as it
    // was with a's leaf.
    if (uintptr_t(b) / kSpan == uintptr_t(a) / kSpan)
    {
        EXPECT_EQ(heap.GetBookKeepingMemoryUsage(), emptied + kHeapBookkeepingPerBlock + kLeafBytes);
    }
    char* c = static_cast<char*>(heap.Allocate(kLarge, 16));
    ASSERT_NE(c, nullptr);
    ASSERT_NE(uintptr_t(b) / kSpan, uintptr_t(c) / kSpan);
    // The address in c's span at b's offset is no block: a shared leaf would
    // claim it.
    auto* atBOffset = reinterpret_cast<char*>((uintptr_t(c) & ~(kSpan - 1)) | (uintptr_t(b) & (kSpan - 1)));
    if (atBOffset != c)
    {
        EXPECT_FALSE(heap.Contains(atBOffset));
    }
    heap.Deallocate(b);
    EXPECT_FALSE(heap.Contains(b));
    EXPECT_TRUE(heap.Contains(c));
    EXPECT_TRUE(heap.TryDeallocate(c));
    EXPECT_FALSE(heap.Contains(c));
    EXPECT_EQ(heap.GetNumberOfAllocations(), 0u);
}

TEST(RuvovDefaultAllocator, ContainsOnlyBlocksItHandedOut)
{
    DefaultHeap heap("test");
    int onStack = 0;
    // Before anything exists: no node anywhere.
    EXPECT_FALSE(heap.Contains(&onStack));
    char* p = static_cast<char*>(heap.Allocate(64, 16));
    EXPECT_TRUE(heap.Contains(p));
    EXPECT_FALSE(heap.Contains(p + 16)); // inside the block, but not a block
    EXPECT_FALSE(heap.Contains(&onStack));
    EXPECT_FALSE(heap.Contains(reinterpret_cast<void*>(uintptr_t(0x10))));
    EXPECT_FALSE(heap.Contains(reinterpret_cast<void*>(uintptr_t(0x7ff000000000ull))));
    EXPECT_FALSE(heap.Contains(p + (uintptr_t(1) << 32))); // same low bits, another 4 GiB region
    heap.Deallocate(p);
    EXPECT_FALSE(heap.Contains(p));
}

TEST(RuvovDefaultAllocator, HonoursLargeAlignments)
{
    DefaultHeap heap("test");
    for (int alignment : {16, 32, 64, 128, 4096})
    {
        void* p = heap.Allocate(40, alignment);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(IsAligned(p, size_t(alignment))) << alignment;
        EXPECT_EQ(heap.GetPtrSize(p), 40u);
        std::memset(p, 0xab, 40);
        heap.Deallocate(p);
    }
    EXPECT_EQ(heap.GetNumberOfAllocations(), 0u);
}

TEST(RuvovDefaultAllocator, ReallocateKeepsDataAndOwnership)
{
    DefaultHeap heap("test");
    char* p = static_cast<char*>(heap.Allocate(32, 64));
    for (int i = 0; i < 32; ++i)
        p[i] = char(i);
    char* q = static_cast<char*>(heap.Reallocate(p, 100000, 64));
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(IsAligned(q, 64));
    for (int i = 0; i < 32; ++i)
        ASSERT_EQ(q[i], char(i));
    EXPECT_TRUE(heap.Contains(q));
    if (q != p)
    {
        EXPECT_FALSE(heap.Contains(p));
    }
    EXPECT_EQ(heap.GetAllocatedMemorySize(), 100000u);
    EXPECT_EQ(heap.GetNumberOfAllocations(), 1u);
    heap.Deallocate(q);
}

TEST(RuvovDefaultAllocator, HugeRequestsFailWithoutHarm)
{
    DefaultHeap heap("test");
    EXPECT_EQ(heap.Allocate(SIZE_MAX, 16), nullptr);
    EXPECT_EQ(heap.Allocate(SIZE_MAX - 20, 16), nullptr);
    void* p = heap.Allocate(8, 16);
    std::memcpy(p, "abcdefg", 8);
    EXPECT_EQ(heap.Reallocate(p, SIZE_MAX - 8, 16), nullptr);
    EXPECT_TRUE(heap.Contains(p));
    EXPECT_STREQ(static_cast<char*>(p), "abcdefg");
    heap.Deallocate(p);
    EXPECT_EQ(heap.GetNumberOfAllocations(), 0u);
}

TEST(RuvovDefaultAllocator, ThreadsShareItSafely)
{
    DefaultHeap heap("test");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&heap] {
            std::vector<void*> blocks;
            for (int round = 0; round < 2000; ++round)
            {
                blocks.push_back(heap.Allocate(size_t(16 + round % 200), 16));
                if (round % 3 == 0)
                {
                    ASSERT_TRUE(heap.Contains(blocks.back()));
                    heap.Deallocate(blocks.back());
                    blocks.pop_back();
                }
            }
            for (void* p : blocks)
                heap.Deallocate(p);
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(heap.GetNumberOfAllocations(), 0u);
    EXPECT_EQ(heap.GetAllocatedMemorySize(), 0u);
}

TEST(RuvovDefaultAllocator, BlocksFreedOnAnotherThreadGoBackToTheirOwner)
{
    DefaultHeap heap("test");
    std::vector<void*> blocks;
    for (size_t size : {1, 16, 64, 256, 1000, 1024, 4000, 4096})
        for (int i = 0; i < 50; ++i)
            blocks.push_back(heap.Allocate(size, 16));
    size_t bookkeepingEmpty = 0;
    std::thread([&] {
        for (void* p : blocks)
        {
            ASSERT_TRUE(heap.Contains(p));
            ASSERT_TRUE(heap.TryDeallocate(p));
            ASSERT_FALSE(heap.Contains(p));
        }
    }).join();
    EXPECT_EQ(heap.GetNumberOfAllocations(), 0u);
    EXPECT_EQ(heap.GetAllocatedMemorySize(), 0u);
    EXPECT_EQ(heap.GetReservedSizeTotal(), 0u);
    bookkeepingEmpty = heap.GetBookKeepingMemoryUsage();
    // The owner takes the blocks freed elsewhere back before anything new.
    void* again = heap.Allocate(64, 16);
    EXPECT_NE(std::find(blocks.begin(), blocks.end(), again), blocks.end());
    EXPECT_EQ(heap.GetBookKeepingMemoryUsage(), bookkeepingEmpty + 19 + 68);
    heap.Deallocate(again);
}

// A release looks at the segment of its thread's last release first: an
// address inside that segment that is not a live block start is still refused.
TEST(RuvovDefaultAllocator, AddressesNearARecentReleaseAreNotFreed)
{
    DefaultHeap heap("test");
    char* a = static_cast<char*>(heap.Allocate(64, 16));
    char* b = static_cast<char*>(heap.Allocate(64, 16));
    char* large = static_cast<char*>(heap.Allocate(10000, 16));
    ASSERT_TRUE(heap.TryDeallocate(a));
    for (char* p : {a, b + 16, b - 16, b + 8, large + 16})
        EXPECT_FALSE(heap.TryDeallocate(p)) << static_cast<void*>(p);
    EXPECT_EQ(heap.GetNumberOfAllocations(), 2u);
    EXPECT_EQ(heap.GetAllocatedMemorySize(), 10064u);
    // Small and large, here and on another thread: the figures end at zero.
    std::thread([&] { EXPECT_TRUE(heap.TryDeallocate(b)); }).join();
    EXPECT_TRUE(heap.TryDeallocate(large));
    EXPECT_FALSE(heap.TryDeallocate(b));
    EXPECT_EQ(heap.GetNumberOfAllocations(), 0u);
    EXPECT_EQ(heap.GetAllocatedMemorySize(), 0u);
    EXPECT_EQ(heap.GetPeakAllocatedMemorySize(), 10128u);
}

TEST(RuvovDefaultAllocator, CountsStayExactWhenAThreadExitsHoldingBlocks)
{
    DefaultHeap heap("test");
    std::vector<void*> blocks(4 * 25);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&heap, &blocks, t] {
            for (int i = 0; i < 25; ++i)
                blocks[size_t(t * 25 + i)] = heap.Allocate(i % 2 ? 100 : 5000, 16);
        });
    for (std::thread& t : threads)
        t.join();
    // Every allocating thread is gone; its blocks and counts are not.
    EXPECT_EQ(heap.GetNumberOfAllocations(), 100u);
    EXPECT_EQ(heap.GetAllocatedMemorySize(), 4u * (12 * 100 + 13 * 5000));
    EXPECT_EQ(heap.GetReservedSizeTotal(), 4u * (12 * 100 + 13 * 5000) + 100 * 19);
    EXPECT_EQ(heap.GetPeakAllocatedMemorySize(), 4u * (12 * 100 + 13 * 5000));
    for (void* p : blocks)
        ASSERT_TRUE(heap.Contains(p));
    // A new thread inherits a heap that others still free into.
    std::thread([&] {
        for (size_t i = 0; i < blocks.size(); i += 2)
            heap.Deallocate(blocks[i]);
        void* p = heap.Allocate(100, 16);
        EXPECT_TRUE(heap.Contains(p));
        heap.Deallocate(p);
    }).join();
    for (size_t i = 1; i < blocks.size(); i += 2)
        heap.Deallocate(blocks[i]);
    EXPECT_EQ(heap.GetNumberOfAllocations(), 0u);
    EXPECT_EQ(heap.GetAllocatedMemorySize(), 0u);
}

TEST(RuvovDefaultAllocator, FourThreadsFreeingEachOthersBlocks)
{
    DefaultHeap heap("test");
    constexpr int kThreads = 4, kRounds = 3000;
    std::vector<std::atomic<void*>> handoff(kThreads * 64);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&heap, &handoff, t] {
            for (int round = 0; round < kRounds; ++round)
            {
                void* mine = heap.Allocate(size_t(16 + (round * 7 + t) % 300), 16);
                std::memset(mine, t, 16);
                // Leave it for a neighbour; free whatever a neighbour left here.
                void* theirs = handoff[size_t(((t + 1) % kThreads) * 64 + round % 64)].exchange(mine);
                if (theirs != nullptr)
                {
                    ASSERT_TRUE(heap.Contains(theirs));
                    heap.Deallocate(theirs);
                }
            }
        });
    for (std::thread& t : threads)
        t.join();
    for (std::atomic<void*>& slot : handoff)
        if (void* p = slot.exchange(nullptr))
            heap.Deallocate(p);
    EXPECT_EQ(heap.GetNumberOfAllocations(), 0u);
    EXPECT_EQ(heap.GetAllocatedMemorySize(), 0u);
}

TEST(RuvovDefaultAllocator, SmallBlocksGrowInPlaceAndMoveOut)
{
    DefaultHeap heap("test");
    char* p = static_cast<char*>(heap.Allocate(20, 16));
    std::memcpy(p, "0123456789abcdefghi", 20);
    char* q = static_cast<char*>(heap.Reallocate(p, 30, 16));
    EXPECT_STREQ(q, "0123456789abcdefghi");
    EXPECT_EQ(heap.GetPtrSize(q), 30u);
    char* r = static_cast<char*>(heap.Reallocate(q, 5000, 16)); // now from the system heap
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r, "0123456789abcdefghi");
    EXPECT_FALSE(heap.Contains(q));
    EXPECT_TRUE(heap.Contains(r));
    char* s = static_cast<char*>(heap.Reallocate(r, 40, 16)); // and back
    EXPECT_STREQ(s, "0123456789abcdefghi");
    EXPECT_EQ(heap.GetAllocatedMemorySize(), 40u);
    EXPECT_EQ(heap.GetNumberOfAllocations(), 1u);
    EXPECT_EQ(heap.GetPeakAllocatedMemorySize(), 5000u);
    heap.Deallocate(s);
    EXPECT_EQ(heap.GetReservedSizeTotal(), 0u);
}

namespace
{
long MinorFaultsOfThisThread()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}
} // namespace

// A worker fills a batch of large blocks that another thread frees, batch
// after batch (a producer and its consumer). The heap keeps the freed memory
// mapped, so later batches do not fault their pages in again.
TEST(LowLevelAllocator, LaterBatchesOfLargeBlocksFreedElsewhereReuseMappedPages)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's heap replaces the system heap";
#endif
    GetMemoryManager(); // the process's manager sets the system heap up when it is made
    constexpr int kBlocks = 40;
    constexpr size_t kBlockBytes = 350000;
    constexpr long kPagesPerBatch = long(kBlocks * kBlockBytes / 4096);
    std::vector<void*> blocks(kBlocks);
    std::vector<long> faults;
    for (int batch = 0; batch < 4; ++batch)
    {
        std::thread producer([&] {
            const long before = MinorFaultsOfThisThread();
            for (void*& block : blocks)
            {
                block = LowLevelAllocator::Malloc(kBlockBytes);
                ASSERT_NE(block, nullptr);
                std::memset(block, batch + 1, kBlockBytes);
            }
            faults.push_back(MinorFaultsOfThisThread() - before);
        });
        producer.join();
        for (void* block : blocks)
            LowLevelAllocator::Free(block);
    }
    ASSERT_EQ(faults.size(), 4u);
    for (size_t batch = 1; batch < faults.size(); ++batch)
        EXPECT_LT(faults[batch], kPagesPerBatch / 10) << "batch " << batch;
}

TEST(DynamicHeapAllocator, ServesFromPoolsAndReturnsEmptyPools)
{
    PooledHeap heap(0x100000, 0, true, "pooled");
    void* a = heap.Allocate(100, 16);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(heap.GetPoolCount(), 1);
    EXPECT_EQ(heap.GetReservedSizeTotal(), 0x100000u);
    EXPECT_TRUE(heap.Contains(a));
    EXPECT_EQ(heap.GetPtrSize(a), 100u);
    // Above a quarter of the pool but it fits in the first pool.
    void* b = heap.Allocate(300000, 16);
    EXPECT_EQ(heap.GetPoolCount(), 1);
    EXPECT_EQ(heap.GetLargeAllocationCount(), 0);
    heap.Deallocate(b);
    heap.Deallocate(a);
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetReservedSizeTotal(), 0u);
    EXPECT_EQ(heap.GetNumberOfAllocations(), 0u);
}

TEST(DynamicHeapAllocator, BigRequestsBecomeLargeAllocations)
{
    PooledHeap heap(0x100000, 0, true, "pooled");
    void* p = heap.Allocate(600000, 32);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(IsAligned(p, 32));
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetLargeAllocationCount(), 1);
    EXPECT_TRUE(heap.Contains(p));
    EXPECT_EQ(heap.GetReservedSizeTotal(), 600000u);
    std::memset(p, 1, 600000);
    heap.Deallocate(p);
    EXPECT_EQ(heap.GetLargeAllocationCount(), 0);
    EXPECT_EQ(heap.GetReservedSizeTotal(), 0u);
}

TEST(DynamicHeapAllocator, ForeignPointerIsReportedAndNothingChanges)
{
    PooledHeap heap(0x100000, 0, true, "pooled");
    void* p = heap.Allocate(64, 16);
    int onStack[4] = {};
    LogCapture capture;
    heap.Deallocate(&onStack[2]);
    EXPECT_EQ(capture.CountContaining("Could not find reallocpointer in LargeAllocationlist"), 1u);
    EXPECT_EQ(heap.GetNumberOfAllocations(), 1u);
    EXPECT_EQ(heap.GetAllocatedMemorySize(), 64u);
    EXPECT_FALSE(heap.Contains(&onStack[2]));
    EXPECT_EQ(heap.Reallocate(&onStack[2], 10, 16), nullptr);
    heap.Deallocate(p);
}

TEST(DynamicHeapAllocator, ReallocateKeepsDataWhereverItGoes)
{
    PooledHeap heap(0x10000, 0, true, "pooled");
    char* p = static_cast<char*>(heap.Allocate(1000, 16));
    for (int i = 0; i < 1000; ++i)
        p[i] = char(i * 7);
    for (size_t size : {size_t(2000), size_t(500), size_t(200000), size_t(3000)})
    {
        p = static_cast<char*>(heap.Reallocate(p, size, 64));
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(IsAligned(p, 64));
        EXPECT_TRUE(heap.Contains(p));
        EXPECT_EQ(heap.GetPtrSize(p), size);
        for (int i = 0; i < 500; ++i)
            ASSERT_EQ(p[i], char(i * 7)) << size;
    }
    EXPECT_EQ(heap.GetNumberOfAllocations(), 1u);
    EXPECT_TRUE(heap.CheckIntegrity());
    heap.Deallocate(p);
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetLargeAllocationCount(), 0);
}

TEST(DynamicHeapAllocator, HistogramsSeeUsedAndFreeBlocks)
{
    PooledHeap heap(0x100000, 0, true, "pooled");
    std::vector<void*> blocks;
    for (int i = 0; i < 10; ++i)
        blocks.push_back(heap.Allocate(100, 16));
    int used[32], freeCounts[32];
    heap.GetUsedBlockHistogram(used, 32);
    heap.GetFreeBlockHistogram(freeCounts, 32);
    int usedTotal = 0, freeTotal = 0;
    for (int i = 0; i < 32; ++i)
    {
        usedTotal += used[i];
        freeTotal += freeCounts[i];
    }
    EXPECT_EQ(usedTotal, 10);
    EXPECT_EQ(freeTotal, 1); // the rest of the pool
    for (void* p : blocks)
        heap.Deallocate(p);
}

TEST(DynamicHeapAllocator, HugeRequestIsRefused)
{
    PooledHeap heap(0x100000, 0, true, "pooled");
    LogCapture capture;
    EXPECT_EQ(heap.Allocate(SIZE_MAX - 4, 16), nullptr);
    EXPECT_EQ(heap.Allocate(SIZE_MAX / 2, 16), nullptr);
    EXPECT_EQ(heap.GetNumberOfAllocations(), 0u);
}

class StackAllocatorTest : public ::testing::Test
{
protected:
    DefaultHeap overflow{"overflow"};
    StackAllocator stack{0x10000, "ALLOC_TEMP_THREAD", &overflow};
};

TEST_F(StackAllocatorTest, OversizedRequestGoesToOverflowAndBack)
{
    void* p = stack.Allocate(70000, 16);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(stack.InBlock(p));
    EXPECT_TRUE(overflow.Contains(p));
    EXPECT_TRUE(stack.Contains(p));
    stack.Deallocate(p);
    EXPECT_EQ(overflow.GetNumberOfAllocations(), 0u);
    EXPECT_EQ(stack.GetNumberOfAllocations(), 0u);
}

TEST_F(StackAllocatorTest, ReleasesBelowTheTopAreReusedWhenTheTopGoes)
{
    void* a = stack.Allocate(100, 16);
    void* b = stack.Allocate(100, 16);
    void* c = stack.Allocate(100, 16);
    stack.Deallocate(b);
    stack.Deallocate(a);
    EXPECT_FALSE(stack.IsEmpty());
    EXPECT_EQ(stack.GetNumberOfAllocations(), 1u);
    EXPECT_EQ(stack.GetAllocatedMemorySize(), 100u);
    // Nothing reclaimed yet: a new block lands above c.
    void* d = stack.Allocate(16, 16);
    EXPECT_GT(d, c);
    stack.Deallocate(d);
    stack.Deallocate(c);
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(stack.Allocate(100, 16), a);
}

TEST_F(StackAllocatorTest, ReallocatingTheTopGrowsInPlace)
{
    void* a = stack.Allocate(64, 16);
    char* top = static_cast<char*>(stack.Allocate(64, 16));
    std::memcpy(top, "payload", 8);
    EXPECT_EQ(stack.Reallocate(top, 4000, 16), top);
    EXPECT_EQ(stack.GetPtrSize(top), 4000u);
    EXPECT_EQ(stack.GetAllocatedMemorySize(), 4064u);
    // A block below the top cannot grow: it moves (data kept) and the old one is released.
    char* moved = static_cast<char*>(stack.Reallocate(a, 200, 16));
    EXPECT_NE(moved, a);
    EXPECT_GT(moved, top);
    EXPECT_STREQ(top, "payload");
    // Too big for what is left: goes to the overflow allocator.
    char* big = static_cast<char*>(stack.Reallocate(moved, 200000, 16));
    EXPECT_TRUE(overflow.Contains(big));
    stack.Deallocate(big);
    stack.Deallocate(top);
    EXPECT_TRUE(stack.IsEmpty());
    EXPECT_EQ(stack.GetAllocatedMemorySize(), 0u);
}

TEST_F(StackAllocatorTest, AlignmentAndHugeRequests)
{
    for (int alignment : {16, 32, 64, 256})
    {
        void* p = stack.Allocate(10, alignment);
        EXPECT_TRUE(IsAligned(p, size_t(alignment)));
        EXPECT_TRUE(stack.InBlock(p));
    }
    EXPECT_EQ(stack.Allocate(SIZE_MAX - 3, 16), nullptr);
    EXPECT_EQ(stack.Allocate(SIZE_MAX, 64), nullptr);
}

TEST_F(StackAllocatorTest, ContainsNeedsAStackBlock)
{
    int onStack = 0;
    EXPECT_FALSE(stack.Contains(nullptr));
    EXPECT_FALSE(stack.Contains(&onStack));
    void* p = stack.Allocate(10, 16);
    EXPECT_TRUE(stack.Contains(p));
    stack.Deallocate(p);
    EXPECT_FALSE(stack.Contains(p));
}

TEST_F(StackAllocatorTest, BlockSizeChangesOnlyWhenEmpty)
{
    void* p = stack.Allocate(10, 16);
    EXPECT_FALSE(stack.SetBlockSize(0x40000));
    stack.Deallocate(p);
    EXPECT_TRUE(stack.SetBlockSize(0x40000));
    EXPECT_EQ(stack.GetReservedSizeTotal(), 0x40000u);
    void* big = stack.Allocate(200000, 16);
    EXPECT_TRUE(stack.InBlock(big));
    stack.Deallocate(big);
}

// Releases of the top and below it, in any mix, keep every figure exact:
// bytes, blocks, the 8 bookkeeping bytes per live block and the peak.
TEST_F(StackAllocatorTest, FiguresStayExactAcrossTopAndBelowTopReleases)
{
    struct Expect
    {
        size_t blocks, bytes;
    };
    void* a = stack.Allocate(100, 16);
    void* b = stack.Allocate(200, 64);
    void* c = stack.Allocate(300, 16);
    EXPECT_TRUE(IsAligned(b, 64));
    auto check = [&](Expect e) {
        EXPECT_EQ(stack.GetNumberOfAllocations(), e.blocks);
        EXPECT_EQ(stack.GetAllocatedMemorySize(), e.bytes);
        EXPECT_EQ(stack.GetBookKeepingMemoryUsage(), e.blocks * 8);
        EXPECT_EQ(stack.GetAllocatorSizeTotalUsed(), e.bytes + e.blocks * 8);
        EXPECT_EQ(stack.GetPeakAllocatedMemorySize(), 600u);
    };
    check({3, 600});
    stack.Deallocate(b); // below the top: only marked
    check({2, 400});
    stack.Deallocate(b); // twice: counted once
    check({2, 400});
    stack.Deallocate(c); // the top: b goes with it
    check({1, 100});
    void* d = stack.Allocate(10, 16); // the space of b and c is free again
    EXPECT_GT(d, a);
    EXPECT_LT(d, b);
    stack.Deallocate(d);
    stack.Deallocate(a);
    check({0, 0});
    EXPECT_TRUE(stack.IsEmpty());
}

// Megabyte pairs carry the byte totals past 32 bits thousands of times; the
// figures, taken as the difference of the totals, stay exact throughout.
TEST(StackAllocator, FiguresStayExactOnceTheRunningTotalsCarry)
{
    StackAllocator stack(0x300000, "carry");
    void* below = stack.Allocate(100, 16);
    for (int i = 0; i < 5000; ++i)
    {
        void* big = stack.Allocate(0x100000 + size_t(i % 3), 16);
        ASSERT_TRUE(stack.InBlock(big));
        stack.Deallocate(big);
        ASSERT_EQ(stack.GetNumberOfAllocations(), 1u);
        ASSERT_EQ(stack.GetAllocatedMemorySize(), 100u);
    }
    EXPECT_EQ(stack.GetPeakAllocatedMemorySize(), 100u + 0x100002u);
    void* a = stack.Allocate(0x100000, 16);
    void* b = stack.Allocate(0x100000, 16);
    EXPECT_EQ(stack.GetPeakAllocatedMemorySize(), 100u + 0x200000u);
    stack.Deallocate(a); // below the top
    EXPECT_EQ(stack.GetAllocatorSizeTotalUsed(), 100u + 0x100000u + 2 * 8);
    stack.Deallocate(b);
    stack.Deallocate(below);
    EXPECT_EQ(stack.GetNumberOfAllocations(), 0u);
    EXPECT_EQ(stack.GetAllocatedMemorySize(), 0u);
    EXPECT_TRUE(stack.IsEmpty());
}

TEST_F(StackAllocatorTest, OnlyTheTopIsReleasedByReleaseTop)
{
    int onStack = 0;
    EXPECT_FALSE(stack.ReleaseTop(nullptr));
    EXPECT_FALSE(stack.ReleaseTop(&onStack));
    void* a = stack.Allocate(10, 16);
    void* b = stack.Allocate(10, 16);
    EXPECT_FALSE(stack.ReleaseTop(a));
    EXPECT_EQ(stack.GetNumberOfAllocations(), 2u);
    EXPECT_TRUE(stack.ReleaseTop(b));
    EXPECT_TRUE(stack.ReleaseTop(a));
    EXPECT_TRUE(stack.IsEmpty());
    // Too big for the block: AllocateInBlock declines, nothing goes to the overflow.
    EXPECT_EQ(stack.AllocateInBlock(0x10000, 16), nullptr);
    EXPECT_EQ(overflow.GetNumberOfAllocations(), 0u);
}

// Inside the stack block but no block start (or a block released already):
// not contained, not released, not reallocated, and no figure moves.
TEST_F(StackAllocatorTest, AddressesInsideTheBlockThatAreNoBlockAreRefused)
{
    char* a = static_cast<char*>(stack.Allocate(100, 16));
    char* b = static_cast<char*>(stack.Allocate(100, 16));
    char* c = static_cast<char*>(stack.Allocate(100, 16));
    stack.Deallocate(b); // below the top: marked only
    std::memset(a, 0x55, 100);
    for (char* p : {a + 16, a + 8, b, c + 32, c - 8, c + 200, a - 16})
    {
        EXPECT_FALSE(stack.Contains(p)) << static_cast<void*>(p);
        EXPECT_EQ(stack.Reallocate(p, 50, 16), nullptr) << static_cast<void*>(p);
        EXPECT_FALSE(stack.ReleaseTop(p));
        stack.Deallocate(p);
        EXPECT_EQ(stack.GetNumberOfAllocations(), 2u) << static_cast<void*>(p);
        EXPECT_EQ(stack.GetAllocatedMemorySize(), 200u) << static_cast<void*>(p);
    }
    EXPECT_TRUE(stack.Contains(a));
    EXPECT_TRUE(stack.Contains(c));
    EXPECT_EQ(static_cast<unsigned char>(a[16]), 0x55u);
    stack.Deallocate(c); // b goes with it
    stack.Deallocate(a);
    EXPECT_TRUE(stack.IsEmpty());
}

// Blocks of sizes near the limits of a header: sizes and links read back.
TEST(StackAllocator, HeadersKeepSizesAndLinksAcrossTheBlock)
{
    StackAllocator big(0x200000, "big");
    std::vector<void*> blocks;
    for (size_t size : {size_t(0), size_t(1), size_t(15), size_t(16), size_t(0x100000), size_t(7), size_t(0xF0000)})
    {
        void* p = big.Allocate(size, 16);
        ASSERT_TRUE(big.InBlock(p)) << size;
        EXPECT_EQ(big.GetPtrSize(p), size);
        blocks.push_back(p);
    }
    EXPECT_EQ(big.GetAllocatedMemorySize(), 0x1F0000u + 39u);
    EXPECT_EQ(big.GetPeakAllocatedMemorySize(), 0x1F0000u + 39u);
    while (!blocks.empty())
    {
        EXPECT_TRUE(big.ReleaseTop(blocks.back()));
        blocks.pop_back();
    }
    EXPECT_TRUE(big.IsEmpty());
    EXPECT_EQ(big.GetAllocatedMemorySize(), 0u);
    // A block past what a header can record is refused outright.
    StackAllocator huge(size_t(1) << 31, "huge");
    EXPECT_EQ(huge.GetReservedSizeTotal(), 0u);
    EXPECT_EQ(huge.AllocateInBlock(16, 16), nullptr);
}

TEST(TLSAllocator, ServesOnlyThreadsWithAStack)
{
    DefaultHeap overflow("overflow");
    LogCapture capture; // the process manager has an instance already
    TLSAllocator<StackAllocator> tls("ALLOC_TEMP_THREAD");
    EXPECT_EQ(capture.CountContaining("Only one instance of the TLS allocator is allowed because of TLS implementation"),
              1u);
    EXPECT_FALSE(tls.IsAssigned());
    EXPECT_EQ(tls.Allocate(10, 16), nullptr);

    StackAllocator* mine = new StackAllocator(0x1000, "ALLOC_TEMP_THREAD", &overflow);
    tls.ThreadInitialize(mine);
    EXPECT_TRUE(tls.IsAssigned());
    void* p = tls.Allocate(100, 16);
    EXPECT_TRUE(tls.Contains(p));
    EXPECT_EQ(tls.GetAllocatedMemorySize(), 100u);
    EXPECT_EQ(tls.GetReservedSizeTotal(), 0x1000u);
    EXPECT_EQ(tls.GetPeakAllocatedMemorySize(), 0u);

    bool otherThreadSaw = true;
    std::thread([&] {
        otherThreadSaw = tls.IsAssigned() || tls.Allocate(10, 16) != nullptr || tls.TryDeallocate(p);
    }).join();
    EXPECT_FALSE(otherThreadSaw);

    int onStack = 0;
    EXPECT_FALSE(tls.TryDeallocate(&onStack));
    EXPECT_TRUE(tls.TryDeallocate(p));
    EXPECT_EQ(tls.GetAllocatedMemorySize(), 0u);
    tls.ThreadCleanup(); // no owning manager: destroys the stack only
    EXPECT_FALSE(tls.IsAssigned());
    ::operator delete(static_cast<void*>(mine));
}

TEST(IphoneNewLabelAllocator, KeepsNoCountersButKnowsItsBlocks)
{
    IphoneNewLabelAllocator heap("IOS new_delete");
    char* p = static_cast<char*>(heap.Allocate(40, 16));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(IsAligned(p, 16));
    EXPECT_TRUE(heap.Contains(p));
    int onStack = 0;
    EXPECT_FALSE(heap.Contains(&onStack));
    EXPECT_FALSE(heap.Contains(nullptr));
    EXPECT_EQ(heap.GetAllocatedMemorySize(), 0u);
    EXPECT_EQ(heap.GetReservedSizeTotal(), 0u);
    EXPECT_GE(heap.GetSystemBlockSize(p), 40u);
    EXPECT_EQ(heap.GetSystemBlockSize(&onStack), 0u);
    std::memcpy(p, "forty", 6);
    char* q = static_cast<char*>(heap.Reallocate(p, 5000, 64));
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(IsAligned(q, 64));
    EXPECT_STREQ(q, "forty");
    EXPECT_TRUE(heap.Contains(q));
    EXPECT_EQ(heap.GetPtrSize(q), 5000u);
    EXPECT_EQ(heap.Reallocate(&onStack, 10, 16), nullptr);
    heap.Deallocate(&onStack); // not ours: ignored
    heap.Deallocate(q);
    EXPECT_FALSE(heap.Contains(q));
}

// Small blocks come from its per-thread heaps, large and over-aligned ones
// from the system heap; both kinds must answer alike, and a block must be
// able to move between them.
TEST(IphoneNewLabelAllocator, SmallAndSystemBlocksAnswerAlike)
{
    IphoneNewLabelAllocator heap("IOS new_delete");
    struct Case
    {
        size_t size;
        int alignment;
    } cases[] = {{1, 16}, {40, 16}, {4096, 16}, {4097, 16}, {100, 64}, {70000, 16}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.size);
        char* p = static_cast<char*>(heap.Allocate(c.size, c.alignment));
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(IsAligned(p, size_t(c.alignment)));
        EXPECT_TRUE(heap.Contains(p));
        EXPECT_FALSE(heap.Contains(p + 16)); // inside a block is no block
        EXPECT_EQ(heap.GetPtrSize(p), c.size);
        EXPECT_GE(heap.GetSystemBlockSize(p), c.size);
        std::memset(p, 'x', c.size);
        p[0] = 'a';
        char* grown = static_cast<char*>(heap.Reallocate(p, c.size * 3 + 5000, 16));
        ASSERT_NE(grown, nullptr);
        EXPECT_EQ(grown[0], 'a');
        EXPECT_EQ(grown[c.size - 1], c.size == 1 ? 'a' : 'x');
        EXPECT_EQ(heap.GetPtrSize(grown), c.size * 3 + 5000);
        char* shrunk = static_cast<char*>(heap.Reallocate(grown, 8, 16));
        ASSERT_NE(shrunk, nullptr);
        EXPECT_EQ(shrunk[0], 'a');
        EXPECT_EQ(heap.GetPtrSize(shrunk), 8u);
        EXPECT_TRUE(heap.TryDeallocate(shrunk));
        EXPECT_FALSE(heap.Contains(shrunk));
        EXPECT_FALSE(heap.TryDeallocate(shrunk)); // a second free is refused
    }
    EXPECT_EQ(heap.GetAllocatedMemorySize(), 0u);
    EXPECT_EQ(heap.GetNumberOfAllocations(), 0u);
}

TEST(IphoneNewLabelAllocator, BlocksFreedOnAnotherThreadAreReused)
{
    IphoneNewLabelAllocator heap("IOS new_delete");
    std::vector<void*> blocks;
    for (int i = 0; i < 1000; ++i)
        blocks.push_back(heap.Allocate(48, 16));
    std::thread([&] {
        for (void* p : blocks)
            EXPECT_TRUE(heap.TryDeallocate(p));
    }).join();
    for (void* p : blocks)
        EXPECT_FALSE(heap.Contains(p));
    // The owner takes them back when its own free list runs dry.
    void* again = heap.Allocate(48, 16);
    EXPECT_NE(std::find(blocks.begin(), blocks.end(), again), blocks.end());
    heap.Deallocate(again);
}

// Statics built with global new are destroyed after the memory manager: a
// block still live when its allocator goes must stay readable, unclaimed.
TEST(IphoneNewLabelAllocator, LiveBlocksOutliveTheAllocator)
{
    alignas(IphoneNewLabelAllocator) unsigned char storage[sizeof(IphoneNewLabelAllocator)];
    auto* heap = new (storage) IphoneNewLabelAllocator("IOS new_delete");
    char* live = static_cast<char*>(heap->Allocate(64, 16));
    ASSERT_NE(live, nullptr);
    std::strcpy(live, "still here");
    heap->~IphoneNewLabelAllocator();
    EXPECT_STREQ(live, "still here");
    IphoneNewLabelAllocator next("IOS new_delete");
    EXPECT_FALSE(next.Contains(live));
    EXPECT_FALSE(next.TryDeallocate(live));
    // Nobody owns the kept segment now; the test hands it back itself.
    std::free(reinterpret_cast<void*>(uintptr_t(live) & ~(SmallBlockHeaps::kSegmentSize - 1)));
}

TEST(DynamicHeapAllocator, ManyPoolsAndLargeBlocksStayFindable)
{
    PooledHeap heap(0x4000, 0, true, "pooled");
    std::vector<void*> blocks;
    for (int i = 0; i < 400; ++i)
        blocks.push_back(heap.Allocate(i % 5 == 0 ? 20000 : 1500, 16)); // every fifth is a large allocation
    EXPECT_GT(heap.GetPoolCount(), 20);
    EXPECT_EQ(heap.GetLargeAllocationCount(), 80);
    for (void* p : blocks)
        ASSERT_TRUE(heap.Contains(p));
    // Interior addresses of a large block are not blocks.
    EXPECT_FALSE(heap.Contains(static_cast<char*>(blocks[0]) + 16));
    for (size_t i = 0; i < blocks.size(); i += 2)
        heap.Deallocate(blocks[i]);
    for (size_t i = 1; i < blocks.size(); i += 2)
    {
        ASSERT_TRUE(heap.Contains(blocks[i]));
        heap.Deallocate(blocks[i]);
    }
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetLargeAllocationCount(), 0);
    EXPECT_EQ(heap.GetReservedSizeTotal(), 0u);
    EXPECT_EQ(heap.GetNumberOfAllocations(), 0u);
}

// One block moved between the small heaps and the pools (alignment above 16
// and sizes above the small limit go to the pools) keeps its bytes, is found
// where it is and is counted once.
TEST(FallbackHeapAllocator, ReallocateKeepsDataAcrossBothHeaps)
{
    FallbackHeapAllocator heap(0x100000, "fallback");
    char* p = static_cast<char*>(heap.Allocate(40, 16));
    for (int i = 0; i < 40; ++i)
        p[i] = char(i * 7);
    const struct
    {
        size_t size;
        int alignment;
    } steps[] = {{48, 16}, {3000, 16}, {200000, 16}, {100, 16}, {64, 64}, {4096, 16}, {4097, 16}, {40, 16}};
    for (auto [size, alignment] : steps)
    {
        p = static_cast<char*>(heap.Reallocate(p, size, alignment));
        ASSERT_NE(p, nullptr) << size;
        EXPECT_TRUE(IsAligned(p, size_t(alignment))) << size;
        EXPECT_TRUE(heap.Contains(p)) << size;
        EXPECT_EQ(heap.GetPtrSize(p), size);
        EXPECT_EQ(heap.GetNumberOfAllocations(), 1u) << size;
        EXPECT_EQ(heap.GetAllocatedMemorySize(), size);
        for (int i = 0; i < 40; ++i)
            ASSERT_EQ(p[i], char(i * 7)) << size;
    }
    EXPECT_GT(heap.GetPeakAllocatedMemorySize(), 200000u);
    heap.Deallocate(p);
    EXPECT_FALSE(heap.Contains(p));
    EXPECT_EQ(heap.GetNumberOfAllocations(), 0u);
    EXPECT_EQ(heap.GetAllocatedMemorySize(), 0u);
    EXPECT_EQ(heap.GetBookKeepingMemoryUsage(), 0u);
    EXPECT_EQ(heap.GetPoolCount(), 0);
}

// Small and pooled blocks made on one thread are released on another; what
// is no block (inside one, or released already) is refused and changes nothing.
TEST(FallbackHeapAllocator, BlocksReleasedOnAnotherThreadAreCountedOut)
{
    FallbackHeapAllocator heap(0x100000, "fallback");
    std::vector<void*> blocks;
    for (size_t size : {size_t(1), size_t(16), size_t(700), size_t(4096), size_t(5000), size_t(600000)})
        for (int i = 0; i < 10; ++i)
            blocks.push_back(heap.Allocate(size, 16));
    EXPECT_EQ(heap.GetNumberOfAllocations(), blocks.size());
    EXPECT_GE(heap.GetReservedSizeTotal(), heap.GetAllocatedMemorySize());
    const size_t used = heap.GetAllocatedMemorySize();
    std::thread([&] {
        EXPECT_FALSE(heap.TryDeallocate(static_cast<char*>(blocks[20]) + 16));
        EXPECT_EQ(heap.GetAllocatedMemorySize(), used);
        for (void* p : blocks)
            ASSERT_TRUE(heap.TryDeallocate(p));
        for (void* p : {blocks[0], blocks.back()})
            EXPECT_FALSE(heap.Contains(p));
    }).join();
    EXPECT_EQ(heap.GetNumberOfAllocations(), 0u);
    EXPECT_EQ(heap.GetAllocatedMemorySize(), 0u);
    EXPECT_EQ(heap.GetAllocatorSizeTotalUsed(), 0u);
    // Slots freed elsewhere are handed out again here: the 1- and 16-byte
    // blocks (the first 20) share the size class of a 16-byte request.
    for (int i = 0; i < 10; ++i)
    {
        void* p = heap.Allocate(16, 16);
        EXPECT_NE(std::find(blocks.begin(), blocks.begin() + 20, p), blocks.begin() + 20) << i;
        heap.Deallocate(p);
    }
    EXPECT_EQ(heap.GetNumberOfAllocations(), 0u);
}

// The reserved figure counts the segments the small heaps hold, and only
// those: a segment refused before it is linked is not reserved.
TEST(SmallBlockHeaps, CountsOnlyTheSegmentsItLinks)
{
    int offered = 0;
    SmallBlockHeaps heaps([](void* count, const void*) { return ++*static_cast<int*>(count) <= 2; }, &offered);
    void* a = heaps.Allocate(16);
    void* b = heaps.Allocate(4096);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(heaps.Allocate(1000), nullptr); // a third size class: its segment is refused
    EXPECT_EQ(offered, 3);
    EXPECT_EQ(heaps.Sum().segments, 2u);
    heaps.Deallocate(a);
    heaps.Deallocate(b);
    EXPECT_EQ(heaps.Sum().segments, 2u); // kept for reuse until the heaps end

    FallbackHeapAllocator fallback(0x100000, "fallback");
    void* small = fallback.Allocate(64, 16);
    EXPECT_EQ(fallback.GetReservedSizeTotal(), SmallBlockHeaps::kSegmentSize);
    fallback.Deallocate(small);
}

TEST(AddressRangeIndex, FindsTheRangeHoldingAnAddress)
{
    AddressRangeIndex index;
    alignas(16) static char memory[1000];
    int owners[3];
    ASSERT_TRUE(index.Insert(memory + 500, 100, &owners[2]));
    ASSERT_TRUE(index.Insert(memory + 0, 100, &owners[0]));
    ASSERT_TRUE(index.Insert(memory + 200, 50, &owners[1]));
    const std::pair<int, void*> cases[] = {{0, &owners[0]},   {99, &owners[0]}, {100, nullptr}, {199, nullptr},
                                           {200, &owners[1]}, {249, &owners[1]}, {250, nullptr}, {599, &owners[2]},
                                           {600, nullptr}};
    for (auto [offset, owner] : cases)
        EXPECT_EQ(index.Find(memory + offset), owner) << offset;
    index.Remove(memory + 200);
    index.Remove(memory + 201); // not a range start: nothing happens
    EXPECT_EQ(index.Find(memory + 210), nullptr);
    EXPECT_EQ(index.Find(memory + 50), &owners[0]);
    EXPECT_EQ(index.GetCount(), 2u);
}

TEST(StackAllocator, WithoutOverflowGivenItUsesTheProcessTempOverflow)
{
    BaseAllocator* processOverflow = GetMemoryManager().GetAllocator(kMemTempOverflow);
    StackAllocator* strings = new StackAllocator(32768, "ALLOC_TEMP_STRINGS");
    void* big = strings->Allocate(40000, 16);
    ASSERT_NE(big, nullptr);
    EXPECT_TRUE(processOverflow->Contains(big));
    EXPECT_EQ(strings->GetPtrSize(big), 40000u);
    strings->Deallocate(big);
    EXPECT_FALSE(processOverflow->Contains(big));
    void* stray = std::malloc(16); // neither in the block nor the overflow's: ignored
    strings->Deallocate(stray);
    EXPECT_EQ(strings->Reallocate(stray, 10, 16), nullptr);
    std::free(stray);
    delete strings;
}

TEST(DynamicHeapAllocator, ThreadsShareTheLockingHeap)
{
    PooledHeap heap(0x10000, 0, true, "pooled");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&heap, t] {
            std::vector<std::pair<unsigned char*, size_t>> live;
            unsigned seed = 17u + unsigned(t);
            for (int round = 0; round < 3000; ++round)
            {
                seed = seed * 1103515245u + 12345u;
                size_t size = 1 + (seed >> 8) % (round % 50 == 0 ? 40000 : 600);
                auto* p = static_cast<unsigned char*>(heap.Allocate(size, 16));
                ASSERT_NE(p, nullptr);
                std::memset(p, t, size);
                live.push_back({p, size});
                if (seed % 3 != 0)
                {
                    auto [q, qsize] = live[seed % live.size()];
                    ASSERT_EQ(q[qsize - 1], t);
                    heap.Deallocate(q);
                    live[seed % live.size()] = live.back();
                    live.pop_back();
                }
            }
            for (auto [p, size] : live)
                heap.Deallocate(p);
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(heap.GetNumberOfAllocations(), 0u);
    EXPECT_EQ(heap.GetPoolCount(), 0);
    EXPECT_EQ(heap.GetReservedSizeTotal(), 0u);
    EXPECT_TRUE(heap.CheckIntegrity());
}
