#pragma once
// Per-thread temporary memory: a bump pointer over one block, strictly last
// in, first out, with lazy reuse (releasing a block below the top only marks
// it). What does not fit goes to the overflow allocator (label 44).
#include "Runtime/Core/Memory/BaseAllocator.h"

class StackAllocator final : public BaseAllocator
{
public:
    StackAllocator(size_t blockSize, const char* name, BaseAllocator* overflow = nullptr);
    ~StackAllocator() override;

    void* Allocate(size_t size, int alignment) override;
    void* Reallocate(void* p, size_t size, int alignment) override;
    void Deallocate(void* p) override;
    bool Contains(const void* p) override;
    size_t GetPtrSize(const void* p) const override;
    void FrameMaintenance(bool) override {}

    // The top block, or any address of the block while the stack holds something.
    bool OwnsStackBlock(const void* p) const;
    bool InBlock(const void* p) const { return p >= m_Block && p < m_Block + m_BlockSize; }
    bool IsEmpty() const { return m_Top == nullptr; }
    BaseAllocator* GetOverflowAllocator() const { return m_Overflow; }
    size_t GetBlockSize() const { return m_BlockSize; }
    // Gives the stack a new block of this size; false (nothing changed) when
    // the stack is not empty or the memory cannot be had.
    bool SetBlockSize(size_t size);

private:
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
