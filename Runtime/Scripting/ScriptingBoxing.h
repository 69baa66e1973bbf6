#pragma once
// Boxed numbers and the object class, for code above the engine that hands
// plain values to scripts without reaching into the script runtime.
#include <cstdint>
#include "Runtime/Scripting/ScriptingTypes.h"

ScriptingObjectRef ScriptingBoxInt32(int32_t value);
ScriptingObjectRef ScriptingBoxSingle(float value);
// System.Object: the element class of an object array.
ScriptingClassPtr GetScriptingObjectClass();
