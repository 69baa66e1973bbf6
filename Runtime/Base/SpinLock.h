#pragma once
// A lock for critical sections of a few dozen instructions that threads
// rarely contend. Taking it is one atomic exchange and releasing it a plain
// store, where LightweightMutex releases with a second locked instruction
// (which on x86 also waits for every store before it to be written out).
// A waiter spins and, after a short while, yields its time slice: never hold
// it across work that blocks or runs long. Not recursive.
#include <atomic>

class SpinLock
{
public:
    SpinLock() = default;
    SpinLock(const SpinLock&) = delete;
    SpinLock& operator=(const SpinLock&) = delete;

    void Lock()
    {
        while (m_Held.exchange(true, std::memory_order_acquire))
            WaitUntilFree();
    }
    void Unlock() { m_Held.store(false, std::memory_order_release); }

    // BasicLockable, so std::lock_guard works.
    void lock() { Lock(); }
    void unlock() { Unlock(); }

private:
    // Reads only, so the waiting threads do not take the line from the holder.
    void WaitUntilFree() const;

    std::atomic<bool> m_Held{false};
};
