/*
 * Passes decoded pieces to the DiskCacheEntryWriter it owns; Finish commits the result and Cleanup
 * removes the cache entry.
 */
#pragma once
// LZMA body decoded straight into a disk-cache entry for one URL and version.
#include "Runtime/WebStream/CompressedFileStream.h"
#include "Runtime/WebStream/DiskCacheEntryWriter.h"

class CompressedFileStreamDiskCache : public CompressedFileStream
{
public:
    CompressedFileStreamDiskCache(const std::string& cacheURL, int cacheVersion);

    bool AddFile(const std::string& name, uint32_t start, uint32_t end) override;
    void Finish() override;
    void Cleanup() override;
    int GetStreamType() const override { return kCompressedToDiskCache; }

    const DiskCacheEntryWriter& GetWriter() const { return m_Writer; }

protected:
    void WriteDecompressed(uint32_t length) override;

private:
    // Lives as long as the stream; its destructor deletes a temporary folder that was never
    // committed.
    DiskCacheEntryWriter m_Writer;
};
