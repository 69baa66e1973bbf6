#include "Platform/Application/WriteFileAtomically.h"

#include "Platform/ScriptRuntime/WriteAllBytes.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace
{
// The bytes' way to the disk before the rename, as the durability asks.
bool SendTowardsTheDisk(int fd, WriteDurability durability)
{
    switch (durability)
    {
    case WriteDurability::kFlushed: return ::fsync(fd) == 0;
    case WriteDurability::kOrdered: return ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE) == 0;
    case WriteDurability::kCache: break;
    }
    return true;
}
} // namespace

bool WriteFileAtomically(const std::string& path, const char* data, size_t size, WriteDurability durability)
{
    std::error_code error;
    std::filesystem::path target(path);
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), error);
    std::string pattern = path + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data()); // mode 0600
    if (fd < 0)
        return false;
    bool written = WriteAllBytes(fd, data, size) && SendTowardsTheDisk(fd, durability);
    int failure = written ? 0 : errno;
    if (::close(fd) != 0 && written)
    {
        written = false;
        failure = errno;
    }
    if (written && std::rename(name.data(), path.c_str()) == 0)
        return true;
    if (written)
        failure = errno;
    ::unlink(name.data());
    errno = failure ? failure : EIO;
    return false;
}
