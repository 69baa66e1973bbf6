#pragma once
// The persistent manager's path table: paths compared without regard to
// ASCII letter case, each kept as it was first inserted.
#include "Runtime/PersistentManager/PersistentManager.h"

#include <map>
#include <string>
#include <vector>

class PathNamePersistentManager : public PersistentManager
{
public:
    static constexpr int kCacheBlockCount = 2;

    PathNamePersistentManager();
    ~PathNamePersistentManager() override;

    int InsertPathName(const EngineString& path, bool create) override;
    int InsertPathName(const std::string& path, bool create) override;
    std::string PathIndexToPathName(int fileIndex) override;
    EngineString PathIndexToEngineString(int fileIndex) override;

private:
    std::map<std::string, int> m_PathToIndex; // keyed by the lower-cased path
    std::vector<std::string> m_Paths;
};

// Makes the one instance (the engine's start-up does this before any file is
// touched) and destroys it at shutdown.
void InitPathNamePersistentManager();
void CleanupPersistentManager();
