/*
 * Reads back a file held as a table of separate blocks, without owning or copying them for a lock.
 * Locks aren't counted: each answers 1.
 */
#include "Runtime/Core/Serialize/MemoryCacherReadBlocks.h"

#include "Runtime/Core/Serialize/ReadFileCache.h"

#include <algorithm>

MemoryCacherReadBlocks::MemoryCacherReadBlocks(unsigned char* const* blocks, std::size_t fileLength, int blockSize)
    : m_Blocks(blocks), m_FileLength(fileLength), m_BlockSize(blockSize)
{
}

void MemoryCacherReadBlocks::DirectRead(void* destination, std::size_t position, std::size_t size)
{
    ReadFileCache(*this, destination, position, size);
}

int MemoryCacherReadBlocks::LockCacheBlock(int block, unsigned char** start, unsigned char** end)
{
    // A block at or past the end (or of an empty table) is empty.
    std::size_t blockStart = std::size_t(block) * m_BlockSize;
    // Start equals end here, so a reader sees zero bytes left and the table isn't indexed out of
    // range.
    if (!m_Blocks || block < 0 || blockStart >= GetFileLength())
    {
        *start = *end = m_EmptyBlock;
        return 1;
    }
    // A 600-byte file in 256-byte blocks gives block 2 only 600 - 512 = 88 valid bytes.
    std::size_t valid = std::min(std::size_t(m_BlockSize), GetFileLength() - blockStart);
    *start = m_Blocks[block];
    *end = *start + valid;
    return 1;
}

void* MemoryCacherReadBlocks::GetAddressOfMemory()
{
    return m_Blocks ? m_Blocks[0] : nullptr;
}
