#pragma once
// Where the bundle cache lives: "RuvovCache" in the user library folder,
// with "Temp" for downloads in progress and one folder per cache.
#include <cstdint>
#include <string>

// Empty when the platform gives no library folder.
std::string GetCacheRootPath();
// The root itself for an empty relative path without create; else the root
// joined with it, made on disk with create. Empty when that fails.
std::string GetCacheFolderPath(const std::string& relativePath, bool create);
// A new "Temp/<32 hex digits>" folder; empty when it cannot be made.
std::string CreateCacheTempFolder();
// Deletes the temporary folders no download holds: those without "__lock"
// and those where nothing is in use.
void CleanCacheTempFolder();
// Sum of file lengths below the folder; symbolic links are not followed.
uint32_t GetFolderSizeRecursive(const std::string& folder);
bool MoveCacheFolder(const std::string& from, const std::string& to);
bool IsSymbolicLink(const std::string& path);
