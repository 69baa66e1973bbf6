/*
 * Measures seconds from an origin kept in the process configuration and set by the first reading,
 * unless a manual time is set, which is then returned as it is.
 */
#include "Platform/Application/TimeSinceStartup.h"

#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Platform/Application/ProcessConfiguration.h"

#include <chrono>

namespace
{
int64_t MonotonicNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

double GetTimeSinceStartup()
{
    double manual = 0.0;
    if (GetManualTimeSinceStartup(manual))
        return manual;
    // The first reading becomes the origin; of concurrent first calls one wins.
    std::atomic<int64_t>& origin = GetProcessConfiguration().clockOrigin.nanoseconds;
    int64_t start = origin.load(std::memory_order_acquire);
    if (start == 0)
    {
        const int64_t first = MonotonicNanoseconds();
        // On failure the exchange loads the winner's origin into start; on success start is still
        // 0 and must be set by hand. Zero in the origin means that no reading has been taken yet.
        if (origin.compare_exchange_strong(start, first, std::memory_order_acq_rel))
            start = first;
    }
    return std::chrono::duration<double>(std::chrono::nanoseconds(MonotonicNanoseconds() - start)).count();
}
