#pragma once
// Names that must live as long as the script metadata they are made from
// (type-tree names built from class names, a field's former names): one copy
// of each, kept by the runtime's state for the life of the process.
#include <string_view>

namespace ScriptRuntime
{
// A copy of `name` that stays at one address; equal names share it.
const char* InternName(std::string_view name);
} // namespace ScriptRuntime
