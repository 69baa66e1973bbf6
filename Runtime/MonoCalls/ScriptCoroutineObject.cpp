#include "Runtime/MonoCalls/ScriptCoroutineObject.h"
#include <algorithm>
#include <unordered_map>
#include <vector>
#include "Runtime/Base/Mutex.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/MonoCalls/Coroutine.h"
#include "Runtime/Scripting/ScriptingObjects.h"

namespace
{
struct Link
{
    ScriptingObjectRef object;  // keeps the address from being reused while linked
    Coroutine* coroutine;
};

struct Links
{
    Mutex mutex;
    std::unordered_map<ScriptingObjectPtr, Link> records;
    std::vector<Coroutine*> pending;
    size_t sweepAt = 64;

    // The table owns what it links: at exit every record still here goes too.
    ~Links() { ReleaseAll(); }
    void ReleaseAll();
};

Links& GetLinks()
{
    static Links links;
    return links;
}

void Links::ReleaseAll()
{
    std::vector<Coroutine*> released;
    std::unordered_map<ScriptingObjectPtr, Link> linked;
    {
        MutexLock lock(mutex);
        released.swap(pending);
        linked.swap(records);
        sweepAt = 64;
    }
    for (auto& [object, link] : linked)
        released.push_back(link.coroutine);
    linked.clear();  // drops our references to the script objects
    for (Coroutine* coroutine : released)
        Coroutine::ReleaseFromScript(coroutine);
}

// Takes out, under the lock, every record to let go; the caller releases them.
std::vector<Coroutine*> TakeReleasable(Links& links)
{
    MutexLock lock(links.mutex);
    std::vector<Coroutine*> released;
    released.swap(links.pending);
    for (auto it = links.records.begin(); it != links.records.end();)
    {
        if (it->second.object->GetRefCount() == 1)
        {
            released.push_back(it->second.coroutine);
            it = links.records.erase(it);
        }
        else
            ++it;
    }
    links.sweepAt = std::max<size_t>(64, links.records.size() * 2);
    return released;
}
} // namespace

ScriptingObjectRef WrapCoroutineRecord(Coroutine* coroutine)
{
    MonoManager* manager = GetMonoManagerIfExists();
    if (!coroutine || !manager)
        return nullptr;
    ScriptingObjectRef object = ScriptingObjectNew(manager->GetCommonClasses().coroutine);
    if (!object.Get())
        return nullptr;
    coroutine->referencedByScript = 1;
    Links& links = GetLinks();
    bool sweep = false;
    {
        MutexLock lock(links.mutex);
        links.records[object.Get()] = Link{object, coroutine};
        sweep = links.records.size() >= links.sweepAt;
    }
    if (sweep)
        ProcessPendingCoroutineReleases();
    return object;
}

Coroutine* CoroutineFromScriptObject(ScriptingObjectPtr object)
{
    Links& links = GetLinks();
    MutexLock lock(links.mutex);
    auto it = links.records.find(object);
    return it == links.records.end() ? nullptr : it->second.coroutine;
}

void ReleaseScriptCoroutineObject(ScriptingObjectPtr object)
{
    Links& links = GetLinks();
    Coroutine* coroutine = nullptr;
    ScriptingObjectRef keep;  // dropped after the lock
    {
        MutexLock lock(links.mutex);
        auto it = links.records.find(object);
        if (it == links.records.end())
            return;
        coroutine = it->second.coroutine;
        keep = std::move(it->second.object);
        links.records.erase(it);
        if (!Thread::CurrentThreadIsMainThread())
        {
            links.pending.push_back(coroutine);
            return;
        }
    }
    Coroutine::ReleaseFromScript(coroutine);
}

void ProcessPendingCoroutineReleases()
{
    for (Coroutine* coroutine : TakeReleasable(GetLinks()))
        Coroutine::ReleaseFromScript(coroutine);
}

void ReleaseAllScriptCoroutineObjects() { GetLinks().ReleaseAll(); }
