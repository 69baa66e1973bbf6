#pragma once
// What the disk-cache streams need from the asset-bundle cache (its current
// cache folder, index and space budget) and from the shell (backup
// exclusion). The caching manager installs its implementation at start-up;
// with none installed every download stays in memory.
#include <cstdint>
#include <string>
#include <vector>

class StreamCacheServices
{
public:
    virtual ~StreamCacheServices() = default;

    // Occupied and maximum bytes of the current cache.
    virtual uint64_t GetOccupiedBytes() = 0;
    virtual uint64_t GetMaximumBytes() = 0;
    // Evicts unused entries until bytes fit; true when they do.
    virtual bool FreeSpace(uint64_t bytes) = 0;
    virtual std::string GetEntryNameForURL(const std::string& url, int version) = 0;
    // The cache's folder joined with name; with create, made on disk (empty
    // result when that fails).
    virtual std::string GetFolder(const std::string& name, bool create) = 0;
    // A new, created folder for one download in progress; empty on failure.
    virtual std::string CreateCacheTempFolder() = 0;
    // Writes the entry's "__info" file; its size in bytes, 0 on failure.
    virtual uint32_t WriteCacheInfoFile(const std::string& folder, const std::vector<std::string>& fileNames) = 0;
    virtual void AddEntry(const std::string& folder, uint64_t size) = 0;
    virtual void SetDoNotBackupFlag(const std::string& path) = 0;
};

void SetStreamCacheServices(StreamCacheServices* services);
StreamCacheServices* GetStreamCacheServices();
