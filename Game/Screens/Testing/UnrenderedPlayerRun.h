#pragma once
// Test support: a recorded run of a bundle in the test player, rendering
// off, on a screen of the given size. The shell's recorded-input driver
// plays the file as the player program does, and each frame lasts what the
// shell's display link makes of the target frame rate, so the run follows
// the rendered one (a frame earlier: the program's first frame is unseen).
#include <cstdint>
#include <functional>
#include <string>

#include "Classes/PlayerRun.h"
#include "Game/Screens/Testing/FirstRunDevice.h"

struct UnrenderedRun
{
    std::string bundleFolder;
    std::string touchesFile;  // none when empty
    int frames = 0;
    int screenWidth = kFirstRunScreenWidth, screenHeight = kFirstRunScreenHeight;
    // After each frame, with the number of frames run; null: none.
    PlayerFrameHook afterFrame = nullptr;
    // Asked after each frame: true ends the run there. Null: run every frame.
    std::function<bool()> stopWhen = nullptr;
    // After the last frame, before the player stops: the caller lets go of
    // the run's script objects it holds, which would outlive the runtime.
    std::function<void()> beforeStop = nullptr;
    // The calendar's start in UTC ticks, from which it moves on with the
    // frame clock; 0: the device profile's start, else the host's clock.
    int64_t calendarStartTicks = 0;
};

// False with `error` set when the file cannot be read or the bundle does
// not boot.
bool PlayUnrendered(const UnrenderedRun& run, std::string& error);
