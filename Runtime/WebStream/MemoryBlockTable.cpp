/*
 * Spreads a linear byte range over fixed-size heap blocks that are allocated on first write.
 * Position p lives in block p / kBlockSize at offset p % kBlockSize, and both Write and
 * CRC32UpdateBlocks split their range at block edges by that rule. The destructor frees the
 * blocks, so pointers into them last no longer than the table.
 */
#include "Runtime/WebStream/MemoryBlockTable.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Base/CRC32.h"

#include <algorithm>
#include <cstring>

MemoryBlockTable::~MemoryBlockTable()
{
    for (uint8_t* block : m_Blocks)
        FreeInternal(block, kMemFile);
}

void MemoryBlockTable::Allocate(uint32_t totalSize)
{
    // The extra slot holds a partial last block and gives even a total of 0 a block 0. Call this
    // only on an empty table, since assign drops old pointers without freeing them.
    m_Blocks.assign(totalSize / kBlockSize + 1, nullptr);
}

uint8_t* MemoryBlockTable::BlockFor(uint32_t index)
{
    // A slot stays null after a failed allocation, so the next write to it tries again.
    if (m_Blocks[index] == nullptr)
    {
        m_Blocks[index] = static_cast<uint8_t*>(
            MallocInternal(kBlockSize, kDefaultMemoryAlignment, kMemFile, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__));
        if (m_Blocks[index] == nullptr)
            LogPrintf("Could not allocate small decompress buffer block (size %d)\n", static_cast<int>(kBlockSize));
    }
    return m_Blocks[index];
}

bool MemoryBlockTable::Write(uint32_t position, const uint8_t* data, uint32_t length)
{
    bool allStored = true;
    while (length > 0)
    {
        const uint32_t index = position / kBlockSize;
        // Bytes past the table are dropped and do not count as a failure.
        if (index >= m_Blocks.size())
            return allStored;
        const uint32_t offset = position % kBlockSize;
        // Starting at kBlockSize - 10 with length 30, this copies 10 bytes, then 20 at offset 0 of
        // the next block.
        const uint32_t count = std::min(length, kBlockSize - offset);
        if (uint8_t* block = BlockFor(index))
            std::memcpy(block + offset, data, count);
        else
            allStored = false;
        position += count;
        data += count;
        length -= count;
    }
    return allStored;
}

uint32_t CRC32UpdateBlocks(uint32_t crc, uint8_t* const* blocks, uint32_t start, uint32_t end)
{
    const uint32_t blockSize = MemoryBlockTable::kBlockSize;
    // An empty range returns crc unchanged; otherwise blocks must reach index (end - 1) /
    // blockSize.
    while (start < end)
    {
        const uint32_t offset = start % blockSize;
        const uint32_t count = std::min(end - start, blockSize - offset);
        // A block that could not be allocated holds no data; its bytes
        // count as missing and the CRC cannot match.
        if (const uint8_t* block = blocks[start / blockSize])
            crc = CRC32Update(crc, block + offset, count);
        start += count;
    }
    return crc;
}
