#pragma once
// The native body of loading an engine built-in resource from scripts.
#include "Runtime/Scripting/ScriptingTypes.h"

#include <string_view>

// The wrapper of the built-in resource of the type's engine class and that
// name, when the wrapper's class is the type's class or derives from it;
// else null. An empty path raises ArgumentException "Invalid path".
ScriptingObjectPtr GetScriptingBuiltinResource(ScriptingSystemTypeObjectPtr type, std::string_view path);
