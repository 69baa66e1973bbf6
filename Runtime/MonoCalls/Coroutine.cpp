/*
 * Advances script coroutines on the main thread. Step runs the enumerator once, ProcessCurrent
 * reads what it yielded, and HandleYieldValue arranges the next Resume through a delayed call, a
 * download, an asynchronous operation or another coroutine. A pending wait holds one reference on
 * the record, given back through Release. The waiter and waitingFor fields link two records in
 * both directions and must be cleared together. At a count of zero the record is done, and it is
 * deleted then unless a script object still refers to it.
 */
#include "Runtime/MonoCalls/Coroutine.h"
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Coroutine.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include <cstring>
#include "Runtime/AssetBundles/AsyncOperation.h"
#include "Runtime/Base/Assert.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/Core/Lifecycle/DelayedCallManager.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/LogScriptingException.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/MonoCalls/CoroutineList.h"
#include "Runtime/MonoCalls/CoroutineYieldSources.h"
#include "Runtime/MonoCalls/DownloadWait.h"
#include "Runtime/MonoCalls/SafeDelay.h"
#include "Runtime/MonoCalls/ScriptCoroutineObject.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingMembers.h"
#include "Runtime/Scripting/ScriptingObjects.h"

// Console line numbers of this file's messages.
constexpr int kAlreadyWaitedForLine = 341;      // "Another coroutine is already waiting for this coroutine!..."
constexpr int kOperationYieldedTwiceLine = 381; // "This asynchronous operation is already being yielded..."
constexpr int kContinueFailureLine = 65;        // "Coroutine continue failure"
constexpr int kInListLine = 151;                // "coroutine->IsInList()"

namespace
{
int ContextID(const Coroutine* coroutine) { return coroutine->behaviourID; }

// The caller raises refCount first. That reference belongs to the delayed call, which receives
// Release as its cleanup function.
void ScheduleResume(Coroutine* coroutine, float delay, int mode)
{
    GetDelayedCallManager().CallDelayed(&Coroutine::Resume, PPtr<Object>(coroutine->behaviourID), delay, coroutine,
                                        0.0f, &Coroutine::Release, mode);
}

bool IsA(ScriptingClassPtr klass, ScriptingClassPtr expected)
{
    return expected && ScriptingClassIsSubclassOf(klass, expected);
}

// The seconds of a WaitForSeconds: its first field.
float WaitSeconds(ScriptingObjectPtr wait, ScriptingClassPtr waitClass)
{
    float seconds = 0.0f;
    // The offset comes from the WaitForSeconds class passed in, not from the object's own class,
    // so derived classes are read correctly too. A class without fields gives 0 seconds.
    if (!waitClass->fields.empty())
        std::memcpy(&seconds, reinterpret_cast<unsigned char*>(wait) + waitClass->fields.front().offset, sizeof seconds);
    return seconds;
}

// A null target costs one frame, and a finished one resumes the caller at once, inside the current
// step. If the target already has a waiter, the newcomer gets neither a reference nor a resume.
// Otherwise the two records are linked.
void WaitForCoroutine(Coroutine* coroutine, Coroutine* target)
{
    if (!target)
    {
        ++coroutine->refCount;
        ScheduleResume(coroutine, 0.0f, kWaitForNextFrame);
    }
    else if (target->done)
        Coroutine::Resume(coroutine->behaviour, coroutine);
    else if (target->waiter)
        LogAt("Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine can wait for "
              "another coroutine!", {kAlreadyWaitedForLine}, kLogModeLog, ContextID(coroutine));
    else
    {
        // This reference is held on behalf of the target, which gives it back when it finishes in
        // Step or is torn down in Release.
        ++coroutine->refCount;
        target->waiter = coroutine;
        coroutine->waitingFor = target;
    }
}

void WaitForOperation(Coroutine* coroutine, AsyncOperation* operation)
{
    // Covers all three branches, since each hands Release to whatever will resume the coroutine.
    // An operation that is already done still costs one frame.
    ++coroutine->refCount;
    if (operation->IsDone())
        ScheduleResume(coroutine, 0.0f, kWaitForNextFrame);
    else if (operation->HasCoroutineCallback())
    {
        LogAt("This asynchronous operation is already being yielded from another coroutine. An asynchronous "
              "operation can only be yielded once.", {kOperationYieldedTwiceLine});
        ScheduleResume(coroutine, 0.0f, kWaitForNextFrame);
    }
    else
    {
        operation->SetCoroutineCallback(&Coroutine::Resume, coroutine->behaviour, coroutine, &Coroutine::Release);
        coroutine->asyncOperation = operation;
        // The record keeps the operation alive because Release and Detach later reach through this
        // pointer to clear the callback.
        operation->Retain();
    }
}
} // namespace

namespace
{
// Carries the enumerator into the captureless callback and its answer back out. The answer stays
// false if MoveNext raises before giving one.
struct NativeStep
{
    ScriptRuntime::CoroutineEnumerator* enumerator;
    bool more = false;
};

ScriptRuntime::CoroutineEnumerator* NativeEnumerator(const Coroutine* coroutine)
{
    // Valid only for records with nativeSteps set; both callers test that first.
    return static_cast<ScriptRuntime::CoroutineEnumerator*>(static_cast<System::Object*>(coroutine->enumerator));
}

// MoveNext as the runtime's invoke runs it, without boxing its answer.
bool MoveNext(Coroutine* coroutine, ScriptingExceptionRef* exception)
{
    if (!coroutine->nativeSteps || coroutine->enumerator == nullptr)
    {
        ScriptingInvocationNoArgs moveNext(coroutine->moveNext);
        moveNext.object = coroutine->enumerator;
        moveNext.objectInstanceIDContextForException = ContextID(coroutine);
        return moveNext.InvokeBool(exception);
    }
    // Saved before script code runs, because Detach sets the record's behaviourID to 0 and the
    // exception would then be logged without its object.
    int context = ContextID(coroutine);
    NativeStep step{NativeEnumerator(coroutine), false};
    ScriptRuntime::InvokeNative(coroutine->moveNext.method, exception,
                                [](void* s) { static_cast<NativeStep*>(s)->more = static_cast<NativeStep*>(s)->enumerator->MoveNext(); },
                                &step);
    if (exception->Get())
    {
        LogScriptingException(exception->Get(), context, "");
        // False alone would look like a normal end, so Step also checks the exception.
        return false;
    }
    return step.more;
}

ScriptingObjectRef Current(Coroutine* coroutine, ScriptingExceptionRef* exception)
{
    if (!coroutine->nativeSteps || coroutine->enumerator == nullptr)
    {
        ScriptingInvocationNoArgs current(coroutine->current);
        current.object = coroutine->enumerator;
        current.objectInstanceIDContextForException = ContextID(coroutine);
        return current.InvokeWithException(exception);
    }
    // The native Current only reads what the last step yielded: it runs no
    // script code and cannot raise, so it needs no invocation boundary.
    return ScriptingObjectRef(NativeEnumerator(coroutine)->PeekCurrent());
}
} // namespace

void Coroutine::Step(Coroutine* coroutine)
{
    RUVOV_ASSERT(Thread::CurrentThreadIsMainThread());
    // The enumerator and its frame are fetched together, not one after the other.
    __builtin_prefetch(coroutine->enumerator);
    __builtin_prefetch(coroutine->nativeFrame);
    // Keeps the record alive while script code runs, as that code may stop this very coroutine or
    // destroy its behaviour.
    ++coroutine->refCount;
    ScriptingExceptionRef exception;
    bool more = MoveNext(coroutine, &exception);

    // Read before Release, which may delete the record. Entered with 1 reference, the count is 2
    // during MoveNext; if it is still 2 here, others hold on, but a 1 means that Release takes it
    // to 0.
    int count = coroutine->refCount;
    Release(coroutine);
    // Alone: every other holder let go during MoveNext (stopped or destroyed).
    if (count == 1 || exception.Get())
        return;
    // A coroutine that raised has already returned above, so its waiter is not stepped from here.
    // Release of the finished record drops that waiter instead.
    if (!more)
    {
        if (Coroutine* waiter = coroutine->waiter)
        {
            // The links are cut before the waiter runs, so that it can wait for something new and
            // the later Release of this record does not give the same reference back twice.
            waiter->waitingFor = nullptr;
            coroutine->waiter = nullptr;
            if (waiter->behaviour)
                Step(waiter);
            Release(waiter);
        }
        return;
    }
    // MoveNext may have led to Detach, which clears behaviour; nothing is scheduled for such a
    // record.
    if (coroutine->behaviour)
        ProcessCurrent(coroutine);
}

void Coroutine::ProcessCurrent(Coroutine* coroutine)
{
    ScriptingExceptionRef exception;
    ScriptingObjectRef yielded = Current(coroutine, &exception);
    // No wait is registered after an exception, so no further step follows from this one.
    if (exception.Get())
        return;
    if (yielded.Get())
    {
        HandleYieldValue(coroutine, yielded.Get());
        return;
    }
    ++coroutine->refCount;
    ScheduleResume(coroutine, 0.0f, kWaitForNextFrame);
}

// The first matching class decides, and subclasses count as matches. An object of an unrecognised
// class behaves like a yielded null and waits one frame.
void Coroutine::HandleYieldValue(Coroutine* coroutine, ScriptingObjectPtr yielded)
{
    const CommonScriptClasses& common = GetMonoManager().GetCommonClasses();
    ScriptingClassPtr klass = ScriptingObjectGetClass(yielded);
    if (IsA(klass, common.waitForSeconds))
    {
        ++coroutine->refCount;
        ScheduleResume(coroutine, SafeDelay(WaitSeconds(yielded, common.waitForSeconds)), kWaitForNextFrame);
        return;
    }
    if (IsA(klass, common.waitForFixedUpdate))
    {
        ++coroutine->refCount;
        ScheduleResume(coroutine, 0.0f, kRunInFixedStep);
        return;
    }
    if (IsA(klass, common.waitForEndOfFrame))
    {
        ++coroutine->refCount;
        ScheduleResume(coroutine, -1.0f, kRunAtEndOfFrame);
        return;
    }
    if (IsA(klass, common.coroutine))
    {
        WaitForCoroutine(coroutine, CoroutineFromScriptObject(yielded));
        return;
    }
    if (IsA(klass, common.www))
    {
        // Without a download nothing resumes it: the coroutine ends.
        if (CoroutineDownload* download = GetCoroutineYieldSources().GetDownload(yielded))
        {
            ++coroutine->refCount;
            WaitForDownload(*download, &Coroutine::Resume, *coroutine->behaviour, coroutine, &Coroutine::Release);
        }
        return;
    }
    // If the script object has no native operation behind it, control falls through to the
    // one-frame wait.
    if (IsA(klass, common.asyncOperation))
        if (AsyncOperation* operation = GetCoroutineYieldSources().GetAsyncOperation(yielded))
        {
            WaitForOperation(coroutine, operation);
            return;
        }
    ++coroutine->refCount;
    ScheduleResume(coroutine, 0.0f, kWaitForNextFrame);
}

// A step needs the behaviour the record still belongs to; a null or different one is only logged.
// The reference of the wait is not dropped here, that being the job of the Release callback.
void Coroutine::Resume(Object* behaviour, void* data)
{
    Coroutine* coroutine = static_cast<Coroutine*>(data);
    if (behaviour && behaviour == coroutine->behaviour)
        Step(coroutine);
    else
        LogAt("Coroutine continue failure", {kContinueFailureLine});
}

void Coroutine::Release(void* data)
{
    Coroutine* coroutine = static_cast<Coroutine*>(data);
    RUVOV_ASSERT(Thread::CurrentThreadIsMainThread());
    RUVOV_ASSERT(coroutine->refCount > 0);
    if (--coroutine->refCount > 0)
        return;
    // Stays readable while a script object keeps the record, so that a coroutine yielding it later
    // continues at once.
    coroutine->done = true;
    if (Coroutine* waiter = coroutine->waiter)
    {
        // Both links go before the waiter is released, since its own last Release would otherwise
        // follow waitingFor back to this record. The waiter is not stepped: it loses the reference
        // held for this wait.
        coroutine->waiter = nullptr;
        waiter->waitingFor = nullptr;
        Release(waiter);
    }
    if (Coroutine* target = coroutine->waitingFor)
    {
        // The target may outlive this record and must not keep a pointer to it.
        target->waiter = nullptr;
        coroutine->waitingFor = nullptr;
    }
    UnlinkCoroutine(*coroutine);
    if (AsyncOperation* operation = coroutine->asyncOperation)
    {
        coroutine->asyncOperation = nullptr;
        // The callback is cleared before the reference is dropped, so an operation that lives on
        // cannot call into this record.
        operation->SetCoroutineCallback(nullptr, nullptr, nullptr, nullptr);
        operation->Release();
    }
    if (coroutine->enumeratorHandle)
        ScriptingGCHandleFree(coroutine->enumeratorHandle);
    coroutine->enumeratorHandle = 0;
    coroutine->enumerator = nullptr;
    // With a script object still attached, deletion is left to ReleaseFromScript.
    if (!coroutine->referencedByScript)
        delete coroutine;
}

void Coroutine::ReleaseFromScript(Coroutine* coroutine)
{
    if (!coroutine->referencedByScript)
        return;
    // The engine still holds references, so only the script's claim is dropped and the last
    // Release deletes the record. At zero, that Release has already happened and the deletion
    // falls to this function.
    if (coroutine->refCount != 0)
    {
        coroutine->referencedByScript = 0;
        return;
    }
    if (coroutine->IsInList())
    {
        LogAt("coroutine->IsInList()", {kInListLine});
        UnlinkCoroutine(*coroutine);
    }
    delete coroutine;
}

// Cuts the record off from its behaviour and gives back the reference of a wait on a coroutine or
// an operation. References held by delayed calls or downloads are left alone here. Release comes
// last in both branches because it may delete the record.
void Coroutine::Detach(Coroutine* coroutine)
{
    UnlinkCoroutine(*coroutine);
    coroutine->behaviour = nullptr;
    coroutine->behaviourID = 0;
    if (Coroutine* target = coroutine->waitingFor)
    {
        target->waiter = nullptr;
        coroutine->waitingFor = nullptr;
        Release(coroutine);
    }
    else if (coroutine->asyncOperation)
    {
        // The operation must not resume or release a detached record later.
        coroutine->asyncOperation->SetCoroutineCallback(nullptr, nullptr, nullptr, nullptr);
        Release(coroutine);
    }
}

bool Coroutine::MatchesStartMethodName(void* callUserData, void* name)
{
    const ScriptingMethod& method = static_cast<Coroutine*>(callUserData)->startMethod;
    // A record without a start method matches no name.
    return method.method && std::strcmp(ScriptingMethodGetName(method.method), static_cast<const char*>(name)) == 0;
}

bool Coroutine::MatchesEnumerator(void* callUserData, void* enumerator)
{
    // Compares object identity, so two enumerators made by the same method stay distinct.
    return static_cast<Coroutine*>(callUserData)->enumerator == enumerator;
}

bool Coroutine::MatchesRecord(void* callUserData, void* coroutine) { return callUserData == coroutine; }
