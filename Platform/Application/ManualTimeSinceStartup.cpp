#include "Platform/Application/ManualTimeSinceStartup.h"

#include "Platform/Application/TimeSinceStartup.h"

#include <atomic>
#include <mutex>

namespace
{
// Writers take the lock so that an advance reads and moves one value;
// readers take none: the value is stored before the flag that publishes it,
// so a reader that sees the flag sees a value some writer set.
std::mutex gManualTimeMutex;
std::atomic<bool> gManual{false};
std::atomic<double> gSeconds{0.0};
} // namespace

void SetManualTimeSinceStartup(double seconds)
{
    std::lock_guard<std::mutex> lock(gManualTimeMutex);
    gSeconds.store(seconds, std::memory_order_relaxed);
    gManual.store(true, std::memory_order_release);
}

void AdvanceManualTimeSinceStartup(double seconds)
{
    double now = 0.0;
    if (!GetManualTimeSinceStartup(now))
        now = GetTimeSinceStartup();
    std::lock_guard<std::mutex> lock(gManualTimeMutex);
    // Another thread may have set it meanwhile; advance whichever value holds.
    const bool manual = gManual.load(std::memory_order_relaxed);
    gSeconds.store((manual ? gSeconds.load(std::memory_order_relaxed) : now) + seconds, std::memory_order_relaxed);
    gManual.store(true, std::memory_order_release);
}

void ClearManualTimeSinceStartup()
{
    std::lock_guard<std::mutex> lock(gManualTimeMutex);
    gManual.store(false, std::memory_order_release);
}

bool GetManualTimeSinceStartup(double& seconds)
{
    if (!gManual.load(std::memory_order_acquire))
        return false;
    seconds = gSeconds.load(std::memory_order_relaxed);
    return true;
}
