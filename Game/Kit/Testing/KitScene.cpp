/*
 * Boots a test player for the length of a benchmark scene and counts allocations through a hook in
 * the memory manager. The constructor sets up the folders, hooks and bundle before the boot, and
 * the test classes and statics after it; the destructor stops the player before it resets the
 * statics.
 */
#include "Game/Kit/Testing/KitScene.h"

#include "Game/Data/FB.h"
#include "Game/GameImage.h"
#include "Game/Kit/Testing/KitTestClasses.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/ObjectTypes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"

namespace
{
std::atomic<bool> gCountKitAllocations{false};
std::atomic<long> gKitAllocations{0};

// Sits in the hook meant for making allocations fail; returning false each time lets them go
// ahead, so it only counts.
bool CountKitAllocation(size_t, MemoryLabel, void*)
{
    if (gCountKitAllocations.load(std::memory_order_relaxed))
        gKitAllocations.fetch_add(1, std::memory_order_relaxed);
    return false;
}
} // namespace

KitScene::KitScene()
{
    SetApplicationHomePath(m_Home.Path());
    InstallPlayerScriptingHooks(&RegisterGameImages);
    WriteTestBundle(m_Bundle.Path());
    m_Booted = m_Player.BootBundle(m_Bundle.Path());
    // A failed boot leaves the test image unregistered, so callers must check Booted before using
    // the scene.
    if (!m_Booted)
        return;
    KitTests::RegisterKitTestImage();
    MonoManager& mono = GetMonoManager();
    mono.GetAssemblyNames() = {"DivivUvozev.dll", "Game.dll", "GameKitTests.dll"};
    mono.AwakeFromLoad(kDefaultAwakeFromLoad);
    ResetGameStatics();
    FBStandIn::Reset();  // the test's record and script; a run's stop keeps them
}

KitScene::~KitScene()
{
    m_Player.Shutdown();
    ResetGameStatics();
    FBStandIn::Reset();
}

void StartCountingKitAllocations()
{
    // The hook and the zeroed count come before the flag, so nothing is counted into an old total.
    GetMemoryManager().SetAllocationFailureHook(&CountKitAllocation, nullptr);
    gKitAllocations = 0;
    gCountKitAllocations = true;
}

long StopCountingKitAllocations()
{
    gCountKitAllocations = false;
    GetMemoryManager().SetAllocationFailureHook(nullptr, nullptr);
    return gKitAllocations.load();
}
