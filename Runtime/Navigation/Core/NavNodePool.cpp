/*
 * Sets up and frees the node pool and the open-list heap, and restores heap order after a node's
 * cost drops. Both objects are built by placement new in navAlloc memory, so destroy runs the
 * destructor by hand and returns the memory with navFree. A half-built object goes through the
 * same destroy, its pointers starting out null.
 */
#include "Runtime/Navigation/Core/NavNodePool.h"

#include "Runtime/Navigation/Core/NavMemory.h"

#include <bit>
#include <cstring>
#include <new>

dtSearchNodePool* dtSearchNodePool::create(int maxNodes, int bucketCount)
{
    // At most 65535 nodes gives indices up to 65534, leaving 0xFFFF free as the null index. A
    // power of two lets a mask pick the bucket: with 64 buckets, reference 130 falls in bucket 2.
    if (maxNodes <= 0 || maxNodes > kMaxNodes || bucketCount <= 0 || !std::has_single_bit(uint32_t(bucketCount)))
        return nullptr;
    void* memory = navAlloc(sizeof(dtSearchNodePool));
    if (memory == nullptr)
        return nullptr;
    auto* pool = new (memory) dtSearchNodePool();
    pool->m_nodes = static_cast<dtSearchNode*>(navAlloc(sizeof(dtSearchNode) * size_t(maxNodes)));
    pool->m_next = static_cast<uint16_t*>(navAlloc(sizeof(uint16_t) * size_t(maxNodes)));
    pool->m_first = static_cast<uint16_t*>(navAlloc(sizeof(uint16_t) * size_t(bucketCount)));
    if (!pool->m_nodes || !pool->m_next || !pool->m_first)
    {
        destroy(pool);
        return nullptr;
    }
    pool->m_maxNodes = maxNodes;
    pool->m_bucketMask = uint32_t(bucketCount - 1);
    // Bytes of 0xFF make each 16-bit head equal kNullIndex. The nodes and next indices need no
    // such start, as getNode fills them.
    std::memset(pool->m_first, 0xFF, sizeof(uint16_t) * size_t(bucketCount));
    return pool;
}

void dtSearchNodePool::destroy(dtSearchNodePool* pool)
{
    if (pool == nullptr)
        return;
    navFree(pool->m_nodes);
    navFree(pool->m_next);
    navFree(pool->m_first);
    pool->~dtSearchNodePool();
    navFree(pool);
}

dtSearchNodeHeap* dtSearchNodeHeap::create(int capacity)
{
    if (capacity <= 0)
        return nullptr;
    void* memory = navAlloc(sizeof(dtSearchNodeHeap));
    if (memory == nullptr)
        return nullptr;
    auto* heap = new (memory) dtSearchNodeHeap();
    heap->m_heap = static_cast<dtSearchNode**>(navAlloc(sizeof(dtSearchNode*) * size_t(capacity + 1)));
    if (heap->m_heap == nullptr)
    {
        destroy(heap);
        return nullptr;
    }
    heap->m_capacity = capacity;
    return heap;
}

void dtSearchNodeHeap::destroy(dtSearchNodeHeap* heap)
{
    if (heap == nullptr)
        return;
    navFree(heap->m_heap);
    heap->~dtSearchNodeHeap();
    navFree(heap);
}

// Finds the node by a linear scan and moves it only towards the top, so total must already have
// been lowered. A node not in the heap changes nothing.
void dtSearchNodeHeap::modify(dtSearchNode* node)
{
    for (int i = 0; i < m_size; ++i)
        if (m_heap[i] == node)
        {
            bubbleUp(i, node);
            return;
        }
}
