/*
 * Wraps std::filesystem and POSIX calls so that failures come back as false instead of exceptions.
 * WriteFile keeps one descriptor between Open and Close, with -1 meaning closed, and logs its
 * failures; the path functions log nothing.
 */
#include "Runtime/WebStream/CacheFiles.h"

#include "Runtime/Base/Log.h"

#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace CacheFiles
{
bool IsDirectoryCreated(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

bool IsFileCreated(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

bool DeleteFileOrDirectory(const std::string& path)
{
    std::error_code error;
    std::filesystem::remove_all(path, error);
    // A path that was already missing counts as success. The link itself is checked, not its
    // target, so a dangling link still counts as present.
    return !error && !std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

bool MoveFileOrDirectory(const std::string& from, const std::string& to)
{
    // Replaces an existing file at the target, but can't move between file systems.
    return ::rename(from.c_str(), to.c_str()) == 0;
}

std::string AppendPathName(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    if (name.empty())
        return folder;
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

bool WriteFile::Open(const std::string& path)
{
    // Reopening drops the previous file first, which would otherwise leak its descriptor.
    Close();
    m_Descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (m_Descriptor < 0)
    {
        ErrorString("Failed to open file at path: " + path);
        return false;
    }
    m_Path = path;
    return true;
}

bool WriteFile::WriteAt(uint64_t offset, const void* data, uint32_t size)
{
    if (m_Descriptor < 0)
    {
        ErrorString("Writing failed because the file was not opened");
        return false;
    }
    const char* bytes = static_cast<const char*>(data);
    // pwrite may write less than asked, so the loop goes on from where it stopped. A result of 0
    // counts as failure, which keeps the loop from spinning.
    while (size > 0)
    {
        const ssize_t written = ::pwrite(m_Descriptor, bytes, size, static_cast<off_t>(offset));
        if (written <= 0)
        {
            ErrorString("Writing to file " + m_Path);
            return false;
        }
        bytes += written;
        offset += static_cast<uint64_t>(written);
        size -= static_cast<uint32_t>(written);
    }
    return true;
}

void WriteFile::Close()
{
    if (m_Descriptor < 0)
        return;
    if (::close(m_Descriptor) != 0)
        ErrorString("Closing file " + m_Path);
    m_Descriptor = -1;
    m_Path.clear();
}
} // namespace CacheFiles
