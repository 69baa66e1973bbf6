// The real OpenGL ES devices on Mesa driven from the worker's render thread:
// the frame the client's stream draws there is byte-identical to the frame
// the same calls draw on the device directly. One ES version per process.
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLESStartup.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceFactory.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Testing/GraphicsServicesScope.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClientBuilder.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceWorker.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr int kWorkerMesaSize = 16;

// Three clears, two of them scissored, read back through a synchronous
// command when the device is the client.
std::vector<uint8_t> DrawWorkerMesaFrame(GfxDevice& device)
{
    std::vector<uint8_t> pixels(kWorkerMesaSize * kWorkerMesaSize * 4);
    device.BeginFrame();
    device.SetViewport(0, 0, kWorkerMesaSize, kWorkerMesaSize);
    device.Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf(0.25f, 0.5f, 0.75f, 1), 1.0f, 0);
    device.SetScissorRect(0, 0, kWorkerMesaSize / 2, kWorkerMesaSize);
    device.Clear(kGfxClearColor, ColorRGBAf(1, 0, 0, 1), 1.0f, 0);
    device.SetScissorRect(4, 4, 8, 4);
    device.Clear(kGfxClearColor, ColorRGBAf(0, 1, 0.5f, 1), 1.0f, 0);
    device.DisableScissor();
    EXPECT_TRUE(device.CaptureScreenshot(0, 0, kWorkerMesaSize, kWorkerMesaSize, pixels.data()));
    device.EndFrame();
    device.FinishRendering();
    return pixels;
}

// The frame through CreateGfxDevice with the flags; empty when no device.
std::vector<uint8_t> WorkerMesaFrame(int renderer, uint32_t flags, int api)
{
    // Puts back the devices, back ends and capabilities on return.
    GraphicsServicesScope services;
    SetSelectedRenderingAPI(api);
    SetMainDisplayRenderingSize(kWorkerMesaSize, kWorkerMesaSize);
    InstallGfxDeviceGLES();
    InstallGfxDeviceClientBuilder();
    std::vector<uint8_t> pixels;
    if (GfxDevice* device = CreateGfxDevice(renderer, flags, 0, nullptr))
    {
        EXPECT_EQ(device->GetRenderer(), renderer);
        pixels = DrawWorkerMesaFrame(*device);
        if (auto* client = dynamic_cast<GfxDeviceClient*>(device))
        {
            EXPECT_TRUE(static_cast<GfxDeviceWorker*>(client->GetWorker())->HasThread());
            // The frame's synchronous commands ran there: the render thread
            // owns the device.
            EXPECT_FALSE(IsRealGfxDeviceThreadOwner());
        }
        DeleteWithLabel(device, kMemGfxDevice);
    }
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
    ShutdownMainDisplay();
    SetSelectedRenderingAPI(0);
    return pixels;
}

void ExpectThreadedFrameMatchesDirect(int renderer, int api)
{
    LogCapture log;
    const std::vector<uint8_t> direct = WorkerMesaFrame(renderer, kGfxDeviceCreateRealDirectly, api);
    ASSERT_FALSE(direct.empty()) << log.Text();
    const std::vector<uint8_t> threaded = WorkerMesaFrame(renderer, kGfxDeviceCreateThreaded, api);
    ASSERT_EQ(threaded.size(), direct.size()) << log.Text();
    EXPECT_EQ(threaded, direct);
    // Left half red, the inner scissor green-blue, the rest the first clear.
    const uint8_t* inner = &direct[(5 * kWorkerMesaSize + 6) * 4];
    EXPECT_EQ(inner[1], 255);
    const uint8_t* right = &direct[(1 * kWorkerMesaSize + 14) * 4];
    EXPECT_EQ(right[0], 64);
    EXPECT_EQ(log.CountContaining("Gfx command not handled"), 0u);
}
} // namespace

TEST(GfxDeviceWorkerMesa, RenderThreadFrameMatchesTheDirectDevice)
{
    ExpectThreadedFrameMatchesDirect(kGfxRendererOpenGLES20, kRenderingAPIGLES2);
}

TEST(GfxDeviceWorkerMesaGLES3, RenderThreadFrameMatchesTheDirectDevice)
{
    ExpectThreadedFrameMatchesDirect(kGfxRendererOpenGLES30, kRenderingAPIGLES3);
}
