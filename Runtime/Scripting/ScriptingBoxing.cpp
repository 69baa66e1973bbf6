/*
 * Forwards to the script runtime's Box and ClassOf, whose headers are included here and not in
 * ScriptingBoxing.h.
 */
#include "Runtime/Scripting/ScriptingBoxing.h"

#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/ClassOf.h"

ScriptingObjectRef ScriptingBoxInt32(int32_t value) { return ScriptRuntime::Box(value); }
ScriptingObjectRef ScriptingBoxSingle(float value) { return ScriptRuntime::Box(value); }
ScriptingClassPtr GetScriptingObjectClass() { return ScriptRuntime::ClassOf<System::Object>(); }
