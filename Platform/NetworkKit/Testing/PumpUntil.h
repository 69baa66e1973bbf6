#pragma once
// Runs `step` about every millisecond until it answers true or the time runs
// out (wall clock); the answer of the last step.
#include <chrono>
#include <thread>

template<class Step> bool PumpUntil(Step&& step, int timeoutMS = 3000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMS);
    while (!step())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
