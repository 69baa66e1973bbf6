/*
 * Keeps a table from graphics handle to size, owner and call site inside the memory manager's
 * records. Each function fetches those records through the manager, then holds their mutex for its
 * whole lookup or change, so callers need no lock of their own. An entry lasts from its
 * registration until its handle is unregistered.
 */
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Memory/ExternalGfxAllocationRecords.h"
#include "Runtime/Core/Memory/ExternalGfxAllocations.h"
#include "Runtime/Core/Memory/MemoryManager.h"

namespace
{
ExternalGfxAllocationRecords& Records() { return GetMemoryManager().GetExternalGfxAllocations(); }
} // namespace

void RegisterExternalGfxAllocation(uint32_t key, size_t size, const void* owner, const char* file, int line)
{
    ExternalGfxAllocationRecords& records = Records();
    MutexLock lock(records.mutex);
    if (!file)
        file = "";
    auto found = records.byKey.find(key);
    if (found != records.byKey.end())
    {
        const ExternalGfxAllocation& old = found->second;
        ErrorString(Format("allocation 0x%p already registered @ %s:l%d size %d; now calling from %s:l%d size %d?",
                           reinterpret_cast<void*>(uintptr_t(key)), old.file, old.line, int(old.size), file, line,
                           int(size)));
        return;
    }
    const void* recordedOwner = owner ? owner : reinterpret_cast<const void*>(uintptr_t(key));
    // Only the file pointer is stored, so the string must outlive the entry, as a literal does.
    records.byKey.emplace(key, ExternalGfxAllocation{size, recordedOwner, file, line});
}

void UnregisterExternalGfxAllocation(uint32_t key)
{
    if (key == 0)
        return;
    ExternalGfxAllocationRecords& records = Records();
    MutexLock lock(records.mutex);
    // Erasing a handle that has no entry changes nothing.
    records.byKey.erase(key);
}

bool FindExternalGfxAllocation(uint32_t key, size_t* size, const void** owner)
{
    ExternalGfxAllocationRecords& records = Records();
    MutexLock lock(records.mutex);
    auto found = records.byKey.find(key);
    if (found == records.byKey.end())
        return false;
    // Either output may be null, so a caller can ask for one value or just for presence.
    if (size)
        *size = found->second.size;
    if (owner)
        *owner = found->second.owner;
    return true;
}
