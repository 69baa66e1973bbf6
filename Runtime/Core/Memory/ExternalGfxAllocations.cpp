#include "Runtime/Base/Log.h"
#include "Runtime/Base/Mutex.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Memory/ExternalGfxAllocations.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Core/Memory/StlAllocator.h"

#include <functional>
#include <map>

namespace
{
struct ExternalAllocation
{
    size_t size;
    const void* owner;
    const char* file;
    int line;
};

using ExternalAllocationMap = std::map<uint32_t, ExternalAllocation, std::less<uint32_t>,
                                       StlAllocator<std::pair<const uint32_t, ExternalAllocation>, kMemMemoryProfiler>>;

Mutex& RegistryMutex()
{
    static Mutex mutex;
    return mutex;
}

// Created on first registration, with label 48 like its nodes.
ExternalAllocationMap* gRegistry = nullptr;
} // namespace

void RegisterExternalGfxAllocation(uint32_t key, size_t size, const void* owner, const char* file, int line)
{
    MutexLock lock(RegistryMutex());
    if (gRegistry == nullptr)
    {
        void* memory = MallocInternal(sizeof(ExternalAllocationMap), 16, kMemMemoryProfiler, 0, __FILE__, __LINE__);
        if (memory == nullptr)
            return;
        gRegistry = new (memory) ExternalAllocationMap();
    }
    if (!file)
        file = "";
    auto found = gRegistry->find(key);
    if (found != gRegistry->end())
    {
        const ExternalAllocation& old = found->second;
        ErrorString(Format("allocation 0x%p already registered @ %s:l%d size %d; now calling from %s:l%d size %d?",
                           reinterpret_cast<void*>(uintptr_t(key)), old.file, old.line, int(old.size), file, line,
                           int(size)));
        return;
    }
    const void* recordedOwner = owner ? owner : reinterpret_cast<const void*>(uintptr_t(key));
    gRegistry->emplace(key, ExternalAllocation{size, recordedOwner, file, line});
}

void UnregisterExternalGfxAllocation(uint32_t key)
{
    if (key == 0)
        return;
    MutexLock lock(RegistryMutex());
    if (gRegistry)
        gRegistry->erase(key);
}

bool FindExternalGfxAllocation(uint32_t key, size_t* size, const void** owner)
{
    MutexLock lock(RegistryMutex());
    if (gRegistry == nullptr)
        return false;
    auto found = gRegistry->find(key);
    if (found == gRegistry->end())
        return false;
    if (size)
        *size = found->second.size;
    if (owner)
        *owner = found->second.owner;
    return true;
}
