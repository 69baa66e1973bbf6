#pragma once
// The stand-in platform's mutable services, owned in one place. They are made
// in the order of the members below (the device's cached answers first, the
// records of what the program asked for last) on first use or by
// StartPlatformServices, and destroyed in reverse by StopPlatformServices;
// the next use then meets a fresh device. Never stopped, they outlive the
// process's static objects, so a late destructor still finds them. The touch table (TouchTable.h)
// keeps its storage for its inline accessor and is emptied by the stop. The
// shell's main starts them; a test that needs a clean platform stops them. Each service declares its
// accessor in its own header and this place defines it. What the program
// installs into the platform is in PlatformCallbacks.h, not owned here; what
// the process is configured with outlives a stop and is ProcessConfiguration.h.
//
// A new platform service: its state type in its header with an accessor,
// one member below at its place in the order, the accessor in
// PlatformServices.cpp.
#include "Platform/Application/Application.h"
#include "Platform/Application/ContentOrientation.h"
#include "Platform/Application/DeviceInfo.h"
#include "Platform/Application/DisplaySurfaces.h"
#include "Platform/Application/GameCenterResultQueue.h"
#include "Platform/Application/GameCenterService.h"
#include "Platform/Application/GameControllers.h"
#include "Platform/Application/KeyboardDelegate.h"
#include "Platform/Application/LocalNotificationCenter.h"
#include "Platform/Application/MotionSensors.h"
#include "Platform/Application/NotificationCenter.h"
#include "Platform/Application/OpenURL.h"
#include "Platform/Application/PlatformUtilities.h"
#include "Platform/Application/Reachability.h"
#include "Platform/Application/RunLoop.h"
#include "Platform/Application/ShareSheets.h"
#include "Platform/Application/StatusBarPreferences.h"

struct PlatformServices
{
    // First made, last destroyed: the services below post to them and
    // remove their observers when destroyed.
    NotificationCenter notifications;
    RunLoop mainRunLoop;
    DeviceInfoCaches deviceInfo;
    InfoPlistAnswers infoPlist;
    ReachabilityState reachability;
    ConnectedScreens screens;
    ContentOrientationState orientation;
    MotionState motion;
    GameControllerSupport gameControllers;
    StatusBarPreferences statusBar;
    GameCenterService gameCenter;
    GameCenterResults gameCenterResults;
    OpenedURLs openedURLs;
    LocalNotificationState localNotifications;
    PresentedSheets sheets;
    KeyboardServiceState keyboard;
    ApplicationState application;
};

void StartPlatformServices();
// Destroys them, newest first; nothing when they are not running.
void StopPlatformServices();
