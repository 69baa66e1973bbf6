// Start-up loading of the global managers from the main data file.
#include "Runtime/PersistentManager/ManagerLoading.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/PersistentManager/ManagerFileScan.h"
#include "Runtime/PersistentManager/PersistentManager.h"

#include <vector>

namespace
{
// A result of -1 marks a slot without a class, which the loops over all slots have to skip.
int SlotClassID(int slot) { return GetManagerContext().m_ManagerClassIDs[slot]; }
} // namespace

// Reset and AwakeFromLoad take the place of reading from a file, in that order, so the wake-up
// sees reset values. Returns null when the class cannot be produced.
Object* CreateManagerFromCode(int classID)
{
    Object* manager = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (manager == nullptr)
        return nullptr;
    manager->Reset();
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    manager->SetName(Object::ClassIDToString(classID).c_str());
    return manager;
}

// Fills the preload slots in their listed order and stops at the first failure, leaving later
// slots untouched. The slot is set before the check, so the failing one holds whatever was found,
// null included.
void PreloadGlobalManagers(std::string& error, const std::string& dataFile)
{
    error.clear();
    const ManagerFileScan managers(dataFile);
    int position = 0;
    for (int slot : ManagerContext::kPreloadSlots)
    {
        const int classID = SlotClassID(slot);
        Object* manager = managers.Find(classID);
        SetManagerPtrInContext(slot, manager);
        if (manager == nullptr || !manager->IsDerivedFrom(classID))
        {
            // Reports the context slot first, then the position in the preload list: a failure at
            // the third entry gives i=2.
            error = Format("Could..... not preload global game manager #%i   i=%i", slot, position);
            return;
        }
        ++position;
    }
}

void PlayerLoadGlobalManagers(std::string& error, const std::string& dataFile)
{
    error.clear();
    {
        // The scan lives only in this block and is gone before validation starts.
        const ManagerFileScan managers(dataFile);
        for (int slot = 0; slot < ManagerContext::kGlobalManagerCount; ++slot)
        {
            const int classID = SlotClassID(slot);
            Object* manager = classID == -1 ? nullptr : managers.Find(classID);
            if (classID != -1 && manager == nullptr)
            {
                // A manager the file lacks is replaced by a default one and logged, not treated as
                // an error. If that fails too, the slot is null and validation reports it as
                // missing.
                manager = CreateManagerFromCode(classID);
                LogPrintf("Loading manager failed, creating from code %d\n", classID);
            }
            SetManagerPtrInContext(slot, manager);
        }
    }
    std::string validation;
    ValidateGlobalManagers(validation);
    if (!validation.empty())
    {
        error = Format("PlayerLoadGlobalManagers: %s\n", validation.c_str());
        return;
    }
    // Reached only when validation found exactly one manager for each global slot that has a
    // class.
    if (PersistentManager* persistentManager = GetPersistentManager())
        persistentManager->SkipReservedInstanceIDs();
}

// Rebuilds every slot from the live objects, whatever the slots held before. Derived classes count
// as matches.
void ValidateGlobalManagers(std::string& error)
{
    error.clear();
    std::vector<Object*> loaded;
    Object::FindObjectsOfType(GameManager::kClassID, &loaded, false);
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        SetManagerPtrInContext(slot, nullptr);
        const int classID = SlotClassID(slot);
        if (classID == -1)
            continue;
        Object* candidate = nullptr;
        int count = 0;
        for (Object* object : loaded)
            if (object->IsDerivedFrom(classID))
            {
                candidate = object;
                ++count;
            }
        // The candidate is the last match, so it is used only when it is the sole one. Otherwise
        // the slot stays null, and only global slots add to the error.
        if (count == 1)
            SetManagerPtrInContext(slot, candidate);
        else if (slot < ManagerContext::kGlobalManagerCount)
            error += (count == 0 ? " Missing " : " Too many instances of ") + Object::ClassIDToString(classID);
    }
}
