#pragma once
// The internal-call table: native functions registered by exact script name
// ("DivivUvozev.Transform::INTERNAL_get_position"); a later registration of a
// name replaces the earlier. A lookup tries the full name with its parameter
// list, then the text before the first "(". Each entry keeps the C++
// signature it was registered with, so a resolve can check it.
#include <string_view>
#include <typeinfo>

namespace ScriptRuntime
{
using AnyFunction = void (*)();

struct InternalCall
{
    AnyFunction function = nullptr;
    const std::type_info* signature = nullptr;  // null: registered untyped
};

void RegisterInternalCall(std::string_view name, AnyFunction function, const std::type_info* signature);
// Null when neither form of the name is registered.
const InternalCall* FindInternalCall(std::string_view fullName);
} // namespace ScriptRuntime
