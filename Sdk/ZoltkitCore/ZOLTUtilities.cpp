#include "Sdk/ZoltkitCore/ZOLTUtilities.h"

#include "Sdk/ZoltkitCore/ZoltLog.h"

#include <filesystem>
#include <fstream>
#include <sstream>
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

namespace
{
bool IsValidUTF8Text(const std::string& text)
{
    size_t i = 0;
    while (i < text.size())
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2)
                return false;
        i += length;
    }
    return true;
}
} // namespace

std::optional<std::string> ZOLTUtilities::readFile(const std::string& path)
{
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (!in || (in.peek() != std::ifstream::traits_type::eof() && !(text << in.rdbuf())))
        return std::nullopt;
    return text.str();
}

std::optional<std::string> ZOLTUtilities::readUTF8File(const std::string& path)
{
    std::optional<std::string> content = readFile(path);
    if (!content || !IsValidUTF8Text(*content))
        return std::nullopt;
    return content;
}
