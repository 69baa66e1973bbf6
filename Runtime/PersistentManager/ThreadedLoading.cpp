// Threaded loading: batches read on the loading thread into the activation
// queue, and the main thread's integration of what they read.
#include "Runtime/PersistentManager/PersistentManager.h"
#include "Runtime/Base/Assert.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/SceneLoad/AwakeFromLoadQueue.h"
#include "Runtime/SerializedFile/SerializedFile.h"
#include "Platform/Application/TimeSinceStartup.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace
{
// Shared by the one-by-one and the all-at-once integration, so an object is awakened with the same
// flags whichever way it leaves the queue.
constexpr AwakeFromLoadMode kThreadedAwakeMode = AwakeFromLoadMode(kDidLoadFromDisk | kDidLoadThreaded);
constexpr double kIntegrationPollSeconds = 0.1;

// Progress is optional: reads on demand pass null.
void Step(LoadProgress* progress)
{
    if (progress != nullptr)
        progress->Step();
}
} // namespace

// The entry is queued before its object is read, so list order is the order in which reads began.
// The map stores an iterator into the list, so both change under one lock.
ActivationQueue::Entries::iterator PersistentManager::AddToActivationQueue(int instanceID)
{
    MutexLock lock(m_IntegrationMutex);
    m_Queue.entries.emplace_back(instanceID);
    auto entry = std::prev(m_Queue.entries.end());
    // A batch queues its IDs in increasing order: the end as hint makes each
    // insert constant time (any other ID still goes to its place).
    m_Queue.map.insert_or_assign(m_Queue.map.end(), instanceID, entry);
    return entry;
}

// Zeroes the IDs that need no read; callers skip zeros. The queue is checked before the registered
// objects because FinishActivation moves an object from the first to the second: checked the other
// way round, an object integrated in between would be missed by both.
void PersistentManager::ZeroLoadedInstanceIDs(int* instanceIDs, int count)
{
    {
        MutexLock lock(m_IntegrationMutex);
        std::set<int> queued;
        for (const ActivationEntry& entry : m_Queue.entries)
            queued.insert(entry.instanceID);
        for (int i = 0; i < count; ++i)
            if (queued.count(instanceIDs[i]) != 0)
                instanceIDs[i] = 0;
    }
    // The integration lock is released by now. FinishActivation takes this lock while holding that
    // one, so nesting them here in the opposite order could deadlock.
    ObjectCreationLock lock;
    Object::ClearLoadedInstanceIDs(instanceIDs, count);
}

// Tells a batch that ReadObjectThreaded has read this ID since the batch chose its IDs. The queue
// alone can't tell, as the main thread may already have integrated and removed the entry.
bool PersistentManager::IsLoadedOnDemand(int instanceID)
{
    MutexLock lock(m_IntegrationMutex);
    return m_Queue.onDemand.count(instanceID) != 0;
}

// Reads into the file on top of the active stack, so the caller pushes that file first. A failed
// read leaves a null object but still completes the entry; otherwise it would block integration of
// everything behind it.
Object* PersistentManager::ReadQueuedObject(ActivationQueue::Entries::iterator entry, std::int32_t localIdentifier,
                                            bool persistent, LoadProgress* progress)
{
    SerializedFile* file = m_Slots[m_ActiveFiles.back()].file;
    Object* object = nullptr;
    file->ReadObject(localIdentifier, entry->instanceID, kCreateObjectFromNonMainThread, persistent, nullptr, object);
    {
        // The pointer is published before the threaded awake, so a lookup of this ID made during
        // that awake already finds the object.
        MutexLock lock(m_IntegrationMutex);
        entry->object = object;
    }
    Step(progress);
    if (object != nullptr)
        object->AwakeFromLoadThreaded();
    // After this the main thread may integrate and remove the entry.
    entry->completed.store(true, std::memory_order_release);
    // The local pointer is returned because the entry may be gone by now.
    return object;
}

void PersistentManager::EndBatch()
{
    MutexLock lock(m_IntegrationMutex);
    m_Queue.onDemand.clear();
}

// Works on a copy, so the caller's array keeps its IDs. Progress gets one step for each ID,
// whether it is read or skipped.
void PersistentManager::LoadObjectsThreaded(const int* instanceIDs, int count, LoadProgress* progress)
{
    if (count <= 0)
        return;
    MutexLock lock(m_Mutex);
    std::vector<int> ids(instanceIDs, instanceIDs + count);
    ZeroLoadedInstanceIDs(ids.data(), count);
    for (int id : ids)
    {
        SerializedObjectIdentifier identity;
        // Zero marks an ID already queued or loaded. The order matters: identity is filled in by
        // the remapper before its file index is used.
        if (id == 0 || IsLoadedOnDemand(id) || !m_Remapper->InstanceIDToSerializedObjectIdentifier(id, identity) ||
            GetFileSlot(identity.serializedFileIndex) == nullptr)
        {
            Step(progress);
            continue;
        }
        // Pushed and popped for each object, since neighbouring IDs may belong to different files.
        PushActiveFile(identity.serializedFileIndex);
        ReadQueuedObject(AddToActivationQueue(id), identity.localIdentifierInFile, true, progress);
        PopActiveFile();
    }
    EndBatch();
}

// Returns 1 if the path or its file can't be had, otherwise 0, even when single objects fail to
// read. A count of -1 loads every object in the file.
int PersistentManager::LoadWholeFileThreaded(const std::string& path, const std::int32_t* localIdentifiers, int* instanceIDs,
                                             int count, bool preallocate, LoadProgress* progress)
{
    MutexLock lock(m_Mutex);
    const int fileIndex = InsertPathName(path, true);
    if (fileIndex == -1)
        return 1;
    SerializedFile* file = GetFileSlot(fileIndex);
    if (file == nullptr)
        return 1;

    std::vector<std::int32_t> locals;
    std::vector<int> temporaryIDs;
    if (count == -1)
    {
        file->GetAllFileIDs(locals);
        // The number of objects is known only once the file is open, so the total grows here.
        if (progress != nullptr)
            progress->totalItems += float(locals.size());
        instanceIDs = nullptr; // the caller's array has no room for them
    }
    else if (localIdentifiers != nullptr && count > 0)
        locals.assign(localIdentifiers, localIdentifiers + count);
    // Counted again from the list: a positive count with null identifiers becomes 0 and reads
    // nothing.
    count = int(locals.size());
    if (instanceIDs == nullptr)
    {
        temporaryIDs.assign(locals.size(), 0);
        instanceIDs = temporaryIDs.data();
    }

    AssignWholeFileIDs(fileIndex, locals, instanceIDs, preallocate);

    PushActiveFile(fileIndex);
    for (int i = 0; i < count; ++i)
    {
        if (instanceIDs[i] == 0 || IsLoadedOnDemand(instanceIDs[i]))
        {
            Step(progress);
            continue;
        }
        ReadQueuedObject(AddToActivationQueue(instanceIDs[i]), locals[i], !preallocate, progress);
    }
    PopActiveFile();
    EndBatch();
    // The range serves only this load. Its IDs are not handed out again, because the highest ID
    // was raised past them.
    if (preallocate)
        m_Remapper->ResetPreallocatedRange();
    return 0;
}

// A preallocated range maps local ID n to first + 2n; a damaged file's
// negative or huge local IDs would leave the int range, so such a file takes
// the remapper's IDs one object at a time instead.
bool PersistentManager::FitsPreallocatedRange(const std::vector<std::int32_t>& locals) const
{
    // With no elements, minmax_element returns end iterators, which must not be dereferenced.
    if (locals.empty())
        return true;
    const auto [smallest, largest] = std::minmax_element(locals.begin(), locals.end());
    // Computed in 64 bits so that the test itself can't overflow. The start must match the one in
    // AssignWholeFileIDs.
    const std::int64_t first = std::int64_t(m_Remapper->GetHighestInstanceID()) + 2;
    return *smallest >= 0 && first + 2 * std::int64_t(*largest) <= std::numeric_limits<int>::max();
}

void PersistentManager::AssignWholeFileIDs(int fileIndex, const std::vector<std::int32_t>& locals, int* instanceIDs,
                                           bool preallocate)
{
    const int count = int(locals.size());
    if (!preallocate || !FitsPreallocatedRange(locals))
    {
        // These IDs may belong to objects that exist already, so they go through the zeroing; IDs
        // from a new range need no such check.
        for (int i = 0; i < count; ++i)
            instanceIDs[i] = m_Remapper->SerializedObjectIdentifierToInstanceID({fileIndex, locals[i]});
        ZeroLoadedInstanceIDs(instanceIDs, count);
        return;
    }
    // The range follows the last ID handed out; no later assignment reuses it.
    const std::int32_t largest = locals.empty() ? 0 : std::max(0, *std::max_element(locals.begin(), locals.end()));
    // With a highest ID of 1000 and local IDs 1 and 4, first is 1002 and last is 1010, and the
    // objects get 1004 and 1010.
    const int first = m_Remapper->GetHighestInstanceID() + 2;
    const int last = first + 2 * largest;
    m_Remapper->SetPreallocatedRange(first, last, fileIndex);
    m_Remapper->SetHighestInstanceID(last);
    for (int i = 0; i < count; ++i)
        instanceIDs[i] = first + 2 * locals[i];
}

// Reads one object at once, outside the order of a batch. An ID already in the queue returns its
// entry's object as it stands, so objects that refer to each other don't start each other's reads
// again.
Object* PersistentManager::ReadObjectThreaded(int instanceID)
{
    MutexLock lock(m_Mutex);
    {
        MutexLock integrationLock(m_IntegrationMutex);
        auto found = m_Queue.map.find(instanceID);
        if (found != m_Queue.map.end())
            return found->second->object;
    }
    SerializedObjectIdentifier identity;
    if (!m_Remapper->InstanceIDToSerializedObjectIdentifier(instanceID, identity) ||
        GetFileSlot(identity.serializedFileIndex) == nullptr)
        return nullptr;

    const bool persistent = !m_Remapper->IsInPreallocatedRange(instanceID);
    PushActiveFile(identity.serializedFileIndex);
    auto entry = AddToActivationQueue(instanceID);
    {
        // Noted before the read, because once the entry is completed the main thread may remove
        // it, and then only this set remembers the ID until EndBatch.
        MutexLock integrationLock(m_IntegrationMutex);
        m_Queue.onDemand.insert(instanceID);
    }
    // No progress is passed: if the ID is also part of the batch, the batch loop steps for it when
    // it skips it.
    Object* object = ReadQueuedObject(entry, identity.localIdentifierInFile, persistent, nullptr);
    PopActiveFile();
    return object;
}

// Doesn't look at the completed flags, so the caller must hold m_Mutex, which keeps a batch on
// another thread from being halfway through. Entries whose read failed are dropped.
void PersistentManager::MoveQueuedObjectsToAwakeQueue(AwakeFromLoadQueue& queue)
{
    MutexLock lock(m_IntegrationMutex);
    queue.Reserve(m_Queue.entries.size());
    for (const ActivationEntry& entry : m_Queue.entries)
        if (entry.object != nullptr)
            queue.Add(*entry.object);
    m_Queue.entries.clear();
    m_Queue.map.clear();
}

// Blocks until the queue is empty, so it must not run on the thread that does the integrating. The
// flag gates only IntegrateQueuedObjects; the other ways out of the queue ignore it.
void PersistentManager::AllowIntegrationAndWait()
{
    {
        MutexLock lock(m_IntegrationMutex);
        m_Queue.allowIntegration = true;
    }
    while (HasQueuedObjects())
        Thread::Sleep(kIntegrationPollSeconds);
    MutexLock lock(m_IntegrationMutex);
    m_Queue.allowIntegration = false;
}

// Entered with the integration lock held and left with it released. The entry is already erased,
// so the ID is registered before the unlock: other threads find it either queued or registered.
void PersistentManager::FinishActivation(int instanceID, Object* object, std::unique_lock<Mutex>& integration)
{
    RUVOV_ASSERT(integration.owns_lock());
    if (object != nullptr)
    {
        ObjectCreationLock lock;
        if (object->GetInstanceID() != instanceID)
            object->SetInstanceIDForLoading(instanceID);
        object->RegisterInstanceID();
    }
    // Released before the awake, which may take long, so the loading thread can go on queueing.
    integration.unlock();
    if (object != nullptr)
        object->AwakeFromLoad(kThreadedAwakeMode);
}

// Integrates oldest first and never waits for the lock. Time is checked after each object, so even
// a zero budget integrates one. With 0.01 s and objects of 0.004 s, it stops after the third, at
// 0.012 s.
void PersistentManager::IntegrateQueuedObjects(float budgetSeconds)
{
    std::unique_lock<Mutex> integration(m_IntegrationMutex, std::defer_lock);
    if (!m_Queue.allowIntegration || !integration.try_lock())
        return;
    if (m_Queue.entries.empty() || !m_Queue.allowIntegration)
        return;
    const double start = GetTimeSinceStartup();
    for (;;)
    {
        auto front = m_Queue.entries.begin();
        // Pairs with the release store in ReadQueuedObject, making the threaded awake's writes
        // visible here. An unfinished front entry also holds back finished ones behind it, such as
        // objects it had read on demand.
        if (!front->completed.load(std::memory_order_acquire))
        {
            ErrorString("Stalling Integration because ThreadAwake for object is not completed");
            return;
        }
        // Copied out because Erase destroys the entry.
        const int instanceID = front->instanceID;
        Object* object = front->object;
        m_Queue.Erase(front);
        FinishActivation(instanceID, object, integration);

        // FinishActivation gave up the lock. If the loading thread has it now, the rest waits for
        // the next call.
        if (!m_Queue.allowIntegration || !integration.try_lock())
            return;
        if (m_Queue.entries.empty() || GetTimeSinceStartup() - start > double(budgetSeconds))
            return;
    }
}

// Waits for m_Mutex, and so for a running batch to end, then releases it before awakening.
void PersistentManager::IntegrateAllQueuedObjects()
{
    AwakeFromLoadQueue queue(kMemTempAlloc);
    {
        MutexLock lock(m_Mutex);
        MoveQueuedObjectsToAwakeQueue(queue);
    }
    // All IDs are registered before the first awake, so an object can look up any other from the
    // same load.
    queue.RegisterObjectInstanceIDs();
    queue.AwakeSortedByInstanceID(kThreadedAwakeMode);
}

// Takes one object out of turn. Null means that it isn't queued, that its read failed or that it
// isn't finished; an unfinished entry stays in the queue.
Object* PersistentManager::ActivateQueuedObject(int instanceID)
{
    RUVOV_ASSERT(m_Mutex.IsHeldByCurrentThread());
    std::unique_lock<Mutex> integration(m_IntegrationMutex);
    auto found = m_Queue.map.find(instanceID);
    if (found == m_Queue.map.end())
        return nullptr;
    auto entry = found->second;
    if (!entry->completed.load(std::memory_order_acquire))
    {
        ErrorString("Internal thread activation error. Activating object that has not been fully thread loaded.");
        return nullptr;
    }
    Object* object = entry->object;
    m_Queue.Erase(entry);
    FinishActivation(instanceID, object, integration);
    return object;
}

// Only awakens: registering the IDs, which IntegrateAllQueuedObjects does first, is left to the
// caller.
void PersistentManager::WakeAwakeFromLoadQueue(AwakeFromLoadQueue& queue)
{
    queue.AwakeSortedByInstanceID(kThreadedAwakeMode);
}

// The object found may not have finished its threaded awake. Null can also mean a queued entry
// without an object.
Object* PersistentManager::FindQueuedObject(int instanceID)
{
    MutexLock lock(m_IntegrationMutex);
    auto found = m_Queue.map.find(instanceID);
    return found != m_Queue.map.end() ? found->second->object : nullptr;
}

// Stays true for an object read on demand after it is integrated, until the batch ends.
bool PersistentManager::IsQueuedOrLoadedOnDemand(int instanceID)
{
    MutexLock lock(m_IntegrationMutex);
    return m_Queue.map.count(instanceID) != 0 || m_Queue.onDemand.count(instanceID) != 0;
}

// Turns false when the last entry is erased, which is before that object's AwakeFromLoad runs.
bool PersistentManager::HasQueuedObjects()
{
    MutexLock lock(m_IntegrationMutex);
    return !m_Queue.entries.empty();
}
