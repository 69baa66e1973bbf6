#pragma once
// Script objects and GC handles.
#include "Runtime/Scripting/ScriptingMethod.h"
#include "Runtime/Scripting/ScriptingTypes.h"

// A new instance; no script constructor runs. Null for a null, abstract or
// interface class.
ScriptingObjectRef ScriptingObjectNew(ScriptingClassPtr klass);
// Runs the parameterless script constructor; what it raises is logged (no
// context object, empty prefix) and forgotten. Null does nothing.
void ScriptingObjectRunDefaultConstructor(ScriptingObjectPtr object);
void ScriptingObjectRunDefaultConstructorWithException(ScriptingObjectPtr object, ScriptingExceptionRef* exception);
ScriptingClassPtr ScriptingObjectGetClass(ScriptingObjectPtr object);
void* ScriptingObjectUnbox(ScriptingObjectPtr boxed);  // object + header
void ScriptingObjectGetVirtualMethod(ScriptingMethod& out, ScriptingObjectPtr object, ScriptingMethodPtr method);

ScriptingGCHandle ScriptingGCHandleNew(ScriptingObjectPtr object);  // strong, pinned
ScriptingObjectPtr ScriptingGCHandleGetTarget(ScriptingGCHandle handle);
void ScriptingGCHandleFree(ScriptingGCHandle handle);
