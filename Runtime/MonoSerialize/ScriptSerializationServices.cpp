#include "Runtime/MonoSerialize/ScriptSerializationServices.h"

namespace
{
ScriptSerializationServices& Services()
{
    static ScriptSerializationServices services;
    return services;
}
} // namespace

void SetScriptSerializationServices(const ScriptSerializationServices& services) { Services() = services; }

const ScriptSerializationServices& GetScriptSerializationServices() { return Services(); }
