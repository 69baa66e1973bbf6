/*
 * Keeps one lazily created manager for the process and adapts its current cache to the interface
 * the web stream calls. Installing creates the manager first and then registers a static adapter
 * object. The adapter asks for the current cache whenever it needs it and keeps no reference, so
 * it follows a later SetCurrentCache. Uninstalling just clears the registration; the manager lives
 * on until DestroyCachingManager.
 */
#include "Runtime/Caching/CachingManager.h"

#include "Platform/Application/PlatformUtilities.h"
#include "Runtime/Caching/CacheFolders.h"
#include "Runtime/Caching/CacheInfoFile.h"
#include "Runtime/WebStream/StreamCacheServices.h"

#include <limits>

static CachingManager* s_Manager = nullptr;

void CachingManager::SetCurrentCache(const std::string& folder, int64_t maximumBytes)
{
    // Replacing the pointer destroys the former cache, which joins its index thread, so references
    // taken from GetCurrentCache end here. The budget is set before Init because Init starts the
    // new index thread.
    m_Current = std::make_unique<Cache>();
    m_Current->SetMaximumBytes(maximumBytes);
    m_Current->Init(folder, true);
}

CachingManager& GetCachingManager()
{
    if (s_Manager == nullptr)
    {
        s_Manager = new CachingManager();
        s_Manager->SetCurrentCache("Shared", std::numeric_limits<int64_t>::max());
        CleanCacheTempFolder();
    }
    return *s_Manager;
}

void DestroyCachingManager()
{
    delete s_Manager;
    s_Manager = nullptr;
}

namespace
{
class CacheStreamServices final : public StreamCacheServices
{
public:
    uint64_t GetOccupiedBytes() override { return uint64_t(Current().GetOccupiedBytes()); }
    uint64_t GetMaximumBytes() override { return uint64_t(Current().GetMaximumBytes()); }
    bool FreeSpace(uint64_t bytes) override
    {
        // A request of 1 << 40 stops here; without the check the cast would cut it to 0 and it
        // would seem to need no room.
        if (bytes > std::numeric_limits<uint32_t>::max())
            return false; // entries are sized in 32 bits
        return Current().FreeSpace(static_cast<uint32_t>(bytes));
    }
    std::string GetEntryNameForURL(const std::string& url, int version) override
    {
        return Cache::GetEntryNameForURL(url, version);
    }
    std::string GetFolder(const std::string& name, bool create) override { return Current().GetFolder(name, create); }
    // The leading :: picks the free function; without it the method would call itself.
    std::string CreateCacheTempFolder() override { return ::CreateCacheTempFolder(); }
    uint32_t WriteCacheInfoFile(const std::string& folder, const std::vector<std::string>& names) override
    {
        return ::WriteCacheInfoFile(folder, names);
    }
    void AddEntry(const std::string& folder, uint64_t size) override
    {
        Current().AddEntry(folder, static_cast<int32_t>(size));
    }
    void SetDoNotBackupFlag(const std::string& path) override { ::SetDoNotBackupFlag(path); }

private:
    static Cache& Current() { return GetCachingManager().GetCurrentCache(); }
};

CacheStreamServices s_StreamServices;
} // namespace

void InstallCacheStreamServices()
{
    GetCachingManager();
    SetStreamCacheServices(&s_StreamServices);
}

void UninstallCacheStreamServices()
{
    SetStreamCacheServices(nullptr);
}
