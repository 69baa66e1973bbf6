// The client driving the real OpenGL ES 2.0 device on Mesa from a render
// thread: the context moves to that thread, the frame is drawn from the
// stream and read back through a synchronous command.
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/Threaded/Testing/TestGfxWorker.h"

#include <gtest/gtest.h>

#include <array>

namespace
{
constexpr int kMesaClientSize = 8;
}

TEST(GfxDeviceClientMesa, RenderThreadClearsAndReadsBackTheFrame)
{
    LogCapture log;
    const GraphicsCaps savedCaps = GetGraphicsCaps();
    SetSelectedRenderingAPI(kRenderingAPIGLES2);
    SetMainDisplayRenderingSize(kMesaClientSize, kMesaClientSize);
    GfxDevice* device = CreateGfxDeviceGLES20();
    ASSERT_NE(device, nullptr) << log.Text();
    std::array<uint8_t, kMesaClientSize * kMesaClientSize * 4> pixels{};
    {
        ScopedTestGfxWorkerFactory factory(*device);
        GfxDeviceClient client(true, false, 1 << 16, nullptr);
        client.SetRealDevice(device);
        // The context leaves this thread for the render thread.
        client.ReleaseThreadOwnership();
        client.BeginFrame();
        client.SetViewport(0, 0, kMesaClientSize, kMesaClientSize);
        client.Clear(kGfxClearColor, ColorRGBAf(1, 0, 0, 1), 1.0f, 0);
        client.SetScissorRect(0, 0, kMesaClientSize / 2, kMesaClientSize);
        client.Clear(kGfxClearColor, ColorRGBAf(0, 1, 0, 1), 1.0f, 0);
        client.DisableScissor();
        EXPECT_TRUE(client.CaptureScreenshot(0, 0, kMesaClientSize, kMesaClientSize, pixels.data()));
        client.EndFrame();
        client.FinishRendering();
    } // the client's quit ends the render thread
    device->AcquireThreadOwnership();
    // Left half green, right half red.
    const uint8_t* left = &pixels[(3 * kMesaClientSize + 1) * 4];
    const uint8_t* right = &pixels[(3 * kMesaClientSize + kMesaClientSize - 1) * 4];
    EXPECT_EQ(left[0], 0);
    EXPECT_EQ(left[1], 255);
    EXPECT_EQ(right[0], 255);
    EXPECT_EQ(right[1], 0);
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
    DeleteWithLabel(device, kMemGfxDevice);
    ShutdownMainDisplay();
    SetSelectedRenderingAPI(0);
    GetGraphicsCaps() = savedCaps;
}
