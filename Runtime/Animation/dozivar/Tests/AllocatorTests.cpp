/*
 * Tests the three allocators by comparing returned addresses with positions worked out from sizes
 * and alignments, and by counting live engine allocations. The in-place allocator is checked
 * against a fixed buffer, the chained one through its block list, position and remaining room.
 * FailingAllocations makes engine allocations fail for as long as it is in scope, to show what
 * state a refused request leaves behind.
 */
#include "Runtime/Animation/dozivar/memory/Allocator.h"
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Memory/Testing/FailingAllocations.h"

#include <gtest/gtest.h>

#include <cstdint>

using dozivar::memory::ChainedAllocator;
using dozivar::memory::DozivarAllocator;
using dozivar::memory::InPlaceAllocator;

namespace
{
// As integers, addresses can be tested for alignment and compared across separate blocks.
std::uintptr_t Address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

// Walks the list from the head, so empty and external blocks count too.
int BlockCount(const ChainedAllocator& chain)
{
    int count = 0;
    for (const ChainedAllocator::Block* block = chain.GetHead(); block; block = block->next)
        ++count;
    return count;
}
} // namespace

TEST(InPlaceAllocator, BumpsAlignedAndRefusesWhatDoesNotFit)
{
    alignas(16) unsigned char buffer[64];
    InPlaceAllocator alloc(buffer, sizeof(buffer));
    void* first = alloc.Allocate(3, 1);
    EXPECT_EQ(first, buffer);
    // The first request ends at 3, and aligning to 16 skips to offset 16; the 8 bytes then end at
    // 24.
    void* second = alloc.Allocate(8, 16);
    EXPECT_EQ(second, buffer + 16);
    // Does not fit: null, and the position stays for a smaller request.
    EXPECT_EQ(alloc.Allocate(48, 4), nullptr);
    EXPECT_EQ(alloc.GetPosition(), buffer + 24);
    // 24 + 40 = 64 fills the buffer to its last byte, whereas the 48 refused above would have
    // ended at 72. After this not even one byte is left.
    EXPECT_EQ(alloc.Allocate(40, 4), buffer + 24);
    EXPECT_EQ(alloc.Allocate(1, 1), nullptr);
    // A size of 0 moves the position only by the padding.
    InPlaceAllocator empty(buffer, sizeof(buffer));
    empty.Allocate(1, 1);
    EXPECT_EQ(empty.Allocate(0, 8), buffer + 8);
    EXPECT_EQ(empty.GetPosition(), buffer + 8);
}

TEST(ChainedAllocator, FirstRequestLargerThanTheDefaultLeavesTheFirstBlockEmpty)
{
    ChainedAllocator chain(256);
    // The empty chain first gets its default block of 256, which can't hold 1000 bytes, so a
    // second block of exactly the requested size follows and becomes the tail.
    void* big = chain.Allocate(1000, 4);
    ASSERT_NE(big, nullptr);
    ASSERT_EQ(BlockCount(chain), 2);
    EXPECT_EQ(chain.GetHead()->capacity, 256u);
    EXPECT_EQ(chain.GetTail()->capacity, 1000u);
    EXPECT_EQ(big, chain.GetTail()->dataStart);
    EXPECT_EQ(chain.GetPosition(), chain.GetTail()->dataStart + 1000);
}

TEST(ChainedAllocator, BlocksHoldAlignedDataAfterTheirHeader)
{
    ChainedAllocator chain(64);
    const ChainedAllocator::Block* block = nullptr;
    // Each block of 64 takes two requests: bytes 0 to 24, then 32 to 56 after padding. A third
    // would start at 48 + 16 = 64, the block's end, so ten requests need five blocks.
    for (int i = 0; i < 10; ++i)
    {
        void* p = chain.Allocate(24, 16);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Address(p) % 16, 0u);
        block = chain.GetTail();
        EXPECT_GE(Address(p), Address(block->dataStart));
        EXPECT_LE(Address(p) + 24, Address(block->dataStart) + block->capacity);
    }
    EXPECT_EQ(Address(block->dataStart) % 16, 0u);
    EXPECT_GE(Address(block->dataStart), Address(block) + sizeof(ChainedAllocator::Block));
    // The 15 spare bytes leave room to round the data start up to a multiple of 16, wherever the
    // header ends.
    EXPECT_EQ(ChainedAllocator::BlockAllocationSize(100), sizeof(ChainedAllocator::Block) + 100 + 15);
    // A request that needs padding beyond the tail's end moves on.
    EXPECT_EQ(BlockCount(chain), 5);
    // A size of 0 returns the aligned position.
    void* at = chain.Allocate(1, 1);
    // The tail stood at 56, the one-byte request moved it to 57, and aligning to 8 gives 64. That
    // is the very end of the block, which a size of 0 may still use.
    void* zero = chain.Allocate(0, 8);
    EXPECT_EQ(Address(zero), (Address(at) + 1 + 7) & ~std::uintptr_t(7));
    EXPECT_EQ(chain.GetPosition(), zero);
}

TEST(ChainedAllocator, AddBlockReservesExactlyOnAnEmptyChain)
{
    ChainedAllocator chain;
    EXPECT_EQ(chain.GetDefaultBlockSize(), 4096u);
    // Reserving nothing succeeds without creating a block.
    EXPECT_TRUE(chain.AddBlock(0));
    EXPECT_EQ(chain.GetHead(), nullptr);
    EXPECT_TRUE(chain.AddBlock(100));
    ASSERT_EQ(BlockCount(chain), 1);
    EXPECT_EQ(chain.GetHead()->capacity, 100u);
    // Room for the size and the alignment's worst padding is needed.
    EXPECT_EQ(chain.Allocate(97, 4), chain.GetHead()->dataStart);
    EXPECT_EQ(BlockCount(chain), 1);
    // On a chain with blocks, at least the default size.
    EXPECT_TRUE(chain.AddBlock(10));
    EXPECT_EQ(chain.GetTail()->capacity, 4096u);
    EXPECT_EQ(chain.GetPosition(), chain.GetTail()->dataStart);
}

TEST(ChainedAllocator, ResetFreesEverythingAndKeepsTheDefault)
{
    const size_t before = LiveEngineAllocations();
    {
        ChainedAllocator chain(512);
        chain.Allocate(100, 4);
        chain.Allocate(2000, 16);
        // 100 bytes fit the default block of 512 and 2000 need one of their own, hence two live
        // allocations.
        EXPECT_EQ(LiveEngineAllocations(), before + 2);
        chain.Reset();
        EXPECT_EQ(LiveEngineAllocations(), before);
        EXPECT_EQ(chain.GetHead(), nullptr);
        EXPECT_EQ(chain.GetPosition(), nullptr);
        EXPECT_EQ(chain.GetDefaultBlockSize(), 512u);
        // The chain is usable again after Reset. This new block is freed by the destructor at the
        // end of the scope, which the last count checks.
        ASSERT_NE(chain.Allocate(8, 4), nullptr);
        EXPECT_EQ(chain.GetHead()->capacity, 512u);
    }
    EXPECT_EQ(LiveEngineAllocations(), before);
}

// A block in the caller's memory serves the allocations that fit it, the
// chain grows past it with blocks of its own, and Reset frees those alone.
TEST(ChainedAllocator, ExternalBlockIsUsedFirstAndNeverFreed)
{
    const std::size_t live = LiveEngineAllocations();
    // The buffer holds the block's header and alignment slack as well as the 200 usable bytes.
    alignas(16) unsigned char memory[ChainedAllocator::BlockAllocationSize(200)];
    ChainedAllocator chain(64);
    chain.AddExternalBlock(memory, 200);
    EXPECT_TRUE(chain.HasExternalBlocks());
    EXPECT_EQ(chain.GetHead()->capacity, 200u);
    EXPECT_EQ(chain.Room(), 200u);
    void* inside = chain.Allocate(150, 16);
    EXPECT_GE(Address(inside), Address(memory));
    EXPECT_LE(Address(inside) + 150, Address(memory) + sizeof(memory));
    EXPECT_EQ(chain.Room(), 50u);
    // Only 50 bytes are left in the external block, so the chain allocates one itself. That is the
    // single live allocation counted below; the caller's buffer doesn't show up in it.
    void* past = chain.Allocate(60, 4);
    ASSERT_NE(past, nullptr);
    EXPECT_EQ(BlockCount(chain), 2);
    EXPECT_EQ(past, chain.GetTail()->dataStart);
    EXPECT_EQ(LiveEngineAllocations(), live + 1);
    chain.Reset();
    EXPECT_FALSE(chain.HasExternalBlocks());
    EXPECT_EQ(chain.Room(), 0u);
    EXPECT_EQ(LiveEngineAllocations(), live);
}

TEST(ChainedAllocator, FailedAllocationLeavesTheChainAsItWas)
{
    LogCapture log; // the out-of-memory reports
    const size_t before = LiveEngineAllocations();
    ChainedAllocator chain(128);
    {
        // The default block of an empty chain comes, the one for the request does not.
        FailingAllocations failing(2);
        EXPECT_EQ(chain.Allocate(1000, 4), nullptr);
        EXPECT_TRUE(failing.Failed());
    }
    // The default block that did arrive is given back too, so the chain is empty again and not
    // left with an unused block.
    EXPECT_EQ(chain.GetHead(), nullptr);
    EXPECT_EQ(LiveEngineAllocations(), before);

    void* first = chain.Allocate(16, 4);
    ASSERT_NE(first, nullptr);
    std::uint8_t* position = chain.GetPosition();
    {
        FailingAllocations failing(1);
        EXPECT_EQ(chain.Allocate(1000, 4), nullptr);
        EXPECT_FALSE(chain.AddBlock(64));
    }
    EXPECT_EQ(BlockCount(chain), 1);
    EXPECT_EQ(chain.GetPosition(), position);
    // The block of 128 still has room after the first 16 bytes, so the chain goes on from the
    // position it kept.
    EXPECT_NE(chain.Allocate(16, 4), nullptr);
}

TEST(DozivarAllocator, AllocatesUnderItsLabelAndFreesOneByOne)
{
    LogCapture log;
    DozivarAllocator alloc(kMemAnimation);
    const size_t before = LiveEngineAllocations();
    void* p = alloc.Allocate(100, 16);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Address(p) % 16, 0u);
    EXPECT_EQ(LiveEngineAllocations(), before + 1);
    // Each allocation is returned by itself, unlike in the chain, where Reset frees all blocks
    // together.
    alloc.Deallocate(p);
    EXPECT_EQ(LiveEngineAllocations(), before);
    // Set up only now, so that the first allocation succeeds and just the last one is refused.
    FailingAllocations failing(1);
    EXPECT_EQ(alloc.Allocate(100, 16), nullptr);
}
