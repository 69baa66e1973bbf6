#pragma once
// A file on disk read block by block into a few heap blocks; the least
// recently used unlocked block is evicted when the cache is full.
// Serialized files use 7168-byte blocks and a cache of 2 blocks.
#include "Runtime/Base/File.h"
#include "Runtime/Core/Serialize/CacheReaderBase.h"

#include <cstdint>
#include <map>
#include <string>

class FileCacherRead : public CacheReaderBase
{
public:
    static constexpr int kSerializedFileBlockSize = 7168;
    static constexpr int kSerializedFileCacheBlockCount = 2;

    // Usable even when the file cannot be opened: it then reads as empty.
    FileCacherRead(const std::string& path, int cacheSize, int cacheBlockCount);
    ~FileCacherRead() override;

    void DirectRead(void* destination, std::size_t position, std::size_t size) override;
    int LockCacheBlock(int block, unsigned char** start, unsigned char** end) override;
    void UnlockCacheBlock(int block) override;
    int GetCacheSize() const override { return m_CacheSize; }
    std::string GetPathName() const override { return m_Path; }
    std::size_t GetFileLength() const override { return std::size_t(m_FileSize); }

    // Blocks currently held (for tests and diagnostics).
    std::size_t GetHeldBlockCount() const { return m_Cache.size(); }
    bool IsBlockHeld(int block) const { return m_Cache.count(block) != 0; }

private:
    struct CacheBlock
    {
        unsigned char* data = nullptr;
        int block = 0;
        int lockCount = 0;
        std::uint32_t lastUsed = 0;
    };

    int ValidBytesInBlock(int block) const;
    bool FreeLeastRecentlyUsedBlock();

    std::map<int, CacheBlock> m_Cache;
    int m_CacheSize;
    int m_CacheBlockCount;
    int m_FileSize;
    std::uint32_t m_UseCounter = 0;
    std::string m_Path;
    File m_File;
    unsigned char m_EmptyBlock[1] = {}; // the window of a block without memory
};
