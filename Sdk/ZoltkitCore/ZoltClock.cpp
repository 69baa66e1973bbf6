#include "Sdk/ZoltkitCore/ZoltClock.h"

#include "Platform/Application/TimeSinceStartup.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

#include <chrono>
#include <cmath>

namespace
{
double SystemSeconds()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}
} // namespace

void TakeZoltClockOrigin(ZoltClockOrigin& origin)
{
    origin.wallMicroseconds = ZoltMicrosecondsOf(SystemSeconds());
    origin.startupSeconds = GetTimeSinceStartup();
    origin.taken.store(true, std::memory_order_release);
}

void ForgetZoltClockOrigin(ZoltClockOrigin& origin) { origin.taken.store(false, std::memory_order_release); }

int64_t ZoltMicrosecondsOf(double secondsSince1970)
{
    constexpr double kStepsPerSecond = 1e6 / double(kZoltClockStepMicroseconds);
    return std::llround(secondsSince1970 * kStepsPerSecond) * kZoltClockStepMicroseconds;
}

double ZoltSecondsOf(int64_t microseconds) { return double(microseconds) / 1e6; }

int64_t ZoltNowMicroseconds()
{
    const ZoltClockOrigin& origin = GetZoltClockOrigin();
    if (!origin.taken.load(std::memory_order_acquire))
        return ZoltMicrosecondsOf(SystemSeconds());
    return origin.wallMicroseconds + ZoltMicrosecondsOf(GetTimeSinceStartup() - origin.startupSeconds);
}

double ZoltNow() { return ZoltSecondsOf(ZoltNowMicroseconds()); }
