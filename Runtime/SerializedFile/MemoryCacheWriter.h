#pragma once
// Block sink over a growable byte array: each locked 256-byte block is a
// window into the array, which grows at least by doubling. Completing the
// write cuts the array to the written length.
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Serialize/CacheWriterBase.h"

#include <cstdint>

class MemoryCacheWriter : public CacheWriterBase
{
public:
    static constexpr int kBlockSize = 256;

    explicit MemoryCacheWriter(DynamicArray<std::uint8_t>& data) : m_Data(&data) {}

    bool CompleteWriting(std::size_t size) override;
    int LockCacheBlock(int block, unsigned char** start, unsigned char** end) override;
    void UnlockCacheBlock(int) override { --m_LockCount; }
    int GetCacheSize() const override { return kBlockSize; }
    std::string GetPathName() const override { return "MemoryStream"; }
    std::size_t GetFileLength() const override { return m_Data->size(); }

    int GetLockCount() const { return m_LockCount; }

private:
    DynamicArray<std::uint8_t>* m_Data;
    std::int32_t m_LockCount = 0;
    // Where writes go when the array cannot grow; they are lost, and the
    // length check after writing reports it. The writer's own, so two
    // writers never share it.
    unsigned char m_DiscardBlock[kBlockSize] = {};
};
