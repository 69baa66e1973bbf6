/*
 * Connects script downloads to the shell's classes and then drives the player by alternating two
 * actions: pumping transfers on the calling thread and stepping frames. The steppers differ in
 * what ends them: a condition, a silence, or a frame count.
 */
#include "Game/Kit/Testing/KitDownloads.h"

#include <chrono>
#include <thread>

#include "Classes/Ruvov/Testing/InstallWWWConnection.h"
#include "Classes/Ruvov/URLConnection.h"
#include "Classes/Ruvov/WWWConnection.h"

void InstallKitDownloads()
{
    InstallWWWConnection();
    SetWWWDelegateClassName("RuvovWWWConnectionDelegate");
    SetWWWRequestProviderClassName("RuvovWWWRequestDefaultProvider");
}

bool StepUntil(TestPlayer& player, const std::function<bool()>& done, double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the clock, so one that already holds steps no frame, and one
    // met by the last frame still counts after the time is up.
    while (!done())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        // Sleeps only when nothing was delivered, giving transfers real time without slowing a
        // busy stream.
        if (PumpURLConnections() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        player.StepFrames(1);
    }
    return true;
}

void StepUntilQuiet(TestPlayer& player, int quietMilliseconds)
{
    auto lastReport = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - lastReport < std::chrono::milliseconds(quietMilliseconds))
    {
        // Each delivery restarts the wait: with 150 ms, a report at 140 ms moves the end to about
        // 290 ms.
        if (PumpURLConnections() > 0)
            lastReport = std::chrono::steady_clock::now();
        player.StepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    player.StepFrames(2);  // the coroutines resumed by the last delivery run on
}

void StepPumping(TestPlayer& player, int frames, double frameSeconds, int settleMilliseconds)
{
    for (int i = 0; i < frames; ++i)
    {
        PumpURLConnections();
        // A settle time of 5 gives six pumps over at least 5 ms before the frame; 0 leaves just
        // the one above.
        for (int waited = 0; waited < settleMilliseconds; ++waited)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            PumpURLConnections();
        }
        player.StepFrames(1, frameSeconds);
    }
}
