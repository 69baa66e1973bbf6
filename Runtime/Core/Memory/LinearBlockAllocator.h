#pragma once
// Storage handed out front to back from blocks of at least 8192 bytes and
// never freed one allocation at a time: Reset frees every block but the
// first and rewinds it; destruction frees them all. For many small objects
// that are made and dropped together.
#include "Runtime/Core/Memory/MemoryLabels.h"

#include <cstddef>
#include <vector>

class LinearBlockAllocator
{
public:
    static constexpr size_t kBlockSize = 8192;

    explicit LinearBlockAllocator(MemoryLabel label) : m_Label(label) {}
    ~LinearBlockAllocator();
    LinearBlockAllocator(const LinearBlockAllocator&) = delete;
    LinearBlockAllocator& operator=(const LinearBlockAllocator&) = delete;

    // Null only when a new block cannot be had. `alignment` is a power of
    // two of at most 16.
    void* Allocate(size_t size, size_t alignment);
    void Reset();

    int GetBlockCount() const { return int(m_Blocks.size()); }

private:
    struct Block
    {
        char* begin;
        char* current;
        char* end;
    };

    MemoryLabel m_Label;
    std::vector<Block> m_Blocks;
};
