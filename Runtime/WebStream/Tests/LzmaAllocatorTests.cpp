/*
 * Checks that LzmaAllocator keeps one buffer of kCachedBufferSize for reuse and serves other
 * requests with separate allocations.
 */
#include "Runtime/WebStream/LzmaAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(LzmaAllocator, LendsTheCachedDictionaryToOneDecoderAtATime)
{
    LzmaAllocator allocator;
    void* first = allocator.Allocate(LzmaAllocator::kCachedBufferSize);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(allocator.IsCachedBuffer(first));
    EXPECT_TRUE(allocator.IsCachedBufferInUse());

    // A second request at once gets its own buffer, freed normally.
    void* second = allocator.Allocate(LzmaAllocator::kCachedBufferSize);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_FALSE(allocator.IsCachedBuffer(second));
    allocator.Free(second);
    EXPECT_TRUE(allocator.IsCachedBufferInUse());

    // Freed, the cached buffer stays allocated and is lent again.
    allocator.Free(first);
    EXPECT_FALSE(allocator.IsCachedBufferInUse());
    // The same address coming back proves reuse; a fresh allocation could not be told from a
    // working one by its contents.
    EXPECT_EQ(allocator.Allocate(LzmaAllocator::kCachedBufferSize), first);
    allocator.Free(first);
    allocator.ReleaseCachedBuffer();
    // Only the address is compared; the memory behind it must not be read any more.
    EXPECT_FALSE(allocator.IsCachedBuffer(first));
}

TEST(LzmaAllocator, OtherSizesAreAlignedOrdinaryAllocations)
{
    LzmaAllocator allocator;
    // The last two sizes lie 16 bytes either side of the cached size: only an exact match may
    // borrow the cached buffer.
    for (size_t size : {size_t(1), size_t(100), LzmaAllocator::kCachedBufferSize - 16, LzmaAllocator::kCachedBufferSize + 16})
    {
        void* pointer = allocator.Allocate(size);
        ASSERT_NE(pointer, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(pointer) % 16, 0u);
        EXPECT_FALSE(allocator.IsCachedBuffer(pointer));
        allocator.Free(pointer);
    }
    EXPECT_FALSE(allocator.IsCachedBufferInUse());
    // Freeing null must be accepted.
    allocator.Free(nullptr);
}
