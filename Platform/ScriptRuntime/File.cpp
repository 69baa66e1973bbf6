#include "Platform/ScriptRuntime/File.h"
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/IOErrors.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/WriteAllBytes.h"

namespace System::IO
{
namespace
{
std::string CheckedFilePath(const Ref<String>& path, const char* parameter)
{
    if (!path.Get())
        ScriptRuntime::Raise<ArgumentNullException>(std::string("Value cannot be null.\nParameter name: ") + parameter);
    std::string file = path->ToUTF8();
    if (file.empty())
        ScriptRuntime::Raise<ArgumentException>("Empty file name is not legal.");
    return file;
}

// Writes all bytes to an open descriptor and syncs it; errno on failure.
bool WriteAndSync(int fd, const std::string& bytes)
{
    return WriteAllBytes(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
}

void WriteFileBytes(const std::string& file, const std::string& bytes)
{
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        RaiseIOError(file, errno);
    const bool ok = WriteAndSync(fd, bytes);
    const int error = errno;
    ::close(fd);
    if (!ok)
        ScriptRuntime::Raise<IOException>("Write fault on path " + file + " (" + std::to_string(error) + ")");
}
} // namespace

bool File::Exists(Ref<String> path)
{
    if (!path.Get())
        return false;
    const std::string file = path->ToUTF8();
    std::error_code error;
    return !file.empty() && std::filesystem::is_regular_file(file, error);
}

Ref<String> File::ReadAllText(Ref<String> path)
{
    const std::string file = CheckedFilePath(path, "path");
    std::FILE* stream = std::fopen(file.c_str(), "rb");
    if (!stream)
        RaiseIOError(file, errno);
    std::string bytes;
    char buffer[8192];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, stream)) > 0)
        bytes.append(buffer, n);
    const bool failed = std::ferror(stream) != 0;
    std::fclose(stream);
    if (failed)
        ScriptRuntime::Raise<IOException>("Read fault on path " + file);
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0)
        bytes.erase(0, 3);
    return String::New(std::string_view(bytes));
}

void File::WriteAllText(Ref<String> path, Ref<String> contents)
{
    const std::string file = CheckedFilePath(path, "path");
    WriteFileBytes(file, contents.Get() ? contents->ToUTF8() : std::string());
}

void File::Delete(Ref<String> path)
{
    const std::string file = CheckedFilePath(path, "path");
    if (::unlink(file.c_str()) != 0 && errno != ENOENT)
        RaiseIOError(file, errno);
}

void File::Move(Ref<String> sourceFileName, Ref<String> destFileName)
{
    const std::string source = CheckedFilePath(sourceFileName, "sourceFileName");
    const std::string dest = CheckedFilePath(destFileName, "destFileName");
    std::error_code error;
    if (!std::filesystem::exists(source, error))
        ScriptRuntime::Raise<IOException>("Could not find file \"" + source + "\".");
    if (std::filesystem::exists(dest, error))
        ScriptRuntime::Raise<IOException>("Cannot create a file when that file already exists.");
    if (std::rename(source.c_str(), dest.c_str()) != 0)
        RaiseIOError(source, errno);
}

void File::Replace(Ref<String> sourceFileName, Ref<String> destinationFileName, Ref<String> destinationBackupFileName)
{
    const std::string source = CheckedFilePath(sourceFileName, "sourceFileName");
    const std::string dest = CheckedFilePath(destinationFileName, "destinationFileName");
    const std::string backup = CheckedFilePath(destinationBackupFileName, "destinationBackupFileName");
    std::error_code error;
    if (!std::filesystem::is_regular_file(source, error))
        ScriptRuntime::Raise<IOException>("Could not find file \"" + source + "\".");
    if (!std::filesystem::is_regular_file(dest, error))
        ScriptRuntime::Raise<IOException>("Could not find file \"" + dest + "\".");
    std::filesystem::copy_file(dest, backup, std::filesystem::copy_options::overwrite_existing, error);
    if (error)
        RaiseIOError(backup, error.value());
    if (std::rename(source.c_str(), dest.c_str()) != 0)
        RaiseIOError(dest, errno);
}

void File::DescribeScriptClass(ScriptRuntime::ClassBuilder<File>& builder)
{
    builder.Name("System.IO", "File")
        .Method<&File::Exists>("Exists")
        .Method<&File::ReadAllText>("ReadAllText")
        .Method<&File::WriteAllText>("WriteAllText")
        .Method<&File::Delete>("Delete")
        .Method<&File::Move>("Move")
        .Method<&File::Replace>("Replace");
}
} // namespace System::IO
