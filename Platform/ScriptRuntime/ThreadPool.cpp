/*
 * Runs queued script callbacks on a fixed set of native threads. QueueUserWorkItem hands an item
 * to the shared PoolWorkers, whose Run loop takes items from the front of one queue and invokes
 * them outside the lock. One mutex guards the queue, the running count and the stop flag; one
 * condition variable wakes workers and another wakes those waiting for idle. The pool belongs to
 * the runtime's shared state, is made on first use and is deleted by JoinPoolWorkers.
 */
#include "Platform/ScriptRuntime/ThreadPool.h"

#include <algorithm>
#include <cstdlib>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/RuntimeState.h"
#include "Platform/ScriptRuntime/Threads.h"

namespace System::Threading
{
struct PoolItem
{
    Ref<WaitCallback> callback;
    Ref<Object> state;
};

class PoolWorkers
{
public:
    PoolWorkers()
    {
        // hardware_concurrency may return 0 when the number is unknown, and the minimum covers
        // that too: 4 gives 8 workers, 16 gives 16.
        const int count = std::max<int>(ThreadPool::kMinimumWorkers, int(std::thread::hardware_concurrency()));
        for (int i = 0; i < count; ++i)
            m_Threads.emplace_back([this] { Run(); });
    }
    ~PoolWorkers()
    {
        {
            // Set under the lock, so a worker that has just found nothing to do cannot miss the
            // notification before it sleeps.
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Stopping = true;
        }
        m_Wake.notify_all();
        for (std::thread& thread : m_Threads)
            thread.join();
    }
    void Queue(PoolItem item)
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Items.push_back(std::move(item));
        }
        m_Wake.notify_one();
    }
    // Needs no lock: the constructor fills m_Threads, and its size does not change afterwards.
    int Count() const { return int(m_Threads.size()); }
    void WaitUntilIdle()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        // Both parts are needed, as an item being run has already left the queue. A work item must
        // not call this, since it would be waiting for itself.
        m_Idle.wait(lock, [this] { return m_Items.empty() && m_Running == 0; });
    }

private:
    void Run()
    {
        for (;;)
        {
            PoolItem item;
            {
                std::unique_lock<std::mutex> lock(m_Mutex);
                m_Wake.wait(lock, [this] { return m_Stopping || !m_Items.empty(); });
                // Woken with an empty queue means stopping. While items remain, a stopping worker
                // goes on taking them.
                if (m_Items.empty())
                    return;
                item = std::move(m_Items.front());
                m_Items.pop_front();
                // Counted under the same lock as the removal, so no waiter can see an empty queue
                // and a zero count while this item is still to run.
                ++m_Running;
            }
            // Runs without the lock, so other workers can take items and the callback can queue
            // more.
            RunAttached(item);
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                --m_Running;
            }
            m_Idle.notify_all();
        }
    }
    static void RunAttached(PoolItem& item)
    {
        ScriptRuntime::RuntimeThread* attached = ScriptRuntime::AttachThread(ScriptRuntime::GetDomain());
        try
        {
            item.callback->Invoke(item.state);
        }
        catch (const ScriptRuntime::ScriptException&)
        {
            // A failed work item ends only itself.
        }
        item = {};  // the item's references go while still attached
        ScriptRuntime::DetachThread(attached);
    }

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Idle;
    int m_Running = 0;
    std::deque<PoolItem> m_Items;
    bool m_Stopping = false;
    std::vector<std::thread> m_Threads;
};

namespace
{
// The workers of the state alive at the process's exit, when no Cleanup
// stopped them; never makes a state.
void JoinWorkersAtExit()
{
    if (ScriptRuntime::RuntimeState* state = ScriptRuntime::g_RuntimeState.load(std::memory_order_acquire))
        ScriptRuntime::JoinPoolWorkers(state->shared);
}

// Made when the first item is queued; Cleanup, else the process's exit,
// stops and joins them.
PoolWorkers& Workers()
{
    ScriptRuntime::SharedObjects& shared = ScriptRuntime::State().shared;
    // The flag sits beside the pointer in the shared state, so threads racing to queue the first
    // item get one pool.
    std::call_once(shared.poolWorkersOnce, [&shared] {
        shared.poolWorkers = new PoolWorkers;
        std::atexit(&JoinWorkersAtExit);
    });
    return *shared.poolWorkers;
}
} // namespace

bool ThreadPool::QueueUserWorkItem(const Ref<WaitCallback>& callBack, Ref<Object> state)
{
    // Checked before Workers(), so a null callback starts no threads.
    if (!callBack.Get())
        ScriptRuntime::Raise<ArgumentNullException>("Value cannot be null.\nParameter name: callBack");
    Workers().Queue({callBack, std::move(state)});
    return true;
}

// Goes through Workers(), so asking for the count starts the pool if there is none yet.
int ThreadPool::WorkerCount() { return Workers().Count(); }

void ThreadPool::WaitUntilIdle() { Workers().WaitUntilIdle(); }

void ThreadPool::DescribeScriptClass(ScriptRuntime::ClassBuilder<ThreadPool>& b)
{
    b.Name("System.Threading", "ThreadPool");
}
} // namespace System::Threading

namespace ScriptRuntime
{
// Waits for the queued items: the workers drain the queue before they end.
void JoinPoolWorkers(SharedObjects& shared) { delete std::exchange(shared.poolWorkers, nullptr); }
} // namespace ScriptRuntime
