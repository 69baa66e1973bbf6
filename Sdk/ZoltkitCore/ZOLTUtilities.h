#pragma once
// The file operations the SDK's services use on their caches. Failures are
// logged and never raised; only createDir answers whether it worked.
#include <optional>
#include <string>

class ZOLTUtilities
{
public:
    static bool isFileExist(const std::string& path);
    // Removes a file or an empty folder; errors ignored.
    static void deleteFile(const std::string& path);
    // Removes the item and everything below it.
    static void deleteFolder(const std::string& path);
    // deleteFile on every entry of the folder; the folder stays.
    static void clearDir(const std::string& folder);
    static void renameFile(const std::string& oldPath, const std::string& newPath);
    // True when the path exists or was made.
    static bool createDir(const std::string& path, bool withIntermediateDirectories);
    // The bytes of a readable regular file (an empty file gives "").
    static std::optional<std::string> readFile(const std::string& path);
    // The file's content when it is a readable file of UTF-8 text.
    static std::optional<std::string> readUTF8File(const std::string& path);
};
