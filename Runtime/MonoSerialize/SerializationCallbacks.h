#pragma once
// Invoking script methods from serialization: no arguments, exceptions
// logged and forgotten.
#include "Runtime/Scripting/ScriptingMethod.h"

// target is a script object, or (targetIsObject false) the address of a value.
void InvokeWithoutArguments(const ScriptingMethod& method, void* target, bool targetIsObject);
