#pragma once
// The runtime configuration's process-wide values, shared by every
// instance and read from any thread: the installed-bundle folder a
// runtime configuration set up, and the level data's language and base
// folder. Made and destroyed by the SDK's start-up place; each pair of
// values is guarded by its mutex.
#include <mutex>
#include <optional>
#include <string>

struct ZoltRuntimeConfigGlobals
{
    std::mutex folderMutex;
    std::string installedFolder;

    std::mutex levelDataMutex;
    std::optional<std::string> language;
    std::optional<std::string> baseDir;
};

void CreateZoltRuntimeConfigGlobals();
void DestroyZoltRuntimeConfigGlobals();
// Valid between Create and Destroy.
ZoltRuntimeConfigGlobals& GetZoltRuntimeConfigGlobals();
