/*
 * Looks native functions up by script name and signature, taking a non-empty text from the runtime
 * as failure. Both functions log that text, but ResolveInternalCallErased then returns normally,
 * while BindInternalCallErased raises, so its callers need no null check for a failed lookup.
 */
#include "Runtime/Scripting/ScriptingInternalCalls.h"
#include <string>
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Base/Log.h"

ScriptRuntime::AnyFunction ResolveInternalCallErased(const char* fullName, const std::type_info& signature)
{
    ScriptRuntime::AnyFunction function;
    std::string failure = ScriptRuntime::ResolveInternalCall(fullName, signature, function);
    if (!failure.empty())
        ErrorString(failure);
    return function;
}

ScriptRuntime::AnyFunction BindInternalCallErased(const char* fullName, const std::type_info& signature)
{
    ScriptRuntime::AnyFunction function;
    std::string failure = ScriptRuntime::ResolveInternalCall(fullName, signature, function);
    if (!failure.empty())
    {
        ErrorString(failure);
        // Logging comes first because the raise leaves this function.
        ScriptRuntime::Raise<System::MissingMethodException>(failure);
    }
    return function;
}
