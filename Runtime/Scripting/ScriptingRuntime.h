#pragma once
// Starting the script runtime, and the hooks through which modules built
// later plug into this layer. Every hook has a working default.
#include <cstddef>
#include <vector>
#include "Runtime/Scripting/ScriptingTypes.h"

// Runs the internal-call registration sequence and the statically linked
// modules' start-up, starts the runtime, sets its unhandled-exception policy
// to 0 and hands it the stored command line. Runs once per runtime; later
// calls return until CleanupScriptingRuntime stops it.
void InitializeScriptingRuntime();
// Stops the runtime (ScriptRuntime::Cleanup), so that the next
// InitializeScriptingRuntime starts a new one. Answers how many script
// objects were still held from outside the runtime, and warns when any was.
std::size_t CleanupScriptingRuntime();
// The words of that warning, which leak checks look for.
inline constexpr char kScriptObjectsStillHeld[] = "script objects still held";

// The internal-call registrations of the script-facing API.
using InternalCallRegistration = void (*)();
void SetInternalCallRegistration(InternalCallRegistration registration);
InternalCallRegistration GetInternalCallRegistration();

// The loaded assembly images in order: the base hooks' scriptingImages (the
// script manager's list), else every runtime image but the core library's,
// in registration order, so "DivivUvozev.dll" comes first.
void GetScriptingAssemblyImages(std::vector<ScriptingImagePtr>& images);

// Logs a caught script exception through the base hooks'
// logScriptingException, else the prefix and the exception's class and
// message, with the script-exception mode.
void LogScriptingExceptionThroughHook(ScriptingExceptionPtr exception, int instanceID, const char* prefix);
