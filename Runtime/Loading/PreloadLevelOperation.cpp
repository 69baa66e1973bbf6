/*
 * Loads a level in two halves: the loading thread collects what to read and has the persistent
 * manager read it, and the main thread turns the result into the scene. m_AwakeQueue carries the
 * objects from one half to the other. Without a level path, the preload list alone is read and the
 * operation finishes on the loading thread. The unused-asset collection does all its work in the
 * main-thread half. Both kinds start by being queued at the preload manager.
 */
#include "Runtime/Loading/PreloadLevelOperation.h"

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Interfaces/ISubstanceLoading.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"
#include "Runtime/Loading/GarbageCollector.h"
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/Loading/PreloadData.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/PersistentManager/PersistentManager.h"
#include "Runtime/SerializedFile/SerializedFile.h"

namespace
{
constexpr int kLightmapSettingsClassID = 157;
}

PreloadLevelOperation::PreloadLevelOperation(std::string levelPath, std::string sharedAssetsPath, int levelIndex,
                                             int loadMode, bool mustCompleteNextFrame)
    : m_LevelIndex(levelIndex), m_LevelPath(std::move(levelPath)), m_SharedAssetsPath(std::move(sharedAssetsPath)),
      m_LoadMode(loadMode), m_MustCompleteNextFrame(mustCompleteNextFrame), m_AwakeQueue(kMemTempAlloc)
{
}

std::vector<int32_t> PreloadLevelOperation::SelectLevelObjects()
{
    PersistentManager& persistent = *GetPersistentManager();
    std::vector<int32_t> selected;
    MutexLock lock(persistent.GetMutex());
    if (SerializedFile* file = persistent.GetSerializedFile(m_LevelPath))
    {
        std::vector<int32_t> locals;
        file->GetAllFileIDs(locals);
        for (int32_t local : locals)
        {
            const int classID = file->GetClassID(local);
            if (IsDerivedFromClassID(classID, GlobalGameManager::kClassID))
                continue; // global managers come only from the main data
            // An additive load skips the level's own managers except class 157; a replacing load
            // takes them all.
            if (IsDerivedFromClassID(classID, LevelGameManager::kClassID) && m_LoadMode == kLoadLevelAdditive &&
                classID != kLightmapSettingsClassID)
                continue;
            selected.push_back(local);
        }
    }
    return selected;
}

void PreloadLevelOperation::PerformOnLoadingThread()
{
    PersistentManager& persistent = *GetPersistentManager();
    ISubstanceLoading* substance = GetISubstanceLoading();
    if (substance != nullptr)
        substance->BeginLoadBatch();
    if (!m_SharedAssetsPath.empty())
    {
        const int id = persistent.GetInstanceIDFromPathAndFileID(m_SharedAssetsPath, 1);
        Object* object = Object::IDToPointerThreadSafe(id);
        if (object == nullptr)
            object = persistent.ReadObjectThreaded(id);
        // The class check guards the cast: if object 1 is missing or of another class, the preload
        // list stays empty.
        if (object != nullptr && object->IsDerivedFrom(PreloadData::kClassID))
            for (const PPtr<Object>& asset : static_cast<PreloadData*>(object)->m_Assets)
                m_PreloadList.push_back(asset.GetInstanceID());
    }
    std::vector<int32_t> selected;
    if (!m_LevelPath.empty())
        selected = SelectLevelObjects();

    LoadProgress progress;
    progress.progress = ProgressTarget();
    // With 3 preload entries and 40 selected objects the total is 43; the same record is then
    // passed to the reads below.
    progress.totalItems = float(m_PreloadList.size() + selected.size());
    persistent.LoadObjectsThreaded(m_PreloadList.data(), int(m_PreloadList.size()), &progress);

    // NeedsMainThreadIntegration is false in this case, so IntegrateOnMainThread will not run and
    // done has to be set on this thread.
    if (m_LevelPath.empty())
    {
        persistent.AllowIntegrationAndWait();
        FinishWithProgress(1.0f);
        return;
    }
    if (!m_SharedAssetsPath.empty())
        persistent.LoadWholeFileThreaded(m_SharedAssetsPath, nullptr, nullptr, -1, false, &progress);
    persistent.AllowIntegrationAndWait();
    {
        // One lock spans the level read and the move, so no other holder of the mutex comes
        // between them.
        MutexLock lock(persistent.GetMutex());
        if (!selected.empty())
            persistent.LoadWholeFileThreaded(m_LevelPath, selected.data(), nullptr, int(selected.size()), true,
                                             &progress);
        persistent.MoveQueuedObjectsToAwakeQueue(m_AwakeQueue);
    }
    if (substance != nullptr)
        substance->WaitForLoadBatch(&progress);
    // Not done yet: progress rests at 0.9 until the main-thread part runs, which may wait for
    // scene activation to be allowed.
    SetProgress(0.9f);
}

void PreloadLevelOperation::IntegrateOnMainThread()
{
    IntegrateLevel(m_LoadMode, m_LevelIndex, m_LevelPath, m_AwakeQueue);
    m_PreloadList.clear();
    m_AwakeQueue.Clear();
    FinishWithProgress(1.0f);
}

void UnloadUnusedAssetsOperation::IntegrateOnMainThread()
{
    // The loading thread waits on the integration semaphore meanwhile, detached from the script
    // runtime, so it performs no other operation during the collection.
    UnloadUnusedAssetsImmediate();
    FinishWithProgress(1.0f);
}

PreloadLevelOperation* CreatePreloadLevelOperation(const std::string& levelPath, const std::string& sharedAssetsPath,
                                                   int levelIndex, int loadMode, int mustCompleteNextFrame)
{
    auto* operation = new PreloadLevelOperation(levelPath, sharedAssetsPath, levelIndex, loadMode, mustCompleteNextFrame != 0);
    // The manager retains a reference of its own and releases it after delivery or on Stop; the
    // creator's reference is separate.
    GetPreloadManager().QueueOperation(operation);
    return operation;
}

UnloadUnusedAssetsOperation* CreateUnloadUnusedAssetsOperation()
{
    auto* operation = new UnloadUnusedAssetsOperation();
    GetPreloadManager().QueueOperation(operation);
    return operation;
}
