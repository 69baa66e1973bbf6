#include "Runtime/Core/Memory/StackAllocator.h"

#include "Runtime/Core/Memory/LowLevelAllocator.h"
#include "Runtime/Core/Memory/MemoryManager.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace
{
constexpr size_t kBookkeepingPerBlock = 8;

size_t HeaderLength(int alignment) { return (16 + size_t(alignment) - 1) & ~(size_t(alignment) - 1); }
char* AlignUp(char* p, int alignment)
{
    uintptr_t a = uintptr_t(alignment) - 1;
    return reinterpret_cast<char*>((uintptr_t(p) + a) & ~a);
}
} // namespace

StackAllocator::StackAllocator(size_t blockSize, const char* name, BaseAllocator* overflow)
    : BaseAllocator(name), m_BlockSize(blockSize), m_Overflow(overflow)
{
    m_Block = static_cast<char*>(LowLevelAllocator::Malloc(blockSize));
    if (m_Block == nullptr)
        m_BlockSize = 0;
    m_TotalReservedMemory = m_BlockSize;
}

StackAllocator::~StackAllocator() { LowLevelAllocator::Free(m_Block); }

void* StackAllocator::Allocate(size_t size, int alignment)
{
    char* position = AlignUp(FreePosition(), alignment);
    size_t offset = size_t(position - m_Block);
    size_t header = HeaderLength(alignment);
    if (size < m_BlockSize && offset < m_BlockSize)
    {
        size_t needed = (size + header + size_t(alignment) - 1) & ~(size_t(alignment) - 1);
        if (m_BlockSize - offset >= needed)
        {
            char* block = position + header;
            *HeaderOf(block) = {m_Top, size << 1};
            m_Top = block;
            RegisterAllocation(size, kBookkeepingPerBlock);
            return block;
        }
    }
    return m_Overflow ? m_Overflow->Allocate(size, MemoryManager::RoundAlignment(alignment)) : nullptr;
}

void StackAllocator::Pop()
{
    do
        m_Top = HeaderOf(m_Top)->previousTop;
    while (m_Top != nullptr && IsReleased(m_Top));
}

void StackAllocator::Deallocate(void* p)
{
    if (p == nullptr)
        return;
    char* block = static_cast<char*>(p);
    if (block == m_Top)
    {
        RegisterDeallocation(SizeOf(block), kBookkeepingPerBlock);
        Pop();
    }
    else if (InBlock(block))
    {
        if (IsReleased(block))
            return; // released twice: already counted down
        RegisterDeallocation(SizeOf(block), kBookkeepingPerBlock);
        HeaderOf(block)->sizeAndReleased |= 1;
    }
    else if (m_Overflow)
    {
        m_Overflow->Deallocate(p);
    }
}

void* StackAllocator::Reallocate(void* p, size_t size, int alignment)
{
    if (p == nullptr)
        return Allocate(size, alignment);
    char* block = static_cast<char*>(p);
    if (!InBlock(block))
        return m_Overflow ? m_Overflow->Reallocate(p, size, MemoryManager::RoundAlignment(alignment)) : nullptr;

    size_t oldSize = SizeOf(block);
    char* end = m_Block + m_BlockSize;
    char* freeAligned = AlignUp(FreePosition(), alignment);
    size_t spaceLeft = freeAligned < end ? size_t(end - freeAligned) : 0;
    bool aligned = (uintptr_t(block) & (uintptr_t(alignment) - 1)) == 0;
    bool growsOnTop = block == m_Top || size <= oldSize;
    if (growsOnTop && aligned && size < oldSize + spaceLeft)
    {
        Header* header = HeaderOf(block);
        header->sizeAndReleased = (size << 1) | (header->sizeAndReleased & 1);
        m_TotalRequestedBytes += size;
        m_TotalRequestedBytes -= oldSize;
        m_PeakRequestedBytes = std::max(m_PeakRequestedBytes, m_TotalRequestedBytes);
        return block;
    }
    void* moved = Allocate(size, alignment);
    if (moved == nullptr)
        return nullptr;
    std::memcpy(moved, block, std::min(oldSize, size));
    Deallocate(block);
    return moved;
}

bool StackAllocator::OwnsStackBlock(const void* p) const { return m_Top != nullptr && InBlock(p); }

bool StackAllocator::Contains(const void* p)
{
    if (OwnsStackBlock(p))
        return true;
    return m_Overflow != nullptr && m_Overflow->Contains(p);
}

size_t StackAllocator::GetPtrSize(const void* p) const
{
    if (InBlock(p))
        return SizeOf(p);
    return m_Overflow ? m_Overflow->GetPtrSize(p) : 0;
}

bool StackAllocator::SetBlockSize(size_t size)
{
    if (!IsEmpty())
        return false;
    char* block = static_cast<char*>(LowLevelAllocator::Realloc(m_Block, size));
    if (block == nullptr)
        return false;
    m_Block = block;
    m_BlockSize = size;
    m_TotalReservedMemory = size;
    return true;
}
