#include "Runtime/Base/SpinLock.h"

#include <thread>

void SpinLock::WaitUntilFree() const
{
    for (int spins = 0; m_Held.load(std::memory_order_relaxed); ++spins)
        if (spins >= 64)
            std::this_thread::yield();
}
