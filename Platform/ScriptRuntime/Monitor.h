#pragma once
// A re-entrant monitor, as script `lock` statements take them: the thread
// that holds it may enter again, others wait. Entering costs one
// compare-and-swap and leaving one store when nobody waits, so a lock around
// a short read stays cheap; a waiting thread spins briefly, then yields.
#include <atomic>
#include <cstdint>

namespace ScriptRuntime
{
class Monitor
{
public:
    // Inline: a lock around a short read should cost no more than its CAS.
    void Enter()
    {
        const void* me = ThreadToken();
        if (m_Owner.load(std::memory_order_relaxed) == me)
        {
            ++m_Depth;
            return;
        }
        const void* expected = nullptr;
        if (!m_Owner.compare_exchange_weak(expected, me, std::memory_order_acquire, std::memory_order_relaxed))
            WaitToEnter(me);
        m_Depth = 1;
    }
    void Exit()
    {
        if (--m_Depth == 0)
            m_Owner.store(nullptr, std::memory_order_release);
    }

    // A distinct address per thread names the owner.
    static const void* ThreadToken()
    {
        static thread_local const char token = 0;
        return &token;
    }

private:
    // Spins briefly, then yields, until the monitor is ours.
    void WaitToEnter(const void* me);

    std::atomic<const void*> m_Owner{nullptr};
    uint32_t m_Depth = 0;  // touched only by the owner
};

// Holds a monitor for a scope; also left when an exception passes.
class MonitorLock
{
public:
    explicit MonitorLock(Monitor& monitor) : m_Monitor(monitor) { m_Monitor.Enter(); }
    ~MonitorLock() { m_Monitor.Exit(); }
    MonitorLock(const MonitorLock&) = delete;
    MonitorLock& operator=(const MonitorLock&) = delete;

private:
    Monitor& m_Monitor;
};
} // namespace ScriptRuntime
