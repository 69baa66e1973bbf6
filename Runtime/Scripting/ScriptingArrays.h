#pragma once
// One-dimensional script arrays. Elements lie right after the array header,
// element i at the array address + kArrayHeaderSize + i * element size;
// object elements are references one pointer wide. No bounds tests.
#include <cstddef>
#include "Platform/ScriptRuntime/Array.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// The element size argument is not used: the class knows it. Null class: null.
ScriptingArrayRef CreateScriptingArray(ScriptingClassPtr elementClass, int elementSize, unsigned count);
ScriptingClassPtr ScriptingArrayClassGet(ScriptingClassPtr elementClass, int rank);
unsigned GetScriptingArraySize(ScriptingArrayPtr array);  // 0 for null
unsigned GetScriptingArrayLength(ScriptingArrayPtr array);

inline void* GetScriptingArrayElementPtr(ScriptingArrayPtr array, int index, std::size_t elementSize)
{
    return reinterpret_cast<unsigned char*>(array) + ScriptRuntime::kArrayHeaderSize + index * elementSize;
}
inline ScriptingObjectPtr* GetScriptingArrayObjectElementPtr(ScriptingArrayPtr array, int index)
{
    return static_cast<ScriptingObjectPtr*>(GetScriptingArrayElementPtr(array, index, sizeof(ScriptingObjectPtr)));
}
inline ScriptingObjectPtr GetScriptingArrayObjectElement(ScriptingArrayPtr array, int index)
{
    return *GetScriptingArrayObjectElementPtr(array, index);
}
// Stores the reference (the array holds a count on its elements).
void SetScriptingArrayObjectElement(ScriptingArrayPtr array, int index, ScriptingObjectPtr object);
int ScriptingArrayElementSize(ScriptingClassPtr arrayClass);
// The object as an array; null when it is not one.
ScriptingArrayPtr ScriptingObjectToArray(ScriptingObjectPtr object);
