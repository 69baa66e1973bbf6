/*
 * Retries a weak compare-and-swap until the caller is the owner, yielding after the 65th failed
 * try and each later one.
 */
#include "Platform/ScriptRuntime/Monitor.h"

#include <thread>

namespace ScriptRuntime
{
void Monitor::WaitToEnter(const void* me)
{
    for (int spins = 0;; ++spins)
    {
        // Reset on each pass, because a failed exchange overwrites it with the current owner.
        const void* expected = nullptr;
        if (m_Owner.compare_exchange_weak(expected, me, std::memory_order_acquire, std::memory_order_relaxed))
            return;
        if (spins >= 64)
            std::this_thread::yield();
    }
}
} // namespace ScriptRuntime
