#include "Platform/Application/ManualTimeSinceStartup.h"

#include "Platform/Application/ProcessConfiguration.h"
#include "Platform/Application/TimeSinceStartup.h"

void SetManualTimeSinceStartup(double seconds)
{
    ManualClock& clock = GetProcessConfiguration().manualClock;
    std::lock_guard<std::mutex> lock(clock.mutex);
    clock.seconds.store(seconds, std::memory_order_relaxed);
    clock.set.store(true, std::memory_order_release);
}

void AdvanceManualTimeSinceStartup(double seconds)
{
    double now = 0.0;
    if (!GetManualTimeSinceStartup(now))
        now = GetTimeSinceStartup();
    ManualClock& clock = GetProcessConfiguration().manualClock;
    std::lock_guard<std::mutex> lock(clock.mutex);
    // Another thread may have set it meanwhile; advance whichever value holds.
    const bool manual = clock.set.load(std::memory_order_relaxed);
    clock.seconds.store((manual ? clock.seconds.load(std::memory_order_relaxed) : now) + seconds,
                        std::memory_order_relaxed);
    clock.set.store(true, std::memory_order_release);
}

void ClearManualTimeSinceStartup()
{
    ManualClock& clock = GetProcessConfiguration().manualClock;
    std::lock_guard<std::mutex> lock(clock.mutex);
    clock.set.store(false, std::memory_order_release);
}

bool GetManualTimeSinceStartup(double& seconds)
{
    const ManualClock& clock = GetProcessConfiguration().manualClock;
    if (!clock.set.load(std::memory_order_acquire))
        return false;
    seconds = clock.seconds.load(std::memory_order_relaxed);
    return true;
}
