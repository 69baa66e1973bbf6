#include "Sdk/ZoltkitCore/ZOLTUtilities.h"

#include "Sdk/ZoltkitCore/ZoltLog.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

bool ZOLTUtilities::isFileExist(const std::string& path)
{
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

void ZOLTUtilities::deleteFile(const std::string& path)
{
    std::error_code error;
    if (isFileExist(path))
        fs::remove(path, error);
}

void ZOLTUtilities::deleteFolder(const std::string& path)
{
    std::error_code error;
    fs::remove_all(path, error);
    if (error)
        ZoltLogf("ERROR %s", error.message().c_str());
}

void ZOLTUtilities::clearDir(const std::string& folder)
{
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        deleteFile(folder + "/" + it->path().filename().string());
}

void ZOLTUtilities::renameFile(const std::string& oldPath, const std::string& newPath)
{
    if (!isFileExist(oldPath))
        return;
    std::error_code error;
    fs::rename(oldPath, newPath, error);
    if (error)
        ZoltLogf("failed to rename %s", oldPath.c_str());
}

bool ZOLTUtilities::createDir(const std::string& path, bool withIntermediateDirectories)
{
    if (isFileExist(path))
        return true;
    std::error_code error;
    const bool made = withIntermediateDirectories ? fs::create_directories(path, error) : fs::create_directory(path, error);
    if (made && !error)
        return true;
    ZoltLog("Create directory Failed");
    return false;
}
