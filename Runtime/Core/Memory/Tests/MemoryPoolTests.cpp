#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/MemoryPool.h"
#include "Runtime/Base/Testing/LogCapture.h"

#include <gtest/gtest.h>

#include <set>

TEST(MemoryPool, BlockSizesAndBubbleLayout)
{
    struct Case
    {
        int blockSize, bubbleSize;
        int usedBlockSize, blocksPerBubble;
    };
    // A free block holds a pointer, so blocks are at least a pointer wide here.
    const Case cases[] = {{2, 64, 8, 8}, {24, 100, 24, 4}, {16, 4096, 16, 256}, {-3, 64, 8, 8}};
    for (const Case& c : cases)
    {
        MemoryPool pool(false, "test", c.blockSize, c.bubbleSize, kMemPoolAlloc);
        EXPECT_EQ(pool.GetBlockSize(), c.usedBlockSize);
        EXPECT_EQ(pool.GetBlocksPerBubble(), c.blocksPerBubble);
    }
}

TEST(MemoryPool, HandsOutBubbleBlocksInAddressOrder)
{
    MemoryPool pool(false, "test", 24, 100, kMemPoolAlloc);
    char* first = static_cast<char*>(pool.Allocate());
    EXPECT_EQ(pool.GetBubbleCount(), 1u);
    EXPECT_EQ(pool.Allocate(), first + 24);
    EXPECT_EQ(pool.Allocate(), first + 48);
    EXPECT_EQ(pool.Allocate(), first + 72);
    // The last 4 bytes of the bubble are never used: the next block is a new bubble.
    char* next = static_cast<char*>(pool.Allocate());
    EXPECT_EQ(pool.GetBubbleCount(), 2u);
    EXPECT_TRUE(next < first || next >= first + 100);
}

TEST(MemoryPool, MostRecentlyFreedComesBackFirst)
{
    MemoryPool pool(false, "test", 32, 32 * 8, kMemPoolAlloc);
    void* a = pool.Allocate();
    void* b = pool.Allocate();
    pool.Deallocate(a);
    pool.Deallocate(b);
    pool.Deallocate(nullptr);
    EXPECT_EQ(pool.Allocate(), b);
    EXPECT_EQ(pool.Allocate(), a);
}

TEST(MemoryPool, TooLargeRequestIsRefusedWithAMessage)
{
    MemoryPool pool(false, "test", 16, 256, kMemPoolAlloc);
    LogCapture capture;
    EXPECT_EQ(pool.Allocate(17), nullptr);
    EXPECT_EQ(pool.Allocate(size_t(1) << 40), nullptr);
    EXPECT_EQ(capture.CountContaining("requested larger amount than block size! requested: 17, blocksize: 16"), 1u);
    EXPECT_EQ(pool.GetBubbleCount(), 0u);
    EXPECT_NE(pool.Allocate(16), nullptr);
}

TEST(MemoryPool, FailedBubbleLeavesThePoolUsable)
{
    // A bubble smaller than one block yields no blocks.
    LogCapture capture;
    MemoryPool pool(false, "test", 64, 16, kMemPoolAlloc);
    EXPECT_EQ(pool.Allocate(), nullptr);
    EXPECT_EQ(capture.CountContaining("out of memory!"), 1u);
}

TEST(MemoryPool, ManyBlocksAreDistinctAndDeallocateAllReturnsBubbles)
{
    BaseAllocator* allocator = GetMemoryManager().GetAllocator(kMemPoolAlloc);
    size_t before = allocator->GetNumberOfAllocations();
    {
        MemoryPool pool(true, "mempoolalloc", 40, 32 * 1024, kMemPoolAlloc);
        std::set<void*> seen;
        for (int i = 0; i < 5000; ++i)
            ASSERT_TRUE(seen.insert(pool.Allocate()).second);
        EXPECT_EQ(pool.GetBubbleCount(), 7u); // 819 blocks per bubble
        EXPECT_GT(allocator->GetNumberOfAllocations(), before);
        pool.DeallocateAll();
        EXPECT_EQ(pool.GetBubbleCount(), 0u);
        EXPECT_NE(pool.Allocate(), nullptr);
    }
    EXPECT_EQ(allocator->GetNumberOfAllocations(), before);
}

TEST(MemoryPool, StaticPoolsAreDestroyedTogether)
{
    BaseAllocator* allocator = GetMemoryManager().GetAllocator(kMemPoolAlloc);
    StaticDestroyMemoryPools();
    size_t before = allocator->GetNumberOfAllocations();
    StaticInitializeMemoryPools(); // the empty list: one block
    EXPECT_EQ(allocator->GetNumberOfAllocations(), before + 1);
    for (int i = 0; i < 3; ++i)
    {
        MemoryPool* pool = new (kMemPoolAlloc, false, 16, __FILE__, __LINE__) MemoryPool(false, "static", 16, 1024);
        RegisterStaticMemoryPool(pool);
        pool->Allocate();
    }
    EXPECT_GT(allocator->GetNumberOfAllocations(), before);
    StaticDestroyMemoryPools();
    EXPECT_EQ(allocator->GetNumberOfAllocations(), before);
    StaticDestroyMemoryPools(); // nothing left
    StaticInitializeMemoryPools();
}
