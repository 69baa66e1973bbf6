#pragma once
// The player's process state, owned by one object: how far the start-up got,
// the data folder, the frame rate a script asked for, the platform scripts
// are told, the hooks and internal-call areas the modules above the engine
// install, and the screenshot's services and save thread. It outlives every start and stop of
// the engine, so it is made on first use and never destroyed (the save thread
// is joined when the world is destroyed). Main thread, but the reported
// platform, which any thread reads.
#include "Runtime/Base/Thread.h"
#include "Runtime/Player/InternalCallArea.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/Screenshot.h"

#include <atomic>
#include <string>
#include <vector>

struct PlayerStartupProgress
{
    bool runtimeStarted = false;
    bool engineInitialized = false;
    bool graphicsInitialized = false;
    // Whether this start of the engine has run the after-graphics callbacks.
    bool graphicsCallbacksInvoked = false;
};

struct PlayerProcess
{
    PlayerStartupHooks startupHooks;
    // Each added once, before the script runtime starts, and kept for every
    // later start.
    std::vector<InternalCallArea> internalCallAreas;
    PlayerStartupProgress progress;
    std::string dataFolder;
    int targetFrameRate = -1;
    std::atomic<int> reportedRuntimePlatform{kRuntimePlatformIPhonePlayer};
    ScreenshotServices screenshotServices;
    Thread screenshotThread;
};

// Makes it when it is not there yet.
PlayerProcess& GetPlayerProcess();
