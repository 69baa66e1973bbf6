/*
 * Hands out pointers straight into the byte vector and keeps the records that tests check
 * afterwards.
 */
#include "Runtime/Core/Serialize/Testing/ByteSource.h"

#include <algorithm>
#include <cstring>

void ByteSource::DirectRead(void* destination, std::size_t position, std::size_t size)
{
    directReads.push_back({position, size});
    std::memcpy(destination, m_Bytes.data() + position, size);
}

int ByteSource::LockCacheBlock(int block, unsigned char** start, unsigned char** end)
{
    const std::size_t blockSize = std::size_t(GetCacheSize());
    // Clamped so that a block past the end gives an empty window: with 20 bytes in blocks of 8,
    // block 3 starts and ends at 20.
    const std::size_t begin = std::min(m_Bytes.size(), std::size_t(block) * blockSize);
    *start = m_Bytes.data() + begin;
    *end = m_Bytes.data() + std::min(m_Bytes.size(), begin + blockSize);
    ++lockedBlocks;
    return 1;
}

int ByteSource::GetCacheSize() const
{
    // At least 1 even for an empty file, because callers divide by the block size.
    return m_BlockSize > 0 ? m_BlockSize : int(std::max<std::size_t>(m_Bytes.size(), 1));
}
