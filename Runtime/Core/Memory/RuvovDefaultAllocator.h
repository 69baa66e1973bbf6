#pragma once
// General heap. Small blocks come from per-thread heaps (no lock, counters
// per thread, summed when asked); larger or over-aligned ones from the system
// heap, recorded in a radix tree of bitmaps (one bit per 16 bytes). Contains
// answers exactly for any address either way. The bookkeeping figure counts
// the tree nodes as if small blocks were recorded in the tree too.
#include "Runtime/Base/Mutex.h"
#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/SmallBlockHeaps.h"

#include <cstdint>

template <class LLAlloc>
class RuvovDefaultAllocator : public BaseAllocator
{
public:
    explicit RuvovDefaultAllocator(const char* name);
    // Releases the ownership tree; blocks still live are no longer claimed.
    ~RuvovDefaultAllocator() override;

    void* Allocate(size_t size, int alignment) override;
    void* Reallocate(void* p, size_t size, int alignment) override;
    void Deallocate(void* p) override;
    bool Contains(const void* p) override;
    bool TryDeallocate(void* p) override;
    size_t GetPtrSize(const void* p) const override;
    void* GetAllocationHeader(void* p) override { return p; }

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
    // Node sizes as counted in the bookkeeping bytes.
    static constexpr size_t kLevel1Bytes = 516, kLevel2Bytes = 516, kLevel3Bytes = 132, kLeafBytes = 68;

    struct Leaf
    {
        uint32_t bits[16];
        uint32_t count;
    };
    struct Level3
    {
        Leaf* leaves[32];
        uint32_t count;
    };
    struct Level2
    {
        Level3* children[128];
        uint32_t count;
    };
    struct Level1
    {
        Level2* children[128];
        uint32_t count;
    };
    // The sparse level above the 32-bit tree: one entry per 4 GiB region.
    struct Region
    {
        uint32_t high;
        Level1* root;
    };

    // The leaf found last, by address >> 13: nearby blocks skip the walk.
    struct LeafCache
    {
        uintptr_t key = ~uintptr_t(0);
        Leaf* leaf = nullptr;
        Level3* parent = nullptr;
    };

    Leaf* FindLeaf(const void* p, Level3** parent) const;
    Leaf* NewLeaf();
    void RetireLeaf(Leaf* leaf);
    Level1* FindRoot(uintptr_t address) const;
    Level1* FindOrCreateRoot(uintptr_t address);
    Level3* FindOrCreateLevel3(const void* p);
    static bool AddSegmentNodes(void* self, const void* segment);
    void* AllocateLarge(size_t size, int alignment);
    void* ReallocateLarge(void* p, size_t size, int alignment);
    void DeallocateLarge(void* p);
    bool SetBit(const void* p);
    bool TestBit(const void* p) const;
    void ClearBit(const void* p);

    Region* m_Regions = nullptr;
    uint32_t m_RegionCount = 0;
    uint32_t m_RegionCapacity = 0;
    mutable LeafCache m_LeafCache;
    // The last emptied leaf, all bits clear, kept out of the tree for the
    // next leaf the tree needs: a block that comes and goes alone in its
    // 8 KB span (a load's scratch block) then costs no node allocation and
    // no system free beside its own. It counts in no figure.
    Leaf* m_SpareLeaf = nullptr;
    mutable Mutex m_Mutex;
    SmallBlockHeaps m_Small;
};

struct LowLevelAllocator;
extern template class RuvovDefaultAllocator<LowLevelAllocator>;
