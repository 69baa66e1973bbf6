#pragma once
// Shared fixtures of the web-stream tests: console capture, a scratch
// folder, a disk cache over that folder, and containers built to order.
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/WebStream/FileStream.h"
#include "Runtime/WebStream/StreamCacheServices.h"
#include "Tools/BundleWriter/BundleWriter.h"

#include <atomic>
#include <cstdarg>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

using BundleWriter::Bytes;

// A fresh folder below the system temporary folder, removed afterwards.
// A cache in a scratch folder: entries under "Shared", downloads in
// progress under "Temp". Budget, eviction and the info file are simple.
class TestStreamCache : public StreamCacheServices
{
public:
    explicit TestStreamCache(const std::string& root);
    ~TestStreamCache() override;

    uint64_t GetOccupiedBytes() override { return occupied; }
    uint64_t GetMaximumBytes() override { return maximum; }
    bool FreeSpace(uint64_t bytes) override;
    std::string GetEntryNameForURL(const std::string& url, int version) override;
    std::string GetFolder(const std::string& name, bool create) override;
    std::string CreateCacheTempFolder() override;
    uint32_t WriteCacheInfoFile(const std::string& folder, const std::vector<std::string>& fileNames) override;
    void AddEntry(const std::string& folder, uint64_t size) override;
    void SetDoNotBackupFlag(const std::string& path) override { backupExcluded.push_back(path); }

    std::string root;
    std::atomic<uint64_t> occupied{0};
    std::atomic<uint64_t> maximum{1ull << 40};
    bool freeSpaceSucceeds = true;
    bool infoFileFails = false;
    std::vector<std::pair<std::string, uint64_t>> addedEntries;
    std::vector<std::string> backupExcluded;
    std::vector<std::string> tempFolders;

    // When set, FreeSpace waits until Unblock (stalls the worker).
    void BlockFreeSpace();
    void Unblock();

private:
    std::mutex m_Mutex;
    std::condition_variable m_Condition;
    bool m_Blocked = false;
    int m_TempCount = 0;
};

// Installs a cache for the life of the object.
class ScopedStreamCache
{
public:
    explicit ScopedStreamCache(StreamCacheServices* cache) { SetStreamCacheServices(cache); }
    ~ScopedStreamCache() { SetStreamCacheServices(nullptr); }
};

Bytes RandomBytes(size_t size, uint32_t seed);
std::vector<BundleWriter::File> SampleFiles();
Bytes ReadWholeFile(const std::string& path);

// The body of a container (after its header).
Bytes ContainerBody(const Bytes& container);
// Feeds data to a file stream in pieces of the given size.
void ProcessInPieces(FileStream& stream, const Bytes& data, size_t pieceSize);
uint32_t CRCOfFiles(const std::vector<BundleWriter::File>& files);
// Copies an entry's bytes out of its memory blocks.
Bytes EntryBytes(const FileStreamEntry& entry);
