#pragma once
// Logs a caught script exception with its own stack trace: the prefix joined
// directly to the exception's message, mode kLogModeScriptException, the
// context object's instance ID.
#include "Runtime/Scripting/ScriptingTypes.h"

void LogScriptingException(ScriptingExceptionPtr exception, int instanceID, const char* prefix);
