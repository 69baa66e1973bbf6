#pragma once
// Block source over a byte array, in 256-byte windows into its storage
// (nothing is copied). The array is not owned and must not change size
// while a reader is open on it.
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Serialize/CacheReaderBase.h"

#include <cstdint>

class MemoryCacheReader : public CacheReaderBase
{
public:
    static constexpr int kBlockSize = 256;

    explicit MemoryCacheReader(DynamicArray<std::uint8_t>& data) : m_Data(&data) {}

    void DirectRead(void* destination, std::size_t position, std::size_t size) override;
    int LockCacheBlock(int block, unsigned char** start, unsigned char** end) override;
    void UnlockCacheBlock(int) override { --m_LockCount; }
    int GetCacheSize() const override { return kBlockSize; }
    std::string GetPathName() const override { return "MemoryStream"; }
    std::size_t GetFileLength() const override { return m_Data->size(); }
    void* GetAddressOfMemory() override { return m_Data->data(); }
    const unsigned char* GetContiguousBytes() const override { return m_Data->data(); }

    int GetLockCount() const { return m_LockCount; }

private:
    DynamicArray<std::uint8_t>* m_Data;
    std::int32_t m_LockCount = 0;
    unsigned char m_EmptyBlock[1] = {};  // the window of a block past the end
};
