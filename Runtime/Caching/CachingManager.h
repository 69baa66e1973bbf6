#pragma once
// The process-wide owner of the current bundle cache ("Shared" with an
// unlimited budget), created on first use. InstallCacheStreamServices hands
// the web stream its disk-cache services over this manager.
#include "Runtime/Caching/Cache.h"

#include <cstdint>
#include <memory>
#include <string>

class CachingManager
{
public:
    Cache& GetCurrentCache() { return *m_Current; }
    void SetCurrentCache(const std::string& folder, int64_t maximumBytes);

private:
    std::unique_ptr<Cache> m_Current;
};

// Creates the manager on the first call (no lock: start-up and one thread).
CachingManager& GetCachingManager();
// Destroys the manager and its index thread (tests; the player keeps it).
void DestroyCachingManager();

void InstallCacheStreamServices();
void UninstallCacheStreamServices();
