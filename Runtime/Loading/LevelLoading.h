#pragma once
// Levels: resolving a level's two files, the loaded-level record, the
// integration of a level the loading thread read (replace, add, first
// level), and unloading asset bundles. Main thread.
#include <string>
#include <vector>

class AssetBundle;
class AssetBundleDownloadWrapper;
class AwakeFromLoadQueue;
class Object;

struct PlayerLevelState
{
    int loadedLevelIndex = -1;
    std::vector<int> dontDestroyOnLoad; // instance IDs, registration order
    bool loadedByName = false;
    std::string loadedLevelName;
    std::string pendingLevelName;
};

PlayerLevelState& GetPlayerLevelState();

// levelIndex -1 resolves by name; false (logged) for a level the build lacks.
bool GetLevelAndAssetPath(const std::string& levelName, int levelIndex, std::string& levelPath, std::string& assetsPath,
                          int& loadedIndex);
void RegisterDontDestroyOnLoad(Object& object);
int GetLoadedLevel();
std::string GetLoadedLevelName();

// Called by the level-load operation with the objects it read.
void IntegrateLevel(int loadMode, int levelIndex, const std::string& levelPath, AwakeFromLoadQueue& queue);
void PlayerFinishLoadLevel(int levelIndex, const std::string& levelPath, AwakeFromLoadQueue& queue);
void IntegrateAdditiveLevel(const std::string& levelPath, AwakeFromLoadQueue& queue);
void IntegrateFirstLevel(AwakeFromLoadQueue& queue);
void UnloadLevelObjects();

// Under the preload manager's loading lock.
void UnloadAssetBundle(AssetBundle& bundle, bool unloadAllLoadedObjects);
// The bundle of a cached download: its inner download's when that has no
// error, else the one its record names (the download then has handed it out).
AssetBundle* ExtractCachedAssetBundle(AssetBundleDownloadWrapper& download);
