#pragma once
// System.IO.Directory: the two folder operations scripts use.
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"

namespace System::IO
{
class Directory : public Object
{
public:
    // False for null, empty and anything that is not a folder.
    static bool Exists(Ref<String> path);
    // Creates the folder and every missing folder above it; an existing
    // folder is fine. UnauthorizedAccessException without permission,
    // IOException when a file stands in the way, ArgumentException for an
    // empty path, ArgumentNullException for null.
    static void CreateDirectory(Ref<String> path);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Directory>& builder);
};
} // namespace System::IO
