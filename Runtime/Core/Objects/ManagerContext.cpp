/*
 * Holds the one manager table and works out which class belongs in each slot. Class IDs are found
 * by name in the class registry, so the classes must be registered before
 * ManagerContextInitializeClasses runs. Manager pointers are stored separately, slot by slot, and
 * resolving the classes leaves them alone. The table does not own the managers: replacing a
 * pointer frees nothing.
 */
#include "Runtime/Core/Objects/ManagerContext.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/GameManager.h"

namespace
{
ManagerContext gContext;

// The slot number is the index, so the order must match ManagerContext::Slot: slot 2, kTagManager,
// gives "TagManager".
constexpr const char* kSlotClassNames[ManagerContext::kManagerCount] = {
    "PlayerSettings", "InputManager", "TagManager", "AudioManager", "ScriptMapper", "MonoManager",
    "GraphicsSettings", "TimeManager", "DelayedCallManager", "PhysicsManager", "BuildSettings",
    "QualitySettings", "ResourceManager", "NetworkManager", "MasterServerInterface", "NavMeshLayers",
    "Physics2DSettings", "SceneSettings", "RenderSettings", "HaloManager", "LightmapSettings",
    "NavMeshSettings",
};

bool IsManagerSlot(int slot) { return slot >= 0 && slot < ManagerContext::kManagerCount; }
} // namespace

const ManagerContext& GetManagerContext() { return gContext; }
const char* GetManagerSlotClassName(int slot)
{
    RUVOV_ASSERT(IsManagerSlot(slot));
    return kSlotClassNames[slot];
}

void ManagerContextInitializeClasses()
{
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        gContext.m_ManagerClassIDs[slot] = -1;
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        // A placeholder row (no produce function) is a class this build lacks.
        const int classID = Object::StringToClassID(kSlotClassNames[slot]);
        const Object::RTTI* rtti = classID == -1 ? nullptr : Object::ClassIDToRTTI(classID);
        gContext.m_ManagerClassIDs[slot] = rtti != nullptr && rtti->produce != nullptr ? classID : -1;
    }
}

// Only a manager that exists may be reached by reference: asking before the
// managers are loaded (or for a slot this build leaves empty) is a caller's bug.
Object& GetManagerFromContext(int slot)
{
    RUVOV_ASSERT(IsManagerSlot(slot));
    RUVOV_ASSERT(gContext.m_Managers[slot] != nullptr);
    return *gContext.m_Managers[slot];
}

Object* GetManagerPtrFromContext(int slot)
{
    RUVOV_ASSERT(IsManagerSlot(slot));
    return gContext.m_Managers[slot];
}

// An empty slot gives null here, where GetManagerFromContext asserts.
Object* GetGameManagerIfExists(int slot)
{
    RUVOV_ASSERT(IsManagerSlot(slot));
    return gContext.m_Managers[slot];
}

bool HasManagerInContext(int slot)
{
    RUVOV_ASSERT(IsManagerSlot(slot));
    return gContext.m_Managers[slot] != nullptr;
}

void SetManagerPtrInContext(int slot, Object* manager)
{
    RUVOV_ASSERT(IsManagerSlot(slot));
    // Overwrites whatever the slot held; null empties it, as the GameManager destructor does.
    gContext.m_Managers[slot] = manager;
}

void CollectLevelGameManagers(std::vector<int>& instanceIDs)
{
    // Managers are picked by class and not by slot number, so one held in two slots would be
    // listed twice.
    for (Object* manager : gContext.m_Managers)
        if (manager != nullptr && manager->IsDerivedFrom(LevelGameManager::kClassID))
            instanceIDs.push_back(manager->GetInstanceID());
}

bool IsWorldPlaying() { return true; }
