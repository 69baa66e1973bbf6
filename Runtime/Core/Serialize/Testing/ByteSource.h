#pragma once
// Test helper: serves bytes held in memory to a CachedReader in blocks of a
// chosen size (0: the whole file as one block), recording the direct reads it
// serves and how many blocks are locked.
#include "Runtime/Core/Serialize/CacheReaderBase.h"

#include <cstddef>
#include <utility>
#include <vector>

class ByteSource : public CacheReaderBase
{
public:
    using Bytes = std::vector<unsigned char>;

    explicit ByteSource(Bytes bytes, int blockSize = 256) : m_Bytes(std::move(bytes)), m_BlockSize(blockSize) {}

    void DirectRead(void* destination, std::size_t position, std::size_t size) override;
    int LockCacheBlock(int block, unsigned char** start, unsigned char** end) override;
    void UnlockCacheBlock(int) override { --lockedBlocks; }
    int GetCacheSize() const override;
    std::string GetPathName() const override { return "bytes"; }
    std::size_t GetFileLength() const override { return m_Bytes.size(); }

    std::vector<std::pair<std::size_t, std::size_t>> directReads; // position, size
    int lockedBlocks = 0;

private:
    Bytes m_Bytes;
    int m_BlockSize;
};
