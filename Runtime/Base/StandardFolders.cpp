#include "Runtime/Base/StandardFolders.h"

#include "Platform/Application/ApplicationFolders.h"
#include "Runtime/Base/FileSystem.h"
#include "Runtime/Base/PathNameUtility.h"

namespace
{
std::string ExistingFolder(const std::string& path)
{
    if (path.empty() || (!IsDirectoryCreated(path) && !CreateDirectoryRecursive(path)))
        return std::string();
    return path;
}
} // namespace

std::string GetAppDataPath() { return AppendPathName(GetApplicationBundlePath(), "Data"); }
std::string GetStreamingAssetsPath() { return AppendPathName(GetAppDataPath(), "Raw"); }
std::string GetPersistentDataPath() { return ExistingFolder(GetUserDocumentsPath()); }
std::string GetTemporaryCachePath() { return ExistingFolder(GetUserCachesPath()); }
