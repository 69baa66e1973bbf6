#include "Runtime/Base/BiasedLock.h"

#include <thread>

#if defined(__linux__)
#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace
{
#if defined(__linux__)
long Membarrier(int command) { return syscall(__NR_membarrier, command, 0, 0); }
#endif

// Whether the process may ask for a barrier on all its threads; registers
// once.
bool ProcessBarrierAvailable()
{
#if defined(__linux__)
    static const bool available = Membarrier(MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED) == 0;
    return available;
#else
    return false;
#endif
}

// A full memory barrier on every running thread of the process.
void ProcessBarrier()
{
#if defined(__linux__)
    const long result = Membarrier(MEMBARRIER_CMD_PRIVATE_EXPEDITED);
    RUVOV_ASSERT(result == 0);
    (void)result;
#endif
}
} // namespace

BiasedLock::BiasedLock()
{
    if (ProcessBarrierAvailable())
        m_Owner.store(ThisThread(), std::memory_order_relaxed);
}

void BiasedLock::LockShared()
{
    m_Shared.Lock();
    if (!m_Owner.load(std::memory_order_relaxed))
        return;
    m_Owner.store(nullptr, std::memory_order_relaxed);
    ProcessBarrier();
    while (m_OwnerInside.load(std::memory_order_acquire))
        std::this_thread::yield();
}

void BiasedLock::BiasToThisThread()
{
    if (!ProcessBarrierAvailable() || m_Owner.load(std::memory_order_relaxed) == ThisThread())
        return;
    LockShared();
    m_Owner.store(ThisThread(), std::memory_order_relaxed);
    m_Shared.Unlock();
}
