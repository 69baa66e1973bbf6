#pragma once
// A file that already lies in memory as a table of equal-sized blocks;
// locking a block copies nothing. Neither the table nor the blocks are
// owned and must outlive the cacher.
#include "Runtime/Core/Serialize/CacheReaderBase.h"

class MemoryCacherReadBlocks : public CacheReaderBase
{
public:
    MemoryCacherReadBlocks(unsigned char* const* blocks, std::size_t fileLength, int blockSize);

    void DirectRead(void* destination, std::size_t position, std::size_t size) override;
    int LockCacheBlock(int block, unsigned char** start, unsigned char** end) override;
    void UnlockCacheBlock(int) override {}
    int GetCacheSize() const override { return m_BlockSize; }
    std::string GetPathName() const override { return "none"; }
    std::size_t GetFileLength() const override { return m_FileLength; }
    void* GetAddressOfMemory() override;

private:
    unsigned char* const* m_Blocks;
    std::size_t m_FileLength;
    int m_BlockSize;
    unsigned char m_EmptyBlock[1] = {}; // the window of a block past the end
};
