#pragma once
// The application's standard folders, as scripts see them (dataPath,
// streamingAssetsPath, persistentDataPath, temporaryCachePath).
#include <string>

// <bundle>/Data
std::string GetAppDataPath();
// <bundle>/Data/Raw
std::string GetStreamingAssetsPath();
// The documents folder, created when missing; empty when there is none.
std::string GetPersistentDataPath();
// The caches folder, created when missing; empty when there is none.
std::string GetTemporaryCachePath();
