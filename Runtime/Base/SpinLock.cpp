#include "Runtime/Base/SpinLock.h"

#include <thread>

namespace
{
// Spins before a waiter starts yielding its time slice.
constexpr int kSpinsBeforeYielding = 64;

// Tells the core this is a spin-wait loop, which saves power and lets the
// sibling hyperthread run; nothing where the CPU has no such hint.
inline void SpinPause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}
} // namespace

void SpinLock::WaitUntilFree() const
{
    // The count stops at the threshold, so a long wait cannot overflow it.
    int spins = 0;
    while (m_Held.load(std::memory_order_relaxed))
    {
        if (spins < kSpinsBeforeYielding)
        {
            ++spins;
            SpinPause();
        }
        else
        {
            std::this_thread::yield();
        }
    }
}
