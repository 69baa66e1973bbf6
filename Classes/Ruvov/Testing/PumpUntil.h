#pragma once
// Tests: pumps the calling thread's URL connections until the condition
// holds or the time is up; answers the condition.
#include "Classes/Ruvov/URLConnection.h"

#include <chrono>
#include <thread>

template <class Condition> bool PumpUntil(Condition done, double seconds = 10.0)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        if (PumpURLConnections() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
