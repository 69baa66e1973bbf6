#pragma once
// The (name, function) list each bindings file ends with, built on the stack
// by its registration (the call table copies it). An entry keeps the
// function's C++ signature, which the script side checks when it resolves.
#include <span>
#include <string>
#include <vector>
#include <typeinfo>
#include "Platform/ScriptRuntime/InternalCalls.h"

struct InternalCallEntry
{
    template <class F>
    InternalCallEntry(const char* callName, F* callFunction)
        : name(callName), function(reinterpret_cast<ScriptRuntime::AnyFunction>(callFunction)), signature(&typeid(F*))
    {
    }

    const char* name;
    ScriptRuntime::AnyFunction function;
    const std::type_info* signature;
};

void RegisterInternalCalls(std::span<const InternalCallEntry> calls);
// Each entry resolved by its name with its signature; one message per failure.
std::vector<std::string> CheckInternalCalls(std::span<const InternalCallEntry> calls);
