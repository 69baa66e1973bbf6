#include "Platform/Application/ApplicationFolders.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <unistd.h>

namespace
{
std::mutex gFoldersMutex;
std::optional<std::string> gBundlePath;
std::optional<std::string> gHomePath;

std::string ExecutableFolder()
{
    char buffer[4096];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0)
        return std::string();
    std::string path(buffer, length);
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string DefaultHome()
{
    const char* home = std::getenv("RUVOV_HOME");
    if (home && *home)
        return home;
    home = std::getenv("HOME");
    if (home && *home)
        return std::string(home) + "/.local/share/ruvov";
    return std::string();
}

std::string BelowHome(const char* relative)
{
    std::string home = GetApplicationHomePath();
    return home.empty() ? home : home + "/" + relative;
}
} // namespace

std::string GetApplicationBundlePath()
{
    std::lock_guard<std::mutex> lock(gFoldersMutex);
    if (!gBundlePath)
        gBundlePath = ExecutableFolder();
    return *gBundlePath;
}

void SetApplicationBundlePath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(gFoldersMutex);
    gBundlePath = path;
}

std::string GetApplicationHomePath()
{
    std::lock_guard<std::mutex> lock(gFoldersMutex);
    if (!gHomePath)
        gHomePath = DefaultHome();
    return *gHomePath;
}

void SetApplicationHomePath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(gFoldersMutex);
    gHomePath = path;
}

std::string GetUserDocumentsPath() { return BelowHome("Documents"); }
std::string GetUserLibraryPath() { return BelowHome("Library"); }
std::string GetUserCachesPath() { return BelowHome("Library/Caches"); }
std::string GetUserPreferencesPath() { return BelowHome("Library/Preferences/ruvov.player.plist"); }
