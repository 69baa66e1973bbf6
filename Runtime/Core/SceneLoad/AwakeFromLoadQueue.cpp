/*
 * Sorts objects into queues by class and wakes them queue by queue, in index order. Add keeps a
 * plain pointer, which RegisterObjectInstanceIDs uses to enter the object under its ID; the later
 * passes look objects up by that ID, so registration has to come before checking and waking.
 * Waking then goes either by instance ID, with the consistency pass for objects loaded from disk,
 * or by script order. Neither way empties the queues; that takes ClearQueue or Clear.
 */
#include "Runtime/Core/SceneLoad/AwakeFromLoadQueue.h"

#include "Runtime/Base/BaseHooks.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/SceneLoad/LoadConsistencyChecks.h"

#include <algorithm>
#include <vector>

namespace
{
enum : int
{
    kGameObjectClassID = 1,
    kComponentClassID = 2,
    kGameManagerClassID = 9,
    kRigidbody2DClassID = 50,
    kRigidbodyClassID = 54,
    kAnimatorClassID = 95,
    kMonoBehaviourClassID = 114,
    kTerrainDataClassID = 156,
    kCanvasClassID = 223,
};

// One setting for the whole process. It gates the pass inside AwakeSortedByInstanceID; a direct
// call to CheckConsistency does not look at it.
bool gLoadConsistencyChecks = true;

// Looked up again by ID: an object unloaded since it was queued is loaded
// again or, when it exists nowhere, skipped.
void AwakeQueue(const DynamicArray<AwakeFromLoadQueue::Item>& queue, AwakeFromLoadMode mode)
{
    for (const AwakeFromLoadQueue::Item& item : queue)
        if (Object* object = PPtr<Object>(item.instanceID))
            object->AwakeFromLoad(mode);
}

// Gives 0 when the object cannot be found, no hook is installed or the class is not a script
// behaviour. Such items sort after negative orders and before positive ones.
int ExecutionOrderOf(const AwakeFromLoadQueue::Item& item)
{
    const auto scriptExecutionOrder = GetBaseHooks().scriptExecutionOrder;
    Object* object = PPtr<Object>(item.instanceID);
    if (!object || !scriptExecutionOrder || !object->IsDerivedFrom(kMonoBehaviourClassID))
        return 0;
    return scriptExecutionOrder(*object);
}
} // namespace

AwakeFromLoadQueue::AwakeFromLoadQueue(MemoryLabel label)
{
    for (DynamicArray<Item>& queue : m_Queues)
        queue.set_memory_label(label);
}

int AwakeFromLoadQueue::DetermineQueueIndex(int classID)
{
    // Explicit classes first: they leave the general component queue.
    switch (classID)
    {
        case kAnimatorClassID: return kAnimatorsQueue;
        case kMonoBehaviourClassID: return kScriptBehavioursQueue;
        case kTerrainDataClassID: return kTerrainDataQueue;
        case kRigidbody2DClassID:
        case kRigidbodyClassID: return kPhysicsBodiesQueue;
        case kGameObjectClassID: return kGameObjectsAndComponentsQueue;
        case kCanvasClassID: return kCanvasQueue;
        default: break;
    }
    if (IsDerivedFromClassID(classID, kComponentClassID))
        return kGameObjectsAndComponentsQueue;
    if (IsDerivedFromClassID(classID, kGameManagerClassID))
        return kManagersQueue;
    return kAssetsQueue;
}

void AwakeFromLoadQueue::Reserve(std::size_t count)
{
    // Starts at 1, which leaves the manager queue without a reservation. The split by class is not
    // known yet, so each of the seven others gets room for the full count: Reserve(100) makes room
    // for 700 items.
    for (int queue = kAssetsQueue; queue < kQueueCount; ++queue)
        m_Queues[queue].reserve(count);
}

void AwakeFromLoadQueue::Add(Object& object)
{
    // The IDs are copied into the item, so sorting does not have to touch the objects.
    Item item{&object, object.GetInstanceID(), object.GetClassID()};
    m_Queues[DetermineQueueIndex(item.classID)].push_back(item);
}

void AwakeFromLoadQueue::RegisterObjectInstanceIDs()
{
    // Held across the whole batch and not taken anew for each object.
    ObjectCreationLock lock;
    for (DynamicArray<Item>& queue : m_Queues)
        for (Item& item : queue)
        {
            item.object->RegisterWithClassID();
            // Read again after registration because CheckConsistency goes by this value. The item
            // stays in the queue chosen by Add.
            item.classID = item.object->GetClassID();
        }
}

void SetLoadConsistencyChecks(bool enabled) { gLoadConsistencyChecks = enabled; }
bool GetLoadConsistencyChecks() { return gLoadConsistencyChecks; }

void AwakeFromLoadQueue::AwakeSortedByInstanceID(AwakeFromLoadMode mode)
{
    for (DynamicArray<Item>& queue : m_Queues)
    {
        // A queue read in file order is usually strictly ordered already, and
        // sorting it would change nothing; any other queue is sorted.
        const auto byID = [](const Item& a, const Item& b) { return a.instanceID < b.instanceID; };
        // Uses >= so that equal neighbours count as unordered too. IDs 1, 2, 5 skip the sort; 1,
        // 5, 2 are sorted.
        const auto notAfter = [](const Item& a, const Item& b) { return a.instanceID >= b.instanceID; };
        if (std::adjacent_find(queue.begin(), queue.end(), notAfter) != queue.end())
            std::sort(queue.begin(), queue.end(), byID);
    }
    // Placed after the sorting, so within a queue the repairs also run by ascending ID.
    if ((mode & kDidLoadFromDisk) && gLoadConsistencyChecks)
        CheckConsistency();
    for (const DynamicArray<Item>& queue : m_Queues)
        AwakeQueue(queue, mode);
}

// Game objects first: their repair settles which components they list, and
// the components' own repair then finds the lists it checks against.
void AwakeFromLoadQueue::CheckConsistency()
{
    const DynamicArray<Item>& scene = m_Queues[kGameObjectsAndComponentsQueue];
    // DetermineQueueIndex puts game objects in this queue alone, so the first pass need not search
    // the others.
    for (const Item& item : scene)
        if (item.classID == kGameObjectClassID)
            if (Object* object = PPtr<Object>(item.instanceID))
                object->CheckConsistency();
    // Covers the game object queue again for its components; the class test keeps game objects
    // from being checked twice.
    for (const DynamicArray<Item>& queue : m_Queues)
        for (const Item& item : queue)
            if (item.classID != kGameObjectClassID)
                if (Object* object = PPtr<Object>(item.instanceID))
                    object->CheckConsistency();
}

void AwakeFromLoadQueue::AwakeInScriptOrder(AwakeFromLoadMode mode)
{
    for (int index = 0; index < kQueueCount; ++index)
    {
        DynamicArray<Item>& queue = m_Queues[index];
        // Reached last, so the execution orders are asked for only after the other queues have
        // woken.
        if (index == kScriptBehavioursQueue)
        {
            struct Ordered
            {
                int order;
                Item item;
            };
            // Each order is fetched once and kept beside its item, which spares the sort an object
            // lookup and a hook call per comparison.
            std::vector<Ordered> ordered;
            ordered.reserve(queue.size());
            for (const Item& item : queue)
                ordered.push_back({ExecutionOrderOf(item), item});
            std::sort(ordered.begin(), ordered.end(), [](const Ordered& a, const Ordered& b) {
                // Orders 0, -5, 0 with IDs 20, 10, 30 wake as 10, 30, 20.
                return a.order != b.order ? a.order < b.order : a.item.instanceID > b.item.instanceID;
            });
            for (std::size_t i = 0; i < ordered.size(); ++i)
                queue[i] = ordered[i].item;
        }
        AwakeQueue(queue, mode);
    }
}

void AwakeFromLoadQueue::ClearQueue(int queue)
{
    // Drops the items only; the queue does not own the objects they point to.
    m_Queues[queue].clear_dealloc();
}

void AwakeFromLoadQueue::Clear()
{
    for (int queue = 0; queue < kQueueCount; ++queue)
        ClearQueue(queue);
}

void AwakeSingleObject(Object& object, AwakeFromLoadMode mode)
{
    object.AwakeFromLoad(mode);
}
