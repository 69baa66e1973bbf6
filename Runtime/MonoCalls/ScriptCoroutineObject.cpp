#include "Runtime/MonoCalls/ScriptCoroutineObject.h"
#include <unordered_map>
#include <vector>
#include "Runtime/Base/Mutex.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/MonoCalls/Coroutine.h"
#include "Runtime/Scripting/ScriptingObjects.h"

namespace
{
struct Links
{
    Mutex mutex;
    std::unordered_map<ScriptingObjectPtr, Coroutine*> records;
    std::vector<Coroutine*> pending;
};

Links& GetLinks()
{
    static Links links;
    return links;
}

// Unlinks the object; null when it had no record.
Coroutine* TakeLink(Links& links, ScriptingObjectPtr object)
{
    auto it = links.records.find(object);
    if (it == links.records.end())
        return nullptr;
    Coroutine* coroutine = it->second;
    links.records.erase(it);
    return coroutine;
}
} // namespace

ScriptingObjectRef WrapCoroutineRecord(Coroutine* coroutine)
{
    ProcessPendingCoroutineReleases();
    MonoManager* manager = GetMonoManagerIfExists();
    if (!coroutine || !manager)
        return nullptr;
    ScriptingObjectRef object = ScriptingObjectNew(manager->GetCommonClasses().coroutine);
    if (!object.Get())
        return nullptr;
    coroutine->referencedByScript = 1;
    Links& links = GetLinks();
    MutexLock lock(links.mutex);
    links.records[object.Get()] = coroutine;
    return object;
}

Coroutine* CoroutineFromScriptObject(ScriptingObjectPtr object)
{
    Links& links = GetLinks();
    MutexLock lock(links.mutex);
    auto it = links.records.find(object);
    return it == links.records.end() ? nullptr : it->second;
}

void ReleaseScriptCoroutineObject(ScriptingObjectPtr object)
{
    Links& links = GetLinks();
    Coroutine* coroutine = nullptr;
    {
        MutexLock lock(links.mutex);
        coroutine = TakeLink(links, object);
        if (coroutine && !Thread::CurrentThreadIsMainThread())
        {
            links.pending.push_back(coroutine);
            return;
        }
    }
    if (coroutine)
        Coroutine::ReleaseFromScript(coroutine);
    ProcessPendingCoroutineReleases();
}

void ProcessPendingCoroutineReleases()
{
    Links& links = GetLinks();
    std::vector<Coroutine*> pending;
    {
        MutexLock lock(links.mutex);
        pending.swap(links.pending);
    }
    for (Coroutine* coroutine : pending)
        Coroutine::ReleaseFromScript(coroutine);
}
