/*
 * Takes the engine from process start to a running first level and back down again. The base
 * runtime comes first, then the engine stage with its settings, then the graphics stage, then the
 * level; the stop runs the stages in reverse, graphics before engine. How far a start got is kept
 * in the flags of PlayerStartupProgress, which make repeated calls harmless where they are tested
 * and are cleared on the way down so that a new start does the work again. The hooks let outside
 * modules act at fixed points in between.
 */
#include "Runtime/Player/PlayerStartup.h"

#include "Runtime/Base/FileSystem.h"
#include "Runtime/Base/File.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/BaseServices.h"
#include "Runtime/Base/PathNameUtility.h"
#include "Runtime/Base/RuntimeInitializeAndCleanup.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/InstanceIDTable.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/SceneLoad/AwakeFromLoadQueue.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/Loading/PreloadLevelOperation.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Interfaces/GlobalCallbacks.h"
#include "Runtime/Modules/ModuleRegistration.h"
#include "Runtime/PersistentManager/ManagerLoading.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/PersistentManager/PersistentManager.h"
#include "Runtime/Player/EngineManagers.h"
#include "Runtime/Player/PlayerAssetBundleServices.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerProcess.h"
#include "Runtime/Player/Screenshot.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "Runtime/Time/TimeManager.h"
#include "Runtime/ZudadoDor/Pass.h"

#include <cstdlib>
#include <mutex>
#include <vector>

namespace
{
constexpr const char* kEngineVersion = "4.6.5f1 (c2bb1d7d067c)";
constexpr const char* kMainData = "mainData";
constexpr const char* kDefaultResources = "library/ruvov default resources";
constexpr const char* kBuiltinExtra = "Resources/ruvov_builtin_extra";

// Shorthand for the flags in the process object, which outlive a stop of the engine and so must be
// reset by hand.
PlayerStartupProgress& Progress() { return GetPlayerProcess().progress; }

void CallStartupHook(void (*hook)())
{
    if (hook)
        hook();
}

// Lowers A to Z alone, whatever the locale; other bytes pass unchanged. 'R' is 82, and 82 - 65 +
// 97 gives 114, 'r'.
std::string LowerASCII(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

// The registration that was installed before the combined one below took its place; null when
// there was none.
InternalCallRegistration gEngineInternalCalls = nullptr;

// The modules' internal calls right after the engine's own.
void RegisterEngineAndModuleInternalCalls()
{
    if (gEngineInternalCalls != nullptr)
        gEngineInternalCalls();
    RegisterModuleInternalCalls();
}
} // namespace

void StartPlayerScripting()
{
    PlayerStartupHooks& hooks = GetPlayerStartupHooks();
    // Runs before the registration is read, so one that this hook installs is still picked up and
    // wrapped.
    CallStartupHook(hooks.beforeScriptingRuntime);
    // On a second start the combined function is already installed. Saving it as the engine's own
    // would make it call itself without end.
    if (GetInternalCallRegistration() != &RegisterEngineAndModuleInternalCalls)
    {
        gEngineInternalCalls = GetInternalCallRegistration();
        SetInternalCallRegistration(&RegisterEngineAndModuleInternalCalls);
    }
    InitializeScriptingRuntime();
    CallStartupHook(hooks.afterScriptingRuntime);
}

void StopPlayerScripting()
{
    CallStartupHook(GetPlayerStartupHooks().atScriptingStop);
    // The reset lists have dropped what the images' statics held: the runtime
    // goes with the run, and the next start makes a new one.
    CleanupScriptingRuntime();
}

namespace
{
// Every loaded object of the class that passes the filter; by instance ID,
// since destroying one object may take others with it.
std::vector<int> FindObjects(int classID, bool (*keep)(Object&))
{
    std::vector<int> ids;
    std::vector<Object*> objects;
    Object::FindObjectsOfType(classID, &objects, true);
    for (Object* object : objects)
        if (keep(*object))
            ids.push_back(object->GetInstanceID());
    return ids;
}

bool IsMarked(const Object& object) { return (object.GetHideFlags() & kHideFlagsDontSave) != 0; }

// Destroys the non-persistent game objects whose don't-save mark equals the argument. The filter
// is a plain function pointer and cannot capture the argument, so the mark is tested after the
// second lookup. That lookup gives null for an object that went away with an earlier one, for
// example a child with its parent.
void DestroyGameObjects(bool marked)
{
    for (int id : FindObjects(Ruvov::GameObject::kClassID, [](Object& o) { return !o.IsPersistent(); }))
        if (Object* object = Object::IDToPointer(id); object && IsMarked(*object) == marked)
            DestroyObjectHighLevel(object);
}

// Collects the IDs first and looks each up again before destroying it, as the list may name
// objects already gone by their turn.
void DeleteObjects(bool (*keep)(Object&))
{
    for (int id : FindObjects(Object::kClassID, keep))
        if (Object* object = Object::IDToPointer(id))
            DestroySingleObject(object);
}
} // namespace

PlayerStartupHooks& GetPlayerStartupHooks() { return GetPlayerProcess().startupHooks; }

void RuntimeInitialize()
{
    // The log, the command line and the runtime table come first.
    StartBaseServices();
    if (Progress().runtimeStarted)
        return;
    // Set before the rest of the work, so a nested call returns at the test above.
    Progress().runtimeStarted = true;
    Thread::SetMainThreadID();
    RoutePlatformConsoleThroughLog();
    GetMemoryManager().ThreadInitialize();
    // Again after a RuntimeCleanup: an engine started anew in the process
    // (the benchmarks, the shell's tests) gets its tables back.
    ExecuteRuntimeInitializations();
    // A function's static is initialized once, so the exit handler is registered a single time
    // however often the runtime is restarted. If RuntimeCleanup has already run by then, its own
    // flag test makes the exit call do nothing.
    static const bool cleanupAtExit = std::atexit(&RuntimeCleanup) == 0;
    (void)cleanupAtExit;
}

void RuntimeCleanup()
{
    if (!Progress().runtimeStarted)
        return;
    Progress().runtimeStarted = false;
    ExecuteRuntimeCleanups();
    GetPlayerProcess().dataFolder.clear();
    GetMemoryManager().FrameMaintenance(true);
}

// A missing mainData is answered before any state is changed. A settings error comes after
// InitializeEngine, so that false leaves the engine stage started, and IsEngineInitialized tells
// the two cases apart.
bool PlayerInitEngineNoGraphics(const std::string& dataFolder, const std::string& applicationFolder)
{
    if (!IsFileCreated(AppendPathName(dataFolder, kMainData)))
    {
        LogPrintf("No mainData file was found, quitting player!\n");
        return false;
    }
    // Must come before the path remaps below, which dereference the persistent manager.
    InitPathNamePersistentManager();
    GetPlayerProcess().dataFolder = dataFolder;
    SetBaseDirectory(dataFolder);
    PersistentManager& persistent = *GetPersistentManager();
    persistent.SetPathRemap(kDefaultResources, AppendPathName(applicationFolder, "Data/ruvov default resources"));
    // The key is the lower-case form and the target keeps its capital:
    // "resources/ruvov_builtin_extra" leads to "Resources/ruvov_builtin_extra". The difference
    // matters on a case-sensitive file system.
    persistent.SetPathRemap(LowerASCII(kBuiltinExtra), kBuiltinExtra);
    InitializeEngine();
    std::string error;
    PreloadGlobalManagers(error, kMainData);
    if (!error.empty())
    {
        LogPrintf("PlayerInitEngineNoGraphics settings: %s\n", error.c_str());
        return false;
    }
    return true;
}

void InitializeEngine()
{
    Thread::SetMainThreadID();
    StartEngineStage(EngineStage::kEngine);
    // Set after the stage has returned, so IsEngineInitialized stays false while the stage is
    // still starting.
    Progress().engineInitialized = true;
}

// A repeated call passes over the graphics stage, but runs the afterGraphics hook and loads the
// global managers again. The global callbacks are reached only when that load reports no error, so
// a failed call leaves them for the next one.
bool PlayerInitEngineGraphics()
{
    InitializeEngineGraphics();
    CallStartupHook(GetPlayerStartupHooks().afterGraphics);
    std::string error;
    PlayerLoadGlobalManagers(error, kMainData);
    if (!error.empty())
    {
        LogPrintf("PlayerInitEngineGraphics: %s\n", error.c_str());
        return false;
    }
    // Once per start of the engine: a class cleanup forgets what the
    // callbacks set up (the sprite renderer's default material).
    if (!Progress().graphicsCallbacksInvoked)
    {
        Progress().graphicsCallbacksInvoked = true;
        GetGlobalCallbacks().afterGraphicsInitialized.Invoke();
    }
    return true;
}

void InitializeEngineGraphics()
{
    if (Progress().graphicsInitialized)
        return;
    LogPrintf("Initialize engine version: %s\n", kEngineVersion);
    StartEngineStage(EngineStage::kGraphics);
    Progress().graphicsInitialized = true;
}

// The managers' awake queue lives in its own scope and is destroyed before the level operation is
// created. CompleteAllOperations then finishes the load before returning, so the time reset at the
// end comes after all loading work.
void PlayerLoadFirstLevel()
{
    {
        AwakeFromLoadQueue queue(kMemTempAlloc);
        LoadManagers(queue);
    }
    PlayerLevelState& level = GetPlayerLevelState();
    level = PlayerLevelState();
    level.loadedLevelIndex = 0;
    PreloadLevelOperation* operation =
        CreatePreloadLevelOperation(kMainData, "sharedassets0.assets", 0, kLoadLevelMainData, true);
    GetPreloadManager().CompleteAllOperations();
    // Gives up this function's reference; it is held until the operations are complete.
    if (operation)
        operation->Release();
    if (Object* time = GetGameManagerIfExists(ManagerContext::kTimeManager))
        static_cast<TimeManager*>(time)->ResetTime();
}

bool PlayerCleanup(bool cleanupEngine, bool force)
{
    // Pauses before asking whether quitting is allowed. A refusal sets the pause back to 0 and
    // leaves everything else here untouched.
    PlayerSetPause(2);
    if (!PlayerRequestQuit(force))
    {
        PlayerSetPause(0);
        return false;
    }
    // From here on there is no way back: the preload manager goes first, ahead of the hook, the
    // engine and the persistent manager that the later steps take down.
    DestroyPreloadManager();
    CallStartupHook(GetPlayerStartupHooks().atPlayerCleanup);
    if (cleanupEngine)
        CleanupEngine();
    // What the engine's stop ends, when the engine keeps running.
    UninstallPlayerAssetBundleServices();
    CleanupPersistentManager();
    return true;
}

void CleanupEngine()
{
    // Lets the device finish its outstanding rendering before the world's objects are destroyed.
    if (GfxDevice* device = GetGfxDevice())
        device->FinishRendering();
    DestroyWorld();
    StopEngineStage(EngineStage::kGraphics);
    StopEngineStage(EngineStage::kEngine);
    PlayerStartupProgress& progress = Progress();
    // With these cleared, the next InitializeEngineGraphics does its work and the after-graphics
    // callbacks run again.
    progress.graphicsInitialized = false;
    progress.graphicsCallbacksInvoked = false;
    progress.engineInitialized = false;
    // A frame rate a script asked for belongs to that run of the engine.
    GetPlayerProcess().targetFrameRate = -1;
}

// Tears the world down from the outside in: game objects, other objects, managers in their slots,
// then whatever is left. In the first two groups, objects marked as not saved go after the
// unmarked ones. Managers outlast the ordinary objects, which can still reach them while being
// destroyed.
void DestroyWorld()
{
    DestroyGameObjects(false);
    DestroyGameObjects(true);
    // The object lock, taken after the persistent manager's as the lock order says.
    PersistentManager* persistent = GetPersistentManager();
    // Stays empty when there is no persistent manager. Being declared before the object lock, it
    // is also released after it.
    std::unique_lock<Mutex> persistentLock;
    if (persistent)
        persistentLock = std::unique_lock<Mutex>(persistent->GetMutex());
    std::lock_guard<Mutex> objectLock(GetObjectMutex());
    GetRenderBufferManager().Cleanup();
    // The pool's textures are gone: grab records must not hand them out again.
    ZudadoDor::ForgetGrabTextures();
    DeleteObjects([](Object& o) { return !o.IsDerivedFrom(GameManager::kClassID) && !IsMarked(o); });
    DeleteObjects([](Object& o) { return !o.IsDerivedFrom(GameManager::kClassID); });
    // Goes from the highest slot down, so managers in lower slots outlive those above them. Each
    // slot is emptied after its manager is destroyed, so that a lookup cannot return a dangling
    // pointer.
    for (int slot = ManagerContext::kManagerCount - 1; slot >= 1; --slot)
        if (Object* manager = GetGameManagerIfExists(slot))
        {
            // The persistent manager must drop its record of the object while the instance ID
            // still belongs to a living one.
            if (persistent)
                persistent->MakeObjectUnpersistent(manager->GetInstanceID(), false);
            manager->SetIsPersistent(false);
            DestroySingleObject(manager);
            SetManagerPtrInContext(slot, nullptr);
        }
    DeleteObjects([](Object&) { return true; });
    SetManagerPtrInContext(ManagerContext::kPlayerSettings, nullptr);
    // Joins a save still in progress, so no screenshot is being encoded once the world is gone.
    WaitForScreenshotSaveThread();
}

bool IsEngineInitialized() { return Progress().engineInitialized; }
const std::string& GetPlayerDataFolder() { return GetPlayerProcess().dataFolder; }

int GetTargetFrameRate() { return GetPlayerProcess().targetFrameRate; }

void SetTargetFrameRate(int rate)
{
    // Stored before the hook is called, so a hook that asks GetTargetFrameRate gets the new value.
    GetPlayerProcess().targetFrameRate = rate;
    if (auto changed = GetPlayerStartupHooks().targetFrameRateChanged)
        changed(rate);
}

// Relaxed order is enough because the number stands alone: no other data is published along with
// it.
int GetRuntimePlatform() { return GetPlayerProcess().reportedRuntimePlatform.load(std::memory_order_relaxed); }
void SetReportedRuntimePlatform(int platform)
{
    GetPlayerProcess().reportedRuntimePlatform.store(platform, std::memory_order_relaxed);
}
