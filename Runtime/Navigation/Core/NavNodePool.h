#pragma once
// Search nodes for the polygon searches: a fixed pool found by polygon
// reference through buckets on the reference's low bits, and a binary
// min-heap on the total cost.
#include "Runtime/Navigation/Core/NavMeshData.h"

#include <cstdint>

struct dtSearchNode
{
    static constexpr uint32_t kParentMask = 0x3FFFFFFFu;
    static constexpr uint32_t kOpen = 1u << 30;
    static constexpr uint32_t kClosed = 1u << 31;

    float pos[3];
    float cost;
    float total;
    float heuristic; // the estimate to the end, measured when the polygon is first reached
    uint32_t parentAndState; // parent index + 1, open and closed bits
    dtPolyRef id;

    uint32_t parent() const { return parentAndState & kParentMask; }
    void setParent(uint32_t indexPlusOne) { parentAndState = (parentAndState & ~kParentMask) | indexPlusOne; }
};

class dtSearchNodePool
{
public:
    static constexpr uint16_t kNullIndex = 0xFFFF;
    static constexpr int kMaxNodes = 65535;

    // Null when maxNodes or bucketCount is out of range or memory runs out.
    // bucketCount is a power of two; a reference's bucket is its low bits,
    // which number the polygons of a tile one after the other.
    static dtSearchNodePool* create(int maxNodes, int bucketCount);
    static void destroy(dtSearchNodePool* pool);

    void clear() { m_nodeCount = 0; }
    // The node of id, made when there is none; null when the pool is full.
    dtSearchNode* getNode(dtPolyRef id);
    dtSearchNode* findNode(dtPolyRef id) const;
    uint32_t indexOf(const dtSearchNode* node) const { return node ? uint32_t(node - m_nodes) + 1 : 0; }
    dtSearchNode* nodeAt(uint32_t indexPlusOne) const { return indexPlusOne ? &m_nodes[indexPlusOne - 1] : nullptr; }
    int nodeCount() const { return m_nodeCount; }
    int maxNodes() const { return m_maxNodes; }
    int bucketCount() const { return int(m_bucketMask) + 1; }

private:
    dtSearchNodePool() = default;
    uint16_t firstInBucket(uint32_t bucket) const;

    dtSearchNode* m_nodes = nullptr;
    uint16_t* m_first = nullptr;
    uint16_t* m_next = nullptr;
    int m_maxNodes = 0;
    uint32_t m_bucketMask = 0;
    int m_nodeCount = 0;
};

// Inline: the path search looks a node up for every link it follows.

// Buckets are not emptied by clear(). A head left by an earlier search names
// no node of this one, or one of another bucket: every node of this search
// made itself the head of its own bucket. Such a head is dropped, so a chain
// holds only nodes of this search and of its bucket.
inline uint16_t dtSearchNodePool::firstInBucket(uint32_t bucket) const
{
    const uint16_t first = m_first[bucket];
    if (first >= m_nodeCount || (m_nodes[first].id & m_bucketMask) != bucket)
        return kNullIndex;
    return first;
}

inline dtSearchNode* dtSearchNodePool::findNode(dtPolyRef id) const
{
    for (uint16_t i = firstInBucket(id & m_bucketMask); i != kNullIndex; i = m_next[i])
        if (m_nodes[i].id == id)
            return &m_nodes[i];
    return nullptr;
}

inline dtSearchNode* dtSearchNodePool::getNode(dtPolyRef id)
{
    const uint32_t bucket = id & m_bucketMask;
    const uint16_t first = firstInBucket(bucket);
    for (uint16_t i = first; i != kNullIndex; i = m_next[i])
        if (m_nodes[i].id == id)
            return &m_nodes[i];
    if (m_nodeCount >= m_maxNodes)
        return nullptr;
    const uint16_t index = uint16_t(m_nodeCount++);
    dtSearchNode& node = m_nodes[index];
    node.pos[0] = node.pos[1] = node.pos[2] = 0.0f;
    node.cost = node.total = node.heuristic = 0.0f;
    node.parentAndState = 0;
    node.id = id;
    m_next[index] = first;
    m_first[bucket] = index;
    return &node;
}

class dtSearchNodeHeap
{
public:
    static dtSearchNodeHeap* create(int capacity);
    static void destroy(dtSearchNodeHeap* heap);

    void clear() { m_size = 0; }
    bool empty() const { return m_size == 0; }
    int size() const { return m_size; }
    dtSearchNode* top() const { return m_heap[0]; }
    void push(dtSearchNode* node);
    dtSearchNode* pop();
    void modify(dtSearchNode* node);

private:
    dtSearchNodeHeap() = default;
    void bubbleUp(int i, dtSearchNode* node);
    void trickleDown(int i, dtSearchNode* node);

    dtSearchNode** m_heap = nullptr;
    int m_capacity = 0;
    int m_size = 0;
};

// Inline: the path search pushes and pops a node for every polygon it reaches.

inline void dtSearchNodeHeap::bubbleUp(int i, dtSearchNode* node)
{
    while (i > 0)
    {
        const int parent = (i - 1) >> 1;
        if (!(m_heap[parent]->total > node->total))
            break;
        m_heap[i] = m_heap[parent];
        i = parent;
    }
    m_heap[i] = node;
}

inline void dtSearchNodeHeap::trickleDown(int i, dtSearchNode* node)
{
    int child = i * 2 + 1;
    while (child < m_size)
    {
        if (child + 1 < m_size && m_heap[child]->total > m_heap[child + 1]->total)
            ++child;
        m_heap[i] = m_heap[child];
        i = child;
        child = i * 2 + 1;
    }
    bubbleUp(i, node);
}

inline void dtSearchNodeHeap::push(dtSearchNode* node)
{
    // Every node of the pool fits: the heap is as large as the pool.
    if (m_size >= m_capacity)
        return;
    ++m_size;
    bubbleUp(m_size - 1, node);
}

inline dtSearchNode* dtSearchNodeHeap::pop()
{
    dtSearchNode* result = m_heap[0];
    --m_size;
    trickleDown(0, m_heap[m_size]);
    return result;
}
