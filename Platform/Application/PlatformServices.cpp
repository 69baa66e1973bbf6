#include "Platform/Application/PlatformServices.h"

#include "Platform/Application/TouchTable.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace
{
std::mutex gPlatformServicesMutex;
std::unique_ptr<PlatformServices> gPlatformServices;
// The running services, readable without the mutex: their parts are asked
// for every frame.
std::atomic<PlatformServices*> gRunning{nullptr};

// Starts the services when they are not running.
PlatformServices& RunningPlatformServices()
{
    if (PlatformServices* running = gRunning.load(std::memory_order_acquire))
        return *running;
    std::lock_guard lock(gPlatformServicesMutex);
    if (!gPlatformServices)
    {
        gPlatformServices = std::make_unique<PlatformServices>();
        gRunning.store(gPlatformServices.get(), std::memory_order_release);
    }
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
        gRunning.store(nullptr, std::memory_order_release);
        stopped = std::move(gPlatformServices);
    }
    // Kept in place for its inline accessor, emptied with the rest.
    GetTouchTable() = TouchTable();
}
