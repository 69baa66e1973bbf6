#include "Platform/Application/PlatformServices.h"

#include "Platform/Application/TouchTable.h"

#include <memory>
#include <mutex>

namespace
{
std::mutex gPlatformServicesMutex;
std::unique_ptr<PlatformServices> gPlatformServices;

// Starts the services when they are not running.
PlatformServices& RunningPlatformServices()
{
    std::lock_guard lock(gPlatformServicesMutex);
    if (!gPlatformServices)
        gPlatformServices = std::make_unique<PlatformServices>();
    return *gPlatformServices;
}
} // namespace

void StartPlatformServices() { RunningPlatformServices(); }

DeviceInfoCaches& GetDeviceInfoCaches() { return RunningPlatformServices().deviceInfo; }
MotionState& GetMotionState() { return RunningPlatformServices().motion; }
GameControllerSupport& GetGameControllerSupport() { return RunningPlatformServices().gameControllers; }
StatusBarPreferences& GetStatusBarPreferences() { return RunningPlatformServices().statusBar; }
GameCenterService& GetGameCenterService() { return RunningPlatformServices().gameCenter; }
GameCenterResults& GetGameCenterResults() { return RunningPlatformServices().gameCenterResults; }
OpenedURLs& GetOpenedURLRecord() { return RunningPlatformServices().openedURLs; }

void StopPlatformServices()
{
    std::unique_ptr<PlatformServices> stopped;
    {
        std::lock_guard lock(gPlatformServicesMutex);
        stopped = std::move(gPlatformServices);
    }
    // Kept in place for its inline accessor, emptied with the rest.
    GetTouchTable() = TouchTable();
}
