#include "Platform/Application/ManualTimeSinceStartup.h"

#include "Platform/Application/TimeSinceStartup.h"

#include <atomic>
#include <mutex>

namespace
{
std::mutex gManualTimeMutex;
// Read without the lock first: the system clock's path stays lock-free.
std::atomic<bool> gManual{false};
double gSeconds = 0.0;
} // namespace

void SetManualTimeSinceStartup(double seconds)
{
    std::lock_guard<std::mutex> lock(gManualTimeMutex);
    gManual = true;
    gSeconds = seconds;
}

void AdvanceManualTimeSinceStartup(double seconds)
{
    double now = 0.0;
    if (!GetManualTimeSinceStartup(now))
        now = GetTimeSinceStartup();
    std::lock_guard<std::mutex> lock(gManualTimeMutex);
    // Another thread may have set it meanwhile; advance whichever value holds.
    gSeconds = (gManual ? gSeconds : now) + seconds;
    gManual = true;
}

void ClearManualTimeSinceStartup()
{
    std::lock_guard<std::mutex> lock(gManualTimeMutex);
    gManual = false;
}

bool GetManualTimeSinceStartup(double& seconds)
{
    if (!gManual.load(std::memory_order_acquire))
        return false;
    std::lock_guard<std::mutex> lock(gManualTimeMutex);
    if (gManual)
        seconds = gSeconds;
    return gManual;
}
