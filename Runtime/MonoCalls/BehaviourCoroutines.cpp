/*
 * Starts and stops the coroutines that belong to a script behaviour. CreateCoroutine turns an
 * enumerator into a reference-counted record, lists it on the behaviour and runs its first step;
 * the script-facing start calls first require an active game object. Stopping has two halves:
 * pending resumes are cancelled in the delayed call manager, then the record is detached from the
 * behaviour's list. The hook object offers the same start and stop functions to code that reaches
 * them through the engine hooks.
 */
#include "Runtime/MonoCalls/BehaviourCoroutines.h"
#include "Platform/ScriptRuntime/Coroutine.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Lifecycle/DelayedCallManager.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Mono/BehaviourModuleHooks.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/MonoCalls/Coroutine.h"
#include "Runtime/MonoCalls/CoroutineList.h"
#include "Runtime/MonoCalls/DownloadWait.h"
#include "Runtime/MonoCalls/MessageCalls.h"
#include "Runtime/MonoCalls/ScriptCoroutineObject.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingMembers.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Interfaces/EngineHooks.h"

namespace
{
bool GameObjectActive(MonoBehaviour& behaviour)
{
    Ruvov::GameObject* gameObject = behaviour.GetGameObjectPtr();
    return gameObject && gameObject->IsActive();
}

void LogForBehaviour(const std::string& text, int line, unsigned mode, MonoBehaviour& behaviour)
{
    LogAt(text, {line}, mode, behaviour.GetInstanceID());
}

// Cancels only the Coroutine::Resume calls queued for this behaviour that match accepts. matchData
// must be what the matcher expects: a name, an enumerator or a record. Without a delayed call
// manager there is nothing to cancel.
void CancelResumes(MonoBehaviour& behaviour, DelayedCallMatch match, void* matchData)
{
    if (GetGameManagerIfExists(ManagerContext::kDelayedCallManager))
        GetDelayedCallManager().CancelCallDelayed(PPtr<Object>(&behaviour), &Coroutine::Resume, match, matchData);
}

class CoroutineHooks final : public BehaviourCoroutineHooks
{
public:
    void StartCoroutine(MonoBehaviour& behaviour, ScriptingObjectPtr enumerator, ScriptingMethod startMethod) const override
    {
        // The returned record can be ignored, because CreateCoroutine has already released its own
        // reference.
        CreateCoroutine(behaviour, enumerator, startMethod);
    }
    // The leading :: is needed: without it the name would find this member, which would then call
    // itself without end.
    void StopAllCoroutines(MonoBehaviour& behaviour) const override { ::StopAllCoroutines(behaviour); }
};

// Has static storage because the engine hooks keep its address.
constexpr CoroutineHooks kCoroutineHooks{};
} // namespace

Coroutine* CreateCoroutine(MonoBehaviour& behaviour, ScriptingObjectPtr enumerator, ScriptingMethod startMethod)
{
    const CommonScriptClasses& common = GetMonoManager().GetCommonClasses();
    ScriptingMethod moveNext, current;
    // Only an object of an enumerator class has implementations to find.
    if (enumerator && common.iEnumerator &&
        ScriptingClassIsSubclassOf(ScriptingObjectGetClass(enumerator), common.iEnumerator))
    {
        ScriptingObjectGetVirtualMethod(moveNext, enumerator, common.iEnumeratorMoveNext.method);
        ScriptingObjectGetVirtualMethod(current, enumerator, common.iEnumeratorGetCurrent.method);
    }
    // Both methods stay empty for a null object and for one that is no enumerator, so those cases
    // end here too. StartCoroutineFromEnumerator passes an empty start method and so gets the text
    // without a name.
    if (moveNext.IsEmpty() || current.IsEmpty())
    {
        std::string text = startMethod.method
                               ? Format("Coroutine '%s' couldn't be started!", ScriptingMethodGetName(startMethod.method))
                               : std::string("Coroutine couldn't be started!");
        LogForBehaviour(text, 786, kLogModeLog, behaviour);
        return nullptr;
    }
    Coroutine* coroutine = new Coroutine;
    coroutine->enumerator = enumerator;
    // The raw pointer serves for comparison but wouldn't keep the enumerator alive between steps;
    // the handle does.
    coroutine->enumeratorHandle = ScriptingGCHandleNew(enumerator);
    coroutine->startMethod = startMethod;
    coroutine->moveNext = moveNext;
    coroutine->current = current;
    // Both methods have to be the runtime's own; one foreign method is enough to leave this off.
    // The downcast below relies on it.
    coroutine->nativeSteps = ScriptRuntime::CoroutineEnumerator::IsOwnMoveNext(moveNext.method) &&
                             ScriptRuntime::CoroutineEnumerator::IsOwnGetCurrent(current.method);
    if (coroutine->nativeSteps)
        coroutine->nativeFrame = static_cast<ScriptRuntime::CoroutineEnumerator*>(
                                     static_cast<System::Object*>(enumerator))->FrameAddress();
    coroutine->behaviour = &behaviour;
    coroutine->behaviourID = behaviour.GetInstanceID();
    // This reference belongs to the function itself and keeps the record valid even if the
    // coroutine ends in its first step.
    coroutine->refCount = 1;
    AppendCoroutine(behaviour, *coroutine);
    Coroutine::Step(coroutine);
    // The count is read before Release, which may free the record. A count of 1 means that only
    // the reference taken above was left, so the coroutine has ended and the answer is null. With
    // 2 or more another holder remains, and the pointer is still good after the release.
    int count = coroutine->refCount;
    Coroutine::Release(coroutine);
    return count < 2 ? nullptr : coroutine;
}

ScriptingObjectRef StartCoroutineFromEnumerator(MonoBehaviour& behaviour, ScriptingObjectPtr enumerator)
{
    if (!GameObjectActive(behaviour))
    {
        LogForBehaviour(Format("Coroutine couldn't be started because the the game object '%s' is inactive!",
                               behaviour.GetName()),
                        849, kLogModeError, behaviour);
        return nullptr;
    }
    return WrapCoroutineRecord(CreateCoroutine(behaviour, enumerator, kEmptyScriptingMethod));
}

ScriptingObjectRef StartCoroutineByName(MonoBehaviour& behaviour, const char* name, ScriptingObjectPtr argument)
{
    // A null name becomes an empty one, so the messages and the lookup below have a string to work
    // with.
    name = name ? name : "";
    if (!GameObjectActive(behaviour))
    {
        LogForBehaviour(Format("Coroutine '%s' couldn't be started because the the game object '%s' is inactive!", name,
                               behaviour.GetName()),
                        989, kLogModeError, behaviour);
        return nullptr;
    }
    ScriptingMethod method;
    if (!FindMethod(behaviour, method, name))
    {
        LogForBehaviour(Format("Coroutine '%s' couldn't be started!", name), 996, kLogModeError, behaviour);
        return nullptr;
    }
    return WrapCoroutineRecord(CallMethodStartingCoroutine(behaviour, method, argument));
}

void StopCoroutineByName(MonoBehaviour& behaviour, const char* name)
{
    if (!name)
        return;
    CancelResumes(behaviour, &Coroutine::MatchesStartMethodName, const_cast<char*>(name));
    for (Coroutine* coroutine = FirstCoroutine(behaviour); coroutine; coroutine = coroutine->next)
        if (Coroutine::MatchesStartMethodName(coroutine, const_cast<char*>(name)))
        {
            // Returning straight away also avoids reading next from a record that has just been
            // detached.
            Coroutine::Detach(coroutine);
            return;
        }
}

void StopCoroutineByEnumerator(MonoBehaviour& behaviour, ScriptingObjectPtr enumerator)
{
    if (!enumerator)
        return;
    CancelResumes(behaviour, &Coroutine::MatchesEnumerator, enumerator);
    // Enumerators are compared by identity, so a second one made by the same method doesn't match.
    for (Coroutine* coroutine = FirstCoroutine(behaviour); coroutine; coroutine = coroutine->next)
        if (coroutine->enumerator == enumerator)
        {
            Coroutine::Detach(coroutine);
            return;
        }
}

void StopCoroutine(MonoBehaviour& behaviour, Coroutine* coroutine)
{
    if (!coroutine)
        return;
    // The record itself is the match data here, so this comes before Detach, which may let go of
    // it.
    CancelResumes(behaviour, &Coroutine::MatchesRecord, coroutine);
    Coroutine::Detach(coroutine);
}

void StopAllCoroutines(MonoBehaviour& behaviour)
{
    if (!FirstCoroutine(behaviour))
        return;
    // Two kinds of call may be pending for the behaviour, resumes and download checks. Both are
    // cancelled without a matcher, whichever coroutine they belong to.
    if (GetGameManagerIfExists(ManagerContext::kDelayedCallManager))
        GetDelayedCallManager().CancelCallDelayedEither(PPtr<Object>(&behaviour), &Coroutine::Resume, &CheckDownloadWait);
    // The head is fetched anew on each pass. The loop ends because Detach takes the record off the
    // list, so that must hold for every record.
    while (Coroutine* coroutine = FirstCoroutine(behaviour))
        Coroutine::Detach(coroutine);
}

void InstallBehaviourCoroutineHooks()
{
    GetEngineHooks().behaviourCoroutines = &kCoroutineHooks;
}
