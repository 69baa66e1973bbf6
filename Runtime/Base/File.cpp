#include "Runtime/Base/File.h"

#include "Runtime/Base/BaseServices.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/Mutex.h"
#include "Runtime/Base/PathNameUtility.h"
#include "Runtime/Base/Thread.h"

#include <cerrno>
#include <climits>
#include <sys/stat.h>

// Console line numbers of this file's messages.
constexpr int kOpenFailedLine = 294;     // "Failed to open file at path: "
constexpr int kCloseFailedLine = 313;    // "Closing file "
constexpr int kReadNotOpenLine = 349;    // "Reading failed because the file was not opened" (Read)
constexpr int kReadAtNotOpenLine = 391;  // "Reading failed because the file was not opened" (read at a position)
constexpr int kWriteNotOpenLine = 423;   // "Writing failed because the file was not opened" (Write)
constexpr int kWriteAtNotOpenLine = 465; // "Writing failed because the file was not opened" (write at a position)

namespace
{
BaseDirectoryState& BaseDirectory() { return GetBaseServices().baseDirectory; }

const char* ModeText(int mode)
{
    switch (mode)
    {
    case kFileModeRead: return "rb";
    case kFileModeWrite: return "wb";
    case kFileModeReadWrite: return "r+b";
    case kFileModeAppend: return "ab";
    default: return nullptr;
    }
}

void FileError(const std::string& message, int line) { LogAt(message, {line}); }

constexpr int kOpenRetries = 4;
constexpr double kOpenRetryDelay = 0.2;
} // namespace

void SetBaseDirectory(const std::string& path)
{
    BaseDirectoryState& state = BaseDirectory();
    MutexLock lock(state.mutex);
    state.directory = path;
}

std::string GetBaseDirectory()
{
    BaseDirectoryState& state = BaseDirectory();
    MutexLock lock(state.mutex);
    return state.directory;
}

std::string PathToAbsolutePath(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return path;
    return AppendPathName(GetBaseDirectory(), path);
}

FILE* OpenFile(const std::string& path, int mode)
{
    const char* modeText = ModeText(mode);
    if (!modeText)
    {
        errno = EINVAL;
        return nullptr;
    }
    FILE* stream = std::fopen(PathToAbsolutePath(path).c_str(), modeText);
    if (!stream)
        return nullptr;
    // Reading a folder "succeeds" on Linux and fails later; refuse it here.
    struct stat status;
    if (fstat(fileno(stream), &status) == 0 && S_ISDIR(status.st_mode))
    {
        std::fclose(stream);
        errno = EISDIR;
        return nullptr;
    }
    return stream;
}

File::~File() { Close(); }

bool File::Open(const std::string& path, int mode, int flags)
{
    Close();
    m_Path = path;
    m_Stream = OpenFile(path, mode);
    m_Position = 0;
    for (int retries = 0; !m_Stream; ++retries)
    {
        if (!(flags & kFileFlagRetry) || retries == kOpenRetries)
        {
            if (!(flags & kFileFlagSilent))
                FileError("Failed to open file at path: " + path, kOpenFailedLine);
            m_Path.clear();
            return false;
        }
        Thread::Sleep(kOpenRetryDelay);
        m_Stream = OpenFile(path, mode);
        m_Position = 0;
    }
    m_LastWasRead = m_LastWasWrite = false;
    if (mode == kFileModeAppend)
    {
        std::fseek(m_Stream, 0, SEEK_END);
        long end = std::ftell(m_Stream);
        m_Position = end > INT_MAX ? -1 : static_cast<int>(end);
    }
    return true;
}

bool File::Close()
{
    if (m_Stream && std::fclose(m_Stream) != 0)
        FileError("Closing file " + m_Path, kCloseFailedLine);
    m_Stream = nullptr;
    m_Path.clear();
    return true;
}

void File::PrepareFor(bool writing)
{
    if ((writing && m_LastWasRead) || (!writing && m_LastWasWrite))
        std::fseek(m_Stream, 0, SEEK_CUR);
    m_LastWasWrite = writing;
    m_LastWasRead = !writing;
}

bool File::SeekTo(int position)
{
    if (position == m_Position)
        return true;
    if (position < 0 || std::fseek(m_Stream, position, SEEK_SET) != 0)
    {
        m_Position = -1;
        FileError("Seeking in file " + m_Path, __LINE__);
        return false;
    }
    m_Position = position;
    m_LastWasRead = m_LastWasWrite = false;
    return true;
}

int File::Read(void* buffer, int length)
{
    if (!m_Stream)
    {
        FileError("Reading failed because the file was not opened", kReadNotOpenLine);
        return 0;
    }
    if (length <= 0 || !buffer)
        return 0;
    PrepareFor(false);
    size_t count = std::fread(buffer, 1, length, m_Stream);
    if (count != size_t(length) && std::ferror(m_Stream))
    {
        std::clearerr(m_Stream);
        FileError("Reading from file " + m_Path, __LINE__);
        return 0;
    }
    m_Position += static_cast<int>(count);
    return static_cast<int>(count);
}

int File::Read(int position, void* buffer, int length)
{
    if (!m_Stream)
    {
        FileError("Reading failed because the file was not opened", kReadAtNotOpenLine);
        return 0;
    }
    if (!SeekTo(position))
        return 0;
    if (length <= 0 || !buffer)
        return 0;
    PrepareFor(false);
    size_t count = std::fread(buffer, 1, length, m_Stream);
    if (count != size_t(length) && std::ferror(m_Stream))
    {
        std::clearerr(m_Stream);
        m_Position = -1;
        FileError("Reading from file " + m_Path, __LINE__);
        return 0;
    }
    m_Position += static_cast<int>(count);
    return static_cast<int>(count);
}

bool File::Write(const void* data, int length)
{
    if (!m_Stream)
    {
        FileError("Writing failed because the file was not opened", kWriteNotOpenLine);
        return false;
    }
    if (length < 0 || (length > 0 && !data))
        return false;
    PrepareFor(true);
    if (std::fwrite(data, 1, length, m_Stream) != size_t(length))
    {
        std::clearerr(m_Stream);
        FileError("Writing to file " + m_Path, __LINE__);
        return false;
    }
    m_Position += length;
    return true;
}

bool File::Write(int position, const void* data, int length)
{
    if (!m_Stream)
    {
        FileError("Writing failed because the file was not opened", kWriteAtNotOpenLine);
        return false;
    }
    if (!SeekTo(position))
        return false;
    if (length < 0 || (length > 0 && !data))
        return false;
    PrepareFor(true);
    if (std::fwrite(data, 1, length, m_Stream) != size_t(length))
    {
        std::clearerr(m_Stream);
        m_Position = -1;
        FileError("Writing to file " + m_Path, __LINE__);
        return false;
    }
    m_Position += length;
    return true;
}
