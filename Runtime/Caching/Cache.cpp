/*
 * Indexes the folders of an on-disk cache, with sizes and times, and deletes entries to make room.
 * Init can start a thread that lists the cache folder and passes each real subfolder to AddEntry;
 * the info file is written when it ends. FreeSpace removes entries from the front of the ordered
 * set, and m_Mutex keeps that set and the total in m_Occupied in step.
 */
#include "Runtime/Caching/Cache.h"

#include "Runtime/Base/FileSystem.h"
#include "Runtime/Base/PathNameUtility.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Caching/CacheFolders.h"
#include "Runtime/Caching/CacheInfoFile.h"
#include "Runtime/WebStream/SHA1ToHexString.h"

Cache::~Cache()
{
    // Makes the index loop stop early; the wait is needed because that thread uses this object.
    m_IndexComplete.store(true);
    m_IndexThread.WaitForExit(true);
}

void Cache::Init(const std::string& path, bool startIndex)
{
    m_Path = path;
    m_Expiration = GetCacheTime() + m_ExpirationDelay;
    int32_t oldest = 0;
    ReadCacheFolderInfoFile(GetFolder("", false), m_Expiration, oldest);
    if (!startIndex)
    {
        m_IndexComplete.store(true);
        return;
    }
    // Has to be false before Run, as the index thread stops as soon as it reads true.
    m_IndexComplete.store(false);
    {
        MutexLock lock(m_Mutex);
        m_Occupied.store(0);
        m_Entries.clear();
    }
    m_IndexThread.Run(IndexThread, this);
}

void Cache::WaitForIndex()
{
    m_IndexThread.WaitForExit(false);
}

void* Cache::IndexThread(void* self)
{
    Cache& cache = *static_cast<Cache*>(self);
    std::set<std::string> contents;
    GetFolderContentsAtPath(cache.GetFolder("", false), contents);
    for (const std::string& path : contents)
    {
        if (cache.m_IndexComplete.load())
            break;
        if (IsSymbolicLink(path))
            DeleteFileOrDirectory(path); // never followed out of the cache
        else if (IsDirectoryCreated(path))
            cache.AddEntry(path, static_cast<int32_t>(GetFolderSizeRecursive(path)));
        if (cache.m_IndexThread.IsQuitSignaled())
            break;
    }
    MutexLock lock(cache.m_Mutex);
    // WriteInfoFile locks m_Mutex again, so the mutex has to allow a second lock by its holder.
    cache.WriteInfoFile(false);
    cache.m_IndexComplete.store(true);
    return nullptr;
}

std::string Cache::GetFolder(const std::string& name, bool create) const
{
    return GetCacheFolderPath(name.empty() ? m_Path : AppendPathName(m_Path, name), create);
}

std::string Cache::GetEntryNameForURL(const std::string& url, int32_t version)
{
    // The rest of the URL plays no part: a last component b.data?x=1 with version 3 gives b.data@3
    // as the text to hash, so URLs with equal last names and versions share an entry name.
    std::string name = GetLastPathNameComponent(url);
    if (size_t query = name.find('?'); query != std::string::npos)
        name.resize(query);
    if (version != 0)
        name += Format("@%d", version);
    std::string hex;
    SHA1ToHexString(hex, name.data(), name.size());
    return hex;
}

void Cache::AddEntry(const std::string& folder, int32_t size)
{
    int32_t time = 0;
    ReadCacheInfoFile(folder, &time, nullptr);
    // A folder whose time is still 0 after the read is kept. With now 1000 and a delay of 100,
    // time 899 is deleted and 900 stays.
    if (time > 0 && time < GetCacheTime() - m_ExpirationDelay)
    {
        DeleteFileOrDirectory(folder);
        return;
    }
    MutexLock lock(m_Mutex);
    m_Occupied.fetch_add(size);
    m_Entries.insert(CacheEntry{folder, size, time});
}

void Cache::UpdateTimestamp(const std::string& folder, int32_t time)
{
    MutexLock lock(m_Mutex);
    for (auto entry = m_Entries.begin(); entry != m_Entries.end(); ++entry)
    {
        if (entry->path != folder)
            continue;
        // Elements of a set cannot be changed in place, so a copy with the new time is inserted to
        // find its new position.
        CacheEntry moved{entry->path, entry->size, time};
        m_Entries.erase(entry);
        m_Entries.insert(moved);
        return;
    }
}

bool Cache::FreeSpace(uint32_t bytesNeeded)
{
    MutexLock lock(m_Mutex);
    if (HasRoomFor(bytesNeeded))
        return true;
    for (auto entry = m_Entries.begin(); entry != m_Entries.end();)
    {
        // Fetched first, because erase invalidates entry.
        auto next = std::next(entry);
        bool gone = !IsDirectoryCreated(entry->path) && !IsSymbolicLink(entry->path);
        // A folder already gone from disk still has its size taken off; one in use or not
        // deletable stays and is counted.
        if (gone || (!IsFileOrDirectoryInUse(entry->path) && DeleteFileOrDirectory(entry->path)))
        {
            m_Occupied.fetch_sub(entry->size);
            m_Entries.erase(entry);
        }
        entry = next;
        if (HasRoomFor(bytesNeeded))
            break;
    }
    return HasRoomFor(bytesNeeded);
}

void Cache::WriteInfoFile(bool refresh)
{
    std::string folder = GetFolder("", false);
    if (folder.empty() || !IsDirectoryCreated(folder))
        return;
    if (refresh)
        m_Expiration = GetCacheTime() + m_ExpirationDelay;
    MutexLock lock(m_Mutex);
    // The front of the set is taken as the oldest entry.
    int64_t oldest = m_Entries.empty() ? 0 : m_Entries.begin()->time;
    std::string text = Format("%llu\n%d\n%llu\n", static_cast<unsigned long long>(int64_t(m_Expiration)), 1,
                              static_cast<unsigned long long>(oldest));
    WriteCacheInfoText(folder, text);
}

std::multiset<CacheEntry, CacheEntryOlder> Cache::GetEntries()
{
    // Callers get a copy, so they can walk it without the lock.
    MutexLock lock(m_Mutex);
    return m_Entries;
}
