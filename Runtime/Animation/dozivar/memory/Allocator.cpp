/*
 * Forwards requests to the memory manager under one label, or carves them from a caller's buffer
 * by moving a position forward.
 */
#include "Runtime/Animation/dozivar/memory/Allocator.h"

#include "Runtime/Core/Memory/MemoryFunctions.h"

namespace dozivar::memory
{
void* DozivarAllocator::Allocate(std::size_t size, std::size_t alignment)
{
    return MallocInternal(size, int(alignment), m_Label, kAllocateOptionNone, __FILE__, __LINE__);
}

void DozivarAllocator::Deallocate(void* p)
{
    FreeInternal(p, m_Label);
}

void* InPlaceAllocator::Allocate(std::size_t size, std::size_t alignment)
{
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(m_Start);
    const std::uintptr_t aligned = AlignUp(reinterpret_cast<std::uintptr_t>(m_Position), alignment);
    // Padding is taken off the capacity before size is compared, so no sum can wrap: 20 bytes into
    // a 16-aligned buffer of 64, alignment 16 leaves 32.
    if (aligned - start > m_Capacity || size > m_Capacity - (aligned - start))
        return nullptr;
    m_Position = reinterpret_cast<std::uint8_t*>(aligned + size);
    return reinterpret_cast<void*>(aligned);
}
} // namespace dozivar::memory
