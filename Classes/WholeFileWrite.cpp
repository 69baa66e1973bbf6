/*
 * Puts a byte buffer on disk in two steps, a write to the partial name and then a rename over the
 * final one. The steps share only the path, from which each derives the same partial name.
 * Failures end in one helper that reads errno, so errno must still hold the failed call's value
 * there.
 */
#include "Classes/WholeFileWrite.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace
{
bool WriteAll(int fd, const uint8_t* bytes, size_t size)
{
    // write may take fewer bytes than offered: if 4 of 10 are taken, the next pass offers the
    // other 6.
    while (size > 0)
    {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0)
        {
            // A signal that came before any byte was taken is no failure; the same range is
            // offered again.
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += written;
        size -= size_t(written);
    }
    return true;
}

bool FailAndDiscard(const std::string& path, std::string& reason)
{
    // The text is made before the unlink, which can overwrite errno.
    reason = std::strerror(errno);
    DiscardPartialFile(path);
    return false;
}
} // namespace

std::string PartialFilePath(const std::string& path) { return path + ".part"; }

bool WritePartialFile(const std::string& path, const uint8_t* bytes, size_t size, std::string& reason)
{
    const int fd = ::open(PartialFilePath(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return FailAndDiscard(path, reason);
    const bool written = WriteAll(fd, bytes, size);
    // close can change errno, so the write's own error is kept and put back below.
    const int writeError = errno;
    // A failed close can be the first report of a failed write.
    const bool closed = ::close(fd) == 0;
    if (!written)
        errno = writeError;
    if (!written || !closed)
        return FailAndDiscard(path, reason);
    return true;
}

bool CommitPartialFile(const std::string& path, std::string& reason)
{
    if (::rename(PartialFilePath(path).c_str(), path.c_str()) != 0)
        return FailAndDiscard(path, reason);
    return true;
}

void DiscardPartialFile(const std::string& path) { ::unlink(PartialFilePath(path).c_str()); }

bool WriteWholeFile(const std::string& path, const uint8_t* bytes, size_t size, std::string& reason)
{
    return WritePartialFile(path, bytes, size, reason) && CommitPartialFile(path, reason);
}
