#pragma once
// The stand-in platform's mutable services, owned in one place. They are made
// in the order of the members below (the device's cached answers first, the
// records of what the program asked for last) on first use or by
// StartPlatformServices, and destroyed in reverse by StopPlatformServices;
// the next use then meets a fresh device. The shell's main starts them; a
// test that needs a clean platform stops them. What the engine installs into
// the platform (its receivers and deliverers) is not owned here.
#include "Platform/Application/DeviceInfo.h"
#include "Platform/Application/GameCenterResultQueue.h"
#include "Platform/Application/GameCenterService.h"
#include "Platform/Application/GameControllers.h"
#include "Platform/Application/MotionSensors.h"
#include "Platform/Application/OpenURL.h"

struct PlatformServices
{
    DeviceInfoCaches deviceInfo;
    MotionState motion;
    GameControllerSupport gameControllers;
    GameCenterService gameCenter;
    GameCenterResults gameCenterResults;
    OpenedURLs openedURLs;
};

// Starts the services when they are not running.
PlatformServices& GetPlatformServices();
void StartPlatformServices();
// Destroys them, newest first; nothing when they are not running.
void StopPlatformServices();
