#pragma once
// The disk-cache half shared by both disk-cache streams: a private temporary
// folder holding an open "__lock" file, the directory's files written piece
// by piece as their bytes arrive, and the commit that moves the folder into
// place as the cache entry for one URL and version.
#include "Runtime/Base/File.h"
#include "Runtime/WebStream/FileStream.h"

#include <string>
#include <vector>

class StreamCacheServices;

class DiskCacheEntryWriter
{
public:
    DiskCacheEntryWriter(const std::string& cacheURL, int cacheVersion);
    // Removes the temporary folder if it is still there.
    ~DiskCacheEntryWriter();
    DiskCacheEntryWriter(const DiskCacheEntryWriter&) = delete;
    DiskCacheEntryWriter& operator=(const DiskCacheEntryWriter&) = delete;

    // Whether an entry may join the directory: its name must be a plain file
    // name and its range must follow the previous entry's without overlap.
    static bool AcceptsEntry(const std::vector<FileStreamEntry>& entries, const std::string& name, uint32_t start);

    // Each returns false with error set on failure.
    bool ReserveSpace(uint64_t needed, std::string& error);
    bool WritePiece(const std::vector<FileStreamEntry>& entries, uint32_t position, const uint8_t* piece, uint32_t length,
                    std::string& error);
    bool Commit(const std::vector<FileStreamEntry>& entries, std::string& error);
    bool RemoveCommittedEntry(std::string& error);

    const std::string& GetTemporaryFolder() const { return m_TemporaryFolder; }
    uint64_t GetBytesWritten() const { return m_BytesWritten; }

private:
    std::string GetEntryFolder();
    // Opens the entry's data file; false when it cannot be opened.
    bool OpenDataFile(const std::string& name);

    StreamCacheServices* m_Cache;
    File m_DataFile;
    File m_LockFile;
    std::string m_CurrentFileName;
    std::string m_TemporaryFolder;
    std::string m_CacheURL;
    int m_CacheVersion;
    uint64_t m_BytesWritten = 0;
};
