#pragma once
// Block sink under a CachedWriter: blocks are created on demand as the
// writer moves forward.
#include <cstddef>
#include <string>

class CacheWriterBase
{
public:
    CacheWriterBase() = default;
    CacheWriterBase(const CacheWriterBase&) = delete;
    CacheWriterBase& operator=(const CacheWriterBase&) = delete;
    virtual ~CacheWriterBase() = default;

    // Called once with the final length when the writer is done.
    virtual bool CompleteWriting(std::size_t size) = 0;
    // Makes block `block` writable, creating it when needed; answers the lock count.
    virtual int LockCacheBlock(int block, unsigned char** start, unsigned char** end) = 0;
    virtual void UnlockCacheBlock(int block) = 0;
    virtual int GetCacheSize() const = 0;
    virtual std::string GetPathName() const = 0;
    virtual std::size_t GetFileLength() const = 0;
    virtual void* GetAddressOfMemory();
};
