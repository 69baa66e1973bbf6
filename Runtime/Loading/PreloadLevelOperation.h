#pragma once
// Reading a level and its shared-assets file on the loading thread, then
// turning what was read into the scene on the main thread; and the
// unused-asset collection at its turn in the queue.
#include "Runtime/Core/SceneLoad/AwakeFromLoadQueue.h"
#include "Runtime/Loading/PreloadManagerOperation.h"

#include <string>
#include <vector>

enum LevelLoadMode
{
    kLoadLevelReplace = 0,
    kLoadLevelAdditive = 1,
    kLoadLevelMainData = 2,
};

class PreloadLevelOperation final : public PreloadManagerOperation
{
public:
    PreloadLevelOperation(std::string levelPath, std::string sharedAssetsPath, int levelIndex, int loadMode,
                          bool mustCompleteNextFrame);

    bool GetAllowSceneActivation() override { return m_AllowActivation.load(); }
    void SetAllowSceneActivation(bool allow) override { m_AllowActivation.store(allow); }
    void PerformOnLoadingThread() override;
    void IntegrateOnMainThread() override;
    bool NeedsMainThreadIntegration() override { return !m_LevelPath.empty(); }
    bool MustCompleteNextFrame() override { return m_MustCompleteNextFrame; }

private:
    // Local identifiers of the level's objects to read, in file order.
    std::vector<int32_t> SelectLevelObjects();

    std::atomic<bool> m_AllowActivation{true};
    std::vector<int> m_PreloadList;
    int m_LevelIndex;
    std::string m_LevelPath;
    std::string m_SharedAssetsPath;
    int m_LoadMode;
    bool m_MustCompleteNextFrame;
    AwakeFromLoadQueue m_AwakeQueue;
};

class UnloadUnusedAssetsOperation final : public PreloadManagerOperation
{
public:
    void PerformOnLoadingThread() override {}
    void IntegrateOnMainThread() override;
    bool NeedsMainThreadIntegration() override { return true; }
    bool MustCompleteNextFrame() override { return false; }
};

// Queued at the preload manager; the result holds the creator's reference.
PreloadLevelOperation* CreatePreloadLevelOperation(const std::string& levelPath, const std::string& sharedAssetsPath,
                                                   int levelIndex, int loadMode, int mustCompleteNextFrame);
UnloadUnusedAssetsOperation* CreateUnloadUnusedAssetsOperation();
