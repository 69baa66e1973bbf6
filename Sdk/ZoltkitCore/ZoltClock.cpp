#include "Sdk/ZoltkitCore/ZoltClock.h"

#include "Platform/Application/TimeSinceStartup.h"

#include <chrono>

namespace
{
struct ClockOrigin
{
    double wallSeconds;
    double startupSeconds;
};

const ClockOrigin& Origin()
{
    static const ClockOrigin origin{
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count(),
        GetTimeSinceStartup()};
    return origin;
}
} // namespace

double ZoltNow()
{
    const ClockOrigin& origin = Origin();
    return origin.wallSeconds + (GetTimeSinceStartup() - origin.startupSeconds);
}
