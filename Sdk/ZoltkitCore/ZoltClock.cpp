#include "Sdk/ZoltkitCore/ZoltClock.h"

#include "Platform/Application/TimeSinceStartup.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

#include <chrono>

namespace
{
double SystemSeconds()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}
} // namespace

void TakeZoltClockOrigin(ZoltClockOrigin& origin)
{
    origin.wallSeconds = SystemSeconds();
    origin.startupSeconds = GetTimeSinceStartup();
    origin.taken.store(true, std::memory_order_release);
}

void ForgetZoltClockOrigin(ZoltClockOrigin& origin) { origin.taken.store(false, std::memory_order_release); }

double ZoltNow()
{
    const ZoltClockOrigin& origin = GetZoltClockOrigin();
    if (!origin.taken.load(std::memory_order_acquire))
        return SystemSeconds();
    return origin.wallSeconds + (GetTimeSinceStartup() - origin.startupSeconds);
}
