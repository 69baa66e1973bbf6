/*
 * Wraps the runtime's array class in free functions for creation, length, element stores and
 * checked conversion.
 */
#include "Runtime/Scripting/ScriptingArrays.h"

ScriptingArrayRef CreateScriptingArray(ScriptingClassPtr elementClass, int, unsigned count)
{
    if (!elementClass)
        return nullptr;
    return System::Array::New(elementClass, count);
}

ScriptingClassPtr ScriptingArrayClassGet(ScriptingClassPtr elementClass, int rank)
{
    return elementClass->ArrayClass(rank);
}

// Use this one where the array may be null; GetScriptingArrayLength dereferences its argument.
unsigned GetScriptingArraySize(ScriptingArrayPtr array) { return array ? GetScriptingArrayLength(array) : 0; }

unsigned GetScriptingArrayLength(ScriptingArrayPtr array) { return static_cast<unsigned>(array->Length()); }

void SetScriptingArrayObjectElement(ScriptingArrayPtr array, int index, ScriptingObjectPtr object)
{
    array->SetObject(static_cast<std::size_t>(index), object);
}

int ScriptingArrayElementSize(ScriptingClassPtr arrayClass)
{
    // A class without an element class answers with its own element size.
    return static_cast<int>(arrayClass->elementClass ? arrayClass->elementClass->elementSize : arrayClass->elementSize);
}

ScriptingArrayPtr ScriptingObjectToArray(ScriptingObjectPtr object)
{
    // The class test comes first because the static cast itself checks nothing.
    if (!object || !object->GetClass()->IsArray())
        return nullptr;
    return static_cast<ScriptingArrayPtr>(object);
}
