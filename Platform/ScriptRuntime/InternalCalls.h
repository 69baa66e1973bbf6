#pragma once
// The internal-call table: native functions registered by exact script name
// ("DivivUvozev.Transform::INTERNAL_get_position"), ordered by the names'
// bytes; a later registration of a name replaces the earlier. A lookup tries
// the full name with its parameter list, then the text before the first "(".
// Each entry keeps the C++ signature it was registered with, so a resolve
// can check it.
#include <cstdint>
#include <string>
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
// Grows with every registration, so a cached resolve can tell that the table changed.
uint64_t InternalCallTableVersion();
// Null when neither form of the name is registered.
const InternalCall* FindInternalCall(std::string_view fullName);
// The function registered under the name with exactly that signature, in
// `out`; otherwise `out` is null and the result says why, naming the call.
std::string ResolveInternalCall(std::string_view fullName, const std::type_info& signature, AnyFunction& out);
} // namespace ScriptRuntime
