#include "Runtime/Base/BiasedLock.h"

#include <cstdio>
#include <cstdlib>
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

// A full memory barrier on every running thread of the process. Without it
// the bias thread could be inside unseen, so a failure aborts in every
// build; written straight to stderr, as the log's hooks may take this lock.
void ProcessBarrier()
{
#if defined(__linux__)
    if (Membarrier(MEMBARRIER_CMD_PRIVATE_EXPEDITED) != 0)
    {
        std::fputs("BiasedLock: the process-wide memory barrier failed\n", stderr);
        std::abort();
    }
#endif
}
} // namespace

BiasedLock::BiasedLock() : m_BiasThread(ThisThread()), m_Biased(ProcessBarrierAvailable()) {}

void BiasedLock::LockShared()
{
    m_Shared.Lock();
    if (!m_Biased.load(std::memory_order_relaxed))
        return;
    m_Biased.store(false, std::memory_order_relaxed);
    ProcessBarrier();
    while (m_BiasThreadInside.load(std::memory_order_acquire))
        std::this_thread::yield();
}
