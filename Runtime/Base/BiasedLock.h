#pragma once
// A lock biased to one thread: a store that one thread fills and others
// touch rarely. The bias thread, the one that made the lock, takes and
// releases it with plain stores, no locked instruction (which on x86 would
// also wait for every store before it to be written out). The first time
// another thread takes it, that thread revokes the bias for good: it asks
// the kernel to run a full barrier on every thread of the process, so the
// bias thread either shows it is inside or sees the bias gone, waits until
// the bias thread is out, and from then on every thread, the bias thread
// too, takes the inner SpinLock. Without that kernel call the lock starts
// unbiased. Not recursive (asserted on the bias thread's path).
//
// ThreadSanitizer does not see the kernel's barrier, and needs not: what the
// barrier rules out never happens, and in what does happen the bias
// thread's holds are ordered before a revoker's by the inside flag's release
// and the revoker's acquire, and after it by the inner lock; so it checks
// the biased path too.
//
// Only the bias thread ever writes the inside flag, and it releases through
// the flag only when it set it; every other thread always releases the
// inner lock. A thread is known by the address of a thread-local, so a
// thread started after the bias thread exited may get the same address and
// inherit the bias; exclusion still holds, as it is then the only thread
// with that address.
#include "Runtime/Base/Assert.h"
#include "Runtime/Base/SpinLock.h"

#include <atomic>

class BiasedLock
{
public:
    // Biased to the calling thread.
    BiasedLock();
    BiasedLock(const BiasedLock&) = delete;
    BiasedLock& operator=(const BiasedLock&) = delete;

    void Lock()
    {
        if (ThisThread() == m_BiasThread && m_Biased.load(std::memory_order_relaxed))
        {
            RUVOV_ASSERT(!m_BiasThreadInside.load(std::memory_order_relaxed));
            m_BiasThreadInside.store(true, std::memory_order_relaxed);
            // The revoker's barrier orders this store before the load below.
            std::atomic_signal_fence(std::memory_order_seq_cst);
            if (m_Biased.load(std::memory_order_relaxed)) [[likely]]
                return;
            m_BiasThreadInside.store(false, std::memory_order_release);
        }
        LockShared();
    }
    void Unlock()
    {
        // The flag is set only by the bias thread, and only while it holds
        // the lock without the inner one; a revoker waits for it to clear.
        if (ThisThread() == m_BiasThread && m_BiasThreadInside.load(std::memory_order_relaxed))
            m_BiasThreadInside.store(false, std::memory_order_release);
        else
            m_Shared.Unlock();
    }

    // BasicLockable, so std::lock_guard works.
    void lock() { Lock(); }
    void unlock() { Unlock(); }

private:
    static const void* ThisThread()
    {
        static thread_local const char token = 0;
        return &token;
    }
    // Takes the inner lock; the first to do so revokes the bias.
    void LockShared();

    const void* const m_BiasThread;
    std::atomic<bool> m_Biased;  // false once revoked, never set again
    std::atomic<bool> m_BiasThreadInside{false};
    SpinLock m_Shared;
};
