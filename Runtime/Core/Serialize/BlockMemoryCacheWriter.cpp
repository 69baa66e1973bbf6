/*
 * Keeps written data in separately allocated blocks, which grow as blocks are locked and are
 * trimmed on completion. Growing the table moves only the pointers, so a locked block's bytes stay
 * where they are.
 */
#include "Runtime/Core/Serialize/BlockMemoryCacheWriter.h"

#include "Runtime/Core/Memory/MemoryFunctions.h"

#include <algorithm>

BlockMemoryCacheWriter::BlockMemoryCacheWriter(MemoryLabel label) : m_MemLabel(label)
{
    m_Blocks.reserve(256);
}

BlockMemoryCacheWriter::~BlockMemoryCacheWriter()
{
    ResizeBlocks(0);
}

bool BlockMemoryCacheWriter::CompleteWriting(std::size_t size)
{
    m_FileLength = std::uint32_t(size);
    // With 256-byte blocks, 600 bytes keep 600 / 256 + 1 = 3 blocks, and 512 bytes also keep 3.
    ResizeBlocks(size / kBlockSize + 1);
    return true;
}

int BlockMemoryCacheWriter::LockCacheBlock(int block, unsigned char** start, unsigned char** end)
{
    // The max keeps this from shrinking the table when an earlier block is locked again.
    ResizeBlocks(std::max(m_Blocks.size(), std::size_t(block) + 1));
    *start = m_Blocks[block];
    *end = *start + kBlockSize;
    // One count serves all blocks together.
    return ++m_LockCount;
}

void BlockMemoryCacheWriter::UnlockCacheBlock(int)
{
    --m_LockCount;
}

void BlockMemoryCacheWriter::ResizeBlocks(std::size_t count)
{
    while (m_Blocks.size() > count)
    {
        FreeInternal(m_Blocks.back(), m_MemLabel);
        m_Blocks.pop_back();
    }
    if (m_Blocks.capacity() < count)
        m_Blocks.reserve(std::max(count, m_Blocks.capacity() * 2));
    while (m_Blocks.size() < count)
        m_Blocks.push_back(static_cast<unsigned char*>(
            MallocInternal(kBlockSize, 16, m_MemLabel, kAllocateOptionNone, "", __LINE__)));
}
