/*
 * Tries the per-thread small-block heaps first and falls through to the pooled heap. Callers never
 * say which half a block came from: resizing, release and lookup ask m_Small about the pointer and
 * turn to the pooled heap when it disowns it. The size and count figures add the two halves.
 */
#include "Runtime/Core/Memory/FallbackHeapAllocator.h"

#include "Runtime/Core/Memory/AllocationHeader.h"
#include "Runtime/Core/Memory/LowLevelAllocator.h"

#include <algorithm>
#include <cstring>

// With a split size of 0 no rounded size is below the split, so all pools share one list. The
// pooled half is told to lock.
FallbackHeapAllocator::FallbackHeapAllocator(size_t poolBlockSize, const char* name)
    : Pooled(poolBlockSize, 0, true, name), m_Small(nullptr, nullptr)
{
}

void* FallbackHeapAllocator::Allocate(size_t size, int alignment)
{
    // A null from the small heaps is not yet a failure; the pooled heap still gets its try.
    if (SmallBlockHeaps::Serves(size, alignment))
        if (void* p = m_Small.Allocate(size))
            return p;
    return Pooled::Allocate(size, alignment);
}

void* FallbackHeapAllocator::Reallocate(void* p, size_t size, int alignment)
{
    if (p == nullptr || !m_Small.Owns(p))
        return Pooled::Reallocate(p, size, alignment); // moves through Allocate and Deallocate above
    size_t oldSize = AllocationHeader::GetSize(p);
    if (m_Small.ResizeInPlace(p, size, alignment))
        return p;
    void* moved = Allocate(size, alignment);
    // On failure the old block is left untouched and still belongs to the caller.
    if (moved == nullptr)
        return nullptr;
    // Going from 24 to 100 bytes, or from 100 to 24, copies 24.
    std::memcpy(moved, p, std::min(oldSize, size));
    m_Small.Deallocate(p);
    return moved;
}

void FallbackHeapAllocator::Deallocate(void* p)
{
    if (p != nullptr && !m_Small.TryDeallocate(p))
        Pooled::Deallocate(p);
}

bool FallbackHeapAllocator::Contains(const void* p) { return m_Small.Owns(p) || Pooled::Contains(p); }

bool FallbackHeapAllocator::TryDeallocate(void* p)
{
    if (p == nullptr)
        return false;
    if (m_Small.TryDeallocate(p))
        return true;
    // A pointer of neither half answers false and is left alone.
    if (!Pooled::Contains(p))
        return false;
    Pooled::Deallocate(p);
    return true;
}

size_t FallbackHeapAllocator::GetAllocatedMemorySize() const
{
    return Pooled::GetAllocatedMemorySize() + m_Small.Sum().used;
}

size_t FallbackHeapAllocator::GetAllocatorSizeTotalUsed() const
{
    SmallBlockHeaps::Totals small = m_Small.Sum();
    return Pooled::GetAllocatorSizeTotalUsed() + small.used + kHeapBookkeepingPerBlock * small.blocks;
}

size_t FallbackHeapAllocator::GetReservedSizeTotal() const
{
    return Pooled::GetReservedSizeTotal() + m_Small.Sum().segments * SmallBlockHeaps::kSegmentSize;
}

size_t FallbackHeapAllocator::GetPeakAllocatedMemorySize() const
{
    // The halves may peak at different moments, so peaks of 100 and 50 give 150 even if that much
    // was never in use at once.
    return Pooled::GetPeakAllocatedMemorySize() + m_Small.Sum().peak;
}

size_t FallbackHeapAllocator::GetNumberOfAllocations() const
{
    return Pooled::GetNumberOfAllocations() + m_Small.Sum().blocks;
}

size_t FallbackHeapAllocator::GetBookKeepingMemoryUsage() const
{
    return Pooled::GetBookKeepingMemoryUsage() + kHeapBookkeepingPerBlock * m_Small.Sum().blocks;
}
