/*
 * Scales the start-up time from seconds to whole milliseconds, dropping the fraction (1.2345 s
 * gives 1234), and pauses threads.
 */
#include "Platform/NetworkKit/KitTime.h"

#include "Platform/Application/TimeSinceStartup.h"

#include <chrono>
#include <thread>

std::uint64_t GetKitTimeMS() { return std::uint64_t(GetTimeSinceStartup() * 1000.0); }

void KitSleep(unsigned milliseconds)
{
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
