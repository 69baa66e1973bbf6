/*
 * Answers whether a folder exists and creates folders, turning the filesystem library's error
 * codes into script exceptions.
 */
#include "Platform/ScriptRuntime/Directory.h"
#include <filesystem>
#include <string>
#include <system_error>
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace System::IO
{
bool Directory::Exists(Ref<String> path)
{
    if (!path.Get())
        return false;
    // Passing an error_code keeps is_directory from throwing on a filesystem error; a failed
    // lookup simply reads as false.
    std::error_code error;
    const std::string folder = path->ToUTF8();
    return !folder.empty() && std::filesystem::is_directory(folder, error);
}

void Directory::CreateDirectory(Ref<String> path)
{
    if (!path.Get())
        ScriptRuntime::Raise<ArgumentNullException>("Value cannot be null.\nParameter name: path");
    const std::string folder = path->ToUTF8();
    if (folder.empty())
        ScriptRuntime::Raise<ArgumentException>("Path is empty");
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The return value of create_directories is no use here, as it is false for a folder that
    // already exists. Success is therefore no error and a folder at the path; is_directory then
    // overwrites error, which the tests below read.
    if (!error && std::filesystem::is_directory(folder, error))
        return;
    if (error == std::errc::permission_denied || error == std::errc::read_only_file_system)
        ScriptRuntime::Raise<UnauthorizedAccessException>("Access to the path \"" + folder + "\" is denied.");
    ScriptRuntime::Raise<IOException>("Cannot create " + folder + " because a file with the same name already exists.");
}

void Directory::DescribeScriptClass(ScriptRuntime::ClassBuilder<Directory>& builder)
{
    builder.Name("System.IO", "Directory")
        .Method<&Directory::Exists>("Exists")
        .Method<&Directory::CreateDirectory>("CreateDirectory");
}
} // namespace System::IO
