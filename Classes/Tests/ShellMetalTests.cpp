// The shell's Metal probe and the entries the Metal back end reads.
#include "Classes/ShellMetal.h"
#include "Classes/ShellDisplay.h"
#include "Classes/ShellServices.h"

#include "Platform/Metal/MetalBundle.h"
#include "Platform/Metal/MetalCommandQueue.h"
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalObject.h"
#include "Platform/Metal/MetalStandIn.h"
#include "Runtime/GfxDevice/Metal/MetalShellHooks.h"

#include <gtest/gtest.h>

TEST(ShellMetalGLES3, TheProbeFindsADeviceOnlyWithTheStandInOn)
{
    // Counted before the first probe, so the comparison at the end covers each Metal object the
    // probe, the queue and the hooks bring to life in between.
    const int live = GetLiveMetalObjectCount();
    EXPECT_FALSE(ProbeMetalRenderingAPI());
    EXPECT_EQ(RuvovGetMetalDevice(), nullptr);
    EXPECT_EQ(RuvovGetMetalCommandQueue(), nullptr);

    SetMetalStandInEnabled(true);
    ASSERT_TRUE(ProbeMetalRenderingAPI());
    ASSERT_NE(RuvovGetMetalBundle(), nullptr);
    EXPECT_TRUE(RuvovGetMetalBundle()->isLoaded());
    EXPECT_NE(RuvovGetMetalDevice(), nullptr);
    MTLCommandQueue* queue = RuvovGetMetalCommandQueue();
    EXPECT_NE(queue, nullptr);
    EXPECT_EQ(RuvovGetMetalCommandQueue(), queue) << "one queue for the main display";

    // The hook table is read only after both installs; its entries must then lead to the same
    // device and queue that the shell's own getters return.
    InstallShellMetal();
    InstallShellEngineServices(MakeShellEngineServices());
    const MetalShellHooks& hooks = GetMetalShellHooks();
    EXPECT_EQ(hooks.getMetalDevice(), RuvovGetMetalDevice());
    EXPECT_EQ(hooks.getMetalCommandQueue(), queue);
    EXPECT_NE(hooks.setRenderWindowRect, nullptr);
    EXPECT_NE(hooks.clearWithShaderQuad, nullptr);
    // Teardown hands over an empty record before uninstalling, after which the table's device
    // entry and the shell's device are both null.
    InstallShellEngineServices({});
    UninstallShellMetal();
    EXPECT_EQ(GetMetalShellHooks().getMetalDevice, nullptr);
    EXPECT_EQ(RuvovGetMetalDevice(), nullptr);
    // Autoreleased objects stay alive until their pool drains, so counting before this could
    // report a leak that isn't one.
    DrainMetalAutoreleasePool();
    EXPECT_EQ(GetLiveMetalObjectCount(), live) << "the shell's Metal objects are released";
    SetMetalStandInEnabled(false);
}
