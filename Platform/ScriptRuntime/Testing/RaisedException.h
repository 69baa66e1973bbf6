#pragma once
// Test support: what script exception a call raises, as "Class.FullName: message".
#include <string>

#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/String.h"

// Empty when the call returns normally.
template <class F>
std::string Raised(F&& call)
{
    try
    {
        call();
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        const auto& exception = e.GetException();
        return exception->GetClass()->FullName() + ": " + ScriptRuntime::ToUTF8(exception->Message().Get());
    }
    return {};
}
