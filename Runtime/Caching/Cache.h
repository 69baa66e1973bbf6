#pragma once
// One folder of cached bundles: an index of its entry folders ordered by
// last use, the bytes they occupy against a budget, least-recently-used
// eviction and expiry of entries unused for the expiration delay. The index
// is built by a background thread at Init; downloads add entries as they
// finish. The mutex guards occupied bytes and the entries.
#include "Runtime/Base/Mutex.h"
#include "Runtime/Base/Thread.h"

#include <atomic>
#include <cstdint>
#include <set>
#include <string>

struct CacheEntry
{
    std::string path; // full path of the entry folder
    int32_t size = 0;
    int32_t time = 0; // last use, seconds since 1970
};

struct CacheEntryOlder
{
    bool operator()(const CacheEntry& a, const CacheEntry& b) const { return a.time < b.time; }
};

class Cache
{
public:
    static constexpr int32_t kDefaultExpirationDelay = 12960000; // 150 days

    Cache() = default;
    // Stops and joins the index thread.
    ~Cache();
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;

    void Init(const std::string& path, bool startIndex);
    // Waits until the index thread has finished (tests, shutdown).
    void WaitForIndex();

    std::string GetFolder(const std::string& name, bool create) const;
    static std::string GetEntryNameForURL(const std::string& url, int32_t version);

    void AddEntry(const std::string& folder, int32_t size);
    void UpdateTimestamp(const std::string& folder, int32_t time);
    bool FreeSpace(uint32_t bytesNeeded);
    void WriteInfoFile(bool refresh);

    const std::string& GetPath() const { return m_Path; }
    int64_t GetOccupiedBytes() const { return m_Occupied.load(); }
    int64_t GetMaximumBytes() const { return m_Maximum; }
    void SetMaximumBytes(int64_t bytes) { m_Maximum = bytes; }
    int32_t GetExpiration() const { return m_Expiration; }
    int32_t GetExpirationDelay() const { return m_ExpirationDelay; }
    bool IsIndexComplete() const { return m_IndexComplete.load(); }
    // A copy of the index, least recently used first.
    std::multiset<CacheEntry, CacheEntryOlder> GetEntries();

private:
    static void* IndexThread(void* self);
    bool HasRoomFor(uint32_t bytesNeeded) const { return m_Maximum - m_Occupied.load() >= int64_t(bytesNeeded); }

    std::string m_Path;
    int32_t m_Expiration = 2147483647;
    std::atomic<int64_t> m_Occupied{0};
    int64_t m_Maximum = 0;
    int32_t m_ExpirationDelay = kDefaultExpirationDelay;
    Thread m_IndexThread;
    Mutex m_Mutex;
    std::atomic<bool> m_IndexComplete{false};
    std::multiset<CacheEntry, CacheEntryOlder> m_Entries;
};
