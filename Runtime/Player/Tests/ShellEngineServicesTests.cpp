#include "Runtime/Player/ShellEngineServices.h"
#include "Runtime/Player/PlayerStartup.h"

#include <gtest/gtest.h>

namespace
{
int gRotationAttempts = 0;

ShellEngineServices RecognisableServices()
{
    ShellEngineServices services;
    services.wwwConnection.deliverReports = [] {};
    services.cameraCapture.isTextureCacheSupported = [] { return true; };
    services.mainDisplayGLES.selectedRenderingAPI = [] { return int(kRenderingAPIGLES2); };
    services.metal.systemVersion81OrLater = [] { return true; };
    services.attemptRotation = [] { ++gRotationAttempts; };
    return services;
}

// The engine's row installs the record the shell handed the start-up into
// each module and its stop leaves none of it behind; an engine run without
// a handed record leaves what a test installed itself.
TEST(ShellEngineServices, TheHandedRecordLastsFromTheEngineStartToItsStop)
{
    const ShellEngineServices handed = RecognisableServices();
    GetPlayerStartupHooks().shellServices = &handed;
    StartShellEngineServices();
    EXPECT_EQ(GetWWWConnectionFunctions().deliverReports, handed.wwwConnection.deliverReports);
    EXPECT_EQ(GetCameraCaptureFunctions().isTextureCacheSupported, handed.cameraCapture.isTextureCacheSupported);
    EXPECT_EQ(GetMetalShellHooks().systemVersion81OrLater, handed.metal.systemVersion81OrLater);
    EXPECT_EQ(GetSelectedRenderingAPI(), kRenderingAPIGLES2);
    ScreenManager screen;
    gRotationAttempts = 0;
    screen.SetAllowedOrientation(1, true);
    EXPECT_EQ(gRotationAttempts, 1);

    StopShellEngineServices();
    EXPECT_EQ(GetWWWConnectionFunctions().deliverReports, nullptr);
    EXPECT_EQ(GetCameraCaptureFunctions().isTextureCacheSupported, nullptr);
    EXPECT_EQ(GetMetalShellHooks().systemVersion81OrLater, nullptr);
    screen.SetAllowedOrientation(1, false);
    EXPECT_EQ(gRotationAttempts, 1) << "no rotation request reaches the shell";
    GetPlayerStartupHooks().shellServices = nullptr;

    InstallShellEngineServices(handed);
    StartShellEngineServices();
    StopShellEngineServices();
    EXPECT_EQ(GetWWWConnectionFunctions().deliverReports, handed.wwwConnection.deliverReports)
        << "nothing handed: the tables stay the test's";
    InstallShellEngineServices({});
}
} // namespace
