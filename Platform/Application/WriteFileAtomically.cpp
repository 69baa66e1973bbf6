/*
 * Replaces whole files through a temporary file and a rename, and flushes files written earlier,
 * singly or as a batch. The single-file functions leave the cause of a failure in errno, while the
 * batch returns the paths that failed.
 */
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

bool FlushFileToDisk(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool flushed = ::fsync(fd) == 0;
    // Saved before close, which may overwrite it.
    const int failure = errno;
    ::close(fd);
    errno = flushed ? 0 : failure;
    return flushed;
}

std::vector<std::string> FlushFilesToDisk(const std::vector<std::string>& paths)
{
    std::vector<int> fds;
    fds.reserve(paths.size());
    for (const std::string& path : paths)
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        // Only a hint: the fsync below is what makes the file durable.
        if (fd >= 0)
            ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
        // A failed open is stored too, so index i means the same file in both lists.
        fds.push_back(fd);
    }
    std::vector<std::string> failed;
    for (size_t i = 0; i < paths.size(); ++i)
    {
        if (fds[i] < 0 || ::fsync(fds[i]) != 0)
            failed.push_back(paths[i]);
        if (fds[i] >= 0)
            ::close(fds[i]);
    }
    return failed;
}

bool WriteFileAtomically(const std::string& path, const char* data, size_t size, WriteDurability durability)
{
    std::error_code error;
    std::filesystem::path target(path);
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), error);
    // mkstemp fills in the six X's in place, hence the writable, terminated copy below.
    std::string pattern = path + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data()); // mode 0600
    if (fd < 0)
        return false;
    bool written = WriteAllBytes(fd, data, size) && (durability == WriteDurability::kCache || ::fsync(fd) == 0);
    int failure = written ? 0 : errno;
    // A close error counts only when nothing failed earlier, so the first cause is kept.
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
    // Set after unlink, which may change errno; EIO ensures that false never comes with 0.
    errno = failure ? failure : EIO;
    return false;
}
