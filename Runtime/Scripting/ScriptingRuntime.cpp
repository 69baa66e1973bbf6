/*
 * Starts and stops the script runtime and routes image listing and exception logging through the
 * base hooks. One flag makes repeated starts harmless until CleanupScriptingRuntime clears it. The
 * registration function has to be set before InitializeScriptingRuntime, which calls it ahead of
 * starting the runtime itself.
 */
#include "Runtime/Scripting/ScriptingRuntime.h"
#include <string>
#include "Platform/ScriptRuntime/CoreImage.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Base/BaseHooks.h"
#include "Runtime/Base/CommandLine.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Base/RuntimeInitializeAndCleanup.h"

namespace
{
constexpr const char* kRootDomainName = "ScriptRuntime";

// Read only when a runtime starts, so a function set later waits for the next start. Cleanup
// leaves it in place.
InternalCallRegistration s_Registration = nullptr;
// Whether this layer started the current runtime; cleared when it stops it.
bool s_Started = false;

// Appends to the caller's list without clearing it.
void DefaultImageList(std::vector<ScriptingImagePtr>& images)
{
    for (ScriptRuntime::Image* image : ScriptRuntime::Images())
        if (image != &ScriptRuntime::CoreImage())
            images.push_back(image);
}

void DefaultExceptionLogger(ScriptingExceptionPtr exception, int instanceID, const char* prefix)
{
    // A null prefix counts as empty, and a null exception logs the prefix alone. With the prefix
    // "Load: ", a System.ArgumentException whose message is "bad" gives "Load:
    // System.ArgumentException: bad".
    std::string text = prefix ? prefix : "";
    if (exception)
        text += exception->GetClass()->FullName() + ": " + ScriptRuntime::ToUTF8(exception->Message().Get());
    LogAt(text, {__LINE__}, kLogModeScriptException, instanceID);
}
} // namespace

void InitializeScriptingRuntime()
{
    if (s_Started)
        return;
    // Set before the work below, so that a call back into this function from a registration or a
    // module's start-up returns at once.
    s_Started = true;
    if (s_Registration)
        s_Registration();
    ExecuteRuntimeInitializations();
    ScriptRuntime::Initialize(kRootDomainName);
    ScriptRuntime::SetUnhandledExceptionPolicy(0);
    ScriptRuntime::SetCommandLineArguments(GetCommandLineArgumentCount(), GetCommandLineArguments(), nullptr);
}

std::size_t CleanupScriptingRuntime()
{
    // Cleared first and without a test, so Cleanup runs even if this layer had not started the
    // runtime.
    s_Started = false;
    const std::size_t held = ScriptRuntime::Cleanup();
    // Something outside the runtime kept a script object past its stop: that
    // object reaches a runtime that is gone.
    if (held != 0)
        WarningString(Format("The script runtime stopped with %zu %s", held, kScriptObjectsStillHeld));
    return held;
}

void SetInternalCallRegistration(InternalCallRegistration registration) { s_Registration = registration; }
InternalCallRegistration GetInternalCallRegistration() { return s_Registration; }

void GetScriptingAssemblyImages(std::vector<ScriptingImagePtr>& images)
{
    // The hook is read on each call, so one installed later takes effect at the next call; it
    // replaces the default list rather than adding to it.
    const auto scriptingImages = GetBaseHooks().scriptingImages;
    (scriptingImages ? scriptingImages : DefaultImageList)(images);
}

void LogScriptingExceptionThroughHook(ScriptingExceptionPtr exception, int instanceID, const char* prefix)
{
    const auto logScriptingException = GetBaseHooks().logScriptingException;
    (logScriptingException ? logScriptingException : DefaultExceptionLogger)(exception, instanceID, prefix);
}
