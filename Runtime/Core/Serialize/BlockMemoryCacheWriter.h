#pragma once
// Growable in-memory file of 256-byte blocks; the sink for serializing an
// object into memory (cloning). Rewriting from position 0 reuses the blocks.
#include "Runtime/Core/Memory/MemoryLabels.h"
#include "Runtime/Core/Memory/StlAllocator.h"
#include "Runtime/Core/Serialize/CacheWriterBase.h"

#include <cstdint>
#include <vector>

class BlockMemoryCacheWriter : public CacheWriterBase
{
public:
    static constexpr int kBlockSize = 256;

    explicit BlockMemoryCacheWriter(MemoryLabel label = kMemTempAlloc);
    ~BlockMemoryCacheWriter() override;

    // Records the length and frees the blocks past it (one empty block stays
    // after data whose length is a multiple of the block size).
    bool CompleteWriting(std::size_t size) override;
    int LockCacheBlock(int block, unsigned char** start, unsigned char** end) override;
    void UnlockCacheBlock(int block) override;
    int GetCacheSize() const override { return kBlockSize; }
    std::string GetPathName() const override { return "MemoryStream"; }
    std::size_t GetFileLength() const override { return m_FileLength; }

    // The block table, for reading the data back through a block reader.
    unsigned char* const* GetBlocks() const { return m_Blocks.data(); }
    std::size_t GetBlockCount() const { return m_Blocks.size(); }
    int GetLockCount() const { return m_LockCount; }

    void ResizeBlocks(std::size_t count);

private:
    std::uint32_t m_FileLength = 0;
    std::int32_t m_LockCount = 0;
    MemoryLabel m_MemLabel;
    std::vector<unsigned char*, StlAllocator<unsigned char*, kMemFile>> m_Blocks;
};
