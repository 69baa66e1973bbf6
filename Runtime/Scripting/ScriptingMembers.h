#pragma once
// Methods, fields and types, and invoking methods.
#include <cstdint>
#include <string>
#include "Platform/ScriptRuntime/Invoke.h"
#include "Runtime/Scripting/ScriptingArguments.h"
#include "Runtime/Scripting/ScriptingMethod.h"
#include "Runtime/Scripting/ScriptingTypes.h"

class ScriptingArguments;

void MakeScriptingMethod(ScriptingMethod& out, ScriptingMethodPtr method);
const char* ScriptingMethodGetName(ScriptingMethodPtr method);
ScriptingClassPtr ScriptingMethodGetClass(ScriptingMethodPtr method);
ScriptingTypePtr ScriptingMethodGetReturnType(ScriptingMethodPtr method);
int ScriptingMethodGetArgumentCount(ScriptingMethodPtr method);
// Null when the index is not below the parameter count.
ScriptingTypePtr ScriptingMethodGetParameterType(ScriptingMethodPtr method, void* unused, int index);
bool ScriptingMethodIsInstance(ScriptingMethodPtr method);
bool ScriptingMethodHasAttribute(ScriptingMethodPtr method, ScriptingClassPtr attributeClass);

// The runtime clears the slot, runs the method and catches a script
// exception into the slot; the result is then null.
inline ScriptingObjectRef ScriptingMethodInvoke(ScriptingMethodPtr method, void*, ScriptingObjectPtr target,
                                                ScriptingArguments& arguments, ScriptingExceptionRef* exception)
{
    return ScriptRuntime::Invoke(method, target, arguments.GetArgumentPointers(), exception);
}
// With convert set the argument pointers are script objects converted to the
// parameter types, and the block's count is checked against the method's.
ScriptingObjectRef ScriptingMethodInvokeWithArgs(ScriptingMethodPtr method, void* unused, ScriptingObjectPtr target,
                                                 ScriptingArguments& arguments, ScriptingExceptionRef* exception,
                                                 bool convert);

const char* ScriptingFieldGetName(ScriptingFieldPtr field);
ScriptingClassPtr ScriptingFieldGetParent(ScriptingFieldPtr field);
ScriptingTypePtr ScriptingFieldGetType(ScriptingFieldPtr field);
uint32_t ScriptingFieldGetFlags(ScriptingFieldPtr field);
int ScriptingFieldGetOffset(ScriptingFieldPtr field);  // from the instance start, header included
bool ScriptingFieldHasAttribute(ScriptingClassPtr unused, ScriptingFieldPtr field, ScriptingClassPtr attributeClass);
inline bool IsPublicFieldAccess(uint32_t fieldFlags) { return (fieldFlags & 0xF) == 6; }
// "Unsupported enum type '%s' used for field '%s' in class '%s'".
std::string FormatUnsupportedEnumTypeMessage(ScriptingFieldPtr field);

int ScriptingTypeGetTypeCode(ScriptingTypePtr type);
ScriptingClassPtr ScriptingTypeGetClassOrElementClass(ScriptingTypePtr type);
// The full name as a heap copy; free it with ScriptingFree.
char* ScriptingTypeGetName(ScriptingTypePtr type);
void ScriptingFree(void* memory);
