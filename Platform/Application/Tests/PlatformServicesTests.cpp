#include "Platform/Application/PlatformServices.h"
#include "Platform/Application/TouchTable.h"

#include <gtest/gtest.h>

#include <functional>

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
    const ServiceCase cases[] = {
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
