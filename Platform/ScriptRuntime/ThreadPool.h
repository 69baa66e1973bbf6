#pragma once
// System.Threading.ThreadPool: a fixed set of worker threads, at least
// kMinimumWorkers wide, started on the first queued item and stopped, once
// the queue is drained, by the runtime's Cleanup or the process's end. Each worker attaches to the runtime around every work
// item it runs and detaches after it, so a collection can run between
// items. What a work item raises is discarded: it ends that item only.
#include "Platform/ScriptRuntime/Action.h"

namespace System::Threading
{
using WaitCallback = Action<Ref<Object>>;

class ThreadPool final : public Object
{
public:
    static constexpr int kMinimumWorkers = 8;

    // Null callBack: ArgumentNullException. Always true otherwise.
    static bool QueueUserWorkItem(const Ref<WaitCallback>& callBack, Ref<Object> state = nullptr);
    static int WorkerCount();
    // Blocks until no item is queued or running, its references released and
    // its worker detached: the runtime may then be shut down.
    static void WaitUntilIdle();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ThreadPool>& b);
};
} // namespace System::Threading
