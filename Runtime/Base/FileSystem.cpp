#include "Runtime/Base/FileSystem.h"

#include "Runtime/Base/File.h"
#include "Runtime/Base/PathNameUtility.h"
#include "Runtime/Base/StringUtility.h"

#include <climits>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Size of an open stream, or -1 when it cannot be measured in 32 bits.
int MeasureStream(FILE* stream)
{
    if (std::fseek(stream, 0, SEEK_END) != 0)
        return -1;
    long size = std::ftell(stream);
    std::rewind(stream);
    return (size < 0 || size > INT_MAX) ? -1 : static_cast<int>(size);
}

bool StatusOf(const std::string& path, struct stat& status) { return stat(PathToAbsolutePath(path).c_str(), &status) == 0; }

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && StrICmp(text.substr(text.size() - suffix.size()), suffix) == 0;
}
} // namespace

int GetFileLength(const std::string& path)
{
    FILE* stream = OpenFile(path, kFileModeRead);
    if (!stream)
        return 0;
    int size = MeasureStream(stream);
    std::fclose(stream);
    return size < 0 ? 0 : size;
}

bool ReadFromFile(const std::string& path, void* buffer, int position, int length)
{
    if (position < 0 || length < 0)
        return false;
    FILE* stream = OpenFile(path, kFileModeRead);
    if (!stream)
        return false;
    int size = MeasureStream(stream);
    bool ok = size >= 0 && static_cast<long>(position) + length <= size &&
              std::fseek(stream, position, SEEK_SET) == 0 &&
              std::fread(buffer, 1, length, stream) == static_cast<size_t>(length);
    std::fclose(stream);
    return ok;
}

bool ReadFromFile(const std::string& path, void* buffer, int length) { return ReadFromFile(path, buffer, 0, length); }

bool ReadStringFromFile(std::string& text, const std::string& path)
{
    FILE* stream = OpenFile(path, kFileModeRead);
    if (!stream)
        return false;
    int size = MeasureStream(stream);
    if (size < 0)
    {
        std::fclose(stream);
        return false;
    }
    text.resize(size);
    bool ok = std::fread(text.data(), 1, size, stream) == static_cast<size_t>(size);
    std::fclose(stream);
    if (!ok)
        text.clear();
    return ok;
}

bool WriteBytesToFile(const void* data, int length, const std::string& path)
{
    File file;
    if (!file.Open(path, kFileModeWrite, 0))
        return false;
    bool ok = file.Write(data, length);
    file.Close();
    return ok;
}

bool IsFileCreated(const std::string& path)
{
    struct stat status;
    return StatusOf(path, status) && S_ISREG(status.st_mode);
}

bool IsDirectoryCreated(const std::string& path)
{
    struct stat status;
    return StatusOf(path, status) && S_ISDIR(status.st_mode);
}

bool CreateDirectory(const std::string& path)
{
    if (IsFileCreated(path))
        return false;
    if (IsDirectoryCreated(path))
        return true;
    return mkdir(PathToAbsolutePath(path).c_str(), 0755) == 0;
}

bool GetFolderContentsAtPath(const std::string& path, std::set<std::string>& contents)
{
    DIR* directory = opendir(PathToAbsolutePath(path).c_str());
    if (!directory)
        return false;
    while (dirent* entry = readdir(directory))
    {
        std::string_view name(entry->d_name);
        if (!IsIgnoredFileName(name.data(), static_cast<int>(name.size())))
            contents.insert(AppendPathName(path, name));
    }
    closedir(directory);
    return true;
}

bool IsIgnoredFileName(const char* name, int length)
{
    if (!name || length <= 0)
        return true;
    std::string_view text(name, length);
    return text[0] == '.' || StrICmp(text, "cvs") == 0 || text.back() == '~' || EndsWithIgnoringCase(text, ".tmp");
}

int DeleteFileOrDirectoryRecursive(const std::string& path)
{
    struct stat status;
    if (int result = lstat(path.c_str(), &status); result != 0)
        return result;
    if (!S_ISDIR(status.st_mode))
        return unlink(path.c_str());
    DIR* directory = opendir(path.c_str());
    if (!directory)
        return -1;
    while (dirent* entry = readdir(directory))
    {
        std::string_view name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        if (int result = DeleteFileOrDirectoryRecursive(AppendPathName(path, name)); result != 0)
        {
            closedir(directory);
            return result;
        }
    }
    closedir(directory);
    return rmdir(path.c_str());
}

bool DeleteFileOrDirectory(const std::string& path)
{
    std::string absolute = PathToAbsolutePath(path);
    // An empty path would name the base directory, or nothing at all.
    if (path.empty())
        return false;
    return DeleteFileOrDirectoryRecursive(absolute) == 0;
}

bool MoveFileOrDirectory(const std::string& from, const std::string& to) { return rename(from.c_str(), to.c_str()) == 0; }

bool IsFileOrDirectoryInUse(const std::string& path)
{
    if (IsDirectoryCreated(path))
    {
        std::set<std::string> contents;
        GetFolderContentsAtPath(path, contents);
        for (const std::string& entry : contents)
            if (IsFileOrDirectoryInUse(entry))
                return true;
        return false;
    }
    if (!IsFileCreated(path))
        return false;
    File file;
    if (!file.Open(path, kFileModeRead, 0))
        return true;
    // The lock belongs to this descriptor alone, so a lock held elsewhere in
    // this process counts as in use too.
    int descriptor = open(PathToAbsolutePath(path).c_str(), O_RDONLY);
    bool inUse = descriptor < 0 || flock(descriptor, LOCK_EX | LOCK_NB) != 0;
    if (descriptor >= 0)
        close(descriptor); // releases the lock
    file.Close();
    return inUse;
}
