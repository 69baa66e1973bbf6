#include "Runtime/MonoCalls/ScriptCoroutineObject.h"
#include <atomic>
#include <cstring>
#include <vector>
#include "Platform/ScriptRuntime/StateObject.h"
#include "Runtime/Base/Mutex.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/MonoCalls/Coroutine.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingObjects.h"

namespace
{
void ReleaseAll(const std::vector<Coroutine*>& records)
{
    for (Coroutine* coroutine : records)
        Coroutine::ReleaseFromScript(coroutine);
}

// Coroutines let go by script objects freed off the main thread, released
// on it. The runtime state keeps the list: its threads feed it, and its stop
// releases what is still listed.
struct PendingReleases
{
    ~PendingReleases() { ReleaseAll(records); }

    Mutex mutex;
    std::vector<Coroutine*> records;
    // Whether records holds any, readable without the mutex: with nothing
    // pending the main thread skips the lock.
    std::atomic<bool> any{false};
};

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
        PendingReleases& pending = ScriptRuntime::StateObject<PendingReleases>();
        MutexLock lock(pending.mutex);
        pending.records.push_back(coroutine);
        pending.any.store(true, std::memory_order_release);
        return;
    }
    ProcessPendingCoroutineReleases();
    Coroutine::ReleaseFromScript(coroutine);
}

void ProcessPendingCoroutineReleases()
{
    PendingReleases* pending = ScriptRuntime::FindStateObject<PendingReleases>();
    // A release queued meanwhile is taken on the next call.
    if (!pending || !pending->any.load(std::memory_order_acquire))
        return;
    std::vector<Coroutine*> released;
    {
        MutexLock lock(pending->mutex);
        released.swap(pending->records);
        pending->any.store(false, std::memory_order_relaxed);
    }
    ReleaseAll(released);
}
