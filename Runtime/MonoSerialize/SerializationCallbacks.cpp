/*
 * Runs a script method with an empty argument list and hands an exception it throws to the logging
 * hook, so the calling transfer goes on without learning of the failure.
 */
#include "Runtime/MonoSerialize/SerializationCallbacks.h"

#include "Runtime/Scripting/ScriptingArguments.h"
#include "Runtime/Scripting/ScriptingMembers.h"
#include "Runtime/Scripting/ScriptingRuntime.h"

void InvokeWithoutArguments(const ScriptingMethod& method, void* target, bool)
{
    // The runtime's invoker takes an object or a value's address alike.
    ScriptingArguments arguments;
    ScriptingExceptionRef exception;
    ScriptingMethodInvoke(method.method, nullptr, static_cast<ScriptingObjectPtr>(target), arguments, &exception);
    if (exception)
        LogScriptingExceptionThroughHook(exception.Get(), 0, "");
}
