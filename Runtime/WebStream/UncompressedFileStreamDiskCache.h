/*
 * Declares the file stream that sends a stored body to disk instead of memory. SetExpectedSize
 * must come before the first Process call, which reserves that much space.
 */
#pragma once
// A stored body written straight into a disk-cache entry for one URL and
// version.
#include "Runtime/WebStream/DiskCacheEntryWriter.h"
#include "Runtime/WebStream/FileStream.h"

#include <atomic>

class UncompressedFileStreamDiskCache : public FileStream
{
public:
    UncompressedFileStreamDiskCache(const std::string& cacheURL, int cacheVersion);

    bool AddFile(const std::string& name, uint32_t start, uint32_t end) override;
    void Finish() override;
    void Cleanup() override;
    void Process(const uint8_t* data, uint32_t length) override;
    int GetStreamType() const override { return kStoredToDiskCache; }
    uint32_t GetTotalSize() const override { return m_ExpectedSize; }
    uint32_t GetProcessedSize() const override { return m_ProcessedCount.load(std::memory_order_acquire); }

    void SetExpectedSize(uint32_t size) { m_ExpectedSize = size; }
    const DiskCacheEntryWriter& GetWriter() const { return m_Writer; }

private:
    // Also limits the directory, which is read from the first piece alone.
    static constexpr uint32_t kPieceSize = 262144;

    uint32_t m_ExpectedSize = 0;
    std::atomic<uint32_t> m_ProcessedCount{0};
    // Set once the directory is read and space reserved, so neither is repeated for later pieces.
    bool m_DirectoryRead = false;
    DiskCacheEntryWriter m_Writer;
};
