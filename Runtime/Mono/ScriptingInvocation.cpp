/*
 * Runs a prepared script method and turns its outcome into a result, an exception slot and an
 * optional log entry. Invoke, InvokeChecked and both InvokeBool forms go through the virtual
 * InvokeWithException, which hands Run an empty argument list or, in the derived class, the
 * invocation's own. Run alone makes the call into the runtime, so the argument check and the
 * failure handling apply to every form.
 */
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Mono/LogScriptingException.h"
#include "Runtime/Mono/ScriptingMethodLookup.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingMembers.h"
#include "Runtime/Scripting/ScriptingObjects.h"

ScriptingObjectRef ScriptingInvocationNoArgs::Run(ScriptingArguments& arguments, ScriptingExceptionRef* exception)
{
    *exception = nullptr;
    // The runtime's plain invoke reads one argument per parameter: the empty
    // method runs nothing, and too few arguments fail as a script exception.
    if (method.IsEmpty())
        return nullptr;
    // A method with two parameters and one argument given gets the ArgumentException; with three
    // given the call goes ahead, since only a shortage is refused here.
    int declared = ScriptingMethodGetArgumentCount(method.method);
    if (arguments.GetCount() < declared)
        *exception = ScriptRuntime::NewException<System::ArgumentException>(
            Format("%s takes %d arguments, %d given", ScriptingMethodGetName(method.method), declared, arguments.GetCount()));
    ScriptingObjectRef result = *exception ? nullptr :
        ScriptingMethodInvokeWithArgs(method.method, nullptr, object, arguments, exception, false);
    if (!*exception)
        return result;
    // Written on failure alone: a later run that succeeds leaves the earlier exception here, so
    // the out slot is what tells how a run went.
    lastException = *exception;
    if (logException)
        LogScriptingException(exception->Get(), objectInstanceIDContextForException, "");
    return nullptr;
}

ScriptingObjectRef ScriptingInvocationNoArgs::InvokeWithException(ScriptingExceptionRef* exception)
{
    ScriptingArguments none;
    return Run(none, exception);
}

ScriptingObjectRef ScriptingInvocationNoArgs::Invoke()
{
    ScriptingExceptionRef exception;
    return InvokeWithException(&exception);
}

ScriptingObjectRef ScriptingInvocationNoArgs::InvokeChecked()
{
    // Check is virtual: a ScriptingInvocation with no method or a wrong argument count stops here,
    // with no exception and no log entry.
    if (!Check())
        return nullptr;
    return Invoke();
}

bool ScriptingInvocationNoArgs::InvokeBool(ScriptingExceptionRef* exception)
{
    ScriptingObjectRef result = InvokeWithException(exception);
    // The class test must precede the unboxing, which reads the value as a bool. A method that
    // returns the integer 1 therefore gives false.
    if (*exception || !result || ScriptingObjectGetClass(result.Get()) != ScriptRuntime::ClassOf<bool>())
        return false;
    return *static_cast<const bool*>(ScriptingObjectUnbox(result.Get()));
}

bool ScriptingInvocationNoArgs::InvokeBool()
{
    ScriptingExceptionRef exception;
    return InvokeBool(&exception);
}

ScriptingInvocation::ScriptingInvocation(ScriptingClassPtr klass, const char* methodName)
    : ScriptingInvocationNoArgs(FindScriptingMethod(klass, methodName, 0))
{
}

ScriptingInvocation::ScriptingInvocation(const char* assemblyName, const char* nameSpace, const char* className,
                                         const char* methodName)
    : ScriptingInvocationNoArgs(FindScriptingMethodByClassName(assemblyName, nameSpace, className, methodName, 0))
{
}

ScriptingObjectRef ScriptingInvocation::InvokeWithException(ScriptingExceptionRef* exception)
{
    return Run(arguments, exception);
}

bool ScriptingInvocation::Check()
{
    // The empty test comes first because the parameter count is asked of the method itself.
    return ScriptingInvocationNoArgs::Check() && !method.IsEmpty() &&
           arguments.GetCount() == ScriptingMethodGetArgumentCount(method.method);
}

void ScriptingInvocation::AdjustArgumentCount()
{
    // Needs a method to be set. Three arguments for a one-parameter method become one; too few
    // stay as they are, and Run then reports them.
    int declared = ScriptingMethodGetArgumentCount(method.method);
    if (declared < arguments.GetCount())
        arguments.SetCount(declared);
}
