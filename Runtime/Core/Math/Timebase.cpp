#include "Runtime/Core/Math/Timebase.h"

#include <ctime>

namespace
{
// The monotonic clock counts nanoseconds: its time base is 1/1, known at
// compile time, so there is nothing to fetch.
constexpr uint32_t kNumerator = 1;
constexpr uint32_t kDenominator = 1;
} // namespace

uint64_t GetAbsoluteTimeTicks()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint64_t(now.tv_sec) * 1000000000ull + uint64_t(now.tv_nsec);
}

void InitTimebase() {}

uint64_t TicksToNanoseconds(uint64_t ticks) { return ticks * kNumerator / kDenominator; }
