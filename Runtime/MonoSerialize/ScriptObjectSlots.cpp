/*
 * Replaces and fills counted references in the slots of script objects, and turns an instance ID
 * into an object only when its class fits the field.
 */
#include "Runtime/MonoSerialize/ScriptObjectSlots.h"

#include "Platform/ScriptRuntime/Object.h"
#include "Runtime/MonoSerialize/ScriptSerializationServices.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingObjects.h"

void StoreObjectSlot(void* slot, ScriptingObjectPtr value)
{
    if (!slot)
        return;
    auto& stored = *static_cast<ScriptingObjectPtr*>(slot);
    // The retain comes before the release, so storing the object that the slot already holds
    // cannot drop its last reference.
    if (value)
        value->AddRef();
    ScriptingObjectPtr old = stored;
    stored = value;
    if (old)
        old->Release();
}

ScriptingObjectPtr GetOrCreateSlotObject(ScriptingClassPtr klass, void* slot)
{
    if (!slot)
        return nullptr;
    if (ScriptingObjectPtr existing = LoadObjectSlot(slot))
        return existing;
    ScriptingObjectRef created = ScriptingObjectNew(klass);
    if (!created)
        return nullptr;
    // The slot takes its own reference before the constructor runs, so the raw pointer returned
    // below outlives the local reference.
    StoreObjectSlot(slot, created.Get());
    ScriptingObjectRunDefaultConstructor(created.Get());
    return created.Get();
}

ScriptingObjectPtr ObjectForInstanceID(int instanceID, TransferInstructionFlags flags, ScriptingClassPtr expected)
{
    auto lookup = GetScriptSerializationServices().objectForInstanceID;
    if (instanceID == 0 || !lookup)
        return nullptr;
    ScriptingObjectPtr object = lookup(instanceID, flags);
    if (!object || (expected && !ScriptingClassIsSubclassOf(ScriptingObjectGetClass(object), expected)))
        return nullptr;
    return object;
}
