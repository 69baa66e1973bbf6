#pragma once
// Starting the script runtime, and the hooks through which modules built
// later plug into this layer. Every hook has a working default.
#include <vector>
#include "Runtime/Scripting/ScriptingTypes.h"

// Runs the internal-call registration sequence and the statically linked
// modules' start-up, starts the runtime, sets its unhandled-exception policy
// to 0 and hands it the stored command line. Runs once; later calls return.
void InitializeScriptingRuntime();

// The internal-call registrations of the script-facing API.
using InternalCallRegistration = void (*)();
void SetInternalCallRegistration(InternalCallRegistration registration);
InternalCallRegistration GetInternalCallRegistration();

// The loaded assembly images in order (the script manager's list). Default:
// every runtime image but the core library's, in registration order, so
// "DivivUvozev.dll" comes first.
using ScriptingImageListProvider = void (*)(std::vector<ScriptingImagePtr>& images);
void SetScriptingImageListProvider(ScriptingImageListProvider provider);
void GetScriptingAssemblyImages(std::vector<ScriptingImagePtr>& images);

// How a caught script exception is logged. Default: the prefix and the
// exception's class and message, logged with the script-exception mode.
using ScriptingExceptionLogger = void (*)(ScriptingExceptionPtr exception, int instanceID, const char* prefix);
void SetScriptingExceptionLogger(ScriptingExceptionLogger logger);
void LogScriptingExceptionThroughHook(ScriptingExceptionPtr exception, int instanceID, const char* prefix);
