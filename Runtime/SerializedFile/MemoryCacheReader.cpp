#include "Runtime/SerializedFile/MemoryCacheReader.h"

#include <algorithm>
#include <cstring>

void MemoryCacheReader::DirectRead(void* destination, std::size_t position, std::size_t size)
{
    // Callers stay inside the array; a range past it copies only what exists.
    const std::size_t length = m_Data->size();
    if (position >= length)
        return;
    std::memcpy(destination, m_Data->data() + position, std::min(size, length - position));
}

int MemoryCacheReader::LockCacheBlock(int block, unsigned char** start, unsigned char** end)
{
    // A block at or past the end holds no bytes (an empty window, never null,
    // so the reader's pointer arithmetic stays defined).
    const std::size_t blockStart = std::size_t(block) * kBlockSize;
    if (block < 0 || blockStart >= m_Data->size())
    {
        *start = *end = m_EmptyBlock;
    }
    else
    {
        *start = m_Data->data() + blockStart;
        *end = *start + std::min<std::size_t>(m_Data->size() - blockStart, kBlockSize);
    }
    return ++m_LockCount;
}
