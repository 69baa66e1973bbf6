/*
 * Creates script objects, runs their constructors and wraps the runtime's object and GC handle
 * calls. Creation and construction are separate steps: ScriptingObjectNew gives the bare instance,
 * and one of the two constructor functions is then called on it.
 */
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/GCHandle.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Runtime/Scripting/ScriptingRuntime.h"

ScriptingObjectRef ScriptingObjectNew(ScriptingClassPtr klass)
{
    // A class without a create function is refused as well, since the call below goes through that
    // pointer.
    if (!klass || !klass->create || (klass->flags & (ScriptRuntime::kClassAbstract | ScriptRuntime::kClassInterface)))
        return nullptr;
    // kAdopt lets the result take over the reference create() returns instead of counting another
    // one.
    return ScriptingObjectRef(klass->create(), ScriptRuntime::kAdopt);
}

void ScriptingObjectRunDefaultConstructor(ScriptingObjectPtr object)
{
    if (!object)
        return;
    // This local slot catches what the constructor raises, so the exception reaches the log and
    // not the caller.
    ScriptingExceptionRef exception;
    ScriptRuntime::RunDefaultConstructor(object, &exception);
    if (exception.Get())
        LogScriptingExceptionThroughHook(exception.Get(), 0, "");
}

void ScriptingObjectRunDefaultConstructorWithException(ScriptingObjectPtr object, ScriptingExceptionRef* exception)
{
    // Nothing is logged here: the caller must inspect the slot, and the object is passed on
    // without a null check.
    ScriptRuntime::RunDefaultConstructor(object, exception);
}

ScriptingClassPtr ScriptingObjectGetClass(ScriptingObjectPtr object) { return object->GetClass(); }

void* ScriptingObjectUnbox(ScriptingObjectPtr boxed) { return ScriptRuntime::UnboxAddress(boxed); }

void ScriptingObjectGetVirtualMethod(ScriptingMethod& out, ScriptingObjectPtr object, ScriptingMethodPtr method)
{
    out.method = ScriptRuntime::GetVirtualMethod(object, method);
}

ScriptingGCHandle ScriptingGCHandleNew(ScriptingObjectPtr object) { return ScriptRuntime::NewGCHandle(object, true); }

ScriptingObjectPtr ScriptingGCHandleGetTarget(ScriptingGCHandle handle)
{
    return ScriptRuntime::GetGCHandleTarget(handle);
}

void ScriptingGCHandleFree(ScriptingGCHandle handle) { ScriptRuntime::FreeGCHandle(handle); }
