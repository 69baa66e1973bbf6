#pragma once
// Fixed-size blocks carved from large bubbles, with a free list threaded
// through the blocks not handed out. Blocks go back to the manager only with
// whole bubbles (DeallocateAll or destruction).
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Memory/MemoryLabels.h"

class MemoryPool
{
public:
    // The flag and the name are accepted for the callers' sake, not stored.
    MemoryPool(bool threadCheck, const char* name, int blockSize, int bubbleSize, MemoryLabel label = kMemPoolAlloc);
    ~MemoryPool();
    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

    void* Allocate() { return Allocate(size_t(m_BlockSize)); }
    void* Allocate(size_t size);
    void Deallocate(void* block);
    void DeallocateAll();

    int GetBlockSize() const { return m_BlockSize; }
    int GetBubbleSize() const { return m_BubbleSize; }
    int GetBlocksPerBubble() const { return m_BlocksPerBubble; }
    size_t GetBubbleCount() const { return m_Bubbles.size(); }

private:
    void AllocNewBubble();
    static void* NextOf(void* block);
    static void SetNext(void* block, void* next);

    int m_BlockSize;
    int m_BubbleSize;
    int m_BlocksPerBubble;
    DynamicArray<void*> m_Bubbles;
    void* m_FreeList = nullptr;
    MemoryLabel m_Label;
};

// Process-lifetime pools, destroyed together at engine cleanup. Register a
// pool made with label PoolAlloc right after constructing it.
void RegisterStaticMemoryPool(MemoryPool* pool);
void StaticInitializeMemoryPools();
void StaticDestroyMemoryPools();
// The static pool of that block and bubble size, made and registered on the
// first request after start-up or after the last cleanup; null when out of
// memory. Callers keep no pointer across an engine cleanup.
MemoryPool* GetStaticMemoryPool(const char* name, int blockSize, int bubbleSize);
