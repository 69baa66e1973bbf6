#pragma once
// Decompressed container data kept in fixed 102400-byte blocks, so that no
// large contiguous allocation is needed and serialized files can be read
// from the blocks in place. Blocks are allocated as data reaches them.
#include <cstdint>
#include <vector>

class MemoryBlockTable
{
public:
    static constexpr uint32_t kBlockSize = 102400;

    MemoryBlockTable() = default;
    ~MemoryBlockTable();
    MemoryBlockTable(const MemoryBlockTable&) = delete;
    MemoryBlockTable& operator=(const MemoryBlockTable&) = delete;

    // Sizes the table for totalSize bytes: (totalSize / kBlockSize) + 1 slots.
    void Allocate(uint32_t totalSize);
    bool IsAllocated() const { return !m_Blocks.empty(); }

    // Copies bytes to [position, position + length), splitting at block
    // boundaries. Bytes past the table's end are dropped. False when a block
    // could not be allocated (its bytes are lost).
    bool Write(uint32_t position, const uint8_t* data, uint32_t length);

    // The block table handed to directory entries; null before Allocate.
    uint8_t** GetBlocks() { return m_Blocks.empty() ? nullptr : m_Blocks.data(); }
    const uint8_t* GetBlock(uint32_t index) const { return index < m_Blocks.size() ? m_Blocks[index] : nullptr; }

private:
    uint8_t* BlockFor(uint32_t index);

    std::vector<uint8_t*> m_Blocks;
};

// CRC-32 update over [start, end) of a block table, never crossing a block
// boundary in one step.
uint32_t CRC32UpdateBlocks(uint32_t crc, uint8_t* const* blocks, uint32_t start, uint32_t end);
