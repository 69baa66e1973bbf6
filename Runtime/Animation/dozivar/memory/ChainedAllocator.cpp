/*
 * Serves requests by moving one position through the last block of a linked chain, appending a
 * block when a request does not fit. Space left in earlier blocks is not used again; they stay
 * linked so that their contents live until Reset. Blocks from the memory manager and blocks lent
 * by a caller share one header layout, and the flag in it tells Reset which to free.
 */
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"

#include <algorithm>

namespace dozivar::memory
{
ChainedAllocator::Block* ChainedAllocator::NewBlock(std::size_t capacity)
{
    // The header keeps the capacity in 32 bits, so a larger one is refused rather than cut short.
    if (capacity > UINT32_MAX)
        return nullptr;
    void* memory = MallocInternal(BlockAllocationSize(capacity), 16, kMemAnimation, kAllocateOptionNone, __FILE__, __LINE__);
    if (memory == nullptr)
        return nullptr;
    return PlaceBlock(memory, capacity, false);
}

ChainedAllocator::Block* ChainedAllocator::PlaceBlock(void* memory, std::size_t capacity, bool external)
{
    Block* block = static_cast<Block*>(memory);
    block->next = nullptr;
    // The 15 spare bytes of BlockAllocationSize pay for this rounding: a 24-byte header at 4096
    // ends at 4120, and data starts at 4128.
    block->dataStart = reinterpret_cast<std::uint8_t*>(AlignUp(reinterpret_cast<std::uintptr_t>(block + 1), 16));
    block->capacity = std::uint32_t(capacity);
    block->external = external;
    return block;
}

void ChainedAllocator::Append(Block* block)
{
    if (m_Tail)
        m_Tail->next = block;
    else
        m_Head = block;
    m_Tail = block;
    m_Position = block->dataStart;
}

void* ChainedAllocator::Allocate(std::size_t size, std::size_t alignment)
{
    // An empty chain starts with a block of the default size, even when the
    // request needs a block of its own; a failure undoes it.
    Block* first = nullptr;
    if (m_Head == nullptr)
    {
        first = NewBlock(m_DefaultBlockSize);
        if (first == nullptr)
            return nullptr;
        Append(first);
    }
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(m_Tail->dataStart) + m_Tail->capacity;
    const std::uintptr_t position = reinterpret_cast<std::uintptr_t>(m_Position);
    // Counts the worst padding even when the position is already aligned: 32 bytes at alignment 16
    // need 47 left. The first test keeps the second one's subtraction from wrapping.
    if (size > end - position || alignment - 1 > end - position - size)
    {
        // Blocks start 16-aligned; a wider alignment needs room to move.
        const std::size_t extra = alignment > 16 ? alignment - 16 : 0;
        Block* block = size <= SIZE_MAX - extra ? NewBlock(std::max(m_DefaultBlockSize, size + extra)) : nullptr;
        if (block == nullptr)
        {
            // The chain was empty on entry, so Reset drops nothing but the block just added.
            if (first != nullptr)
                Reset();
            return nullptr;
        }
        Append(block);
    }
    const std::uintptr_t result = AlignUp(reinterpret_cast<std::uintptr_t>(m_Position), alignment);
    m_Position = reinterpret_cast<std::uint8_t*>(result + size);
    return reinterpret_cast<void*>(result);
}

bool ChainedAllocator::AddBlock(std::size_t minimumSize)
{
    if (minimumSize == 0)
        return true;
    Block* block = NewBlock(m_Head ? std::max(m_DefaultBlockSize, minimumSize) : minimumSize);
    if (block == nullptr)
        return false;
    // Moves the position to the new block, giving up what was left in the previous one.
    Append(block);
    return true;
}

void ChainedAllocator::AddExternalBlock(void* memory, std::size_t capacity)
{
    RUVOV_ASSERT(memory != nullptr && reinterpret_cast<std::uintptr_t>(memory) % alignof(Block) == 0 &&
                 capacity <= UINT32_MAX);
    Append(PlaceBlock(memory, capacity, true));
}

bool ChainedAllocator::HasExternalBlocks() const
{
    for (const Block* block = m_Head; block != nullptr; block = block->next)
        if (block->external)
            return true;
    return false;
}

void ChainedAllocator::Reset()
{
    for (Block* block = m_Head; block != nullptr;)
    {
        // Read before the free, because the link lies inside the block.
        Block* next = block->next;
        if (!block->external)
            FreeInternal(block, kMemAnimation);
        block = next;
    }
    m_Head = nullptr;
    m_Tail = nullptr;
    m_Position = nullptr;
}
} // namespace dozivar::memory
