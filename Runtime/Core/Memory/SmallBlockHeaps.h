#pragma once
// Per-thread heaps for the small blocks of one general heap. Each thread
// allocates from its own segments without a lock; a block freed on another
// thread goes back to the owning heap through a lock-free list, which the
// owner drains when it runs dry. A thread that exits leaves its heap to the
// next thread that needs one. Counters are kept per thread (by the thread
// that allocates or frees) and summed when asked.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

class SmallBlockHeaps
{
public:
    // Largest request served here; alignment is always 16.
    static constexpr size_t kMaxSize = 4096;
    static constexpr size_t kSegmentSize = 0x10000;
    // Whether a request of that size and alignment is one served here.
    static bool Serves(size_t size, int alignment) { return size <= kMaxSize && alignment <= 16; }

    // Called (when set) with every new segment before any block of it is
    // handed out; false refuses the segment (as if memory ran out).
    using SegmentHook = bool (*)(void* context, const void* segmentBase);

    // What the destructor does with a segment that still holds live blocks.
    enum SegmentRelease
    {
        kReleaseEverySegment,
        kKeepLiveSegments, // left in place (and unclaimed): a late read or release meets no new block
    };
    SmallBlockHeaps(SegmentHook onNewSegment, void* context, SegmentRelease release = kReleaseEverySegment);
    // Releases the segments; blocks still live are no longer claimed.
    ~SmallBlockHeaps();
    SmallBlockHeaps(const SmallBlockHeaps&) = delete;
    SmallBlockHeaps& operator=(const SmallBlockHeaps&) = delete;

    // A block of size <= kMaxSize with its size header written, counted on
    // the calling thread; null when no memory could be had.
    void* Allocate(size_t size);
    // p must be a live block of these heaps.
    void Deallocate(void* p);
    // Deallocate when p is a live block of these heaps; answers whether it was.
    bool TryDeallocate(void* p);
    // Whether p is a live block handed out here (any thread's).
    bool Owns(const void* p) const;
    // Bytes a block can grow to in place.
    size_t Capacity(const void* p) const;
    // Gives live block p the new size where its slot holds it (and the
    // alignment is one served here), counted on the calling thread; answers
    // whether it did.
    bool ResizeInPlace(void* p, size_t size, int alignment);

    // Adds to the calling thread's counters (blocks served elsewhere).
    void Count(int64_t bytes, int64_t blocks);

    struct Totals
    {
        size_t used = 0;
        size_t peak = 0; // the sum of every thread's own peak
        size_t blocks = 0;
        size_t segments = 0; // of kSegmentSize bytes each
        size_t liveWindows = 0; // 8 KiB windows holding a live block, when asked for
    };
    Totals Sum(bool countWindows = false) const;

private:
    struct Segment;
    struct ThreadHeap;

    ThreadHeap* CurrentHeap();
    ThreadHeap* AcquireHeap();
    void* Refill(ThreadHeap& heap, int sizeClass);
    void DrainRemote(ThreadHeap& heap);
    Segment* NewSegment(ThreadHeap& heap, int sizeClass);
    void Release(Segment& segment, void* p);
    void ReleaseOn(ThreadHeap* self, Segment& segment, void* p);
    static void Push(ThreadHeap& heap, Segment& segment, void* slot);
    static void CountOn(ThreadHeap& heap, int64_t bytes, int64_t blocks);

    friend struct SmallBlockThreadExit;
    void ReleaseHeap(ThreadHeap* heap);

    SegmentHook m_OnNewSegment;
    void* m_Context;
    SegmentRelease m_Release;
    int m_Slot = -1;
    uint64_t m_Generation = 0;
    mutable std::mutex m_Mutex;
    ThreadHeap* m_Heaps = nullptr;
    Segment* m_Segments = nullptr;
    size_t m_SegmentCount = 0;
    struct
    {
        std::atomic<int64_t> used{0}, blocks{0};
    } m_Unheaped;
};
