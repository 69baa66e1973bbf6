#pragma once
// A prepared call into script code: method, target, the engine object that a
// logged exception is attributed to, and (ScriptingInvocation) up to ten
// arguments. A script exception never leaves Invoke: it comes back through
// the out slot and the last exception, and is logged unless turned off.
// Built on the caller's stack and run once; it owns nothing.
#include "Runtime/Scripting/ScriptingArguments.h"
#include "Runtime/Scripting/ScriptingMethod.h"

class ScriptingInvocationNoArgs
{
public:
    ScriptingInvocationNoArgs() = default;
    explicit ScriptingInvocationNoArgs(ScriptingMethod m) : method(m) {}

    virtual ScriptingObjectRef InvokeWithException(ScriptingExceptionRef* exception);
    virtual bool Check() { return true; }

    ScriptingObjectRef Invoke();
    // Null without running when Check answers false.
    ScriptingObjectRef InvokeChecked();
    // True only for a clean run that returned the boolean true.
    bool InvokeBool(ScriptingExceptionRef* exception);
    bool InvokeBool();

    ScriptingMethod method;
    ScriptingObjectPtr object = nullptr;  // null for a static method
    int objectInstanceIDContextForException = 0;
    bool logException = true;
    bool objectIsObject = true;  // false: the target is a value's address
    ScriptingExceptionRef lastException;

protected:
    ScriptingObjectRef Run(ScriptingArguments& arguments, ScriptingExceptionRef* exception);
};

class ScriptingInvocation final : public ScriptingInvocationNoArgs
{
public:
    ScriptingInvocation() = default;
    explicit ScriptingInvocation(ScriptingMethod m) : ScriptingInvocationNoArgs(m) {}
    // The first method of that name in the class or its bases.
    ScriptingInvocation(ScriptingClassPtr klass, const char* methodName);
    ScriptingInvocation(const char* assemblyName, const char* nameSpace, const char* className, const char* methodName);

    ScriptingObjectRef InvokeWithException(ScriptingExceptionRef* exception) override;
    // Also requires the argument count to equal the declared parameter count.
    bool Check() override;
    // Drops the arguments beyond the method's parameter count.
    void AdjustArgumentCount();

    ScriptingArguments arguments;
};
