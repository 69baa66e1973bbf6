#include "Runtime/Core/Math/Timebase.h"

#include <atomic>
#include <ctime>

namespace
{
// The monotonic clock counts nanoseconds: its time base is 1/1.
std::atomic<uint32_t> gNumerator{0};
std::atomic<uint32_t> gDenominator{0};
} // namespace

uint64_t GetAbsoluteTimeTicks()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1000000000ull + uint64_t(now.tv_nsec);
}

void InitTimebase()
{
    if (gDenominator.load(std::memory_order_acquire) != 0)
        return;
    gNumerator.store(1, std::memory_order_relaxed);
    gDenominator.store(1, std::memory_order_release);
}

uint64_t TicksToNanoseconds(uint64_t ticks)
{
    InitTimebase();
    return ticks * gNumerator.load(std::memory_order_relaxed) / gDenominator.load(std::memory_order_acquire);
}
