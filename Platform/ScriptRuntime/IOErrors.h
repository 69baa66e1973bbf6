#pragma once
// The IO exception that a failed file operation raises, chosen by errno:
// UnauthorizedAccessException without permission, DirectoryNotFoundException
// for a missing folder or file, IOException for the rest.
#include <string>

namespace System::IO
{
[[noreturn]] void RaiseIOError(const std::string& path, int error);
}
