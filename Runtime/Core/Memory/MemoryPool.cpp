/*
 * Hands out fixed-size blocks from a linked free list and asks the memory manager for another
 * bubble only when that list is empty. Released blocks go to the front of the list, so the last
 * one freed is the next one given out. The second half keeps a global list of shared pools, which
 * owns the pools registered in it and deletes them at runtime cleanup. Neither part takes a lock,
 * so callers have to keep threads apart themselves.
 */
#include "Runtime/Core/Memory/MemoryPool.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/RuntimeInitializeAndCleanup.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"

#include <cstring>

// Console line numbers of this file's messages.
constexpr int kLargerThanBlockLine = 144; // "requested larger amount than block size! ..."
constexpr int kOutOfMemoryLine = 125;     // "out of memory!"

namespace
{
// A free block holds the link in its first word; blocks need not be aligned
// to a pointer, so the link is copied rather than dereferenced.
constexpr int kMinBlockSize = int(sizeof(void*));
} // namespace

// Raises small block sizes to hold the link, so 4 becomes 8 with 64-bit pointers. The count uses
// the raised size: a 4096-byte bubble of 100-byte blocks holds 40 and leaves 96 bytes unused.
MemoryPool::MemoryPool(bool, const char*, int blockSize, int bubbleSize, MemoryLabel label)
    : m_BlockSize(blockSize < kMinBlockSize ? kMinBlockSize : blockSize),
      m_BubbleSize(bubbleSize),
      m_BlocksPerBubble(int(unsigned(bubbleSize) / unsigned(m_BlockSize))),
      m_Bubbles(label),
      m_Label(label)
{
}

MemoryPool::~MemoryPool() { DeallocateAll(); }

void* MemoryPool::NextOf(void* block)
{
    void* next;
    std::memcpy(&next, block, sizeof(next));
    return next;
}

void MemoryPool::SetNext(void* block, void* next) { std::memcpy(block, &next, sizeof(next)); }

// Smaller requests still take a whole block. Contents are not cleared, and the first word still
// holds the old link.
void* MemoryPool::Allocate(size_t size)
{
    if (size > size_t(unsigned(m_BlockSize)))
    {
        LogAt(Format("requested larger amount than block size! requested: %d, blocksize: %d", int(size),
                     m_BlockSize)
                  , {kLargerThanBlockLine});
        return nullptr;
    }
    if (m_FreeList == nullptr)
        AllocNewBubble();
    if (m_FreeList == nullptr)
        return nullptr;
    void* block = m_FreeList;
    m_FreeList = NextOf(block);
    return block;
}

void MemoryPool::Deallocate(void* block)
{
    if (block == nullptr)
        return;
    // Overwrites the block's first word, so the block must come from this pool, be handed out at
    // present and no longer be in use.
    SetNext(block, m_FreeList);
    m_FreeList = block;
}

void MemoryPool::AllocNewBubble()
{
    char* bubble = m_BlocksPerBubble > 0 ? static_cast<char*>(MallocInternal(size_t(unsigned(m_BubbleSize)), 16, m_Label,
                                                                             0, __FILE__, __LINE__))
                                         : nullptr;
    // A bubble that cannot be recorded is given back at once, since DeallocateAll frees only what
    // m_Bubbles lists. A bubble size below one block ends here too, with the same message.
    if (bubble == nullptr || !m_Bubbles.push_back(bubble))
    {
        FreeInternal(bubble, m_Label);
        LogAt("out of memory!", {kOutOfMemoryLine});
        return;
    }
    // Links the blocks in address order: with three, 0 leads to 1, 1 to 2, and 2 to the previous
    // head.
    for (int i = 0; i + 1 < m_BlocksPerBubble; ++i)
        SetNext(bubble + size_t(i) * m_BlockSize, bubble + size_t(i + 1) * m_BlockSize);
    SetNext(bubble + size_t(m_BlocksPerBubble - 1) * m_BlockSize, m_FreeList);
    m_FreeList = bubble;
}

// Blocks still handed out become invalid with their bubbles. The free list pointed into them, so
// it is reset, and the next Allocate starts a new bubble.
void MemoryPool::DeallocateAll()
{
    for (void* bubble : m_Bubbles)
        FreeInternal(bubble, m_Label);
    m_Bubbles.clear_dealloc();
    m_FreeList = nullptr;
}

namespace
{
using StaticPoolList = DynamicArray<MemoryPool*>;
StaticPoolList* gStaticPools = nullptr;
} // namespace

void StaticInitializeMemoryPools()
{
    if (gStaticPools)
        return;
    void* memory = MallocInternal(sizeof(StaticPoolList), 16, kMemPoolAlloc, 0, __FILE__, __LINE__);
    if (memory)
        gStaticPools = new (memory) StaticPoolList(kMemPoolAlloc);
}

void StaticDestroyMemoryPools()
{
    if (gStaticPools == nullptr)
        return;
    for (MemoryPool*& pool : *gStaticPools)
    {
        if (pool)
            DeleteWithLabel(pool, kMemPoolAlloc);
        pool = nullptr;
    }
    // Clearing the pointer afterwards lets a later registration build a new list.
    DeleteWithLabel(gStaticPools, kMemPoolAlloc);
    gStaticPools = nullptr;
}

MemoryPool* GetStaticMemoryPool(const char* name, int blockSize, int bubbleSize)
{
    // The name plays no part in the match, so callers that ask for the same sizes under different
    // names can share a pool.
    if (gStaticPools != nullptr)
        for (MemoryPool* pool : *gStaticPools)
            if (pool && pool->GetBlockSize() == blockSize && pool->GetBubbleSize() == bubbleSize)
                return pool;
    auto* pool = new (kMemPoolAlloc, false, 16, __FILE__, __LINE__)
        MemoryPool(false, name, blockSize, bubbleSize, kMemPoolAlloc);
    if (pool != nullptr)
        RegisterStaticMemoryPool(pool);
    return pool;
}

// Hands the pool over: StaticDestroyMemoryPools deletes it under kMemPoolAlloc, so it must have
// been allocated with that label. If registration fails, the pool stays usable but is not deleted
// at cleanup.
void RegisterStaticMemoryPool(MemoryPool* pool)
{
    // Pools may be registered from static constructors, before the runtime
    // initialization has run.
    StaticInitializeMemoryPools();
    if (gStaticPools == nullptr || !gStaticPools->push_back(pool))
        ErrorString("Could not register a static memory pool: out of memory");
}

namespace
{
RegisterRuntimeInitializeAndCleanup sRegisterStaticPools(StaticInitializeMemoryPools, StaticDestroyMemoryPools,
                                                          kRuntimeOrderMemoryPools);
}
