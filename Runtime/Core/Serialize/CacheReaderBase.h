#pragma once
// Block source under a CachedReader: hands out one logical file in
// fixed-size blocks, which the reader locks one at a time.
#include <cstddef>
#include <string>

class CacheReaderBase
{
public:
    CacheReaderBase() = default;
    CacheReaderBase(const CacheReaderBase&) = delete;
    CacheReaderBase& operator=(const CacheReaderBase&) = delete;
    virtual ~CacheReaderBase() = default;

    // Copies bytes without going through the block cache.
    virtual void DirectRead(void* destination, std::size_t position, std::size_t size) = 0;
    // Makes block `block` available; end = start + the valid bytes of the block.
    // Answers the block's lock count.
    virtual int LockCacheBlock(int block, unsigned char** start, unsigned char** end) = 0;
    virtual void UnlockCacheBlock(int block) = 0;
    virtual int GetCacheSize() const = 0;
    virtual std::string GetPathName() const = 0;
    virtual std::size_t GetFileLength() const = 0;
    // Only sources that hold the whole file in memory support this.
    virtual void* GetAddressOfMemory();
    // The whole file as one run of bytes, or null when its blocks lie apart
    // (or are not all in memory). A source that answers it hands out block k
    // as the bytes [k x size, min((k + 1) x size, length)) of the run, so a
    // reader may parse fields in place and move between blocks itself.
    virtual const unsigned char* GetContiguousBytes() const { return nullptr; }
};
