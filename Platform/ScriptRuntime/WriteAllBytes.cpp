/*
 * Loops over write, moving past what each call accepted, until nothing is left; a size of zero
 * succeeds without a call.
 */
#include "Platform/ScriptRuntime/WriteAllBytes.h"

#include <cerrno>
#include <unistd.h>

bool WriteAllBytes(int fd, const char* data, std::size_t size)
{
    while (size > 0)
    {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0)
            errno = EIO;
        if (written <= 0)
            return false;
        data += written;
        size -= std::size_t(written);
    }
    return true;
}
