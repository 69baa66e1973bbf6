#pragma once
// The 22-slot table of singleton managers: 0-16 global (read once from the
// main data file), 17-21 per level. Main thread only. Callers pass slots 0 to
// 21 and reach a manager by reference only once it exists (both asserted).
#include <vector>

class Object;

struct ManagerContext
{
    enum Slot
    {
        kPlayerSettings = 0,
        kInputManager,
        kTagManager,
        kAudioManager,
        kScriptMapper,
        kMonoManager,
        kGraphicsSettings,
        kTimeManager,
        kDelayedCallManager,
        kPhysicsManager,
        kBuildSettings,
        kQualitySettings,
        kResourceManager,
        kNetworkManager,
        kMasterServerInterface,
        kNavMeshLayers,
        kPhysics2DSettings,
        kSceneSettings,
        kRenderSettings,
        kHaloManager,
        kLightmapSettings,
        kNavMeshSettings,
        kManagerCount
    };
    static constexpr int kGlobalManagerCount = 17;
    // Preloaded before the rendering API is chosen, in this order.
    static constexpr int kPreloadSlots[] = {kPlayerSettings, kInputManager, kBuildSettings, kGraphicsSettings, kQualitySettings};

    Object* m_Managers[kManagerCount] = {};
    int m_ManagerClassIDs[kManagerCount] = {};
};

const ManagerContext& GetManagerContext();
// The class name each slot is resolved by.
const char* GetManagerSlotClassName(int slot);

// Resolves the slots' class IDs by name (-1 for classes the build lacks).
void ManagerContextInitializeClasses();

Object& GetManagerFromContext(int slot);
Object* GetManagerPtrFromContext(int slot);
Object* GetGameManagerIfExists(int slot);
bool HasManagerInContext(int slot);
void SetManagerPtrInContext(int slot, Object* manager);

// Appends the instance IDs of the level managers in the table.
void CollectLevelGameManagers(std::vector<int>& instanceIDs);

// True throughout the player.
bool IsWorldPlaying();
