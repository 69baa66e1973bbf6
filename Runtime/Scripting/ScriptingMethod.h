#pragma once
// A script method handle: the runtime method and a flags byte that callers
// set and the invocation never reads. Failed searches give the empty method.
#include <cstdint>
#include "Runtime/Scripting/ScriptingTypes.h"

struct ScriptingMethod
{
    ScriptingMethodPtr method = nullptr;
    uint8_t flags = 0;

    bool IsEmpty() const { return method == nullptr; }
};

inline constexpr ScriptingMethod kEmptyScriptingMethod{};

// Filter bits of ScriptingClassFindMethod and the lookups built on it.
enum MethodSearchFlags : uint32_t
{
    kMethodSearchInstanceOnly = 1,
    kMethodSearchStaticOnly = 2,
    kMethodSearchParameterless = 4,
    kMethodSearchThisClassOnly = 8,
};
