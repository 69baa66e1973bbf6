#pragma once
// The text of a UTF-8 argument that script code hands a native entry point:
// a null script string arrives as a null pointer and reads as empty.
#include <string>

namespace ScriptRuntime
{
inline std::string EntryPointText(const char* text) { return text ? text : ""; }
} // namespace ScriptRuntime
