#include "Platform/Application/TimeSinceStartup.h"

#include "Platform/Application/ManualTimeSinceStartup.h"

#include <chrono>

double GetTimeSinceStartup()
{
    double manual = 0.0;
    if (GetManualTimeSinceStartup(manual))
        return manual;
    // A function-local static: concurrent first calls initialise it once.
    static const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
