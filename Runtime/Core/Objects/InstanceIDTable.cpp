#include "Runtime/Core/Objects/InstanceIDTable.h"
#include "Runtime/Core/Objects/InstanceIDRemovals.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <unordered_map>

#include "Runtime/Base/Assert.h"
#include "Runtime/Base/Mutex.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ClassTableInternal.h"
#include "Runtime/Core/Objects/ObjectEventManager.h"

namespace InstanceIDTableDetail
{
// Owned here and freed only by Object::StaticDestroy: a process that exits
// with the engine still up keeps its objects reachable through it, instead
// of a static destructor freeing it under them.
InstanceIDToObjectMap* gTable = nullptr;
}

namespace
{
using InstanceIDTableDetail::gTable;
int gLowestRuntimeInstanceID = -10;
constexpr int kReservedRuntimeInstanceIDs = -10000;

// The main thread reads the table without the lock, so only the main thread
// inserts (an insert may rehash). Other threads park their registrations
// here, under the object mutex, until the main thread merges them.
std::unordered_map<int, Object*> gPending;
std::atomic<bool> gHasPending{false};

Object* FindPending(int instanceID)
{
    auto it = gPending.find(instanceID);
    return it == gPending.end() ? nullptr : it->second;
}

void InsertIntoTable(int instanceID, Object* object)
{
    gTable->resize(gTable->size() + 1);
    gTable->insert({instanceID, InstanceIDEntry{object, object->GetClassID()}}); // an ID already present keeps its entry
}

// Main thread, object mutex held.
void MergePending()
{
    if (!gHasPending.load(std::memory_order_relaxed))
        return;
    for (const auto& [id, object] : gPending)
        InsertIntoTable(id, object);
    gPending.clear();
    gHasPending.store(false, std::memory_order_relaxed);
}
} // namespace

std::unique_ptr<InstanceIDToObjectMap> MakeInstanceIDToObjectMap()
{
    // The library sizes for expected entries at half load: this many
    // entries give exactly kInstanceIDTableBuckets buckets.
    auto table = std::make_unique<InstanceIDToObjectMap>(kInstanceIDTableBuckets / 2 - 1);
    table->set_empty_key(kInstanceIDEmptyKey);
    table->set_deleted_key(kInstanceIDDeletedKey);
    return table;
}

Mutex& GetObjectMutex()
{
    static Mutex* mutex = new Mutex; // never destroyed: objects may die in static teardown
    return *mutex;
}

std::atomic<std::uint64_t> InstanceIDTableDetail::gRemovals{0};

void EraseInstanceIDEntry(int instanceID, const Object* object)
{
    if (!gTable)
        return;
    InstanceIDTableDetail::gRemovals.fetch_add(1, std::memory_order_relaxed);
    auto pending = gPending.find(instanceID);
    if (pending != gPending.end() && pending->second == object)
    {
        gPending.erase(pending);
        gHasPending.store(!gPending.empty(), std::memory_order_relaxed);
        return;
    }
    // Erasing marks the bucket deleted in place; it never rehashes.
    auto it = gTable->find(instanceID);
    if (it != gTable->end() && it->second.object == object)
        gTable->erase(it);
}

void LockObjectCreation() { GetObjectMutex().Lock(); }
void UnlockObjectCreation() { GetObjectMutex().Unlock(); }
bool ObjectCreationIsLockedByCurrentThread() { return GetObjectMutex().IsHeldByCurrentThread(); }

void Object::StaticInitialize()
{
    ClassRegistryStaticInitialize();
    delete gTable;
    gTable = MakeInstanceIDToObjectMap().release();
    gLowestRuntimeInstanceID = -10;
    // An engine stopped inside a deferred-destruction scope must not hand
    // the deferral to the next one.
    SetDisableImmediateDestruction(false);
}

void Object::StaticDestroy()
{
    delete gTable;
    gTable = nullptr;
    gPending.clear();
    gHasPending.store(false);
    ClassRegistryStaticDestroy();
    DestroyObjectEventManager();
}

void Object::TakeNewRuntimeInstanceID()
{
    RUVOV_ASSERT(GetObjectMutex().IsHeldByCurrentThread());
    gLowestRuntimeInstanceID -= 2;
    m_InstanceID = gLowestRuntimeInstanceID;
}

void Object::ReserveLowRuntimeInstanceIDs()
{
    MutexLock lock(GetObjectMutex());
    gLowestRuntimeInstanceID = std::min(gLowestRuntimeInstanceID, kReservedRuntimeInstanceIDs);
}

void Object::RegisterInstanceID()
{
    RUVOV_ASSERT(GetObjectMutex().IsHeldByCurrentThread());
    if (!gTable || m_InstanceID == 0)
        return;
    if (!Thread::CurrentThreadIsMainThread())
    {
        if (gTable->find(m_InstanceID) == gTable->end() && FindPending(m_InstanceID) == nullptr)
        {
            gPending.emplace(m_InstanceID, this);
            gHasPending.store(true, std::memory_order_release);
        }
        return;
    }
    MergePending(); // earlier registrations first: the first object of an ID wins
    InsertIntoTable(m_InstanceID, this);
}

void Object::RegisterInstanceIDThreadSafe()
{
    MutexLock lock(GetObjectMutex());
    RegisterInstanceID();
}

Object* Object::IDToPointer(int instanceID)
{
    // The table is read unlocked by the main thread only; elsewhere the
    // caller holds the object mutex (IDToPointerThreadSafe).
    RUVOV_ASSERT(Thread::CurrentThreadIsMainThread() || GetObjectMutex().IsHeldByCurrentThread());
    if (!gTable)
        return nullptr;
    auto it = gTable->find(instanceID);
    if (it != gTable->end())
        return it->second.object;
    return FindPendingRegistration(instanceID);
}

Object* FindPendingRegistration(int instanceID)
{
    if (!gTable || !gHasPending.load(std::memory_order_acquire))
        return nullptr;
    MutexLock lock(GetObjectMutex());
    if (!Thread::CurrentThreadIsMainThread())
        return FindPending(instanceID);
    MergePending();
    auto it = gTable->find(instanceID);
    return it == gTable->end() ? nullptr : it->second.object;
}

Object* Object::IDToPointerThreadSafe(int instanceID)
{
    MutexLock lock(GetObjectMutex());
    return IDToPointer(instanceID);
}

void Object::ClearLoadedInstanceIDs(int* instanceIDs, int count)
{
    for (int i = 0; i < count; ++i)
        if (IDToPointer(instanceIDs[i]) != nullptr)
            instanceIDs[i] = 0;
}

namespace
{
template<class Visit> int ForEachDerived(int classID, Visit visit)
{
    int count = 0;
    if (!gTable)
        return 0;
    MutexLock lock(GetObjectMutex());
    if (Thread::CurrentThreadIsMainThread())
        MergePending();
    auto take = [&](int id, Object* object, int objectClassID) {
        if (object != nullptr && IsDerivedFromClassID(objectClassID, classID))
        {
            visit(id, object);
            ++count;
        }
    };
    for (const auto& [id, entry] : *gTable)
        take(id, entry.object, entry.classID);
    for (const auto& [id, object] : gPending)
        take(id, object, object->GetClassID());
    return count;
}
} // namespace

int Object::FindAllDerivedObjects(int classID, std::vector<int>* out, bool sorted)
{
    size_t first = out ? out->size() : 0;
    int count = ForEachDerived(classID, [&](int id, Object*) {
        if (out)
            out->push_back(id);
    });
    if (out && sorted && count > 0)
        std::sort(out->begin() + first, out->end());
    return count;
}

int Object::FindObjectsOfType(int classID, std::vector<Object*>* out, bool sorted)
{
    size_t first = out ? out->size() : 0;
    int count = ForEachDerived(classID, [&](int, Object* object) {
        if (out)
            out->push_back(object);
    });
    if (out && sorted && count > 0)
        std::sort(out->begin() + first, out->end(),
                  [](const Object* a, const Object* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return count;
}
