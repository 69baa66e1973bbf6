/*
 * Builds the paths of the bundle cache on disk and does the folder work below them: creating,
 * measuring, moving and cleaning. GetCacheFolderPath turns a relative path into a full one and
 * passes an empty string on as the sign of failure, so a caller has to test for empty before using
 * the result. The walks that delete or measure test for symbolic links before they look inside an
 * entry.
 */
#include "Runtime/Caching/CacheFolders.h"

#include "Platform/Application/ApplicationFolders.h"
#include "Runtime/Base/FileSystem.h"
#include "Runtime/Base/GUID.h"
#include "Runtime/Base/PathNameUtility.h"

#include <set>
#include <sys/stat.h>

std::string GetCacheRootPath()
{
    std::string library = GetUserLibraryPath();
    return library.empty() ? std::string() : AppendPathName(library, "RuvovCache");
}

std::string GetCacheFolderPath(const std::string& relativePath, bool create)
{
    std::string root = GetCacheRootPath();
    if (root.empty())
        return std::string();
    if (relativePath.empty() && !create)
        return root;
    std::string path = relativePath.empty() ? root : AppendPathName(root, relativePath);
    if (create && !CreateDirectoryRecursive(path))
        return std::string();
    return path;
}

std::string CreateCacheTempFolder()
{
    GUID guid;
    GenerateGUID(guid);
    return GetCacheFolderPath(AppendPathName("Temp", GUIDToString(guid)), true);
}

void CleanCacheTempFolder()
{
    std::string temp = GetCacheFolderPath("Temp", false);
    if (temp.empty() || !IsDirectoryCreated(temp))
        return;
    std::set<std::string> entries;
    GetFolderContentsAtPath(temp, entries);
    for (const std::string& entry : entries)
    {
        // A link is not looked through for "__lock", so it counts as unlocked and is deleted
        // whatever its target holds. A folder with a lock file stays only while it is in use; a
        // lock file left behind by an ended download does not keep it.
        bool locked = !IsSymbolicLink(entry) && IsFileCreated(AppendPathName(entry, "__lock"));
        if (!locked || !IsFileOrDirectoryInUse(entry))
            DeleteFileOrDirectory(entry);
    }
}

bool IsSymbolicLink(const std::string& path)
{
    struct stat status;
    // lstat examines the link itself where stat would follow it, so a dangling link also answers
    // true. A path that cannot be examined answers false.
    return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

uint32_t GetFolderSizeRecursive(const std::string& folder)
{
    if (IsSymbolicLink(folder) || !IsDirectoryCreated(folder))
        return 0;
    std::set<std::string> entries;
    if (!GetFolderContentsAtPath(folder, entries))
        return 0;
    uint32_t size = 0;
    for (const std::string& entry : entries)
    {
        if (IsSymbolicLink(entry))
            continue;
        if (IsDirectoryCreated(entry))
            size += GetFolderSizeRecursive(entry);
        else
            size += static_cast<uint32_t>(GetFileLength(entry));
    }
    return size;
}

bool MoveCacheFolder(const std::string& from, const std::string& to)
{
    return MoveFileOrDirectory(from, to);
}
