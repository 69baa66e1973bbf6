/*
 * Routes each request to the small-block heaps or to the system heap, and records system-heap
 * blocks in a bitmap tree keyed by address. A large block is allocated, given its header, marked
 * in the tree and then counted; its release reads the header first, then unmarks, uncounts and
 * frees. Both kinds of block count in m_Small, so the size figures come from one sum. m_Mutex
 * guards the tree, the leaf cache, the spare leaf and the node byte count, and is not held while
 * calling into m_Small.
 */
#include "Runtime/Core/Memory/RuvovDefaultAllocator.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/Core/Memory/AllocationHeader.h"
#include "Runtime/Core/Memory/LowLevelAllocator.h"

#include <algorithm>
#include <cstring>

namespace
{
// Position of one 16-byte granule in a 4 GiB region. One step of l1 spans 32 MB, of l2 256 KB, of
// l3 (a leaf) 8 KB, of word 512 bytes and of bit 16 bytes.
struct TreeIndex
{
    uint32_t l1, l2, l3, word, bit;
};

TreeIndex IndexOf(const void* p)
{
    // Only the low 32 bits count here; FindRoot tells regions apart by the high ones. The low 4
    // bits are dropped, so 0x12345670 gives l1 9, l2 13, l3 2, word 11, bit 7.
    uint32_t a = uint32_t(uintptr_t(p));
    return {a >> 25, (a >> 18) & 127, (a >> 13) & 31, (a >> 9) & 15, (a >> 4) & 31};
}
} // namespace

// Segments still holding blocks outlive the heap: a block released late, after
// the heap ends, must not meet a new block that took its address.
template <class LLAlloc>
RuvovDefaultAllocator<LLAlloc>::RuvovDefaultAllocator(const char* name)
    : BaseAllocator(name), m_Small(&AddSegmentNodes, this, SmallBlockHeaps::kKeepLiveSegments)
{
}

template <class LLAlloc>
RuvovDefaultAllocator<LLAlloc>::~RuvovDefaultAllocator()
{
    // Children go before their parent, since the parent holds the only pointers to them. Large
    // blocks still live keep their memory: a leaf holds bits, not pointers to free.
    for (uint32_t r = 0; r < m_RegionCount; ++r)
    {
        Level1* root = m_Regions[r].root;
        for (Level2* level2 : root->children)
        {
            if (level2 == nullptr)
                continue;
            for (Level3* level3 : level2->children)
            {
                if (level3 == nullptr)
                    continue;
                for (Leaf* leaf : level3->leaves)
                    LLAlloc::Free(leaf);
                LLAlloc::Free(level3);
            }
            LLAlloc::Free(level2);
        }
        LLAlloc::Free(root);
    }
    LLAlloc::Free(m_Regions);
    LLAlloc::Free(m_SpareLeaf);
}

template <class LLAlloc>
typename RuvovDefaultAllocator<LLAlloc>::Leaf* RuvovDefaultAllocator<LLAlloc>::NewLeaf()
{
    // The spare leaves the member as it is handed out, so one leaf can't enter the tree twice.
    Leaf* leaf = m_SpareLeaf;
    if (leaf == nullptr)
        return static_cast<Leaf*>(LLAlloc::Zeroed(1, sizeof(Leaf)));
    m_SpareLeaf = nullptr;
    return leaf;
}

// An emptied leaf has every bit clear, as a new one does: NewLeaf hands it
// out as it is.
template <class LLAlloc>
void RuvovDefaultAllocator<LLAlloc>::RetireLeaf(Leaf* leaf)
{
    RUVOV_ASSERT(std::all_of(std::begin(leaf->bits), std::end(leaf->bits), [](uint32_t word) { return word == 0; }));
    if (m_SpareLeaf == nullptr)
        m_SpareLeaf = leaf;
    else
        LLAlloc::Free(leaf);
}

// Const, yet it may rewrite the mutable cache, so even a plain lookup needs m_Mutex held. When the
// region has no root, *parent is left unset: use it only with a leaf that was found.
template <class LLAlloc>
typename RuvovDefaultAllocator<LLAlloc>::Leaf* RuvovDefaultAllocator<LLAlloc>::FindLeaf(const void* p,
                                                                                      Level3** parent) const
{
    // The key keeps the address's high bits, so a match also means the same 4 GiB region. The
    // empty cache's key has all bits set, which no shifted address can equal.
    uintptr_t key = uintptr_t(p) >> 13;
    if (key == m_LeafCache.key)
    {
        *parent = m_LeafCache.parent;
        return m_LeafCache.leaf;
    }
    Level1* root = FindRoot(uintptr_t(p));
    if (root == nullptr)
        return nullptr;
    TreeIndex i = IndexOf(p);
    Level2* level2 = root->children[i.l1];
    Level3* level3 = level2 ? level2->children[i.l2] : nullptr;
    Leaf* leaf = level3 ? level3->leaves[i.l3] : nullptr;
    // Misses are not cached: SetBit writes through the cached leaf without a null test.
    if (leaf != nullptr)
        m_LeafCache = {key, leaf, level3};
    *parent = level3;
    return leaf;
}

template <class LLAlloc>
typename RuvovDefaultAllocator<LLAlloc>::Level1* RuvovDefaultAllocator<LLAlloc>::FindRoot(uintptr_t address) const
{
    // Widened first, because shifting a 32-bit uintptr_t by 32 would be undefined; there the high
    // part is simply 0.
    uint32_t high = uint32_t(uint64_t(address) >> 32);
    for (uint32_t i = 0; i < m_RegionCount; ++i)
        if (m_Regions[i].high == high)
            return m_Regions[i].root;
    return nullptr;
}

template <class LLAlloc>
typename RuvovDefaultAllocator<LLAlloc>::Level1* RuvovDefaultAllocator<LLAlloc>::FindOrCreateRoot(uintptr_t address)
{
    if (Level1* root = FindRoot(address))
        return root;
    // The table grows 4, 8, 16 and so on. The old one is freed only once the new one is filled, so
    // a failed allocation leaves the regions as they were.
    if (m_RegionCount == m_RegionCapacity)
    {
        uint32_t capacity = m_RegionCapacity ? m_RegionCapacity * 2 : 4;
        Region* regions = static_cast<Region*>(LLAlloc::Malloc(capacity * sizeof(Region)));
        if (regions == nullptr)
            return nullptr;
        // On first growth m_Regions is null, which memcpy may not be given even for zero bytes.
        if (m_RegionCount)
            std::memcpy(regions, m_Regions, m_RegionCount * sizeof(Region));
        LLAlloc::Free(m_Regions);
        m_Regions = regions;
        m_RegionCapacity = capacity;
    }
    Level1* root = static_cast<Level1*>(LLAlloc::Zeroed(1, sizeof(Level1)));
    if (root == nullptr)
        return nullptr;
    // Nodes are counted by fixed constants rather than sizeof, and the region table is not
    // counted.
    m_BookKeepingMemoryUsage += kLevel1Bytes;
    m_Regions[m_RegionCount++] = {uint32_t(uint64_t(address) >> 32), root};
    return root;
}

template <class LLAlloc>
typename RuvovDefaultAllocator<LLAlloc>::Level3* RuvovDefaultAllocator<LLAlloc>::FindOrCreateLevel3(const void* p)
{
    TreeIndex i = IndexOf(p);
    Level1* root = FindOrCreateRoot(uintptr_t(p));
    if (root == nullptr)
        return nullptr;
    // A reference to the parent's slot, so the assignment below links the new node at once. If a
    // deeper node then fails, this one stays linked, for a later call to use or the destructor to
    // free.
    Level2*& level2 = root->children[i.l1];
    if (level2 == nullptr)
    {
        if (!(level2 = static_cast<Level2*>(LLAlloc::Zeroed(1, sizeof(Level2)))))
            return nullptr;
        ++root->count;
        m_BookKeepingMemoryUsage += kLevel2Bytes;
    }
    Level3*& level3 = level2->children[i.l2];
    if (level3 == nullptr)
    {
        if (!(level3 = static_cast<Level3*>(LLAlloc::Zeroed(1, sizeof(Level3)))))
            return nullptr;
        ++level2->count;
        m_BookKeepingMemoryUsage += kLevel3Bytes;
    }
    return level3;
}

// A small-block segment is counted as if its blocks sat in the tree: the
// inner nodes over it exist for real, its leaves are counted when asked.
template <class LLAlloc>
bool RuvovDefaultAllocator<LLAlloc>::AddSegmentNodes(void* self, const void* segment)
{
    auto* heap = static_cast<RuvovDefaultAllocator*>(self);
    MutexLock lock(heap->m_Mutex);
    // One step is the 256 KB that a Level3 spans, so each pass reaches a different node. On false,
    // NewSegment gives the segment back.
    for (size_t offset = 0; offset < SmallBlockHeaps::kSegmentSize; offset += size_t(1) << 18)
        if (heap->FindOrCreateLevel3(static_cast<const char*>(segment) + offset) == nullptr)
            return false;
    return true;
}

// Creates the nodes on the way; false when a node could not be had.
template <class LLAlloc>
bool RuvovDefaultAllocator<LLAlloc>::SetBit(const void* p)
{
    TreeIndex i = IndexOf(p);
    uint32_t mask = 1u << i.bit;
    // A cached leaf is always one linked in the tree, as ClearBit drops it from the cache on
    // retiring it, so the walk can be skipped.
    if ((uintptr_t(p) >> 13) == m_LeafCache.key)
    {
        Leaf* cached = m_LeafCache.leaf;
        // The count moves only when the bit does. It must equal the number of set bits, since
        // ClearBit retires the leaf when it reaches 0.
        if (!(cached->bits[i.word] & mask))
        {
            cached->bits[i.word] |= mask;
            ++cached->count;
        }
        return true;
    }
    Level3* level3 = FindOrCreateLevel3(p);
    if (level3 == nullptr)
        return false;
    Leaf*& leaf = level3->leaves[i.l3];
    if (leaf == nullptr)
    {
        if (!(leaf = NewLeaf()))
            return false;
        ++level3->count;
        m_BookKeepingMemoryUsage += kLeafBytes;
    }
    m_LeafCache = {uintptr_t(p) >> 13, leaf, level3};
    if (!(leaf->bits[i.word] & mask))
    {
        leaf->bits[i.word] |= mask;
        ++leaf->count;
    }
    return true;
}

template <class LLAlloc>
void RuvovDefaultAllocator<LLAlloc>::ClearBit(const void* p)
{
    Level3* level3 = nullptr;
    Leaf* leaf = FindLeaf(p, &level3);
    TreeIndex i = IndexOf(p);
    uint32_t mask = 1u << i.bit;
    // An address that was never recorded is ignored, so the count can't drop below the bits that
    // are set.
    if (leaf == nullptr || !(leaf->bits[i.word] & mask))
        return;
    leaf->bits[i.word] &= ~mask;
    if (--leaf->count == 0)
    {
        // The cache must let go before the leaf is retired: the leaf may be freed, and even as the
        // spare it is outside the tree, where a bit set through the cache would be lost.
        if (m_LeafCache.leaf == leaf)
            m_LeafCache = LeafCache();
        RetireLeaf(leaf);
        level3->leaves[i.l3] = nullptr;
        // Only leaves are taken out; an emptied Level3 and the nodes above it stay until the
        // destructor.
        --level3->count;
        m_BookKeepingMemoryUsage -= kLeafBytes;
    }
}

template <class LLAlloc>
void* RuvovDefaultAllocator<LLAlloc>::Allocate(size_t size, int alignment)
{
    // A small request that fails returns null; it does not fall back to the system heap.
    if (SmallBlockHeaps::Serves(size, alignment))
        return m_Small.Allocate(size);
    return AllocateLarge(size, alignment);
}

template <class LLAlloc>
void* RuvovDefaultAllocator<LLAlloc>::AllocateLarge(size_t size, int alignment)
{
    size_t rawSize = AllocationHeader::RawSize(size, alignment);
    void* raw = rawSize ? LLAlloc::Malloc(rawSize) : nullptr;
    if (raw == nullptr)
        return nullptr;
    void* block = AllocationHeader::Write(raw, size, alignment);
    {
        MutexLock lock(m_Mutex);
        // Without its bit the block would be unknown to Contains and TryDeallocate, so it is given
        // back. Counting comes later, so there is nothing to undo.
        if (!SetBit(block))
        {
            LLAlloc::Free(raw);
            return nullptr;
        }
    }
    m_Small.Count(int64_t(size), 1);
    return block;
}

// p must be null or a live block of this allocator: what m_Small declines is taken as a large
// block without testing its bit.
template <class LLAlloc>
void RuvovDefaultAllocator<LLAlloc>::Deallocate(void* p)
{
    if (p == nullptr)
        return;
    if (!m_Small.TryDeallocate(p))
        DeallocateLarge(p);
}

template <class LLAlloc>
void RuvovDefaultAllocator<LLAlloc>::DeallocateLarge(void* p)
{
    size_t size = AllocationHeader::GetSize(p);
    void* raw = AllocationHeader::GetRaw(p);
    {
        // The bit goes before the memory does. Once freed, the address may be handed to another
        // thread, and a late clear would wipe the bit of that new block.
        MutexLock lock(m_Mutex);
        ClearBit(p);
    }
    m_Small.Count(-int64_t(size), -1);
    LLAlloc::Free(raw);
}

template <class LLAlloc>
void* RuvovDefaultAllocator<LLAlloc>::Reallocate(void* p, size_t size, int alignment)
{
    if (p == nullptr)
        return Allocate(size, alignment);
    size_t oldSize = AllocationHeader::GetSize(p);
    bool small = m_Small.Owns(p);
    if (!small && !SmallBlockHeaps::Serves(size, alignment))
        return ReallocateLarge(p, size, alignment);
    if (small && m_Small.ResizeInPlace(p, size, alignment))
        return p;
    // Between the two heaps: the old block stops counting before the new one
    // counts, as a reallocation in place would, so the peak is the same.
    m_Small.Count(-int64_t(oldSize), -1);
    // With 1000 bytes in use and a block going from 100 to 5000, the total runs 900, 5900, then
    // 5800 after Deallocate, and 5900 once the old size is added back. On failure that last step
    // restores 1000, and p stays valid.
    void* moved = Allocate(size, alignment);
    if (moved != nullptr)
    {
        std::memcpy(moved, p, std::min(oldSize, size));
        Deallocate(p);
    }
    m_Small.Count(int64_t(oldSize), 1);
    return moved;
}

template <class LLAlloc>
void* RuvovDefaultAllocator<LLAlloc>::ReallocateLarge(void* p, size_t size, int alignment)
{
    // Size and gap are read now because Realloc may move or release the memory that holds them.
    size_t oldSize = AllocationHeader::GetSize(p);
    size_t oldGap = AllocationHeader::GetGap(p);
    size_t rawSize = AllocationHeader::RawSize(size, alignment);
    void* raw = rawSize ? LLAlloc::Realloc(AllocationHeader::GetRaw(p), rawSize) : nullptr;
    if (raw == nullptr)
        return nullptr;
    size_t newGap = AllocationHeader::GapFor(raw, alignment);
    char* base = static_cast<char*>(raw) + AllocationHeader::kWord;
    // Realloc keeps the payload at its old distance from the raw start, but the new address or
    // alignment may call for another. From a gap of 8 to one of 40 it slides up 32 bytes; the
    // ranges can overlap, hence memmove. Write follows, as the new header may land where old
    // payload lay.
    if (newGap != oldGap)
        std::memmove(base + newGap, base + oldGap, std::min(oldSize, size));
    void* block = AllocationHeader::Write(raw, size, alignment);
    bool recorded;
    {
        MutexLock lock(m_Mutex);
        ClearBit(p);
        recorded = SetBit(block);
    }
    if (!recorded)
    {
        // The block exists but cannot be recorded: give it back rather than
        // hand out memory no allocator claims.
        m_Small.Count(-int64_t(oldSize), -1);
        LLAlloc::Free(raw);
        return nullptr;
    }
    // Still one block, so only the bytes change: 5000 to 8000 adds 3000, and shrinking adds a
    // negative amount.
    m_Small.Count(int64_t(size) - int64_t(oldSize), 0);
    return block;
}

template <class LLAlloc>
bool RuvovDefaultAllocator<LLAlloc>::TestBit(const void* p) const
{
    Level3* parent;
    Leaf* leaf = FindLeaf(p, &parent);
    TreeIndex i = IndexOf(p);
    // Blocks start on 16 bytes: an address inside one shares its bit.
    return (uintptr_t(p) & 15) == 0 && leaf != nullptr && (leaf->bits[i.word] >> i.bit) & 1u;
}

template <class LLAlloc>
bool RuvovDefaultAllocator<LLAlloc>::Contains(const void* p)
{
    // Asked first because it takes no lock; only addresses it doesn't claim pay for m_Mutex.
    if (m_Small.Owns(p))
        return true;
    MutexLock lock(m_Mutex);
    return TestBit(p);
}

template <class LLAlloc>
bool RuvovDefaultAllocator<LLAlloc>::TryDeallocate(void* p)
{
    if (p == nullptr)
        return false;
    if (m_Small.TryDeallocate(p))
        return true;
    void* raw;
    size_t size;
    {
        // Test, header read and clear share one hold of the lock, so of two threads releasing the
        // same block only one gets true. The header is read only after the test, since an unknown
        // address may have none.
        MutexLock lock(m_Mutex);
        if (!TestBit(p))
            return false;
        raw = AllocationHeader::GetRaw(p);
        size = AllocationHeader::GetSize(p);
        ClearBit(p);
    }
    m_Small.Count(-int64_t(size), -1);
    LLAlloc::Free(raw);
    return true;
}

template <class LLAlloc>
size_t RuvovDefaultAllocator<LLAlloc>::GetPtrSize(const void* p) const
{
    // Small and large blocks carry the same header, so no lookup is needed. It gives the size
    // asked for, not the slot's capacity.
    return AllocationHeader::GetSize(p);
}

template <class LLAlloc>
size_t RuvovDefaultAllocator<LLAlloc>::GetAllocatedMemorySize() const
{
    return m_Small.Sum().used;
}

template <class LLAlloc>
size_t RuvovDefaultAllocator<LLAlloc>::GetPeakAllocatedMemorySize() const
{
    // Adds up each thread's own peak, so it can exceed what was ever in use at once: two threads
    // that each reach 100 bytes at different times give 200.
    return m_Small.Sum().peak;
}

template <class LLAlloc>
size_t RuvovDefaultAllocator<LLAlloc>::GetNumberOfAllocations() const
{
    return m_Small.Sum().blocks;
}

template <class LLAlloc>
size_t RuvovDefaultAllocator<LLAlloc>::GetReservedSizeTotal() const
{
    SmallBlockHeaps::Totals totals = m_Small.Sum();
    return totals.used + totals.blocks * kHeapBookkeepingPerBlock;
}

template <class LLAlloc>
size_t RuvovDefaultAllocator<LLAlloc>::GetBookKeepingMemoryUsage() const
{
    // Costly, as it scans the live bytes of every segment. Small blocks lying in two 8 KB windows
    // add 2 * 68 = 136 bytes of leaves. Sum drops its own lock before m_Mutex is taken, so the two
    // never nest here.
    SmallBlockHeaps::Totals totals = m_Small.Sum(true);
    MutexLock lock(m_Mutex);
    return m_BookKeepingMemoryUsage + totals.blocks * kHeapBookkeepingPerBlock + totals.liveWindows * kLeafBytes;
}

template <class LLAlloc>
size_t RuvovDefaultAllocator<LLAlloc>::GetAllocatorSizeTotalUsed() const
{
    return GetAllocatedMemorySize() + GetBookKeepingMemoryUsage();
}

// The members are defined in this source file, so another LLAlloc needs its own instantiation
// here.
template class RuvovDefaultAllocator<LowLevelAllocator>;
