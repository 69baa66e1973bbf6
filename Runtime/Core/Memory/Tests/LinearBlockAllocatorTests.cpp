#include "Runtime/Core/Memory/LinearBlockAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(LinearBlockAllocator, HandsOutAlignedStorageFrontToBackAndGrowsByBlocks)
{
    LinearBlockAllocator allocator(kMemDefault);
    auto* first = static_cast<char*>(allocator.Allocate(3, 1));
    auto* second = static_cast<char*>(allocator.Allocate(8, 4));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(uintptr_t(first) % 16, 0u);
    EXPECT_EQ(second, first + 4); // rounded up to the alignment
    EXPECT_EQ(allocator.GetBlockCount(), 1);

    // What does not fit in the rest of the block starts a new one; a request
    // larger than a block gets a block of its own size.
    char* next = static_cast<char*>(allocator.Allocate(LinearBlockAllocator::kBlockSize - 8, 4));
    EXPECT_EQ(allocator.GetBlockCount(), 2);
    EXPECT_EQ(uintptr_t(next) % 16, 0u);
    char* big = static_cast<char*>(allocator.Allocate(3 * LinearBlockAllocator::kBlockSize, 16));
    ASSERT_NE(big, nullptr);
    big[3 * LinearBlockAllocator::kBlockSize - 1] = 1;
    EXPECT_EQ(allocator.GetBlockCount(), 3);
}

TEST(LinearBlockAllocator, ResetKeepsOnlyTheFirstBlockAndStartsItOver)
{
    LinearBlockAllocator allocator(kMemDefault);
    allocator.Reset(); // nothing to reset yet
    void* first = allocator.Allocate(64, 16);
    for (int i = 0; i < 300; ++i)
        allocator.Allocate(64, 16);
    EXPECT_GT(allocator.GetBlockCount(), 2);
    allocator.Reset();
    EXPECT_EQ(allocator.GetBlockCount(), 1);
    EXPECT_EQ(allocator.Allocate(64, 16), first);
}
