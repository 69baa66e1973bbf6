#pragma once
// Objects read on the loading thread wait here, in reading order, until the
// main thread integrates them. Guarded by the persistent manager's
// integration mutex; nodes come from fixed-block pools.
#include "Runtime/Core/Memory/MemoryPool.h"
#include "Runtime/PersistentManager/PoolAllocator.h"

#include <atomic>
#include <functional>
#include <list>
#include <map>
#include <set>

class Object;

struct ActivationEntry
{
    int instanceID = 0;
    Object* object = nullptr; // null until read, or when nothing could be read
    // Set by the loading thread once the read and its threaded wake-up are done.
    std::atomic<bool> completed{false};

    ActivationEntry(int id) : instanceID(id) {}
};

struct ActivationQueue
{
    static constexpr int kBlockSize = 48;
    static constexpr int kBubbleSize = 16384;

    using Entries = std::list<ActivationEntry, PoolAllocator<ActivationEntry>>;
    using EntryMap = std::map<int, Entries::iterator, std::less<>, PoolAllocator<std::pair<const int, Entries::iterator>>>;

    ActivationQueue()
        : entryPool(false, "Remapper pool", kBlockSize, kBubbleSize, kMemPoolAlloc),
          mapPool(false, "RemapperMap pool", kBlockSize, kBubbleSize, kMemPoolAlloc),
          entries(PoolAllocator<ActivationEntry>(entryPool)),
          map(PoolAllocator<std::pair<const int, Entries::iterator>>(mapPool))
    {
    }

    // Removes one entry from the list and the map.
    void Erase(Entries::iterator entry)
    {
        auto found = map.find(entry->instanceID);
        if (found != map.end() && found->second == entry)
            map.erase(found);
        entries.erase(entry);
    }

    std::atomic<bool> allowIntegration{false}; // also read before the mutex is tried
    MemoryPool entryPool;
    MemoryPool mapPool;
    Entries entries;
    EntryMap map;
    std::set<int> onDemand; // IDs read by on-demand threaded reads since the last batch ended
};
