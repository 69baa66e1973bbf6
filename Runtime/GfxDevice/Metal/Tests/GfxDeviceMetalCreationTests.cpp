// Creating the Metal device through the device factory.
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/GfxDevice/GfxDeviceFactory.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GfxDevicePlatformHooks.h"
#include "Runtime/GfxDevice/Metal/MetalCaps.h"
#include "Runtime/GfxDevice/Metal/Testing/MetalDeviceTestScope.h"
#include "Runtime/GfxDevice/Testing/GraphicsServicesScope.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"

#include <gtest/gtest.h>

// The scope is built with false and the test makes the device itself, so the log lines and
// capabilities checked below come from this one creation.
TEST(GfxDeviceMetalCreationGLES3, TheFactoryMakesTheDeviceWithItsCapabilities)
{
    MetalDeviceTestScope scope(false);
    InstallGfxDeviceMetal();
    // Capturing starts right before creation; a later start would miss the lines counted below.
    LogCapture log;
    GfxDevice* device = CreateGfxDevice(kGfxRendererMetal, 4, 0, nullptr);
    // Fatal, because the following lines dereference the device.
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetRenderer(), kGfxRendererMetal);
    EXPECT_EQ(device->GetReservedValue(), -1);
    EXPECT_FALSE(device->UsesOpenGLTextureCoords());
    EXPECT_EQ(log.CountContaining("Init: screen size 64x32"), 1u);
    EXPECT_EQ(log.CountContaining("Initializing Metal device caps"), 1u);
    EXPECT_EQ(scope.windowWidth(), 64);
    EXPECT_EQ(scope.windowHeight(), 32);
    const GraphicsCaps& caps = GetGraphicsCaps();
    EXPECT_EQ(caps.rendererString, scope.standIn().device()->name());
    EXPECT_EQ(caps.vendorString, kMetalVendorString);
    EXPECT_EQ(caps.versionString, "Metal");
    EXPECT_EQ(caps.shaderCaps, 30);
    EXPECT_EQ(caps.maxMRTs, 4);
    EXPECT_FALSE(caps.hasPartialClear);
    EXPECT_TRUE(caps.supportsTextureFormat[14]);
    EXPECT_FALSE(caps.supportsTextureFormat[9]);
    EXPECT_TRUE(caps.supportsRenderTextureFormat[19]);
    // The caller owns what the factory returns and frees it under the graphics device label, while
    // the scope is still alive.
    DeleteWithLabel(device, kMemGfxDevice);
}

// The screen size line is logged but the capabilities line is not, which places the failure
// between those two steps. The function is called directly here, without installing the back end
// first.
TEST(GfxDeviceMetalCreationGLES3, WithoutAShellDeviceTheFactoryAnswersNull)
{
    MetalDeviceTestScope scope(false);
    scope.SetShellDevice(nullptr);
    LogCapture log;
    EXPECT_EQ(CreateGfxDeviceMetal(), nullptr);
    EXPECT_EQ(log.CountContaining("Init: screen size 64x32"), 1u);
    EXPECT_EQ(log.CountContaining("Initializing Metal device caps"), 0u);
}

TEST(GfxDeviceMetalCreationGLES3, StartUpMakesTheMetalDeviceWhenTheShellChoseMetal)
{
    MetalDeviceTestScope scope(false);
    // Puts back the device, the back ends and the hooks after the test.
    GraphicsServicesScope services;
    InstallGfxDeviceMetal();
    GfxDevicePlatformHooks hooks;
    hooks.getSelectedRenderingAPI = [] { return 4; };
    // The hooks go in before InitializeGfxDevice, which has to see the shell's choice when it
    // picks a renderer.
    SetGfxDevicePlatformHooks(hooks);
    EXPECT_TRUE(InitializeGfxDevice());
    GfxDevice* device = GetGfxDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetRenderer(), kGfxRendererMetal);
    // Deleted by hand before the services scope, declared after the Metal scope, is destroyed
    // first and restores the globals.
    DeleteWithLabel(device, kMemGfxDevice);
}
