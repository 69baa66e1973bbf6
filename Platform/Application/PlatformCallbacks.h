#pragma once
// Every call the stand-in platform makes up into the program, in one table:
//   motion             the engine's motion receivers (the input manager's class start-up)
//   gameControllers    the engine's joystick receivers (the same)
//   gameCenterResults  the social results' deliverer (the script bindings)
//   displaySurfaces    the display surfaces' queries (the shell's display layer)
//   mainScreenResolution  the main screen's size requests (the screen manager)
// Each is filled by its owner's start-up through the setter or accessor of
// its own header; a null entry is skipped.
#include "Platform/Application/Application.h"
#include "Platform/Application/DisplaySurfaces.h"
#include "Platform/Application/GameCenterResultQueue.h"
#include "Platform/Application/GameControllers.h"
#include "Platform/Application/MotionSensors.h"

struct PlatformCallbacks
{
    MotionReceivers motion;
    GameControllerReceivers gameControllers;
    GameCenterResultDeliverer gameCenterResults = nullptr;
    DisplaySurfaceProvider displaySurfaces;
    MainScreenResolutionHandler mainScreenResolution = nullptr;
};

PlatformCallbacks& GetPlatformCallbacks();
