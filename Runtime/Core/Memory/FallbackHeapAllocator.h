#pragma once
// The heap the memory manager serves every label from before it starts and
// after it stops (and the static-string label always). Small blocks come
// from per-thread heaps without a lock; larger or over-aligned ones from the
// pooled heap beneath. Its figures are the sum of both.
#include "Runtime/Core/Memory/DynamicHeapAllocator.h"
#include "Runtime/Core/Memory/SmallBlockHeaps.h"

struct LowLevelAllocator;

class FallbackHeapAllocator : public DynamicHeapAllocator<LowLevelAllocator>
{
public:
    FallbackHeapAllocator(size_t poolBlockSize, const char* name);

    void* Allocate(size_t size, int alignment) override;
    void* Reallocate(void* p, size_t size, int alignment) override;
    void Deallocate(void* p) override;
    bool Contains(const void* p) override;
    bool TryDeallocate(void* p) override;

    size_t GetAllocatedMemorySize() const override;
    size_t GetAllocatorSizeTotalUsed() const override;
    size_t GetReservedSizeTotal() const override;
    size_t GetPeakAllocatedMemorySize() const override;
    size_t GetNumberOfAllocations() const override;
    size_t GetBookKeepingMemoryUsage() const override;

    // The per-thread heaps behind the small blocks, for callers that route
    // small requests to them directly.
    SmallBlockHeaps& GetSmallBlockHeaps() { return m_Small; }

private:
    using Pooled = DynamicHeapAllocator<LowLevelAllocator>;

    SmallBlockHeaps m_Small;
};
