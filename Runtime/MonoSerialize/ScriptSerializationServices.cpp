/*
 * Answers with the services the engine hooks point at, or with a constant empty set when there are
 * none.
 */
#include "Runtime/MonoSerialize/ScriptSerializationServices.h"

#include "Runtime/Interfaces/EngineHooks.h"

namespace
{
constexpr ScriptSerializationServices kNoServices{};
}

const ScriptSerializationServices& GetScriptSerializationServices()
{
    const ScriptSerializationServices* services = GetEngineHooks().scriptSerialization;
    return services ? *services : kNoServices;
}
