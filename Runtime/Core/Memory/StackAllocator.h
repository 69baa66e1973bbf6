#pragma once
// Per-thread temporary memory: a bump pointer over one block, strictly last
// in, first out, with lazy reuse (releasing a block below the top only marks
// it). What does not fit goes to the overflow allocator: the one given, or
// else whatever serves label 44 ("TempOverflow") in the process manager.
#include "Runtime/Core/Memory/BaseAllocator.h"
#include "Runtime/Core/Memory/OwnedCounter.h"

#include <cstdint>

class StackAllocator final : public BaseAllocator
{
public:
    StackAllocator(size_t blockSize, const char* name, BaseAllocator* overflow = nullptr);
    ~StackAllocator() override;

    void* Allocate(size_t size, int alignment) override;
    // Allocate within the block only: null when it does not fit.
    void* AllocateInBlock(size_t size, int alignment);
    // Releases p when it is the top block; answers whether it was.
    bool ReleaseTop(void* p);
    void* Reallocate(void* p, size_t size, int alignment) override;
    void Deallocate(void* p) override;
    bool Contains(const void* p) override;
    size_t GetPtrSize(const void* p) const override;
    void FrameMaintenance(bool) override {}

    // Written by the owning thread only, readable from any.
    size_t GetAllocatedMemorySize() const override { return UsedOf(LiveFigures()); }
    size_t GetPeakAllocatedMemorySize() const override { return UsedOf(uint64_t(m_Peak.Get())); }
    size_t GetNumberOfAllocations() const override { return BlocksOf(LiveFigures()); }
    size_t GetReservedSizeTotal() const override { return size_t(m_Reserved.Get()); }
    // Every live block costs its header word: kept as a count.
    size_t GetBookKeepingMemoryUsage() const override { return GetNumberOfAllocations() * kBookkeepingPerBlock; }
    size_t GetAllocatorSizeTotalUsed() const override
    {
        uint64_t figures = LiveFigures();
        return UsedOf(figures) + BlocksOf(figures) * kBookkeepingPerBlock;
    }

    // Whether p starts a live block of the stack: the top is compared, the
    // blocks below are found by walking down the stack, so a stray address
    // inside the block is never taken for one.
    bool HoldsBlock(const void* p) const;
    bool InBlock(const void* p) const { return p >= m_Block && p < m_End; }
    bool IsEmpty() const { return m_Top == nullptr; }
    BaseAllocator* GetOverflowAllocator() const;
    size_t GetBlockSize() const { return m_BlockSize; }
    // Gives the stack a new block of this size; false (nothing changed) when
    // the stack is not empty or the memory cannot be had.
    bool SetBlockSize(size_t size);

private:
    static constexpr size_t kBookkeepingPerBlock = 8;
    // Block offsets and sizes fit the 31 bits the header gives them.
    static constexpr size_t kMaxBlockSize = size_t(1) << 31;

    void* AllocateOverflow(size_t size, int alignment);
    void DeallocateBelowTop(void* p);
    // The block starting at p, live or released, or null.
    char* FindBlock(const void* p) const;
    static size_t HeaderLength(int alignment) { return (8 + size_t(alignment) - 1) & ~(size_t(alignment) - 1); }
    static char* AlignUp(char* p, int alignment)
    {
        uintptr_t a = uintptr_t(alignment) - 1;
        return reinterpret_cast<char*>((uintptr_t(p) + a) & ~a);
    }

    // The word before each block: its distance to the previous top (0: none)
    // in the high half, its size in bits 1 to 31, the released flag in bit 0.
    static uint64_t& HeaderOf(const void* p) { return reinterpret_cast<uint64_t*>(const_cast<void*>(p))[-1]; }
    static uint64_t MakeHeader(const char* block, const char* previousTop, size_t size)
    {
        uint64_t distance = previousTop ? uint64_t(block - previousTop) : 0;
        return distance << 32 | uint64_t(size) << 1;
    }
    static size_t SizeOf(uint64_t header) { return size_t(header & 0xffffffffu) >> 1; }
    static size_t SizeOf(const void* p) { return SizeOf(HeaderOf(p)); }
    static bool IsReleased(const void* p) { return HeaderOf(p) & 1; }
    // The top below the block at p, from p's header.
    static char* PreviousTop(char* p, uint64_t header)
    {
        uint64_t distance = header >> 32;
        return distance ? p - distance : nullptr;
    }
    static char* PreviousTop(char* p) { return PreviousTop(p, HeaderOf(p)); }
    static char* FreePosition(char* top, char* block) { return top ? top + SizeOf(top) : block; }
    char* FreePosition() const { return FreePosition(m_Top, m_Block); }
    // Takes the top block, whose header is given, off the stack, then every
    // released block that it uncovers.
    void Pop(char* top, uint64_t header);

    // Blocks in the high half, bytes in bits 1 to 31 as in a header: one
    // update per block, and a live header's low half is its block's bytes.
    // One running total of what is live, so that a reader on another thread
    // loads both figures at once.
    static size_t UsedOf(uint64_t figures) { return size_t(figures & 0xffffffff) >> 1; }
    static size_t BlocksOf(uint64_t figures) { return size_t(figures >> 32); }
    static uint64_t Figures(size_t size, int blocks) { return uint64_t(blocks) << 32 | uint64_t(size) << 1; }
    static uint64_t FiguresOfLive(uint64_t header) { return (uint64_t(1) << 32) + (header & 0xffffffff); }
    uint64_t LiveFigures() const { return m_Live.Get(); }
    void CountAllocated(uint64_t figures)
    {
        const uint64_t live = m_Live.Add(figures);
        m_Peak.RaiseTo(int64_t(live & 0xffffffff)); // kept as the figures' low half
    }
    void CountReleased(uint64_t figures) { m_Live.Add(uint64_t(0) - figures); }

    char* m_Block = nullptr;
    char* m_End = nullptr;
    size_t m_BlockSize;
    char* m_Top = nullptr;
    BaseAllocator* m_Overflow;
    OwnedCounter m_Peak, m_Reserved;
    OwnedTotal m_Live;
};

// The fast paths are here so that callers inline them.
inline void* StackAllocator::AllocateInBlock(size_t size, int alignment)
{
    // Fits when the padding to the alignment and the header and block,
    // rounded to the alignment, fit in what is left after the top. Headers
    // are words, so blocks start on 8 bytes at least.
    if (alignment < 8)
        alignment = 8;
    char* const top = m_Top;
    char* position = AlignUp(FreePosition(top, m_Block), alignment);
    size_t header = HeaderLength(alignment);
    size_t need = (size + header + size_t(alignment) - 1) & ~(size_t(alignment) - 1);
    // A block is smaller than kMaxBlockSize, so the end cannot wrap.
    if (size >= kMaxBlockSize || uintptr_t(position) + need > uintptr_t(m_End))
        return nullptr;
    char* block = position + header;
    HeaderOf(block) = MakeHeader(block, top, size);
    m_Top = block;
    CountAllocated(Figures(size, 1));
    return block;
}

inline void* StackAllocator::Allocate(size_t size, int alignment)
{
    if (void* block = AllocateInBlock(size, alignment))
        return block;
    return AllocateOverflow(size, alignment);
}

inline void StackAllocator::Pop(char* top, uint64_t header)
{
    char* below = PreviousTop(top, header);
    while (below != nullptr && IsReleased(below))
        below = PreviousTop(below);
    m_Top = below;
}

inline bool StackAllocator::ReleaseTop(void* p)
{
    // Only the top is read until p is known to be it; its header is then
    // read through p, which the caller has at hand while the top is still
    // being loaded.
    if (p == nullptr || uintptr_t(p) != uintptr_t(m_Top))
        return false;
    const uint64_t header = HeaderOf(p);
    Pop(static_cast<char*>(p), header);
    CountReleased(FiguresOfLive(header)); // the top is never marked released
    return true;
}

inline void StackAllocator::Deallocate(void* p)
{
    if (!ReleaseTop(p))
        DeallocateBelowTop(p);
}
