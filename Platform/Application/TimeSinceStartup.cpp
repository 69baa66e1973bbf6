#include "Platform/Application/TimeSinceStartup.h"

#include <chrono>

double GetTimeSinceStartup()
{
    // A function-local static: concurrent first calls initialise it once.
    static const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
