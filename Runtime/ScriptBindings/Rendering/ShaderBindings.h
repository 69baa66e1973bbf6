#pragma once
// Native bodies of the script class Shader's internal calls.
#include "Runtime/Scripting/ScriptingTypes.h"

// "DivivUvozev.Shader::PropertyToID": -1 for a null name, else the interned
// shader property name of the UTF-8 text (an empty name is a valid name).
int Shader_CUSTOM_PropertyToID(ScriptingStringPtr name);
