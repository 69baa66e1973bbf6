#pragma once
// The few file operations the disk-cache streams need: folders, removal,
// rename, and one file written at explicit offsets.
#include <cstdint>
#include <string>

namespace CacheFiles
{
bool IsDirectoryCreated(const std::string& path);
bool IsFileCreated(const std::string& path);
// Removes a file, or a folder with everything in it; true when it is gone.
bool DeleteFileOrDirectory(const std::string& path);
bool MoveFileOrDirectory(const std::string& from, const std::string& to);
std::string AppendPathName(const std::string& folder, const std::string& name);

// A file opened for writing (created or truncated). Failures are logged
// with the path; the caller sees only whether the open worked.
class WriteFile
{
public:
    WriteFile() = default;
    ~WriteFile() { Close(); }
    WriteFile(const WriteFile&) = delete;
    WriteFile& operator=(const WriteFile&) = delete;

    bool Open(const std::string& path);
    bool WriteAt(uint64_t offset, const void* data, uint32_t size);
    void Close();
    bool IsOpen() const { return m_Descriptor >= 0; }

private:
    int m_Descriptor = -1;
    std::string m_Path;
};
} // namespace CacheFiles
