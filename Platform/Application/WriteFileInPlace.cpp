#include "Platform/Application/WriteFileInPlace.h"

#include "Platform/ScriptRuntime/WriteAllBytes.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace
{
int OpenForWriting(const std::string& path)
{
    constexpr int kFlags = O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC;
    const int fd = ::open(path.c_str(), kFlags, 0600);
    if (fd >= 0 || errno != ENOENT)
        return fd;
    // Only a missing folder costs the look-ups of making it.
    std::error_code error;
    const std::filesystem::path target(path);
    if (!target.has_parent_path())
        return -1;
    std::filesystem::create_directories(target.parent_path(), error);
    if (error)
    {
        errno = error.value();
        return -1;
    }
    return ::open(path.c_str(), kFlags, 0600);
}
} // namespace

bool WriteFileInPlace(const std::string& path, const char* data, size_t size)
{
    const int fd = OpenForWriting(path);
    if (fd < 0)
        return false;
    // A file that was there keeps its mode through O_TRUNC: make it owner-only like a new one.
    struct stat info{};
    bool written = ::fstat(fd, &info) == 0 && ((info.st_mode & 07777) == 0600 || ::fchmod(fd, 0600) == 0) &&
                   WriteAllBytes(fd, data, size);
    int failure = written ? 0 : errno;
    if (::close(fd) != 0 && written)
    {
        written = false;
        failure = errno;
    }
    if (written)
        return true;
    ::unlink(path.c_str());
    errno = failure ? failure : EIO;
    return false;
}
