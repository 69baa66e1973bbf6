// A clear folded into a pass's load actions leaves the pixels the OpenGL
// ES 3.0 device's clear leaves.
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Metal/MetalRenderPass.h"
#include "Runtime/GfxDevice/Metal/Testing/MetalDeviceTestScope.h"

#include <gtest/gtest.h>

namespace
{
constexpr int kSide = 16;
// Each component is a whole byte when scaled by 255 (51, 102, 153, 204), so a difference in
// rounding cannot make the two devices disagree.
const ColorRGBAf kClearColor{0.2f, 0.4f, 0.6f, 0.8f};

// Creates the device, clears and captures inside one frame, then undoes the global changes. The
// row order of the capture doesn't matter because one colour fills every pixel. When creation
// fails, the result is 1024 zero bytes.
std::vector<uint8_t> ClearOnTheGLES30Device()
{
    const GraphicsCaps savedCaps = GetGraphicsCaps();
    SetSelectedRenderingAPI(kRenderingAPIGLES3);
    SetMainDisplayRenderingSize(kSide, kSide);
    GfxDevice* device = CreateGfxDeviceGLES30();
    std::vector<uint8_t> pixels(size_t(kSide) * kSide * 4);
    // A fatal assertion can't be used in a function that returns a value, so the null case is
    // reported here and skipped below.
    EXPECT_NE(device, nullptr);
    if (device)
    {
        SetGfxDevice(device);
        device->BeginFrame();
        device->SetViewport(0, 0, kSide, kSide);
        device->Clear(kGfxClearColor | kGfxClearDepth, kClearColor, 1.0f, 0);
        EXPECT_TRUE(device->CaptureScreenshot(0, 0, kSide, kSide, pixels.data()));
        device->EndFrame();
        // The global pointer is cleared before the device is deleted, so it never refers to a
        // freed object.
        SetGfxDevice(nullptr);
        DeleteWithLabel(device, kMemGfxDevice);
    }
    ShutdownMainDisplay();
    SetSelectedRenderingAPI(0);
    GetGraphicsCaps() = savedCaps;
    return pixels;
}
} // namespace

TEST(MetalFoldedClearGLES3, PixelsEqualTheOpenGLESDevicesClear)
{
    const std::vector<uint8_t> expected = ClearOnTheGLES30Device();
    MetalDeviceTestScope scope;
    ASSERT_TRUE(scope.hasDevice());
    scope.StartFrame(1);
    GfxDeviceMetal& device = scope.device();
    device.BeginFrame();
    MetalRenderSurface& color = scope.NewColorSurface(kSide, kSide);
    MetalRenderSurface& depth = scope.NewDepthSurface(kSide, kSide);
    RenderSurfaceBase* colors[1] = {&color};
    device.SetRenderTargets(1, colors, &depth, 0, 0);
    // Nothing is drawn after this, so the texture's contents depend on the clear alone.
    device.Clear(kGfxClearColor | kGfxClearDepth, kClearColor, 1.0f, 0);
    EndCurrentMetalRenderPass();
    EXPECT_EQ(ReadMetalTexturePixels(*color.texture), expected);
    // 0.2 * 255 = 51 and 0.8 * 255 = 204. These keep two equally blank images from passing as a
    // match.
    EXPECT_EQ(expected[0], 51);
    EXPECT_EQ(expected[3], 204);
}
