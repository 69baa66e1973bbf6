// Natives of DivivUvozev.Application: the log callback.
#include "Runtime/Base/Log.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"

namespace
{
// The engine side of the script log callback: nothing while no scripting
// manager exists (early start-up, late shutdown). An exception of the
// handler is logged by the invocation, a nested message the log drops.
void ForwardLogToScripts(const char* message, const char* processedStackTrace, LogType type)
{
    MonoManager* manager = GetMonoManagerIfExists();
    if (!manager)
        return;
    const ScriptingMethod& method = manager->GetCommonClasses().applicationCallLogCallback;
    if (method.IsEmpty())
        return;
    ScriptingInvocation invocation(method);
    invocation.arguments.AddString(message);
    invocation.arguments.AddString(processedStackTrace);
    invocation.arguments.AddInt(static_cast<int>(type));
    invocation.Invoke();
}

void SetLogCallbackDefined(bool defined, bool threaded)
{
    SetScriptLogCallback(defined ? &ForwardLogToScripts : nullptr, threaded);
}
} // namespace

void RegisterApplicationBindings()
{
    static const InternalCallEntry calls[] = {
        {"DivivUvozev.Application::SetLogCallbackDefined", &SetLogCallbackDefined},
    };
    RegisterInternalCalls(calls);
}
