#include "Platform/ScriptRuntime/IOErrors.h"
#include <cerrno>
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace System::IO
{
void RaiseIOError(const std::string& path, int error)
{
    if (error == EACCES || error == EPERM || error == EROFS || error == EISDIR)
        ScriptRuntime::Raise<UnauthorizedAccessException>("Access to the path \"" + path + "\" is denied.");
    if (error == ENOENT || error == ENOTDIR)
        ScriptRuntime::Raise<DirectoryNotFoundException>("Could not find a part of the path \"" + path + "\".");
    ScriptRuntime::Raise<IOException>("Sharing violation on path " + path);
}
} // namespace System::IO
