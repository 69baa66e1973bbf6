#pragma once
// The engine record of one running script enumerator of a behaviour. It is
// counted by whatever will resume it (a pending delayed call, a download, an
// asynchronous operation, a coroutine it waits for) and may outlive its run
// while a script Coroutine object refers to it. Main thread only.
#include "Runtime/Scripting/ScriptingMethod.h"

class Object;
class MonoBehaviour;
class AsyncOperation;
struct CoroutineList;

struct Coroutine
{
    Coroutine* previous = nullptr;
    Coroutine* next = nullptr;
    CoroutineList* list = nullptr;  // the behaviour's list while linked
    ScriptingObjectPtr enumerator = nullptr;
    ScriptingGCHandle enumeratorHandle = 0;
    ScriptingMethod startMethod;
    ScriptingMethod moveNext;
    ScriptingMethod current;
    // The enumerator is a native coroutine: MoveNext and Current are called
    // directly, under the same invocation boundary, with nothing boxed.
    bool nativeSteps = false;
    const void* nativeFrame = nullptr; // its coroutine frame, when native
    MonoBehaviour* behaviour = nullptr;
    int behaviourID = 0; // the behaviour's instance ID while it is set, else 0
    int refCount = 0;
    int referencedByScript = 0;
    bool done = false;
    Coroutine* waiter = nullptr;
    Coroutine* waitingFor = nullptr;
    AsyncOperation* asyncOperation = nullptr;

    bool IsInList() const { return list != nullptr; }

    static void Step(Coroutine* coroutine);
    static void ProcessCurrent(Coroutine* coroutine);
    static void HandleYieldValue(Coroutine* coroutine, ScriptingObjectPtr yielded);
    // The callback and the clean-up handed to every resumer.
    static void Resume(Object* behaviour, void* coroutine);
    static void Release(void* coroutine);
    // The common end of every stop: off the list, no behaviour, waits dropped.
    static void Detach(Coroutine* coroutine);
    // For the finalizer of the script Coroutine object.
    static void ReleaseFromScript(Coroutine* coroutine);

    // Matches for cancelling pending resumes (user data is the record).
    static bool MatchesStartMethodName(void* callUserData, void* name);
    static bool MatchesEnumerator(void* callUserData, void* enumerator);
    static bool MatchesRecord(void* callUserData, void* coroutine);
};
