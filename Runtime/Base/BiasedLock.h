#pragma once
// A lock biased to one thread: a store that one thread fills and others
// touch rarely. The owner takes and releases it with plain stores, no locked
// instruction (which on x86 would also wait for every store before it to be
// written out). The first time another thread takes it, that thread revokes
// the bias: it asks the kernel to run a full barrier on every thread of the
// process, so the owner either shows it is inside or sees the bias gone,
// waits until the owner is out, and from then on every thread, the owner
// too, takes the inner SpinLock. Without that kernel call the lock starts
// unbiased. Not recursive (asserted on the owner's path).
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
        const void* me = ThisThread();
        if (m_Owner.load(std::memory_order_relaxed) == me)
        {
            RUVOV_ASSERT(!m_OwnerInside.load(std::memory_order_relaxed));
            m_OwnerInside.store(true, std::memory_order_relaxed);
            // The revoker's barrier orders this store before the load below.
            std::atomic_signal_fence(std::memory_order_seq_cst);
            if (m_Owner.load(std::memory_order_relaxed) == me) [[likely]]
                return;
            m_OwnerInside.store(false, std::memory_order_release);
        }
        LockShared();
    }
    void Unlock()
    {
        // Only the owner sets the flag, and only while it holds the lock
        // without the inner one; a revoker waits for it to clear.
        if (m_OwnerInside.load(std::memory_order_relaxed))
            m_OwnerInside.store(false, std::memory_order_release);
        else
            m_Shared.Unlock();
    }

    // Takes the lock (revoking the bias if another thread has it) and biases
    // it to the calling thread: for a store handed to a new filler.
    void BiasToThisThread();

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

    std::atomic<const void*> m_Owner{nullptr};  // null: no bias
    std::atomic<bool> m_OwnerInside{false};
    SpinLock m_Shared;
};
