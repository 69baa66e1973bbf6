/*
 * Builds a cache entry in a temporary folder and swaps it into place at the end. The constructor
 * creates and locks the folder. WritePiece then fills one open file at a time, and
 * m_CurrentFileName carries that file's name from call to call while it is incomplete. Commit has
 * to come after the last piece, because it closes the files and moves the folder. Until that move
 * succeeds, the destructor still finds the folder and deletes it.
 */
#include "Runtime/WebStream/DiskCacheEntryWriter.h"

#include "Runtime/Base/FileSystem.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/PathNameUtility.h"
#include "Runtime/WebStream/StreamCacheServices.h"

#include <algorithm>

// True when no folder is left at the path (an empty path names none).
static bool RemoveFolderIfPresent(const std::string& path)
{
    return path.empty() || !IsDirectoryCreated(path) || DeleteFileOrDirectory(path);
}

DiskCacheEntryWriter::DiskCacheEntryWriter(const std::string& cacheURL, int cacheVersion)
    : m_Cache(GetStreamCacheServices()), m_CacheURL(cacheURL), m_CacheVersion(cacheVersion)
{
    // Without cache services the folder name stays empty, so OpenDataFile refuses, and
    // ReserveSpace and Commit report an error.
    if (m_Cache == nullptr)
        return;
    m_TemporaryFolder = m_Cache->CreateCacheTempFolder();
    if (!m_TemporaryFolder.empty())
        m_LockFile.Open(AppendPathName(m_TemporaryFolder, "__lock"), kFileModeWrite);
}

DiskCacheEntryWriter::~DiskCacheEntryWriter()
{
    // After a successful Commit the folder has been moved away, so nothing is deleted here.
    if (!m_TemporaryFolder.empty() && IsDirectoryCreated(m_TemporaryFolder))
    {
        // Open handles can block deletion on some platforms, so both files are closed first.
        m_DataFile.Close();
        m_LockFile.Close();
        DeleteFileOrDirectory(m_TemporaryFolder);
    }
}

bool DiskCacheEntryWriter::AcceptsEntry(const std::vector<FileStreamEntry>& entries, const std::string& name, uint32_t start)
{
    // The name becomes a path inside the cache folder: no separators, no
    // folder references, and none of the cache's own file names.
    if (name.empty() || name == "." || name == ".." || name == "__lock" || name == "__info" ||
        name.find('/') != std::string::npos)
        return false;
    // An empty list has no back() to compare with. After a last entry of [100, 400), start 400 is
    // accepted and 399 is refused.
    if (entries.empty())
        return true;
    // Files are written one at a time in arrival order, which needs ranges
    // in ascending order without overlap.
    return start >= entries.back().end;
}

bool DiskCacheEntryWriter::ReserveSpace(uint64_t needed, std::string& error)
{
    if (m_Cache != nullptr)
    {
        const uint64_t maximum = m_Cache->GetMaximumBytes();
        const uint64_t occupied = m_Cache->GetOccupiedBytes();
        // Should occupied exceed maximum, the unsigned difference would wrap to a huge value, so
        // it is held at 0.
        const uint64_t available = maximum > occupied ? maximum - occupied : 0;
        if (available >= needed || m_Cache->FreeSpace(needed))
            return true;
    }
    error = "Not enough space in cache to write file.";
    return false;
}

bool DiskCacheEntryWriter::OpenDataFile(const std::string& name)
{
    if (m_TemporaryFolder.empty())
        return false;
    return m_DataFile.Open(AppendPathName(m_TemporaryFolder, name), kFileModeWrite);
}

bool DiskCacheEntryWriter::WritePiece(const std::vector<FileStreamEntry>& entries, uint32_t position, const uint8_t* piece,
                                      uint32_t length, std::string& error)
{
    // Widened to 64 bits so that position + length cannot wrap.
    const uint64_t pieceEnd = uint64_t(position) + length;
    // Accepted directories never defer an entry; the bound only guards
    // against looping forever should one slip through.
    for (size_t pass = 0; pass <= entries.size(); ++pass)
    {
        bool deferred = false;
        for (const FileStreamEntry& entry : entries)
        {
            // An entry that starts exactly at pieceEnd is let through with zero bytes. That is how
            // an empty file at this spot gets created, because a piece beginning there would skip
            // it by the second test.
            if (pieceEnd < entry.start || position >= entry.end)
                continue;
            if (entry.name != m_CurrentFileName)
            {
                // Another file is still incomplete and occupies m_DataFile, so this entry waits
                // for a later pass.
                if (!m_CurrentFileName.empty())
                {
                    deferred = true;
                    continue;
                }
                if (!OpenDataFile(entry.name))
                {
                    // The loop goes on to the other entries; the text left in error makes the call
                    // return false.
                    error = "Couldn't write to cache file!";
                    continue;
                }
                m_CurrentFileName = entry.name;
            }
            // For a piece from 262144 to 524288 and an entry [300000, 700000), offsetInFile is 0,
            // offsetInPiece 37856 and count min(400000, 224288) = 224288. The next piece resumes
            // at offsetInFile 224288 and completes the file if it holds the remaining 175712
            // bytes.
            const uint32_t offsetInFile = position > entry.start ? position - entry.start : 0;
            const uint32_t offsetInPiece = entry.start > position ? entry.start - position : 0;
            const uint32_t fileSize = entry.end - entry.start;
            const uint32_t count = std::min(fileSize - offsetInFile, length - offsetInPiece);
            m_DataFile.Write(static_cast<int>(offsetInFile), piece + offsetInPiece, static_cast<int>(count));
            m_BytesWritten += count;
            // Holds at once for an empty file (0 + 0 == 0). Clearing the name lets the next entry
            // use m_DataFile within the same pass.
            if (offsetInFile + count == fileSize)
            {
                m_DataFile.Close();
                m_CurrentFileName.clear();
            }
        }
        if (!deferred)
            break;
    }
    // Callers must pass in an empty error, since earlier text would count as a failure.
    return error.empty();
}

// Uses m_Cache without a test, so callers check it for null first.
std::string DiskCacheEntryWriter::GetEntryFolder()
{
    return m_Cache->GetFolder(m_Cache->GetEntryNameForURL(m_CacheURL, m_CacheVersion), false);
}

bool DiskCacheEntryWriter::Commit(const std::vector<FileStreamEntry>& entries, std::string& error)
{
    if (m_Cache == nullptr)
    {
        error = "Couldn't write cache header file.";
        return false;
    }
    m_Cache->GetFolder("", true);

    std::vector<std::string> names;
    for (const FileStreamEntry& entry : entries)
        names.push_back(entry.name);
    // Written before the old entry is touched: if this fails, the existing cached version stays in
    // place.
    const uint32_t infoSize = m_Cache->WriteCacheInfoFile(m_TemporaryFolder, names);
    if (infoSize == 0)
    {
        error = "Couldn't write cache header file.";
        return false;
    }
    m_BytesWritten += infoSize;

    const std::string entryFolder = GetEntryFolder();
    if (!RemoveFolderIfPresent(entryFolder))
    {
        error = "Couldn't remove existing cached file.";
        return false;
    }

    // Both files lie inside the folder about to move, so they are closed first. The lock file is
    // deleted so that it does not become part of the entry.
    m_DataFile.Close();
    m_LockFile.Close();
    DeleteFileOrDirectory(AppendPathName(m_TemporaryFolder, "__lock"));
    if (!MoveFileOrDirectory(m_TemporaryFolder, entryFolder))
    {
        error = "Couldn't move cache data into place.";
        return false;
    }
    for (const std::string& name : names)
        m_Cache->SetDoNotBackupFlag(AppendPathName(entryFolder, name));
    LogPrintf("%s cached to %s\n", m_CacheURL.c_str(), entryFolder.c_str());
    // The registered size is the file data plus the info file added above.
    m_Cache->AddEntry(entryFolder, m_BytesWritten);
    return true;
}

bool DiskCacheEntryWriter::RemoveCommittedEntry(std::string& error)
{
    // With no cache there is no entry to remove, so this counts as success.
    if (m_Cache == nullptr)
        return true;
    const std::string entryFolder = GetEntryFolder();
    if (!RemoveFolderIfPresent(entryFolder))
    {
        error = "Couldn't remove existing cached file.";
        return false;
    }
    return true;
}
