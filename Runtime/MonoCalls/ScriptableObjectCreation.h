#pragma once
// Making ScriptableObject instances for script code: behaviour objects that
// belong to no game object. Failures log one error and give null.
#include "Runtime/Scripting/ScriptingTypes.h"

ScriptingObjectPtr CreateScriptableObjectByName(const char* className);
ScriptingObjectPtr CreateScriptableObjectFromType(ScriptingSystemTypeObjectPtr type);
// For a script object constructed with its constructor: warns, then makes
// it a working instance.
void CreateScriptableObjectForInstance(ScriptingObjectPtr instance);
