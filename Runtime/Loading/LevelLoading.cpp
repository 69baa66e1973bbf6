/*
 * Resolves a level name or index to its files, then swaps, adds or starts the level whose objects
 * arrive in an AwakeFromLoadQueue. IntegrateLevel picks one of three paths, and all of them
 * register the queue's instance IDs first and then wake its objects through IntegrateLevelFile.
 * The record behind GetPlayerLevelState links the steps: path resolution leaves a pending name
 * there, and the replacing load turns it into the loaded name. Asset bundles are unloaded and
 * handed out here too, the unload under the preload manager's lock.
 */
#include "Runtime/Loading/LevelLoading.h"

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleLoading.h"
#include "Runtime/Base/FileSystem.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Lifecycle/BatchDelete.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Lifecycle/GameObjectLookups.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/InstanceIDTable.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/SceneLoad/AwakeFromLoadQueue.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Interfaces/IAudio.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"
#include "Runtime/Loading/AssetBundleDownloadWrapper.h"
#include "Runtime/Graphics/Lightmaps/LightmapSettings.h"
#include "Runtime/Loading/GarbageCollector.h"
#include "Runtime/Loading/MissingReferenceReport.h"
#include "Runtime/Loading/PreloadLevelOperation.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Interfaces/GlobalCallbacks.h"
#include "Runtime/PersistentManager/ManagerLoading.h"
#include "Runtime/PersistentManager/PersistentManager.h"
#include "Runtime/SerializedFile/IDCollectorFunctor.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Time/TimeManager.h"
#include "Platform/Application/TimeSinceStartup.h"
#include "Runtime/WebStream/FileStream.h"
#include "Runtime/WebStream/WebStream.h"

#include <set>

namespace
{
constexpr int kPhysicsManagerSlot = 9;
// Shared by the replacing, additive and first-level paths, so queued objects wake with the same
// flags in each.
const AwakeFromLoadMode kLevelAwakeMode = AwakeFromLoadMode(kDidLoadFromDisk | kDidLoadThreaded);

bool IsMemoryStream(int type)
{
    return type == kCompressedToMemory || type == kStoredToMemory;
}

std::string BuildPlayerPath(const std::string& name)
{
    return "BuildPlayer-" + name;
}

// The level file goes from the persistent manager unless a bundle keeps it
// in memory; then every queued object wakes.
void IntegrateLevelFile(const std::string& levelPath, AwakeFromLoadQueue& queue)
{
    // The report has to come first: it asks the persistent manager which file a missing instance
    // ID belongs to, and the level file may be unloaded just below.
    ReportMissingReferences(queue);
    PersistentManager* persistent = GetPersistentManager();
    if (persistent != nullptr && !persistent->IsFileLoadedFromMemory(levelPath))
        persistent->UnloadFile(levelPath);
    // Objects wake even when there is no persistent manager, since the queue already holds them.
    queue.AwakeSortedByInstanceID(kLevelAwakeMode);
}

void AwakeManagerAgain(int slot)
{
    if (Object* manager = GetGameManagerIfExists(slot))
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
}

void ReapplyQuality()
{
    if (QualitySettings* quality = TryGetQualitySettings())
        quality->ApplySettings();
}

// Text-mesh caches, render-texture pools, the device's cached state and
// particles join here once those modules exist.
void FinishLevelLoad()
{
    // Runs after the new level's objects are awake, so assets of the old level that nothing refers
    // to any more go, while those the new level shares stay.
    UnloadUnusedAssetsImmediate();
    AwakeManagerAgain(kPhysicsManagerSlot);
    ReapplyQuality();
}
} // namespace

// Created on the first call and returned by reference, so every caller reads and changes the same
// record.
PlayerLevelState& GetPlayerLevelState()
{
    static PlayerLevelState state;
    return state;
}

// Tries a level held in memory first, but only when asked by name (index -1): "Arena" gives
// "BuildPlayer-Arena" and "BuildPlayer-Arena.sharedAssets". Otherwise the build settings supply
// the path, and index 2 gives "sharedassets2.assets". The outputs are cleared at the start, so a
// failure leaves both paths empty and loadedIndex at -1.
bool GetLevelAndAssetPath(const std::string& levelName, int levelIndex, std::string& levelPath, std::string& assetsPath,
                          int& loadedIndex)
{
    levelPath.clear();
    assetsPath.clear();
    loadedIndex = -1;
    PersistentManager* persistent = GetPersistentManager();
    if (levelIndex == -1 && persistent != nullptr && persistent->IsFileLoadedFromMemory(BuildPlayerPath(levelName)))
    {
        levelPath = BuildPlayerPath(levelName);
        assetsPath = levelPath + ".sharedAssets";
        // loadedIndex stays -1 here, so the name is the only identity this level has.
        // PlayerFinishLoadLevel takes it from this field when it receives a negative index.
        GetPlayerLevelState().pendingLevelName = levelName;
        return true;
    }
    BuildSettings* settings = TryGetBuildSettings();
    int index = levelIndex;
    if (index == -1)
        index = settings != nullptr ? settings->GetLevelIndexFromName(levelName) : -1;
    std::string path = settings != nullptr && index >= 0 ? settings->GetLevelPathName(index) : std::string();
    // A listed level whose file is absent fails just like an unlisted one.
    if (!path.empty() && IsFileCreated(path))
    {
        levelPath = path;
        loadedIndex = index;
        assetsPath = Format("sharedassets%d.assets", index);
        return true;
    }
    ErrorString(Format("Level '%s' (%d) couldn't be loaded because it has not been added to the build settings.\n"
                       "To add a level to the build settings use the menu File->Build Settings...",
                       levelName.c_str(), index));
    return false;
}

// Keeps the instance ID and not a pointer, so an object destroyed later resolves to null and is
// dropped at the next replacing load. Registering twice does no harm, because the IDs are gathered
// into a set there.
void RegisterDontDestroyOnLoad(Object& object)
{
    GetPlayerLevelState().dontDestroyOnLoad.push_back(object.GetInstanceID());
}

// Gives -1 before any level is loaded and also for a level loaded by name from memory;
// GetLoadedLevelName tells the two apart.
int GetLoadedLevel()
{
    return GetPlayerLevelState().loadedLevelIndex;
}

std::string GetLoadedLevelName()
{
    const PlayerLevelState& state = GetPlayerLevelState();
    if (state.loadedLevelIndex >= 0)
    {
        BuildSettings* settings = TryGetBuildSettings();
        return settings != nullptr ? settings->GetLevelName(state.loadedLevelIndex) : std::string();
    }
    return state.loadedByName ? state.loadedLevelName : std::string();
}


// Destroys the game objects that are neither persistent nor marked DontSave, then the level's
// managers. An object that must survive needs its flag set before this call.
void UnloadLevelObjects()
{
    const double start = GetTimeSinceStartup();
    std::vector<Object*> gameObjects;
    Object::FindObjectsOfType(Ruvov::GameObject::kClassID, &gameObjects, true);
    // IDs and not pointers, because destroying a root takes its hierarchy along; a child's ID then
    // resolves to null and is skipped instead of being destroyed twice.
    std::vector<int> doomed;
    for (Object* object : gameObjects)
        if (!object->IsPersistent() && (object->GetHideFlags() & kHideFlagsDontSave) == 0)
            doomed.push_back(object->GetInstanceID());
    // Roots first, with their hierarchies; then whatever still exists.
    for (int id : doomed)
    {
        auto* gameObject = static_cast<Ruvov::GameObject*>(Object::IDToPointer(id));
        Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
        if (gameObject != nullptr && (transform == nullptr || transform->GetParent() == nullptr))
            DestroyObjectHighLevel(gameObject);
    }
    // Catches doomed objects the first pass left, such as a child whose parent is itself kept.
    for (int id : doomed)
        if (Object* object = Object::IDToPointer(id))
            DestroyObjectHighLevel(object);
    DestroyLevelGameManagers();
    GetGlobalCallbacks().afterLevelUnload.Invoke();
    const float milliseconds = float((GetTimeSinceStartup() - start) * 1000.0);
    LogPrintf("UnloadTime: %f ms\n", milliseconds);
}

// Replaces the current level. What the registered objects refer to is shielded with a temporary
// DontSave flag, the old level is destroyed, the record is updated, and only then do the queued
// objects and managers come in. Messages and callbacks follow once everything is awake.
void PlayerFinishLoadLevel(int levelIndex, const std::string& levelPath, AwakeFromLoadQueue& queue)
{
    PlayerLevelState& state = GetPlayerLevelState();
    std::set<int> kept;
    for (size_t i = 0; i < state.dontDestroyOnLoad.size();)
    {
        Object* object = Object::IDToPointer(state.dontDestroyOnLoad[i]);
        if (object == nullptr)
        {
            // The last ID fills the gap and i stays put, so the moved ID is checked next: with 5
            // dead in {4, 5, 6}, the list becomes {4, 6} and 6 is looked at in the same slot.
            state.dontDestroyOnLoad[i] = state.dontDestroyOnLoad.back();
            state.dontDestroyOnLoad.pop_back();
            continue;
        }
        CollectPPtrs(*object, kept);
        ++i;
    }
    // Holds only objects that lacked the flag. Those that already had it are left out, so clearing
    // it below does not strip a DontSave set by someone else.
    std::vector<Object*> marked;
    for (int id : kept)
    {
        Object* object = Object::IDToPointer(id);
        if (object != nullptr && (object->GetHideFlags() & kHideFlagsDontSave) == 0)
        {
            object->SetHideFlags(object->GetHideFlags() | kHideFlagsDontSave);
            marked.push_back(object);
        }
    }
    if (const IAudio* audio = GetIAudio())
        audio->PauseVideoTextures();
    UnloadLevelObjects();
    for (Object* object : marked)
        object->SetHideFlags(object->GetHideFlags() & ~kHideFlagsDontSave);
    // Modules above this one reset their state once the old level's objects are gone.
    if (auto levelUnloaded = GetEngineHooks().levelUnloaded)
        levelUnloaded();

    // The record changes before the new objects wake, so code run by their awakening already sees
    // the new level.
    state.loadedLevelIndex = levelIndex;
    state.loadedByName = false;
    if (levelIndex < 0)
    {
        state.loadedByName = true;
        state.loadedLevelName = state.pendingLevelName;
        state.pendingLevelName.clear();
    }
    // Registration waits until the old level is gone, since UnloadLevelObjects searches objects by
    // type and by ID.
    queue.RegisterObjectInstanceIDs();
    LoadManagers(queue);
    IntegrateLevelFile(levelPath, queue);
    FinishLevelLoad();
    SendMessageToEveryone(kOnLevelWasLoaded, MessageData::Int(levelIndex));
    GetGlobalCallbacks().afterLevelLoad.Invoke();
    if (Object* time = GetGameManagerIfExists(ManagerContext::kTimeManager))
        static_cast<TimeManager*>(time)->DidFinishLoadingLevel();
}

// Brings in the level from "mainData". Only managers are destroyed beforehand, and unlike a
// replacing load it runs no unused-asset collection and sends no level-loaded message or callback.
// The loaded index becomes 0 after the objects have woken.
void IntegrateFirstLevel(AwakeFromLoadQueue& queue)
{
    DestroyLevelGameManagers();
    queue.RegisterObjectInstanceIDs();
    LoadManagers(queue);
    IntegrateLevelFile("mainData", queue);
    GetPlayerLevelState().loadedLevelIndex = 0;
    AwakeManagerAgain(kPhysicsManagerSlot);
    ReapplyQuality();
}

namespace
{
// Returns the first match in queue order, or null when the level brought no lightmap settings.
LightmapSettings* FindQueuedLightmapSettings(const AwakeFromLoadQueue& queue)
{
    for (int index = 0; index < AwakeFromLoadQueue::kQueueCount; ++index)
        for (const AwakeFromLoadQueue::Item& item : queue.GetQueue(index))
            if (IsDerivedFromClassID(item.classID, LightmapSettings::kClassID))
                return static_cast<LightmapSettings*>(item.object);
    return nullptr;
}

// The additive level's lightmaps follow the current ones; its own settings
// object goes. Shifting the lightmap indices of its renderers and terrains
// joins here once renderers exist.
void MergeAdditiveLightmaps(const AwakeFromLoadQueue& queue)
{
    LightmapSettings* loaded = FindQueuedLightmapSettings(queue);
    if (loaded == nullptr)
        return;
    LightmapSettings* current = TryGetLightmapSettings();
    if (current != nullptr && current != loaded && !loaded->GetLightmaps().empty())
    {
        if (loaded->GetLightmapsMode() != current->GetLightmapsMode())
            WarningString(Format("The loaded level has a different lightmaps mode than the current one. Current: %s. "
                                 "Loaded: %s. Will use: %s.",
                                 GetLightmapsModeName(current->GetLightmapsMode()),
                                 GetLightmapsModeName(loaded->GetLightmapsMode()),
                                 GetLightmapsModeName(current->GetLightmapsMode())));
        current->AppendLightmaps(loaded->GetLightmaps());
    }
    // If the queued object is itself the current settings, it is kept: nothing is appended and
    // nothing destroyed.
    if (loaded != current)
        DestroySingleObject(loaded);
}
} // namespace

// Leaves the loaded-level record alone, so GetLoadedLevel still names the level loaded before. The
// lightmap merge comes last because it may destroy an object that is still in the queue and would
// otherwise be woken.
void IntegrateAdditiveLevel(const std::string& levelPath, AwakeFromLoadQueue& queue)
{
    queue.RegisterObjectInstanceIDs();
    IntegrateLevelFile(levelPath, queue);
    MergeAdditiveLightmaps(queue);
}

// An unknown mode is logged and the queue is left untouched.
void IntegrateLevel(int loadMode, int levelIndex, const std::string& levelPath, AwakeFromLoadQueue& queue)
{
    switch (loadMode)
    {
        case kLoadLevelReplace: PlayerFinishLoadLevel(levelIndex, levelPath, queue); break;
        case kLoadLevelAdditive: IntegrateAdditiveLevel(levelPath, queue); break;
        case kLoadLevelMainData: IntegrateFirstLevel(queue); break;
        default: ErrorString(Format("Unknown level load mode %d", loadMode)); break;
    }
}

// Unloads the bundle's files, with the objects loaded from them if asked, and then destroys the
// bundle, so the caller's reference is invalid afterwards. File names come from the in-memory
// stream's entries, else the bundle's own list, else its cached files.
void UnloadAssetBundle(AssetBundle& bundle, bool unloadAllLoadedObjects)
{
    PreloadManager& preload = GetPreloadManager();
    preload.LockLoading();
    std::vector<std::string> files;
    FileStream* stream = bundle.GetSourceStream() != nullptr ? bundle.GetSourceStream()->GetFileStream() : nullptr;
    if (stream != nullptr && IsMemoryStream(stream->GetStreamType()))
    {
        for (const FileStreamEntry& entry : stream->GetEntries())
            files.push_back(entry.name);
    }
    else if (const std::vector<std::string>* names = bundle.GetFileNames())
        files = *names;
    else if (const std::vector<std::string>* cached = bundle.GetCachedFiles())
        files = *cached;
    else
    {
        ErrorString("Resource file has already been unloaded.");
        // This early exit must release the lock as well, or loading would stay blocked.
        preload.UnlockLoading();
        return;
    }
    PersistentManager* persistent = GetPersistentManager();
    for (const std::string& file : files)
    {
        if (persistent == nullptr)
            break;
        if (unloadAllLoadedObjects)
        {
            // The IDs are looked up by file path, so this happens before UnloadFile. Without
            // unloadAllLoadedObjects the file goes but its objects stay alive.
            std::set<int> loaded;
            persistent->GetLoadedInstanceIDsAtPath(file, loaded);
            // A bundle read from its own first file is among them; it is
            // destroyed last, below, once its lists are forgotten.
            loaded.erase(bundle.GetInstanceID());
            std::vector<int> ids(loaded.begin(), loaded.end());
            DestroyObjectsByInstanceIDs(ids.data(), int(ids.size()));
        }
        persistent->UnloadFile(file);
    }
    // Forget the file lists first: a second unload of a bundle still alive
    // finds none and reports it.
    bundle.SetFileNames(nullptr);
    bundle.SetCachedFiles(nullptr);
    if (persistent != nullptr)
        persistent->MakeObjectUnpersistent(bundle.GetInstanceID(), true);
    DestroySingleObject(&bundle);
    preload.UnlockLoading();
}

// Waits for the web stream before looking at the result. A missing inner download or one with an
// error falls through to the cached record; with neither, the answer is null.
AssetBundle* ExtractCachedAssetBundle(AssetBundleDownloadWrapper& download)
{
    download.WaitForWebStream();
    AssetBundleDownload* inner = download.GetInnerDownload();
    if (inner != nullptr && inner->GetError() == nullptr)
        return ExtractAssetBundle(*inner);
    if (const CachedAssetBundleRecord* record = download.GetCachedBundleRecord())
    {
        download.MarkBundleHandedOut();
        return PPtr<AssetBundle>(record->bundleInstanceID);
    }
    return nullptr;
}
