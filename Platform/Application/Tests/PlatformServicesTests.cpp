#include "Platform/Application/PlatformServices.h"

#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Platform/Application/SystemInfo.h"
#include "Platform/Application/TimeSinceStartup.h"
#include "Platform/Application/TouchTable.h"
#include "Platform/Application/UserDefaults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace
{
struct ServiceCase
{
    const char* service;
    std::function<void()> use;      // leaves the service changed
    std::function<bool()> isFresh;  // what a new device answers
};
} // namespace

// Stopping the services gives the next use a fresh device: every service
// forgets what the run before did to it.
TEST(PlatformServices, StoppingGivesTheNextUseAFreshDevice)
{
    static const int observer = 0;
    const ServiceCase cases[] = {
        // First: the services below post to them.
        {"main run loop", [] { GetMainRunLoop().Post([] {}); },
         [] { return GetMainRunLoop().GetQueuedBlockCount() == 0; }},
        {"notification centre",
         [] { GetDefaultNotificationCenter().AddObserver(&observer, "ServicesTest", [](const Notification&) {}); },
         [] { return GetDefaultNotificationCenter().GetObserverCount("ServicesTest") == 0; }},
        {"opened URLs", [] { RuvovOpenURL("https://example.org/"); }, [] { return GetOpenedURLs().empty(); }},
        {"location", [] { RuvovLocationFailed(); },
         [] { return RuvovGetLocationStatus() == 0 && RuvovGetHeadingStatus() == 0; }},
        {"sensor orientation", [] { SensorsFollowOrientation() = false; }, [] { return SensorsFollowOrientation(); }},
        {"game controllers", [] { RuvovProbeGameControllerSupport(); },
         [] { return !GetGameControllerSupport().probed && GetGameControllerSupport().connected.empty(); }},
        {"game center", [] { GetGameCenterService().available = true; },
         [] { return !GetGameCenterService().available; }},
        {"game center results", [] { PushGameCenterResultNoArgument("OnDone"); },
         [] { return GameCenterQueuedResultCount() == 0; }},
        {"touch table",
         [] {
             GetTouchTable().InitInput();
             GetTouchTable().RecordTouch(TouchRecord{});
             GetTouchTable().AdvanceFrame();
         },
         [] {
             const TouchTable& table = GetTouchTable();
             return table.GetFrameCounter() == 0 && table.GetActiveTouchCount() == 0 && table.GetUsedCount() == 0;
         }},
        {"idle timer", [] { SetIdleTimerDisabled(true); }, [] { return IsIdleTimerEnabled(); }},
        {"content orientation", [] { SetRuvovCurrentOrientation(3); }, [] { return RuvovCurrentOrientation() == 1; }},
        {"connected screens", [] { SetConnectedScreens({DisplaySurface{}}); },
         [] { return GetConnectedScreens().empty(); }},
        {"reachability", [] { SetReachabilityFlags(GetReachabilityFlags() ^ kReachabilityIsWWAN); },
         [] { return GetReachabilityState().overrideFlags.load() == ReachabilityState::kNoOverride; }},
        {"local notifications", [] { SetLocalNotificationsSupported(false); },
         [] { return LocalNotificationsSupported(); }},
        {"share sheets", [] { PresentShareSheet(ShareSheet{}); }, [] { return PresentedShareSheet() == nullptr; }},
        {"keyboard", [] { RuvovKeyboardShow(0, false, false, false, false, "typed", nullptr); },
         [] { return !RuvovKeyboardIsActive() && !KeyboardDelegate::Exists(); }},
    };
    StopPlatformServices();
    for (const ServiceCase& c : cases)
    {
        EXPECT_TRUE(c.isFresh()) << c.service << " at start";
        c.use();
        EXPECT_FALSE(c.isFresh()) << c.service << " was not changed";
    }
    StopPlatformServices();
    for (const ServiceCase& c : cases)
        EXPECT_TRUE(c.isFresh()) << c.service << " after the stop";
    // Stopping what is not running does nothing.
    StopPlatformServices();
    StopPlatformServices();
}

// What the process is configured with (folders, device profile, manual
// clock) is kept across a stop: a test stops the services for a fresh device,
// not for a fresh process.
TEST(PlatformServices, TheProcessConfigurationOutlivesAStop)
{
    const std::string bundle = GetApplicationBundlePath(), home = GetApplicationHomePath();
    const DeviceProfile saved = GetDeviceProfile();
    double savedSeconds = 0.0;
    const bool savedManual = GetManualTimeSinceStartup(savedSeconds);
    DeviceProfile profile = saved;
    profile.name = "Kept across stops";
    SetApplicationBundlePath("/nonexistent/kept-bundle");
    SetApplicationHomePath("/nonexistent/kept-home");
    SetDeviceProfile(profile);
    SetManualTimeSinceStartup(12.5);
    StopPlatformServices();
    EXPECT_EQ(GetApplicationBundlePath(), "/nonexistent/kept-bundle");
    EXPECT_EQ(GetApplicationHomePath(), "/nonexistent/kept-home");
    EXPECT_EQ(GetDeviceProfile().name, "Kept across stops");
    double seconds = 0.0;
    EXPECT_TRUE(GetManualTimeSinceStartup(seconds));
    EXPECT_EQ(seconds, 12.5);
    if (savedManual)
        SetManualTimeSinceStartup(savedSeconds);
    else
        ClearManualTimeSinceStartup();
    SetDeviceProfile(saved);
    SetApplicationHomePath(home);
    SetApplicationBundlePath(bundle);
    StopPlatformServices();
}

// The real clock and the standard user defaults are the process's: a stop
// of the services neither restarts the clock nor reopens the store.
TEST(PlatformServices, TheClockAndTheStandardDefaultsOutliveAStop)
{
    double savedSeconds = 0.0;
    const bool savedManual = GetManualTimeSinceStartup(savedSeconds);
    ClearManualTimeSinceStartup();
    UserDefaults* const standard = &UserDefaults::Standard();
    const double before = GetTimeSinceStartup();
    StopPlatformServices();
    EXPECT_GE(GetTimeSinceStartup(), before) << "the clock's origin is kept";
    EXPECT_EQ(&UserDefaults::Standard(), standard);
    if (savedManual)
        SetManualTimeSinceStartup(savedSeconds);
}

// The application has one idle timer, whichever form asks for it.
TEST(PlatformServices, BothFormsOfTheIdleTimerAreTheApplications)
{
    StopPlatformServices();
    SetIdleTimerDisabled(true);
    EXPECT_FALSE(IsIdleTimerEnabled());
    SetIdleTimerEnabled(true);
    EXPECT_FALSE(IsIdleTimerDisabled());
    StopPlatformServices();
}

// The launch storyboard is read once per start of the services: a restarted
// platform reads the bundle it is given then.
TEST(PlatformServices, ARestartReadsTheLaunchStoryboardAgain)
{
    const std::string previous = GetApplicationBundlePath();
    const auto bundle = std::filesystem::temp_directory_path() / ("storyboard-" + std::to_string(getpid()));
    std::filesystem::create_directories(bundle);
    const auto writeName = [&](const char* name) {
        std::ofstream(bundle / "Info.plist")
            << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>UILaunchStoryboardName</key><string>"
            << name << "</string></dict></plist>";
    };
    SetApplicationBundlePath(bundle.string());
    StopPlatformServices();
    writeName("First");
    EXPECT_STREQ(GetLaunchStoryboardName(), "First");
    writeName("Second");
    EXPECT_STREQ(GetLaunchStoryboardName(), "First") << "read once while the services run";
    StopPlatformServices();
    EXPECT_STREQ(GetLaunchStoryboardName(), "Second");
    std::filesystem::remove(bundle / "Info.plist");
    StopPlatformServices();
    EXPECT_EQ(GetLaunchStoryboardName(), nullptr);
    StopPlatformServices();
    SetApplicationBundlePath(previous);
    std::filesystem::remove_all(bundle);
}

// The physical memory follows the device profile in force: a new profile
// is not answered with the first one's figure.
TEST(PlatformServices, ThePhysicalMemoryFollowsANewDeviceProfile)
{
    const DeviceProfile saved = GetDeviceProfile();
    DeviceProfile profile = saved;
    profile.physicalMemoryMB = 1024;
    SetDeviceProfile(profile);
    EXPECT_EQ(SystemInfo::GetPhysicalMemoryMB(), 1024);
    profile.physicalMemoryMB = 3072;
    SetDeviceProfile(profile);
    EXPECT_EQ(SystemInfo::GetPhysicalMemoryMB(), 3072);
    SetDeviceProfile(saved);
}

// A game controller's pause press is kept per controller until the next
// poll; a stop forgets it with the rest of the controllers' state.
TEST(PlatformServices, APausePressDoesNotOutliveTheStop)
{
    StopPlatformServices();
    RuvovToggleGameControllerPause(1);
    EXPECT_TRUE(GetGameControllerSupport().pausePressed[1]);
    StopPlatformServices();
    EXPECT_FALSE(GetGameControllerSupport().pausePressed[1]);
}
