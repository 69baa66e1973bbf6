/*
 * Serves blocks from TLSF pools. A request is padded for its header and rounded, then tried in the
 * pools of the list its rounded size selects, then in a new pool, and failing that it gets a
 * system block of its own with a LargeAllocation record. Two address indexes lead a pointer back
 * to its pool or record, which is how freeing, reallocation and ownership tests find it. Lists,
 * indexes and counters are shared under m_Mutex, which nested calls lock again, so it must be
 * recursive. A pool goes away with its last block.
 */
#include "Runtime/Core/Memory/DynamicHeapAllocator.h"

#include "Platform/TLSF/Tlsf.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Memory/AllocationHeader.h"
#include "Runtime/Core/Memory/LowLevelAllocator.h"

#include <algorithm>
#include <cstring>

namespace
{
// Holds the mutex for the whole call when the allocator locks every call.
class OptionalLock
{
public:
    OptionalLock(Mutex& mutex, bool lock) : m_Mutex(lock ? &mutex : nullptr)
    {
        if (m_Mutex)
            m_Mutex->Lock();
    }
    ~OptionalLock() { Release(); }
    // Can be called ahead of the destructor: the pointer is cleared, so the mutex is not unlocked
    // twice.
    void Release()
    {
        if (m_Mutex)
            m_Mutex->Unlock();
        m_Mutex = nullptr;
    }

private:
    Mutex* m_Mutex;
};

// v must not be zero, for which __builtin_clzll has no defined result.
int FloorLog2(size_t v) { return 63 - __builtin_clzll(v); }
} // namespace

template <class LLAlloc>
DynamicHeapAllocator<LLAlloc>::DynamicHeapAllocator(size_t poolBlockSize, size_t splitSize, bool useLocking,
                                                     const char* name)
    : BaseAllocator(name), m_SplitSize(splitSize), m_UseLocking(useLocking), m_PoolBlockSize(poolBlockSize)
{
}

template <class LLAlloc>
DynamicHeapAllocator<LLAlloc>::~DynamicHeapAllocator()
{
    // DestroyPool locks the same mutex again inside this scope.
    MutexLock lock(m_Mutex);
    for (PoolList* list : {&m_SmallPools, &m_LargePools})
        while (list->first)
            DestroyPool(*list, list->first);
}

// Bytes to request for a block, header and alignment slack included, or 0 on overflow. Above 32
// the result is rounded up to one of 32 steps per power of two. With 8-byte words, size 1100 at
// alignment 16 needs 1123 bytes; the step is 2^(10-5) = 32, so 1152 are requested.
template <class LLAlloc>
size_t DynamicHeapAllocator<LLAlloc>::RoundedSize(size_t size, int alignment)
{
    size_t n = AllocationHeader::RawSize(size, alignment);
    if (n > 32)
    {
        size_t step = size_t(1) << (FloorLog2(n) - 5);
        // Without this test the rounding could wrap round to a small number.
        if (n > size_t(-1) - step)
            return 0;
        n = (n + step - 1) & ~(step - 1);
    }
    return n;
}

// Puts the pool at the front, the place AllocateFromPools tries first.
template <class LLAlloc>
void DynamicHeapAllocator<LLAlloc>::Link(PoolList& list, Pool* pool)
{
    pool->prev = nullptr;
    pool->next = list.first;
    if (list.first)
        list.first->prev = pool;
    else
        list.last = pool;
    list.first = pool;
}

// Leaves the pool's own prev and next as they were; Link overwrites both when the pool is put
// back.
template <class LLAlloc>
void DynamicHeapAllocator<LLAlloc>::Unlink(PoolList& list, Pool* pool)
{
    (pool->prev ? pool->prev->next : list.first) = pool->next;
    (pool->next ? pool->next->prev : list.last) = pool->prev;
}

template <class LLAlloc>
typename DynamicHeapAllocator<LLAlloc>::Pool* DynamicHeapAllocator<LLAlloc>::CreatePool(PoolList& list, size_t size)
{
    size_t poolSize = m_PoolBlockSize;
    void* memory = LLAlloc::Malloc(poolSize);
    // Settles for a smaller pool when memory is short, but stops while the pool is still more than
    // twice the request. With 1 MB pools and a 100 KB request it tries 1 MB, 512 KB and 256 KB,
    // then gives up.
    while (memory == nullptr && poolSize / 2 > 2 * size)
    {
        poolSize /= 2;
        memory = LLAlloc::Malloc(poolSize);
    }
    if (memory == nullptr)
        return nullptr;
    Pool* pool = static_cast<Pool*>(LLAlloc::Malloc(sizeof(Pool)));
    void* heap = pool ? TlsfCreateWithPool(memory, poolSize) : nullptr;
    if (heap == nullptr)
    {
        LLAlloc::Free(pool);
        LLAlloc::Free(memory);
        return nullptr;
    }
    *pool = {nullptr, nullptr, heap, static_cast<char*>(memory), poolSize, 0, 0, &list == &m_LargePools};
    // The pool is published last: until it is in the index and the list, no other thread can reach
    // it, so the work above needs no lock.
    MutexLock lock(m_Mutex);
    if (!m_PoolIndex.Insert(memory, poolSize, pool))
    {
        LLAlloc::Free(pool);
        LLAlloc::Free(memory);
        return nullptr;
    }
    m_TotalReservedMemory += poolSize;
    Link(list, pool);
    return pool;
}

template <class LLAlloc>
void DynamicHeapAllocator<LLAlloc>::DestroyPool(PoolList& list, Pool* pool)
{
    MutexLock lock(m_Mutex);
    // The pool leaves the list and the index before its memory is freed, so a lookup cannot land
    // in released memory. The record goes last, as its fields are read up to then.
    Unlink(list, pool);
    m_PoolIndex.Remove(pool->memory);
    TlsfDestroy(pool->heap);
    LLAlloc::Free(pool->memory);
    m_TotalReservedMemory -= pool->size;
    LLAlloc::Free(pool);
}

// Tries the front pool, then the others, then a new pool; null sends the caller to AllocateLarge.
// With 1 MB pools, a 200 KB request may go through all three stages, a 300 KB one skips the walk
// over the list, and a 600 KB one tries the front pool alone.
template <class LLAlloc>
void* DynamicHeapAllocator<LLAlloc>::AllocateFromPools(PoolList& list, size_t size, size_t rounded, Pool*& pool)
{
    if (list.first)
        if (void* raw = TlsfMalloc(list.first->heap, rounded))
        {
            pool = list.first;
            return raw;
        }
    if (size < m_PoolBlockSize / 4)
    {
        // Walks from the back, and the pool that had room moves to the front so that the next
        // request finds it at once.
        for (Pool* p = list.last; p != nullptr; p = p->prev)
            if (void* raw = TlsfMalloc(p->heap, rounded))
            {
                // Needed even when the allocator does not lock every call, since Contains may be
                // reading on another thread.
                MutexLock lock(m_Mutex);
                Unlink(list, p);
                Link(list, p);
                pool = p;
                return raw;
            }
    }
    if (size < m_PoolBlockSize / 2)
    {
        if (Pool* fresh = CreatePool(list, size))
        {
            if (void* raw = TlsfMalloc(fresh->heap, rounded))
            {
                pool = fresh;
                return raw;
            }
            // The request did not fit even in an empty pool. Keeping it would leave a pool with no
            // live block, which no later free would ever destroy.
            DestroyPool(list, fresh);
        }
    }
    return nullptr;
}

// Links a record whose block is still null; Allocate fills it in once the header has been written
// and the aligned address is known.
template <class LLAlloc>
void* DynamicHeapAllocator<LLAlloc>::AllocateLarge(size_t rounded, LargeAllocation*& record)
{
    record = static_cast<LargeAllocation*>(LLAlloc::Malloc(sizeof(LargeAllocation)));
    void* system = record ? LLAlloc::Malloc(rounded) : nullptr;
    if (system == nullptr)
    {
        LLAlloc::Free(record);
        record = nullptr;
        return nullptr;
    }
    MutexLock lock(m_Mutex);
    *record = {m_LargeAllocations, nullptr, system, nullptr, rounded};
    if (m_LargeAllocations)
        m_LargeAllocations->prev = record;
    m_LargeAllocations = record;
    return system;
}

template <class LLAlloc>
void* DynamicHeapAllocator<LLAlloc>::Allocate(size_t size, int alignment)
{
    size_t rounded = RoundedSize(size, alignment);
    if (rounded == 0)
        return nullptr;
    // Without useLocking, the search in the pools runs unlocked; changes to lists, indexes and
    // counters still take the mutex themselves.
    OptionalLock lock(m_Mutex, m_UseLocking);
    Pool* pool = nullptr;
    LargeAllocation* large = nullptr;
    void* raw = AllocateFromPools(ListFor(rounded), size, rounded, pool);
    if (raw == nullptr)
    {
        raw = AllocateLarge(rounded, large);
        if (raw == nullptr)
        {
            // Gives up this lock first, so that logging does not run under it.
            lock.Release();
            LogPrintf("DynamicHeapAllocator out of memory - Could not get memory for large allocation");
            return nullptr;
        }
    }
    void* block = AllocationHeader::Write(raw, size, alignment);
    MutexLock counters(m_Mutex);
    if (pool)
    {
        ++pool->liveBlocks;
        pool->requestedBytes += size;
    }
    else
    {
        large->block = block;
        // The range is one byte long, so just the exact block address finds the record, and a
        // block of size zero can be found too.
        if (!m_LargeIndex.Insert(block, 1, large))
        {
            UnlinkLarge(large);
            return nullptr;
        }
        // Counts the requested size, not the rounded one; Deallocate takes the same number from
        // the header, so the two cancel out.
        m_TotalReservedMemory += size;
    }
    RegisterAllocation(size, kHeapBookkeepingPerBlock);
    return block;
}

// Accepts an address anywhere inside a pool's memory, not just the start of a block. When list is
// given, it receives the list that holds the pool, which DestroyPool needs.
template <class LLAlloc>
typename DynamicHeapAllocator<LLAlloc>::Pool* DynamicHeapAllocator<LLAlloc>::FindPool(const void* address,
                                                                                    PoolList** list) const
{
    Pool* pool = static_cast<Pool*>(m_PoolIndex.Find(address));
    if (pool && list)
        *list = const_cast<PoolList*>(pool->inLargeList ? &m_LargePools : &m_SmallPools);
    return pool;
}

template <class LLAlloc>
typename DynamicHeapAllocator<LLAlloc>::LargeAllocation*
DynamicHeapAllocator<LLAlloc>::FindLargeByBlock(const void* block) const
{
    LargeAllocation* record = static_cast<LargeAllocation*>(m_LargeIndex.Find(block));
    return record && record->block == block ? record : nullptr;
}

// Frees the system block and the record but leaves m_LargeIndex alone, so a caller whose block is
// indexed must remove that entry first. The caller holds the mutex.
template <class LLAlloc>
void DynamicHeapAllocator<LLAlloc>::UnlinkLarge(LargeAllocation* record)
{
    (record->prev ? record->prev->next : m_LargeAllocations) = record->next;
    if (record->next)
        record->next->prev = record->prev;
    LLAlloc::Free(record->systemBlock);
    LLAlloc::Free(record);
}

template <class LLAlloc>
void DynamicHeapAllocator<LLAlloc>::Deallocate(void* p)
{
    if (p == nullptr)
        return;
    // Locks whatever m_UseLocking says; OptionalLock is used here for its early Release before
    // logging.
    OptionalLock lock(m_Mutex, true);
    PoolList* list = nullptr;
    Pool* pool = FindPool(p, &list);
    LargeAllocation* large = pool ? nullptr : FindLargeByBlock(p);
    if (pool == nullptr && large == nullptr)
    {
        // Not ours: the header cannot be trusted, so nothing is touched.
        lock.Release();
        LogAt("Could not find reallocpointer in LargeAllocationlist", {0});
        return;
    }
    // Size and raw address are read from the header now, because freeing the block gives up the
    // memory they are in.
    size_t size = AllocationHeader::GetSize(p);
    void* raw = AllocationHeader::GetRaw(p);
    RegisterDeallocation(size, kHeapBookkeepingPerBlock);
    if (pool)
    {
        --pool->liveBlocks;
        pool->requestedBytes -= size;
        TlsfFree(pool->heap, raw);
        // The last block has just gone, so the whole pool is returned to the system.
        if (pool->liveBlocks == 0)
            DestroyPool(*list, pool);
        return;
    }
    m_LargeIndex.Remove(p);
    m_TotalReservedMemory -= size;
    UnlinkLarge(large);
}

// Resizes inside the block's pool when it can; otherwise it allocates, copies and frees. On
// failure it answers null and the old block stays valid.
template <class LLAlloc>
void* DynamicHeapAllocator<LLAlloc>::Reallocate(void* p, size_t size, int alignment)
{
    if (p == nullptr)
        return Allocate(size, alignment);
    size_t rounded = RoundedSize(size, alignment);
    if (rounded == 0)
        return nullptr;
    MutexLock lock(m_Mutex);
    size_t oldSize = AllocationHeader::GetSize(p);
    if (Pool* pool = FindPool(p, nullptr))
    {
        size_t oldGap = AllocationHeader::GetGap(p);
        if (void* raw = TlsfRealloc(pool->heap, AllocationHeader::GetRaw(p), rounded))
        {
            size_t newGap = AllocationHeader::GapFor(raw, alignment);
            char* base = static_cast<char*>(raw) + AllocationHeader::kWord;
            // The block keeps its offset from raw, but a new raw address or alignment may call for
            // another gap. Going from gap 0 to 8, the contents move from raw + 8 to raw + 16. This
            // must precede Write, whose header at raw + 8 would overwrite their first word.
            if (newGap != oldGap)
                std::memmove(base + newGap, base + oldGap, std::min(oldSize, size));
            void* block = AllocationHeader::Write(raw, size, alignment);
            pool->requestedBytes += size;
            pool->requestedBytes -= oldSize;
            // The old size comes off first, so the peak never counts both: with 1000 bytes in use,
            // going from 100 to 150 passes through 900 to 1050, not 1150.
            RegisterDeallocation(oldSize, kHeapBookkeepingPerBlock);
            RegisterAllocation(size, kHeapBookkeepingPerBlock);
            return block;
        }
    }
    else if (FindLargeByBlock(p) == nullptr)
    {
        return nullptr; // not a block of this heap
    }
    // Reached by large blocks and by pool blocks that TlsfRealloc could not resize. Both blocks
    // are live until the copy is done, so here the peak can include both.
    void* block = Allocate(size, alignment);
    if (block == nullptr)
        return nullptr;
    std::memcpy(block, p, std::min(oldSize, size));
    Deallocate(p);
    return block;
}

// The caller holds the mutex. An address inside a pool counts as owned, while a large block is
// recognised by its start address alone.
template <class LLAlloc>
bool DynamicHeapAllocator<LLAlloc>::OwnsBlock(const void* block) const
{
    return FindPool(block, nullptr) != nullptr || FindLargeByBlock(block) != nullptr;
}

template <class LLAlloc>
bool DynamicHeapAllocator<LLAlloc>::Contains(const void* p)
{
    // Always locked: on this host the main thread may read while another
    // thread changes the lists.
    MutexLock lock(m_Mutex);
    return OwnsBlock(p);
}

// Reads the word before p without a lookup, so p must be a live block of this heap.
template <class LLAlloc>
size_t DynamicHeapAllocator<LLAlloc>::GetPtrSize(const void* p) const
{
    return AllocationHeader::GetSize(p);
}

template <class LLAlloc>
bool DynamicHeapAllocator<LLAlloc>::CheckIntegrity()
{
    MutexLock lock(m_Mutex);
    bool ok = true;
    for (PoolList* list : {&m_SmallPools, &m_LargePools})
        for (Pool* p = list->first; p != nullptr; p = p->next)
        {
            // TlsfCheck stands on the left of &&, so the remaining pools are still checked after
            // one has failed.
            ok = TlsfCheck(p->heap) && ok;
            TlsfWalkPool(p->heap, [](void*, size_t, bool, void*) {}, nullptr);
        }
    return ok;
}

namespace
{
// Carries the arguments through the walk's user pointer, as the visitor captures nothing.
struct HistogramWalk
{
    int* counts;
    int bucketCount;
    bool used;
};
} // namespace

// Counts pool blocks by the power of two of their size; large allocations are not included. The
// last bucket collects what lies beyond it: with 8 buckets, a 100-byte block counts in bucket 6
// and a 5000-byte one in bucket 7 instead of 12.
template <class LLAlloc>
void DynamicHeapAllocator<LLAlloc>::Histogram(int* counts, int bucketCount, bool used)
{
    if (counts == nullptr || bucketCount <= 0)
        return;
    MutexLock lock(m_Mutex);
    std::fill(counts, counts + bucketCount, 0);
    HistogramWalk walk{counts, bucketCount, used};
    auto visit = [](void*, size_t size, bool blockUsed, void* user) {
        HistogramWalk& w = *static_cast<HistogramWalk*>(user);
        // Size zero is skipped because FloorLog2 cannot take it.
        if (blockUsed != w.used || size == 0)
            return;
        ++w.counts[std::min(FloorLog2(size), w.bucketCount - 1)];
    };
    for (PoolList* list : {&m_SmallPools, &m_LargePools})
        for (Pool* p = list->first; p != nullptr; p = p->next)
            TlsfWalkPool(p->heap, visit, &walk);
}

template <class LLAlloc>
void DynamicHeapAllocator<LLAlloc>::GetFreeBlockHistogram(int* counts, int bucketCount)
{
    Histogram(counts, bucketCount, false);
}

template <class LLAlloc>
void DynamicHeapAllocator<LLAlloc>::GetUsedBlockHistogram(int* counts, int bucketCount)
{
    Histogram(counts, bucketCount, true);
}

template <class LLAlloc>
int DynamicHeapAllocator<LLAlloc>::GetPoolCount() const
{
    MutexLock lock(m_Mutex);
    int count = 0;
    for (const PoolList* list : {&m_SmallPools, &m_LargePools})
        for (Pool* p = list->first; p != nullptr; p = p->next)
            ++count;
    return count;
}

template <class LLAlloc>
int DynamicHeapAllocator<LLAlloc>::GetLargeAllocationCount() const
{
    MutexLock lock(m_Mutex);
    int count = 0;
    for (LargeAllocation* r = m_LargeAllocations; r != nullptr; r = r->next)
        ++count;
    return count;
}

// The member definitions are in this .cpp, so another low-level allocator needs its own
// instantiation here to link.
template class DynamicHeapAllocator<LowLevelAllocator>;
