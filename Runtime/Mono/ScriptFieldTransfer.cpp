/*
 * Runs the serialization of script fields for behaviours and wires it into the engine hooks. Each
 * of the four transfer kinds goes through one template, which hands the live script instance, its
 * class and the class's cached field commands to TransferScriptFields. Install fills the services
 * before it publishes them through the hooks, and Remove takes them out again.
 */
#include "Runtime/Mono/ScriptFieldTransfer.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Mono/BehaviourModuleHooks.h"
#include "Runtime/Mono/CommonScriptClasses.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/MonoSerialize/ScriptSerializationServices.h"
#include "Runtime/MonoSerialize/TransferScriptFields.h"
#include "Runtime/Interfaces/EngineHooks.h"

namespace
{
template<class V> void TransferFieldsOf(V& transfer, MonoBehaviour& behaviour)
{
    MonoScriptCache* cache = behaviour.GetScriptCache();
    // A behaviour without a script cache or a live instance transfers no script fields at all.
    if (!cache || !behaviour.GetInstance())
        return;
    // The command slot belongs to the shared cache, so behaviours of the same class use the same
    // one.
    TransferScriptFields(transfer, behaviour.GetInstance(), cache->klass, &cache->fieldCommands);
}

class FieldTransfer : public ScriptFieldTransferHooks
{
public:
    void Transfer(BinaryWriteTransfer& t, MonoBehaviour& b) const override { TransferFieldsOf(t, b); }
    void Transfer(BinaryReadTransfer& t, MonoBehaviour& b) const override { TransferFieldsOf(t, b); }
    void Transfer(PPtrRemapTransfer& t, MonoBehaviour& b) const override { TransferFieldsOf(t, b); }
    void Transfer(TypeTreeTransfer& t, MonoBehaviour& b) const override { TransferFieldsOf(t, b); }
};

// Static storage keeps the pointer placed in the hooks valid for the whole run.
constexpr FieldTransfer kFieldTransfer{};

int ScriptAssetInstanceIDForClass(ScriptingClassPtr klass)
{
    MonoScript* script = klass ? FindScriptByClass(klass) : nullptr;
    return script ? script->GetInstanceID() : 0;
}
} // namespace

void InstallScriptFieldTransfer(const CommonScriptClasses& common, ScriptSerializationServices& services)
{
    // The hooks keep the address of services, so the caller must keep that object alive until
    // RemoveScriptFieldTransfer.
    services = {MakeScriptSerializationClasses(common), &ScriptingObjectForInstanceID, &ScriptAssetInstanceIDForClass};
    EngineHooks& hooks = GetEngineHooks();
    hooks.scriptSerialization = &services;
    hooks.scriptFieldTransfer = &kFieldTransfer;
}

void RemoveScriptFieldTransfer(const ScriptSerializationServices& services)
{
    EngineHooks& hooks = GetEngineHooks();
    // If another set of services has been installed since, its hooks are left alone.
    if (hooks.scriptSerialization != &services)
        return;
    hooks.scriptFieldTransfer = nullptr;
    hooks.scriptSerialization = nullptr;
}
