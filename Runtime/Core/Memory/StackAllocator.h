#pragma once
// Per-thread temporary memory: a bump pointer over one block, strictly last
// in, first out, with lazy reuse (releasing a block below the top only marks
// it). What does not fit goes to the overflow allocator: the one given, or
// else whatever serves label 44 ("TempOverflow") in the process manager.
#include "Runtime/Core/Memory/BaseAllocator.h"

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
    // Every live block costs its header word pair: kept as a count.
    size_t GetBookKeepingMemoryUsage() const override { return m_NumAllocations * kBookkeepingPerBlock; }
    size_t GetAllocatorSizeTotalUsed() const override { return m_TotalRequestedBytes + GetBookKeepingMemoryUsage(); }

    // The top block, or any address of the block while the stack holds something.
    bool OwnsStackBlock(const void* p) const { return m_Top != nullptr && InBlock(p); }
    bool InBlock(const void* p) const { return p >= m_Block && p < m_Block + m_BlockSize; }
    bool IsEmpty() const { return m_Top == nullptr; }
    BaseAllocator* GetOverflowAllocator() const;
    size_t GetBlockSize() const { return m_BlockSize; }
    // Gives the stack a new block of this size; false (nothing changed) when
    // the stack is not empty or the memory cannot be had.
    bool SetBlockSize(size_t size);

private:
    static constexpr size_t kBookkeepingPerBlock = 8;

    void* AllocateOverflow(size_t size, int alignment);
    void DeallocateBelowTop(void* p);
    static size_t HeaderLength(int alignment) { return (16 + size_t(alignment) - 1) & ~(size_t(alignment) - 1); }
    static char* AlignUp(char* p, int alignment)
    {
        uintptr_t a = uintptr_t(alignment) - 1;
        return reinterpret_cast<char*>((uintptr_t(p) + a) & ~a);
    }

    struct Header
    {
        char* previousTop;
        size_t sizeAndReleased;
    };
    static Header* HeaderOf(const void* p) { return reinterpret_cast<Header*>(const_cast<void*>(p)) - 1; }
    static size_t SizeOf(const void* p) { return HeaderOf(p)->sizeAndReleased >> 1; }
    static bool IsReleased(const void* p) { return HeaderOf(p)->sizeAndReleased & 1; }
    char* FreePosition() const { return m_Top ? m_Top + SizeOf(m_Top) : m_Block; }
    void Pop();

    char* m_Block = nullptr;
    size_t m_BlockSize;
    char* m_Top = nullptr;
    BaseAllocator* m_Overflow;
};

// The fast paths are here so that callers inline them.
inline void* StackAllocator::AllocateInBlock(size_t size, int alignment)
{
    char* position = AlignUp(FreePosition(), alignment);
    size_t offset = size_t(position - m_Block);
    size_t header = HeaderLength(alignment);
    if (size >= m_BlockSize || offset >= m_BlockSize ||
        m_BlockSize - offset < ((size + header + size_t(alignment) - 1) & ~(size_t(alignment) - 1)))
        return nullptr;
    char* block = position + header;
    *HeaderOf(block) = {m_Top, size << 1};
    m_Top = block;
    m_TotalRequestedBytes += size;
    if (m_TotalRequestedBytes > m_PeakRequestedBytes)
        m_PeakRequestedBytes = m_TotalRequestedBytes;
    ++m_NumAllocations;
    return block;
}

inline void* StackAllocator::Allocate(size_t size, int alignment)
{
    if (void* block = AllocateInBlock(size, alignment))
        return block;
    return AllocateOverflow(size, alignment);
}

inline void StackAllocator::Pop()
{
    do
        m_Top = HeaderOf(m_Top)->previousTop;
    while (m_Top != nullptr && IsReleased(m_Top));
}

inline bool StackAllocator::ReleaseTop(void* p)
{
    // Compared as addresses: the top is then read through the stack's own
    // pointer, never through p.
    if (p == nullptr || uintptr_t(p) != uintptr_t(m_Top))
        return false;
    m_TotalRequestedBytes -= SizeOf(m_Top);
    --m_NumAllocations;
    Pop();
    return true;
}

inline void StackAllocator::Deallocate(void* p)
{
    if (!ReleaseTop(p))
        DeallocateBelowTop(p);
}
