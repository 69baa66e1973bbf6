// The manager context after each level load, and the level managers'
// destruction when the level goes.
#include "Runtime/PersistentManager/ManagerLoading.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/SceneLoad/AwakeFromLoadQueue.h"
#include "Runtime/Interfaces/EngineHooks.h"

#include <algorithm>
#include <map>
#include <vector>

namespace
{
constexpr AwakeFromLoadMode kLoadedFromFileMode = AwakeFromLoadMode(kDidLoadFromDisk | kDidLoadThreaded);

// Wakes the queue's managers by ascending instance ID, before anything else
// of the level, and takes them out of the queue.
void AwakeLevelManagersFirst(AwakeFromLoadQueue& queue)
{
    const auto& managers = queue.GetQueue(AwakeFromLoadQueue::kManagersQueue);
    // Works on a sorted copy, so the wake-up order does not depend on the queue's own order and
    // the queue is left alone until the end.
    std::vector<AwakeFromLoadQueue::Item> items(managers.begin(), managers.end());
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.instanceID < b.instanceID; });
    for (const AwakeFromLoadQueue::Item& item : items)
        item.object->AwakeFromLoad(kLoadedFromFileMode);
    // Emptied so that later processing of the queue does not wake the same managers again.
    queue.ClearQueue(AwakeFromLoadQueue::kManagersQueue);
}
} // namespace

// Wakes the level's managers, then refills every slot of the context, global ones included, from
// the objects now alive.
void LoadManagers(AwakeFromLoadQueue& queue)
{
    AwakeLevelManagersFirst(queue);

    std::vector<Object*> loaded;
    Object::FindObjectsOfType(GameManager::kClassID, &loaded, true);
    std::map<int, std::vector<Object*>> byClass;
    // Groups by exact class, unlike ValidateGlobalManagers, and keeps the search order inside each
    // group, on which taking the front relies.
    for (Object* object : loaded)
        byClass[object->GetClassID()].push_back(object);

    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        SetManagerPtrInContext(slot, nullptr);
        const int classID = GetManagerContext().m_ManagerClassIDs[slot];
        if (classID == -1)
            continue;
        auto group = byClass.find(classID);
        if (group == byClass.end())
        {
            // A class with no live manager gets a default one; the slot is null if it cannot be
            // produced.
            SetManagerPtrInContext(slot, CreateManagerFromCode(classID));
            continue;
        }
        // Duplicates are reported but do not stop the load.
        if (group->second.size() > 1)
            ErrorString("Multiple managers are loaded of type: " + Object::ClassIDToString(classID));
        SetManagerPtrInContext(slot, group->second.front()); // the lowest instance ID
    }
}

void DestroyLevelGameManagers()
{
    const auto destroy = GetEngineHooks().destroyLevelManager;
    std::vector<int> instanceIDs;
    CollectLevelGameManagers(instanceIDs);
    // IDs are resolved one at a time, so a manager that went away with an earlier one is skipped.
    // Without a hook, DestroySingleObject does the work.
    for (int instanceID : instanceIDs)
        if (Object* manager = Object::IDToPointer(instanceID))
            destroy ? destroy(manager) : DestroySingleObject(manager);
}
