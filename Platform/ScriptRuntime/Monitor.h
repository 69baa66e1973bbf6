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
    void Enter();
    void Exit();

private:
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
