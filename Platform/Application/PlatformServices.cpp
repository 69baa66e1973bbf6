#include "Platform/Application/PlatformServices.h"

#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/ProcessConfiguration.h"
#include "Platform/Application/TouchTable.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace
{
// Guards starting and stopping.
std::mutex gPlatformServicesMutex;
// The running services, readable without the mutex: their parts are asked
// for every frame. Not destroyed at exit (see PlatformServices.h).
constinit std::atomic<PlatformServices*> gRunning{nullptr};

// The process's configuration: made before any code runs and kept across
// stops of the services (see ProcessConfiguration.h).
constinit ProcessConfiguration gProcessConfiguration;

// Starts the services when they are not running.
PlatformServices& RunningPlatformServices()
{
    if (PlatformServices* running = gRunning.load(std::memory_order_acquire))
        return *running;
    std::lock_guard lock(gPlatformServicesMutex);
    PlatformServices* running = gRunning.load(std::memory_order_relaxed);
    if (running == nullptr)
    {
        running = new PlatformServices();
        gRunning.store(running, std::memory_order_release);
    }
    return *running;
}
} // namespace

void StartPlatformServices() { RunningPlatformServices(); }

ProcessConfiguration& GetProcessConfiguration() { return gProcessConfiguration; }

NotificationCenter& GetDefaultNotificationCenter() { return RunningPlatformServices().notifications; }
RunLoop& GetMainRunLoop() { return RunningPlatformServices().mainRunLoop; }
DeviceInfoCaches& GetDeviceInfoCaches() { return RunningPlatformServices().deviceInfo; }
InfoPlistAnswers& GetInfoPlistAnswers() { return RunningPlatformServices().infoPlist; }
ReachabilityState& GetReachabilityState() { return RunningPlatformServices().reachability; }
ConnectedScreens& GetConnectedScreenRecord() { return RunningPlatformServices().screens; }
ContentOrientationState& GetContentOrientationState() { return RunningPlatformServices().orientation; }
MotionState& GetMotionState() { return RunningPlatformServices().motion; }
GameControllerSupport& GetGameControllerSupport() { return RunningPlatformServices().gameControllers; }
StatusBarPreferences& GetStatusBarPreferences() { return RunningPlatformServices().statusBar; }
GameCenterService& GetGameCenterService() { return RunningPlatformServices().gameCenter; }
GameCenterResults& GetGameCenterResults() { return RunningPlatformServices().gameCenterResults; }
OpenedURLs& GetOpenedURLRecord() { return RunningPlatformServices().openedURLs; }
LocalNotificationState& GetLocalNotificationState() { return RunningPlatformServices().localNotifications; }
PresentedSheets& GetPresentedSheets() { return RunningPlatformServices().sheets; }
KeyboardServiceState& GetKeyboardServiceState() { return RunningPlatformServices().keyboard; }
ApplicationState& GetApplicationState() { return RunningPlatformServices().application; }

void StopPlatformServices()
{
    std::unique_ptr<PlatformServices> stopped;
    {
        std::lock_guard lock(gPlatformServicesMutex);
        stopped.reset(gRunning.exchange(nullptr, std::memory_order_acq_rel));
    }
    // Kept in place for its inline accessor, emptied with the rest.
    GetTouchTable() = TouchTable();
}
