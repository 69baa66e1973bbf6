/*
 * Hands out storage by advancing a pointer through the last block and adds a block when the
 * request does not fit. Earlier blocks are not searched again, so space left at their ends stays
 * unused until Reset.
 */
#include "Runtime/Core/Memory/LinearBlockAllocator.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"

#include <algorithm>
#include <cstdint>

LinearBlockAllocator::~LinearBlockAllocator()
{
    for (Block& block : m_Blocks)
        FreeInternal(block.begin, m_Label);
}

void* LinearBlockAllocator::Allocate(size_t size, size_t alignment)
{
    RUVOV_ASSERT(alignment != 0 && (alignment & (alignment - 1)) == 0 && alignment <= kDefaultMemoryAlignment);
    if (!m_Blocks.empty())
    {
        Block& last = m_Blocks.back();
        // Rounds up to the alignment: an address ending in 5 with alignment 8 gives (5 + 7) & ~7 =
        // 8.
        const uintptr_t at = (uintptr_t(last.current) + (alignment - 1)) & ~uintptr_t(alignment - 1);
        if (at + size <= uintptr_t(last.end))
        {
            last.current = reinterpret_cast<char*>(at + size);
            return reinterpret_cast<void*>(at);
        }
    }
    // A request of 10000 gets a block of exactly that size, full from the start.
    const size_t blockSize = std::max(kBlockSize, size);
    auto* memory = static_cast<char*>(MallocInternal(blockSize, kDefaultMemoryAlignment, m_Label,
                                                      kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
    if (memory == nullptr)
        return nullptr;
    m_Blocks.push_back({memory, memory + size, memory + blockSize});
    return memory;
}

void LinearBlockAllocator::Reset()
{
    if (m_Blocks.empty())
        return;
    for (size_t i = 1; i < m_Blocks.size(); ++i)
        FreeInternal(m_Blocks[i].begin, m_Label);
    m_Blocks.resize(1);
    m_Blocks[0].current = m_Blocks[0].begin;
}
