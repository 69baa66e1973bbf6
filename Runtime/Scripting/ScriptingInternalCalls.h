#pragma once
// Internal calls: native functions bound by script name. Registration keeps
// the C++ signature; the script-facing API resolves each call once by name
// and gets it only when the signature matches:
//     RegisterInternalCall("DivivUvozev.Transform::INTERNAL_get_position", &Transform_Get_Position);
//     static auto* get = BindInternalCall<void(ScriptingObjectPtr, Vector3f*)>(
//         "DivivUvozev.Transform::INTERNAL_get_position(DivivUvozev.Vector3&)");
#include <typeinfo>
#include "Platform/ScriptRuntime/InternalCalls.h"

template <class F>
void RegisterInternalCall(const char* name, F* function)
{
    ScriptRuntime::RegisterInternalCall(name, reinterpret_cast<ScriptRuntime::AnyFunction>(function), &typeid(F*));
}

// Looks the name up (full form, then the text before "("); null and a logged
// error naming the call when it is missing or registered with another signature.
ScriptRuntime::AnyFunction ResolveInternalCallErased(const char* fullName, const std::type_info& signature);

template <class F>
F* ResolveInternalCall(const char* fullName)
{
    return reinterpret_cast<F*>(ResolveInternalCallErased(fullName, typeid(F*)));
}

// As ResolveInternalCall, but a failure raises System.MissingMethodException
// naming the call into the calling script code.
ScriptRuntime::AnyFunction BindInternalCallErased(const char* fullName, const std::type_info& signature);

template <class F>
F* BindInternalCall(const char* fullName)
{
    return reinterpret_cast<F*>(BindInternalCallErased(fullName, typeid(F*)));
}
