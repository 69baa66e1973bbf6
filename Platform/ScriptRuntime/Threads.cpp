/*
 * Keeps one record per attached thread behind a thread-local pointer, and the shared counts and
 * flags in the registry under its mutex. A thread's first AttachThread waits out a running
 * WorldStop and is then counted, while later calls on that thread just nest. WorldStop in turn
 * waits until the counted threads have left, then blocks new ones until it is destroyed. Both
 * sides signal the same condition variable when they leave, which wakes whichever is waiting.
 */
#include "Platform/ScriptRuntime/Threads.h"
#include <mutex>
#include "Platform/ScriptRuntime/RuntimeState.h"

namespace ScriptRuntime
{
namespace
{
ThreadRegistry& Registry() { return State().threads; }

thread_local RuntimeThread* t_Current = nullptr;
} // namespace

void AttachMainThread()
{
    ThreadRegistry& r = Registry();
    RuntimeThread& mainThread = r.mainRecord;
    std::lock_guard lock(r.mutex);
    mainThread.id = pthread_self();
    mainThread.isMain = true;
    mainThread.nesting = 1;
    r.mainThread = mainThread.id;
    r.hasMain = true;
    t_Current = &mainThread;
}

// The pointer is thread-local, so this has an effect only when the main thread itself makes the
// call.
void DetachMainThread(ThreadRegistry& registry)
{
    if (t_Current == &registry.mainRecord)
        t_Current = nullptr;
}

bool IsMainScriptThread()
{
    ThreadRegistry& r = Registry();
    return r.hasMain && pthread_equal(r.mainThread, pthread_self());
}

RuntimeThread* AttachThread(Domain*)
{
    if (t_Current)
    {
        ++t_Current->nesting;
        return t_Current;
    }
    ThreadRegistry& r = Registry();
    std::unique_lock lock(r.mutex);
    // The mutex is held again when the wait ends, so no WorldStop can begin between this test and
    // the count below.
    r.changed.wait(lock, [&] { return !r.stopped; });
    auto* thread = new RuntimeThread;
    thread->id = pthread_self();
    thread->nesting = 1;
    ++r.attachedOthers;
    t_Current = thread;
    return thread;
}

void DetachThread(RuntimeThread* thread)
{
    if (!thread || thread != t_Current || thread->isMain)
        return;
    // After two attaches nesting is 2: the first detach returns here and the record stays valid
    // until the second.
    if (--thread->nesting > 0)
        return;
    ThreadRegistry& r = Registry();
    {
        std::lock_guard lock(r.mutex);
        --r.attachedOthers;
    }
    r.changed.notify_all();
    t_Current = nullptr;
    delete thread;
}

RuntimeThread* CurrentThread() { return t_Current; }

int AttachedThreadCount()
{
    ThreadRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    return r.attachedOthers + (r.hasMain ? 1 : 0);
}

WorldStop::WorldStop()
{
    ThreadRegistry& r = Registry();
    std::unique_lock lock(r.mutex);
    // A caller that is an attached worker is itself counted, so it waits for a count of 1; waiting
    // for 0 would never end. The main thread is not in attachedOthers.
    bool selfAttachedOther = t_Current && !t_Current->isMain;
    r.changed.wait(lock, [&] { return !r.stopped && r.attachedOthers == (selfAttachedOther ? 1 : 0); });
    r.stopped = true;
}

WorldStop::~WorldStop()
{
    ThreadRegistry& r = Registry();
    {
        std::lock_guard lock(r.mutex);
        r.stopped = false;
    }
    r.changed.notify_all();
}
} // namespace ScriptRuntime
