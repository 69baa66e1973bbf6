#pragma once
// A lock for critical sections that are short on the common path and that
// threads rarely contend. Taking it is one atomic exchange and releasing it a
// plain store, where LightweightMutex releases with a second locked
// instruction (which on x86 also waits for every store before it to be
// written out). A waiter spins briefly and then yields its time slice, so an
// occasional longer hold (a buffer growing, a rare copy out) costs waiters
// only their slices; never hold it across work that blocks on another thread.
// Not recursive: where contracts are checked it knows its holder, and taking
// it again on the holding thread is reported instead of spinning for ever.
#include "Runtime/Base/Assert.h"

#include <atomic>
#if RUVOV_ENABLE_ASSERTS
#include <pthread.h>
#endif

class SpinLock
{
public:
    SpinLock() = default;
    SpinLock(const SpinLock&) = delete;
    SpinLock& operator=(const SpinLock&) = delete;

    void Lock()
    {
        RUVOV_ASSERT(!m_Holder.IsCurrentThread());
        while (m_Held.exchange(true, std::memory_order_acquire))
            WaitUntilFree();
        m_Holder.SetToCurrentThread();
    }
    void Unlock()
    {
        RUVOV_ASSERT(m_Holder.IsCurrentThread());
        m_Holder.Clear();
        m_Held.store(false, std::memory_order_release);
    }

    // BasicLockable, so std::lock_guard works.
    void lock() { Lock(); }
    void unlock() { Unlock(); }

private:
#if RUVOV_ENABLE_ASSERTS
    // The thread holding the lock; only that thread writes its own id here,
    // so a relaxed read finds it exactly when the reader is the holder.
    class Holder
    {
    public:
        bool IsCurrentThread() const
        {
            return pthread_equal(m_Thread.load(std::memory_order_relaxed), pthread_self()) != 0;
        }
        void SetToCurrentThread() { m_Thread.store(pthread_self(), std::memory_order_relaxed); }
        void Clear() { m_Thread.store(pthread_t{}, std::memory_order_relaxed); }

    private:
        std::atomic<pthread_t> m_Thread{};
    };
#else
    // Unchecked builds keep no holder; the asserts above compile but never run.
    struct Holder
    {
        bool IsCurrentThread() const { return false; }
        void SetToCurrentThread() {}
        void Clear() {}
    };
#endif

    // Reads only, so the waiting threads do not take the line from the holder.
    void WaitUntilFree() const;

    std::atomic<bool> m_Held{false};
    [[no_unique_address]] Holder m_Holder;
};
