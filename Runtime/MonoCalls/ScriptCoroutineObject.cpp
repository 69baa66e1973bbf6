#include "Runtime/MonoCalls/ScriptCoroutineObject.h"
#include <cstring>
#include "Platform/ScriptRuntime/StateObject.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/MonoCalls/Coroutine.h"
#include "Runtime/Scripting/PendingReleaseList.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingObjects.h"

namespace
{
// Coroutines let go by script objects freed off the main thread, released
// on it.
using PendingReleases = PendingReleaseList<Coroutine, &Coroutine::ReleaseFromScript>;

ScriptingClassPtr CoroutineClass()
{
    MonoManager* manager = GetMonoManagerIfExists();
    return manager ? manager->GetCommonClasses().coroutine : nullptr;
}

// m_Ptr is the class's first field, right after the object header.
unsigned char* PointerField(ScriptingObjectPtr object)
{
    return reinterpret_cast<unsigned char*>(object) + ScriptRuntime::kObjectHeaderSize;
}
} // namespace

ScriptingObjectRef WrapCoroutineRecord(Coroutine* coroutine)
{
    ScriptingClassPtr klass = CoroutineClass();
    if (!coroutine || !klass || ScriptingClassGetInstanceSize(klass) < ScriptRuntime::kObjectHeaderSize + sizeof(void*))
        return nullptr;
    ProcessPendingCoroutineReleases();
    ScriptingObjectRef object = ScriptingObjectNew(klass);
    if (!object.Get())
        return nullptr;
    std::memcpy(PointerField(object.Get()), &coroutine, sizeof coroutine);
    coroutine->referencedByScript = 1;
    return object;
}

Coroutine* CoroutineFromScriptObject(ScriptingObjectPtr object)
{
    ScriptingClassPtr klass = CoroutineClass();
    if (!object || !klass || !ScriptingClassIsSubclassOf(ScriptingObjectGetClass(object), klass))
        return nullptr;
    Coroutine* coroutine = nullptr;
    std::memcpy(&coroutine, PointerField(object), sizeof coroutine);
    return coroutine;
}

void ReleaseCoroutineFromScript(Coroutine* coroutine)
{
    if (!coroutine)
        return;
    if (!Thread::CurrentThreadIsMainThread())
    {
        ScriptRuntime::StateObject<PendingReleases>().Push(coroutine);
        return;
    }
    ProcessPendingCoroutineReleases();
    Coroutine::ReleaseFromScript(coroutine);
}

void ProcessPendingCoroutineReleases()
{
    if (PendingReleases* pending = ScriptRuntime::FindStateObject<PendingReleases>())
        pending->ReleasePending();
}
