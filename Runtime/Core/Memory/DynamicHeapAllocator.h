#pragma once
// Pooled heap: requests are served from TLSF heaps over pools of a fixed
// block size taken from the system; what does not fit a pool becomes a
// large allocation of its own. The most recently successful pool is kept
// first. A pool goes back to the system when its last block is released.
#include "Runtime/Base/Mutex.h"
#include "Runtime/Core/Memory/AddressRangeIndex.h"
#include "Runtime/Core/Memory/BaseAllocator.h"

template <class LLAlloc>
class DynamicHeapAllocator : public BaseAllocator
{
public:
    DynamicHeapAllocator(size_t poolBlockSize, size_t splitSize, bool useLocking, const char* name);
    ~DynamicHeapAllocator() override;

    void* Allocate(size_t size, int alignment) override;
    void* Reallocate(void* p, size_t size, int alignment) override;
    void Deallocate(void* p) override;
    bool Contains(const void* p) override;
    bool CheckIntegrity() override;
    bool ValidatePointer(void*) override { return true; }
    void GetFreeBlockHistogram(int* counts, int bucketCount) override;
    void GetUsedBlockHistogram(int* counts, int bucketCount) override;
    size_t GetPtrSize(const void* p) const override;
    void* GetAllocationHeader(void* p) override { return p; }

    int GetPoolCount() const;
    int GetLargeAllocationCount() const;

private:
    struct Pool
    {
        Pool* prev;
        Pool* next;
        void* heap;
        char* memory;
        size_t size;
        size_t liveBlocks;
        size_t requestedBytes;
        bool inLargeList;
    };
    struct PoolList
    {
        Pool* first = nullptr;
        Pool* last = nullptr;
    };
    struct LargeAllocation
    {
        LargeAllocation* next;
        LargeAllocation* prev;
        void* systemBlock;
        void* block;
        size_t size;
    };

    static size_t RoundedSize(size_t size, int alignment);
    PoolList& ListFor(size_t roundedSize) { return roundedSize < m_SplitSize ? m_SmallPools : m_LargePools; }
    void* AllocateFromPools(PoolList& list, size_t size, size_t rounded, Pool*& pool);
    Pool* CreatePool(PoolList& list, size_t size);
    void DestroyPool(PoolList& list, Pool* pool);
    void* AllocateLarge(size_t rounded, LargeAllocation*& record);
    Pool* FindPool(const void* address, PoolList** list) const;
    LargeAllocation* FindLargeByBlock(const void* block) const;
    // Unlinks the record and returns its memory and its system block.
    void UnlinkLarge(LargeAllocation* record);
    bool OwnsBlock(const void* block) const;
    void Histogram(int* counts, int bucketCount, bool used);

    static void Link(PoolList& list, Pool* pool);
    static void Unlink(PoolList& list, Pool* pool);

    size_t m_SplitSize;
    PoolList m_SmallPools;
    PoolList m_LargePools;
    mutable Mutex m_Mutex;
    bool m_UseLocking;
    size_t m_PoolBlockSize;
    LargeAllocation* m_LargeAllocations = nullptr;
    // Pools by memory range and large allocations by block, for lookups in
    // logarithmic time however many there are.
    AddressRangeIndex m_PoolIndex;
    AddressRangeIndex m_LargeIndex;
};

struct LowLevelAllocator;
extern template class DynamicHeapAllocator<LowLevelAllocator>;
