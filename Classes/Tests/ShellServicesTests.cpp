#include "Classes/NotificationStores.h"
#include "Classes/ShellServices.h"
#include "Runtime/Graphics/Screen/ScreenManagerIPhone.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerStartup.h"

#include <gtest/gtest.h>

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
