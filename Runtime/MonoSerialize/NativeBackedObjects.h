#pragma once
// Script objects that are handles on native engine records (curves,
// gradients, rect offsets, GUI styles): the first field after the object
// header points at the record, made by the class's script constructor.
// Fields of these classes are serialized as the native record.
#include "Platform/ScriptRuntime/Object.h"
#include "Runtime/MonoSerialize/ScriptObjectSlots.h"

#include <cstring>


template<class T> T* NativeObjectOf(ScriptingObjectPtr object)
{
    if (!object)
        return nullptr;
    T* native;
    std::memcpy(&native, reinterpret_cast<const char*>(object) + ScriptRuntime::kObjectHeaderSize, sizeof(native));
    return native;
}

// Copies the native record behind the script object in the slot into out;
// a null slot first receives a new script object of the class.
template<class T> void CopyFromScriptObject(ScriptingClassPtr klass, void* slot, T& out)
{
    if (T* native = NativeObjectOf<T>(GetOrCreateSlotObject(klass, slot)))
        out = *native;
}

// Copies value into the native record behind the script object in the slot,
// creating the script object as above.
template<class T> void CopyToScriptObject(ScriptingClassPtr klass, const T& value, void* slot)
{
    if (T* native = NativeObjectOf<T>(GetOrCreateSlotObject(klass, slot)))
        *native = value;
}

// Runs the style's "InternalOnAfterDeserialize", when its class has one.
void InvokeGUIStyleAfterDeserialize(ScriptingObjectPtr style);
