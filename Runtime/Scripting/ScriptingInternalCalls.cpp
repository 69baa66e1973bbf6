#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <string>
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"

namespace
{
std::string Readable(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : type.name();
}

// Empty when the call resolves; otherwise why it does not.
std::string Resolve(const char* fullName, const std::type_info& signature, ScriptRuntime::AnyFunction& out)
{
    out = nullptr;
    const ScriptRuntime::InternalCall* call = ScriptRuntime::FindInternalCall(fullName);
    if (!call || !call->function)
        return Format("Internal call %s is not registered", fullName);
    if (!call->signature || *call->signature != signature)
        return Format("Internal call %s is registered as %s but called as %s", fullName,
                      call->signature ? Readable(*call->signature).c_str() : "an untyped function",
                      Readable(signature).c_str());
    out = call->function;
    return {};
}
} // namespace

ScriptRuntime::AnyFunction ResolveInternalCallErased(const char* fullName, const std::type_info& signature)
{
    ScriptRuntime::AnyFunction function;
    std::string failure = Resolve(fullName, signature, function);
    if (!failure.empty())
        ErrorString(failure);
    return function;
}

ScriptRuntime::AnyFunction BindInternalCallErased(const char* fullName, const std::type_info& signature)
{
    ScriptRuntime::AnyFunction function;
    std::string failure = Resolve(fullName, signature, function);
    if (!failure.empty())
    {
        ErrorString(failure);
        ScriptRuntime::Raise<System::MissingMethodException>(failure);
    }
    return function;
}
