#include "Runtime/Core/Memory/SmallBlockHeaps.h"

#include "Runtime/Core/Memory/AllocationHeader.h"
#include "Runtime/Core/Memory/OwnedCounter.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>

namespace
{
// A slot holds the free-list link (first word), the size header (second
// word) and the block from byte 16 on.
constexpr size_t kSlotPrefix = 16;
constexpr size_t kWindowShift = 13;
constexpr int kRegistrySlots = 128;

// Slot sizes in 16-byte units: every step up to 272 bytes, then steps of
// 64 up to 1088, then quarter steps of each doubling up to 4160.
constexpr int kClassCount = 37;
constexpr std::array<uint32_t, kClassCount> kSlotUnits = {
    2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,  13,  14,  15,  16,  17,  20,  24,  28,
    32, 36, 40, 44, 48, 52, 56, 60, 64, 68, 84, 100, 116, 132, 164, 196, 228, 260};
constexpr size_t kTableSize = SmallBlockHeaps::kMaxSize / 16 + 1;

constexpr std::array<uint8_t, kTableSize> MakeClassTable()
{
    std::array<uint8_t, kTableSize> table{};
    int c = 0;
    for (uint32_t units = 0; units < kTableSize; ++units)
    {
        while (kSlotUnits[c] < units + 1 || kSlotUnits[c] < 2)
            ++c;
        table[units] = uint8_t(c);
    }
    return table;
}
constexpr std::array<uint8_t, kTableSize> kClassOf = MakeClassTable();

int ClassOf(size_t size) { return kClassOf[(size + 15) >> 4]; }

// Which registered heaps a thread-local entry belongs to: a slot and the
// generation of the heaps that held the slot when the entry was made.
struct Registration
{
    uint64_t generation = 0;
    SmallBlockHeaps* heaps = nullptr;
};

struct ThreadEntry
{
    uint64_t generation;
    void* heap;
};
thread_local ThreadEntry t_Heaps[kRegistrySlots];
} // namespace

namespace
{
// Address -> segment, shared by every instance: two levels over the 48-bit
// address space (a leaf per 4 GiB), written when segments come and go, read
// lock-free.
class SegmentMap
{
public:
    static constexpr int kRootBits = 16, kLeafBits = 16;
    using Leaf = std::atomic<void*>[1 << kLeafBits];

    void* Find(const void* p) const
    {
        uint64_t key = uint64_t(uintptr_t(p)) >> 16;
        if (key >> (kRootBits + kLeafBits))
            return nullptr;
        Leaf* leaf = m_Root[key >> kLeafBits].load(std::memory_order_acquire);
        if (leaf == nullptr)
            return nullptr;
        return (*leaf)[key & ((1 << kLeafBits) - 1)].load(std::memory_order_acquire);
    }

    // False when a node could not be had.
    bool Set(const void* base, void* segment)
    {
        uint64_t key = uint64_t(uintptr_t(base)) >> 16;
        if (key >> (kRootBits + kLeafBits))
            return false;
        std::lock_guard<std::mutex> lock(m_Mutex);
        std::atomic<Leaf*>& leafSlot = m_Root[key >> kLeafBits];
        if (leafSlot.load(std::memory_order_relaxed) == nullptr)
        {
            // Pages of a leaf are only touched where segments are.
            void* node = std::calloc(1, sizeof(Leaf));
            if (node == nullptr)
                return false;
            leafSlot.store(static_cast<Leaf*>(node), std::memory_order_release);
        }
        (*leafSlot.load(std::memory_order_relaxed))[key & ((1 << kLeafBits) - 1)].store(segment, std::memory_order_release);
        return true;
    }

    void Clear(const void* base)
    {
        if (Find(base) != nullptr)
            Set(base, nullptr);
    }

private:
    std::mutex m_Mutex;
    std::atomic<Leaf*> m_Root[1 << kRootBits] = {};
};

// What every SmallBlockHeaps of the process shares: the registry that maps
// a thread's heap entries to the heaps they belong to, and the map from a
// segment's address to the segment that any free looks up. It outlives
// every memory manager (tests make and drop their own), so it is
// constant-initialised, with no destructor to run.
struct SmallBlockRegistry
{
    std::mutex mutex; // guards slots and nextGeneration
    Registration slots[kRegistrySlots];
    uint64_t nextGeneration = 1;
    SegmentMap segments;
};
constinit SmallBlockRegistry gSmallBlockRegistry;
} // namespace

// Orphans the exiting thread's heaps so that other threads can adopt them.
struct SmallBlockThreadExit
{
    bool armed = false;
    ~SmallBlockThreadExit()
    {
        std::lock_guard<std::mutex> lock(gSmallBlockRegistry.mutex);
        for (int slot = 0; slot < kRegistrySlots; ++slot)
        {
            ThreadEntry& entry = t_Heaps[slot];
            if (entry.generation != 0 && gSmallBlockRegistry.slots[slot].generation == entry.generation)
                gSmallBlockRegistry.slots[slot].heaps->ReleaseHeap(static_cast<SmallBlockHeaps::ThreadHeap*>(entry.heap));
            entry = {};
        }
    }
};

namespace
{
thread_local SmallBlockThreadExit t_ThreadExit;
} // namespace

struct alignas(64) SmallBlockHeaps::ThreadHeap
{
    // Written by the thread that holds the heap, read by any.
    OwnedCounter used, peak, blocks;
    // Blocks freed by other threads, linked through their first word.
    alignas(64) std::atomic<void*> remote{nullptr};
    alignas(64) void* free[kClassCount] = {};
    char* bump[kClassCount] = {};
    char* bumpEnd[kClassCount] = {};
    // The segment of the last block this thread released here: frees that
    // follow in the same segment skip the address map.
    Segment* recent = nullptr;
    bool held = true;
    std::thread::id holder;
    ThreadHeap* next = nullptr;
};

// At the start of a kSegmentSize-aligned region: one size class, one heap.
// One live byte per 16 bytes of the segment, set at each live block's start.
struct SmallBlockHeaps::Segment
{
    static constexpr size_t kGranules = kSegmentSize / 16;

    const SmallBlockHeaps* owner;
    ThreadHeap* heap;
    uint32_t slotSize;
    uint32_t slotCount;
    uint32_t firstSlot; // offset from the segment start
    int sizeClass;
    Segment* next;
    uint8_t live[kGranules];

    char* Base() { return reinterpret_cast<char*>(this); }
    bool HasLiveBlock() const
    {
        return std::any_of(std::begin(live), std::end(live), [](const uint8_t& b) {
            return std::atomic_ref<uint8_t>(const_cast<uint8_t&>(b)).load(std::memory_order_relaxed) != 0;
        });
    }
    std::atomic_ref<uint8_t> Live(const void* p) const
    {
        return std::atomic_ref<uint8_t>(const_cast<uint8_t&>(live[(uintptr_t(p) - uintptr_t(this)) >> 4]));
    }
};


namespace
{
// The free-list link in a slot's first word.
void*& Link(void* slot) { return *static_cast<void**>(slot); }
} // namespace

inline SmallBlockHeaps::ThreadHeap* SmallBlockHeaps::CurrentHeap()
{
    if (m_Slot >= 0)
    {
        ThreadEntry& entry = t_Heaps[m_Slot];
        if (entry.generation == m_Generation)
            return static_cast<ThreadHeap*>(entry.heap);
    }
    return AcquireHeap();
}

inline void SmallBlockHeaps::CountOn(ThreadHeap& heap, int64_t bytes, int64_t blocks)
{
    heap.peak.RaiseTo(heap.used.Add(bytes));
    heap.blocks.Add(blocks);
}

SmallBlockHeaps::SmallBlockHeaps(SegmentHook onNewSegment, void* context, SegmentRelease release)
    : m_OnNewSegment(onNewSegment), m_Context(context), m_Release(release)
{
    std::lock_guard<std::mutex> lock(gSmallBlockRegistry.mutex);
    for (int slot = 0; slot < kRegistrySlots; ++slot)
        if (gSmallBlockRegistry.slots[slot].heaps == nullptr)
        {
            m_Slot = slot;
            m_Generation = gSmallBlockRegistry.nextGeneration++;
            gSmallBlockRegistry.slots[slot] = {m_Generation, this};
            break;
        }
}

SmallBlockHeaps::~SmallBlockHeaps()
{
    if (m_Slot >= 0)
    {
        std::lock_guard<std::mutex> lock(gSmallBlockRegistry.mutex);
        gSmallBlockRegistry.slots[m_Slot] = {};
    }
    while (Segment* segment = m_Segments)
    {
        m_Segments = segment->next;
        gSmallBlockRegistry.segments.Clear(segment);
        if (m_Release == kReleaseEverySegment || !segment->HasLiveBlock())
            std::free(segment);
    }
    while (ThreadHeap* heap = m_Heaps)
    {
        m_Heaps = heap->next;
        heap->~ThreadHeap();
        std::free(heap);
    }
}


// The calling thread's heap: its own, an orphaned one, or a new one.
SmallBlockHeaps::ThreadHeap* SmallBlockHeaps::AcquireHeap()
{
    std::thread::id self = std::this_thread::get_id();
    ThreadHeap* found = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (ThreadHeap* heap = m_Heaps; heap && !found; heap = heap->next)
            if (heap->held && heap->holder == self)
                found = heap;
        for (ThreadHeap* heap = m_Heaps; heap && !found; heap = heap->next)
            if (!heap->held)
                found = heap;
        if (found == nullptr)
        {
            void* memory = std::aligned_alloc(alignof(ThreadHeap), sizeof(ThreadHeap));
            if (memory == nullptr)
                return nullptr;
            found = new (memory) ThreadHeap();
            found->next = m_Heaps;
            m_Heaps = found;
        }
        found->held = true;
        found->holder = self;
    }
    if (m_Slot >= 0)
    {
        t_ThreadExit.armed = true;
        t_Heaps[m_Slot] = {m_Generation, found};
    }
    return found;
}

void SmallBlockHeaps::ReleaseHeap(ThreadHeap* heap)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    heap->held = false;
}


void SmallBlockHeaps::Count(int64_t bytes, int64_t blocks)
{
    ThreadHeap* heap = CurrentHeap();
    if (heap != nullptr)
    {
        CountOn(*heap, bytes, blocks);
        return;
    }
    // No heap of its own could be had: shared counters, so nothing is lost.
    m_Unheaped.used.fetch_add(bytes, std::memory_order_relaxed);
    m_Unheaped.blocks.fetch_add(blocks, std::memory_order_relaxed);
}

void* SmallBlockHeaps::Allocate(size_t size)
{
    ThreadHeap* heap = CurrentHeap();
    if (heap == nullptr)
        return nullptr;
    int c = ClassOf(size);
    void* slot = heap->free[c];
    if (slot != nullptr)
    {
        // The list's blocks were freed long ago and lie anywhere: fetching the
        // next one now hides its miss behind the caller's use of this one.
        void* next = Link(slot);
        heap->free[c] = next;
        __builtin_prefetch(next, 1);
    }
    else if ((slot = Refill(*heap, c)) == nullptr)
        return nullptr;
    auto* segment = reinterpret_cast<Segment*>(uintptr_t(slot) & ~(kSegmentSize - 1));
    void* block = static_cast<char*>(slot) + kSlotPrefix;
    *AllocationHeader::HeaderOf(block) = size << 1;
    segment->Live(block).store(1, std::memory_order_relaxed);
    CountOn(*heap, int64_t(size), 1);
    return block;
}

// The next slot of a class once its free list is empty: blocks freed by
// other threads, the unused tail of its segment, or a new segment.
void* SmallBlockHeaps::Refill(ThreadHeap& heap, int sizeClass)
{
    DrainRemote(heap);
    if (void* slot = heap.free[sizeClass])
    {
        heap.free[sizeClass] = Link(slot);
        return slot;
    }
    if (heap.bump[sizeClass] == heap.bumpEnd[sizeClass])
    {
        Segment* segment = NewSegment(heap, sizeClass);
        if (segment == nullptr)
            return nullptr;
        heap.bump[sizeClass] = segment->Base() + segment->firstSlot;
        heap.bumpEnd[sizeClass] = heap.bump[sizeClass] + size_t(segment->slotCount) * segment->slotSize;
    }
    void* slot = heap.bump[sizeClass];
    heap.bump[sizeClass] += kSlotUnits[sizeClass] * 16;
    return slot;
}

void SmallBlockHeaps::DrainRemote(ThreadHeap& heap)
{
    void* slot = heap.remote.exchange(nullptr, std::memory_order_acquire);
    while (slot != nullptr)
    {
        void* next = Link(slot);
        auto* segment = reinterpret_cast<Segment*>(uintptr_t(slot) & ~(kSegmentSize - 1));
        Link(slot) = heap.free[segment->sizeClass];
        heap.free[segment->sizeClass] = slot;
        slot = next;
    }
}

SmallBlockHeaps::Segment* SmallBlockHeaps::NewSegment(ThreadHeap& heap, int sizeClass)
{
    void* memory = std::aligned_alloc(kSegmentSize, kSegmentSize);
    if (memory == nullptr)
        return nullptr;
    auto* segment = static_cast<Segment*>(memory);
    uint32_t slotSize = kSlotUnits[sizeClass] * 16;
    uint32_t firstSlot = uint32_t((sizeof(Segment) + 15) & ~size_t(15));
    segment->owner = this;
    segment->heap = &heap;
    segment->slotSize = slotSize;
    segment->slotCount = uint32_t((kSegmentSize - firstSlot) / slotSize);
    segment->firstSlot = firstSlot;
    segment->sizeClass = sizeClass;
    std::memset(segment->live, 0, sizeof(segment->live));
    if ((m_OnNewSegment != nullptr && !m_OnNewSegment(m_Context, segment)) ||
        !gSmallBlockRegistry.segments.Set(segment, segment))
    {
        std::free(memory);
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    segment->next = m_Segments;
    m_Segments = segment;
    ++m_SegmentCount;
    return segment;
}

void SmallBlockHeaps::Push(ThreadHeap& heap, Segment& segment, void* slot)
{
    Link(slot) = heap.free[segment.sizeClass];
    heap.free[segment.sizeClass] = slot;
}

void SmallBlockHeaps::Deallocate(void* p)
{
    Release(*reinterpret_cast<Segment*>(uintptr_t(p) & ~(kSegmentSize - 1)), p);
}

bool SmallBlockHeaps::TryDeallocate(void* p)
{
    ThreadHeap* self = CurrentHeap();
    auto* segment = reinterpret_cast<Segment*>(uintptr_t(p) & ~(kSegmentSize - 1));
    // The recent segment is one of these heaps' own, so it may be read.
    if (self == nullptr || segment != self->recent)
    {
        segment = static_cast<Segment*>(gSmallBlockRegistry.segments.Find(p));
        if (segment == nullptr || segment->owner != this)
            return false;
        if (self != nullptr)
            self->recent = segment;
    }
    // Blocks start on 16 bytes: an address inside one shares its live byte.
    if ((uintptr_t(p) & 15) != 0 || segment->Live(p).load(std::memory_order_relaxed) == 0)
        return false;
    ReleaseOn(self, *segment, p);
    return true;
}

void SmallBlockHeaps::Release(Segment& segment, void* p) { ReleaseOn(CurrentHeap(), segment, p); }

inline void SmallBlockHeaps::ReleaseOn(ThreadHeap* self, Segment& segment, void* p)
{
    segment.Live(p).store(0, std::memory_order_relaxed);
    void* slot = static_cast<char*>(p) - kSlotPrefix;
    int64_t size = int64_t(AllocationHeader::GetSize(p));
    if (self == nullptr)
        Count(-size, -1);
    else
        CountOn(*self, -size, -1);
    if (segment.heap == self)
    {
        Push(*self, segment, slot);
        return;
    }
    ThreadHeap& owner = *segment.heap;
    void* head = owner.remote.load(std::memory_order_relaxed);
    do
        Link(slot) = head;
    while (!owner.remote.compare_exchange_weak(head, slot, std::memory_order_release, std::memory_order_relaxed));
}

bool SmallBlockHeaps::Owns(const void* p) const
{
    auto* segment = static_cast<const Segment*>(gSmallBlockRegistry.segments.Find(p));
    // Live bytes are only set at block starts, and never inside the header.
    return (uintptr_t(p) & 15) == 0 && segment != nullptr && segment->owner == this &&
           segment->Live(p).load(std::memory_order_relaxed) != 0;
}

size_t SmallBlockHeaps::Capacity(const void* p) const
{
    auto* segment = reinterpret_cast<const Segment*>(uintptr_t(p) & ~(kSegmentSize - 1));
    return segment->slotSize - kSlotPrefix;
}

bool SmallBlockHeaps::ResizeInPlace(void* p, size_t size, int alignment)
{
    if (alignment > 16 || size > Capacity(p))
        return false;
    int64_t oldSize = int64_t(AllocationHeader::GetSize(p));
    *AllocationHeader::HeaderOf(p) = size << 1;
    Count(int64_t(size) - oldSize, 0);
    return true;
}

SmallBlockHeaps::Totals SmallBlockHeaps::Sum(bool countWindows) const
{
    Totals totals;
    std::lock_guard<std::mutex> lock(m_Mutex);
    int64_t used = m_Unheaped.used.load(std::memory_order_relaxed);
    int64_t blocks = m_Unheaped.blocks.load(std::memory_order_relaxed);
    int64_t peak = 0;
    for (const ThreadHeap* heap = m_Heaps; heap; heap = heap->next)
    {
        used += heap->used.Get();
        peak += heap->peak.Get();
        blocks += heap->blocks.Get();
    }
    totals.used = size_t(used);
    totals.peak = size_t(std::max(peak, used));
    totals.blocks = size_t(blocks);
    totals.segments = m_SegmentCount;
    constexpr size_t kGranulesPerWindow = (size_t(1) << kWindowShift) / 16;
    for (const Segment* segment = countWindows ? m_Segments : nullptr; segment; segment = segment->next)
        for (size_t window = 0; window < Segment::kGranules; window += kGranulesPerWindow)
            for (size_t g = window; g < window + kGranulesPerWindow; ++g)
                if (std::atomic_ref<uint8_t>(const_cast<uint8_t&>(segment->live[g])).load(std::memory_order_relaxed))
                {
                    ++totals.liveWindows;
                    break;
                }
    return totals;
}
