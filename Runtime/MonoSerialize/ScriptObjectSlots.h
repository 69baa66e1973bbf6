#pragma once
// Reference slots inside script objects and arrays: a slot holds one counted
// object pointer, exactly as the runtime's references do.
#include "Runtime/Core/Serialize/TransferFlags.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// A null slot (a context without data) holds nothing and takes nothing.
inline ScriptingObjectPtr LoadObjectSlot(const void* slot)
{
    return slot ? *static_cast<ScriptingObjectPtr const*>(slot) : nullptr;
}

// Stores value into the slot, retaining it and releasing the old one.
void StoreObjectSlot(void* slot, ScriptingObjectPtr value);

// The object in the slot; when it is null, a new object of the class with
// its default constructor run (exceptions logged) is stored first.
ScriptingObjectPtr GetOrCreateSlotObject(ScriptingClassPtr klass, void* slot);

// The script object for an instance ID, or null when it is not of the
// expected class: a typed field never holds an object of a foreign class.
ScriptingObjectPtr ObjectForInstanceID(int instanceID, TransferInstructionFlags flags, ScriptingClassPtr expected);
