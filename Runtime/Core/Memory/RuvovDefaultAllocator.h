#pragma once
// General heap over the system heap. It records every block it hands out in
// a radix tree of bitmaps (one bit per 16 bytes), so that Contains answers
// exactly and cheaply for any address.
#include "Runtime/Base/Mutex.h"
#include "Runtime/Core/Memory/BaseAllocator.h"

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
    Level1* FindRoot(uintptr_t address) const;
    Level1* FindOrCreateRoot(uintptr_t address);
    bool SetBit(const void* p);
    bool TestBit(const void* p) const;
    void ClearBit(const void* p);
    void RegisterBlock(size_t size);
    void UnregisterBlock(const void* block, size_t size);

    Region* m_Regions = nullptr;
    uint32_t m_RegionCount = 0;
    uint32_t m_RegionCapacity = 0;
    mutable LeafCache m_LeafCache;
    Mutex m_Mutex;
};

struct LowLevelAllocator;
extern template class RuvovDefaultAllocator<LowLevelAllocator>;
