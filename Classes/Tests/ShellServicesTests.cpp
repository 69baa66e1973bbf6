#include "Classes/DisplayManager.h"
#include "Classes/DisplaySurfaceMTL.h"
#include "Classes/NotificationStores.h"
#include "Classes/ShellDisplaySurfaces.h"
#include "Classes/ShellServices.h"
#include "Classes/Testing/PlayerFunctionsHost.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/GLES/DisplaySurfaceGLES.h"
#include "Platform/GLES/HeadlessContextGLES.h"
#include "Runtime/Graphics/Screen/ScreenManagerIPhone.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerStartup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Deliveries that come before the shell starts are kept (the services start
// on first use); stopping drops them with the rest of the shell's state.
TEST(ShellServices, DeliveriesBeforeTheStartAreKeptUntilTheStop)
{
    StopShellServices();
    RuvovSendDeviceToken("early token");
    StartShellServices();
    EXPECT_EQ(GetStoredDeviceToken(), "early token");
    StopShellServices();
    EXPECT_EQ(GetStoredDeviceToken(), "");
}

// The running application's host is the registered one while its
// registration lives and the services run; outside them there is none.
TEST(ShellServices, TheHostLastsAsLongAsItsRegistrationAndTheServices)
{
    StopShellServices();
    EXPECT_EQ(GetShellHost(), nullptr);
    {
        PlayerFunctionsHost host(MakeRealAppShellPlayerFunctions());
        EXPECT_EQ(GetShellHost(), &host);
    }
    EXPECT_EQ(GetShellHost(), nullptr);
    PlayerFunctionsHost host(MakeRealAppShellPlayerFunctions());
    StopShellServices();
    EXPECT_EQ(GetShellHost(), nullptr) << "the services' stop ends the application";
    StartShellServices();
    EXPECT_EQ(GetShellHost(), nullptr);
    StopShellServices();
}

// The start installs the shell's entries in the engine's hook tables.
TEST(ShellServices, TheStartInstallsTheShellsEngineHooks)
{
    StartShellServices();
    const PlayerStartupHooks& startup = GetPlayerStartupHooks();
    EXPECT_EQ(startup.makeScreenManager, &MakeScreenManagerIPhone);
    EXPECT_NE(startup.afterGraphics, nullptr);
    EXPECT_NE(startup.atPlayerCleanup, nullptr);
    EXPECT_NE(startup.beforeScriptingRuntime, nullptr) << "the script side's hooks come first";
    const PlayerFrameServices& frame = GetPlayerFrameServices();
    EXPECT_NE(frame.deliverPluginMessages, nullptr);
    EXPECT_NE(frame.releaseFinalizedDownloads, nullptr);
    EXPECT_NE(frame.dispatchPlatformEvents, nullptr);
    StopShellServices();
}

// The start hands the engine's start-up the shell's record for the engine's
// modules; the stop withdraws it with the rest of the shell's state.
TEST(ShellServices, TheStartHandsTheEngineTheShellsRecordAndTheStopWithdrawsIt)
{
    StartShellServices();
    const ShellEngineServices* handed = GetPlayerStartupHooks().shellServices;
    ASSERT_NE(handed, nullptr);
    EXPECT_NE(handed->wwwConnection.beginGet, nullptr);
    EXPECT_NE(handed->cameraCapture.enumDevices, nullptr);
    EXPECT_NE(handed->mainDisplayGLES.initContext, nullptr);
    EXPECT_NE(handed->metal.getMetalDevice, nullptr);
    EXPECT_NE(handed->attemptRotation, nullptr);
    StopShellServices();
    EXPECT_EQ(GetPlayerStartupHooks().shellServices, nullptr);
}

// The displays belong to one start of the shell: a second start makes its
// own, with no screen the first one connected and the main screen at the
// device profile's size of that start.
TEST(ShellServices, ASecondStartMakesItsOwnDisplays)
{
    const DeviceProfile saved = GetDeviceProfile();
    StartShellServices();
    DisplayManager::Instance().ConnectTestScreen(320, 240);
    EXPECT_EQ(DisplayManager::Instance().DisplayCount(), 2u);
    StopShellServices();

    DeviceProfile profile = saved;
    profile.screenWidth = 750;
    profile.screenHeight = 1334;
    SetDeviceProfile(profile);
    StartShellServices();
    DisplayManager::Initialize(); // a second Initialize in one start is an assertion
    EXPECT_EQ(DisplayManager::Instance().DisplayCount(), 1u);
    EXPECT_TRUE(DisplayManager::Instance().TestScreens().empty());
    EXPECT_EQ(DisplayManager::Instance().MainScreen()->width, 750);
    EXPECT_EQ(DisplayManager::Instance().MainScreen()->height, 1334);
    StopShellServices();
    SetDeviceProfile(saved);
}

// The OpenGL ES surfaces' shared state belongs to one start of the shell: a
// second start counts no present of the first, knows nothing of the first
// GL's support until its rendering starts, holds no stretch program of the
// first start's context, and its displays' surfaces use it.
TEST(ShellServices, ASecondStartMakesItsOwnDisplaySurfaceState)
{
    StartShellServices();
    {
        std::string error;
        auto context = HeadlessContextGLES::Create(2, error);
        ASSERT_TRUE(context) << error;
        DisplaySurfaceStateGLES& first = GetDisplaySurfaceStateGLES();
        InitRenderingGLES(first, 2, [](const char*) { return true; });
        RuvovDisplaySurfaceGLES surface;
        surface.state = &first;
        surface.context = context.get();
        surface.systemWidth = surface.systemHeight = 8;
        surface.color32bit = 1;
        CreateSystemSurfaceGLES(surface);
        PresentGLES(surface);
        StretchTextureToFramebufferGLES(first.stretch, 0, 8, 8);
        EXPECT_EQ(first.presentedFrames, 1);
        EXPECT_TRUE(first.support.msaa);
        EXPECT_NE(first.stretch.program, 0u);
        DestroySystemSurfaceGLES(surface);
    }
    StopShellServices();

    StartShellServices();
    const DisplaySurfaceStateGLES& second = GetDisplaySurfaceStateGLES();
    EXPECT_EQ(second.presentedFrames, 0);
    EXPECT_FALSE(second.support.msaa);
    EXPECT_FALSE(second.support.discard);
    EXPECT_EQ(second.stretch.program, 0u);
    EXPECT_NE(second.engine.setBackBuffer, nullptr) << "the start installs the engine's side";
    DisplayConnection& display = *DisplayManager::Instance().Display(ConnectTestScreen(64, 48));
    display.InitRendering();
    ASSERT_NE(display.Surface(), nullptr);
    EXPECT_EQ(display.Surface()->state, &second);
    StopShellServices();
}

// The Metal frame numbers count one start of the shell: a second start hands
// its first frame number 1 again, as the first start did.
TEST(ShellServices, ASecondStartCountsItsMetalFramesFromZero)
{
    StartShellServices();
    PrepareFrameRenderingMTL(nullptr);
    PrepareFrameRenderingMTL(nullptr);
    EXPECT_EQ(GetMetalShellFrameCounter(), 2);
    StopShellServices();
    StartShellServices();
    EXPECT_EQ(GetMetalShellFrameCounter(), 0);
    EXPECT_EQ(GetMetalShellCompletedFrame(), 0);
    PrepareFrameRenderingMTL(nullptr);
    EXPECT_EQ(GetMetalShellFrameCounter(), 1);
    StopShellServices();
}

// The calendar tables hold the last four calendars only from system 4.0 on,
// read from the device when the shell's services start; both directions agree.
TEST(ShellServices, CalendarTablesFollowTheSystemVersionAtTheStart)
{
    struct Case
    {
        const char* systemVersion;
        size_t calendars;
    };
    // "4" is shorter than "4.0", so it compares lower.
    const Case cases[] = {{"3.2", 7}, {"4.0", 11}, {"4", 7}, {"10.3.1", 11}, {"3.10", 7}};
    const DeviceProfile saved = GetDeviceProfile();
    for (const Case& c : cases)
    {
        DeviceProfile profile = saved;
        profile.systemVersion = c.systemVersion;
        SetDeviceProfile(profile);
        StopShellServices();
        StartShellServices();
        const CalendarIdentifierTables& tables = GetCalendarIdentifierTables();
        EXPECT_EQ(tables.identifierOfNumber.size(), c.calendars) << c.systemVersion;
        EXPECT_EQ(tables.numberOfIdentifier.size(), c.calendars) << c.systemVersion;
        for (const auto& [number, identifier] : tables.identifierOfNumber)
            EXPECT_EQ(tables.numberOfIdentifier.at(identifier), number) << identifier;
    }
    SetDeviceProfile(saved);
    StopShellServices();
    const CalendarIdentifierTables tables = MakeCalendarIdentifierTables(true);
    EXPECT_EQ(tables.identifierOfNumber.at(0), "gregorian");
    EXPECT_EQ(tables.identifierOfNumber.at(7), "roc");
    EXPECT_EQ(tables.identifierOfNumber.at(10), "iso8601");
}
