/*
 * Lets nested code on one thread attach and detach in pairs while the runtime sees a single
 * attachment. AttachScriptingThread and DetachScriptingThread share a table under its mutex and
 * call ScriptingThreadAttach and ScriptingThreadDetach only for the first and last of a pair.
 * Calling those two directly leaves the counts untouched.
 */
#include "Runtime/Scripting/ScriptingThreads.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/StateObject.h"
#include "Platform/ScriptRuntime/Threads.h"
#include "Runtime/Base/Mutex.h"

namespace
{
// The threads attached through this layer, kept by the runtime state whose
// thread records they hold.
struct ScriptingThreadAttachmentTable
{
    static constexpr int kScriptingThreadsSlots = 4;
    struct Slot
    {
        // 0 marks a free slot, which is also why AttachScriptingThread can answer 0 for failure.
        Thread::ThreadID id = 0;
        ScriptingThreadPtr thread = nullptr;
        int32_t count = 0;
    };
    Slot slots[kScriptingThreadsSlots];
    Mutex mutex;
};
} // namespace

ScriptingDomainPtr GetScriptingDomain() { return ScriptRuntime::GetDomain(); }

Thread::ThreadID AttachScriptingThread(ScriptingDomainPtr domain)
{
    Thread::ThreadID self = Thread::GetCurrentThreadID();
    ScriptingThreadAttachmentTable& attachments = ScriptRuntime::StateObject<ScriptingThreadAttachmentTable>();
    MutexLock lock(attachments.mutex);
    // The whole table is searched for this thread before a free slot is taken. If slot 0 has been
    // freed while this thread holds slot 1, taking the first free one would give it two slots.
    for (auto& slot : attachments.slots)
        if (slot.id == self)
        {
            ++slot.count;
            return self;
        }
    for (auto& slot : attachments.slots)
        if (slot.id == 0)
        {
            slot.id = self;
            slot.thread = ScriptingThreadAttach(domain);
            slot.count = 1;
            return self;
        }
    return 0;
}

bool DetachScriptingThread()
{
    Thread::ThreadID self = Thread::GetCurrentThreadID();
    ScriptingThreadAttachmentTable* attachments = ScriptRuntime::FindStateObject<ScriptingThreadAttachmentTable>();
    // Without a table, no thread has attached through this layer in this runtime state.
    if (!attachments)
        return false;
    MutexLock lock(attachments->mutex);
    for (auto& slot : attachments->slots)
        if (slot.id == self)
        {
            // After two attaches the first detach lowers the count to 1 and keeps the thread
            // attached; the second reaches 0, detaches it and frees the slot for another thread.
            // Both answer true.
            if (--slot.count == 0)
            {
                ScriptingThreadDetach(slot.thread);
                slot = {};
            }
            return true;
        }
    return false;
}

ScriptingThreadPtr ScriptingThreadAttach(ScriptingDomainPtr domain) { return ScriptRuntime::AttachThread(domain); }
void ScriptingThreadDetach(ScriptingThreadPtr thread) { ScriptRuntime::DetachThread(thread); }
ScriptingThreadPtr ScriptingThreadCurrent() { return ScriptRuntime::CurrentThread(); }
