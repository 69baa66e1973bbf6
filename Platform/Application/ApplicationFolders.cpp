/*
 * Works out the bundle and home folders on first use and caches them in the process configuration,
 * under one mutex. A path set beforehand takes the place of the default, which is then not looked
 * up. The user folders are built from the home path on each call, so they follow a later change of
 * home.
 */
#include "Platform/Application/ApplicationFolders.h"

#include "Platform/Application/ProcessConfiguration.h"

#include <cstdlib>
#include <unistd.h>

namespace
{

std::string ExecutableFolder()
{
    char buffer[4096];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0)
        return std::string();
    // readlink writes no terminating zero, so the length it returned bounds the string.
    std::string path(buffer, length);
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string DefaultHome()
{
    // A variable that is set but empty counts as unset and falls through to the next choice.
    const char* home = std::getenv("RUVOV_HOME");
    if (home && *home)
        return home;
    home = std::getenv("HOME");
    if (home && *home)
        return std::string(home) + "/.local/share/ruvov";
    return std::string();
}

// Without a home the result stays empty, rather than becoming a path at the file system root such
// as "/Documents".
std::string BelowHome(const char* relative)
{
    std::string home = GetApplicationHomePath();
    return home.empty() ? home : home + "/" + relative;
}
} // namespace

std::string GetApplicationBundlePath()
{
    ApplicationFolderPaths& folders = GetProcessConfiguration().folders;
    std::lock_guard<std::mutex> lock(folders.mutex);
    // Tests whether a value is present, not whether it has text: an empty result is cached too and
    // not looked up again.
    if (!folders.bundle)
        folders.bundle = ExecutableFolder();
    return *folders.bundle;
}

void SetApplicationBundlePath(const std::string& path)
{
    ApplicationFolderPaths& folders = GetProcessConfiguration().folders;
    std::lock_guard<std::mutex> lock(folders.mutex);
    folders.bundle = path;
}

std::string GetApplicationHomePath()
{
    ApplicationFolderPaths& folders = GetProcessConfiguration().folders;
    std::lock_guard<std::mutex> lock(folders.mutex);
    if (!folders.home)
        folders.home = DefaultHome();
    return *folders.home;
}

void SetApplicationHomePath(const std::string& path)
{
    ApplicationFolderPaths& folders = GetProcessConfiguration().folders;
    std::lock_guard<std::mutex> lock(folders.mutex);
    // Counts only the replacement of a known home by a different one. The first path set, or the
    // same path set again, leaves the counter alone.
    if (folders.home && *folders.home != path)
        folders.homeChanges.fetch_add(1, std::memory_order_release);
    folders.home = path;
}

std::string GetUserDocumentsPath() { return BelowHome("Documents"); }
std::string GetUserLibraryPath() { return BelowHome("Library"); }
std::string GetUserCachesPath() { return BelowHome("Library/Caches"); }
std::string GetUserPreferencesPath() { return BelowHome("Library/Preferences/ruvov.player.plist"); }
