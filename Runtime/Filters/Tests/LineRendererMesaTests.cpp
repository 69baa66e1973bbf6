// A three-point line, red to blue, drawn as its camera-facing ribbon by the
// OpenGL ES device on Mesa and read back, once per OpenGL ES version.
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Filters/LineRenderer.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLES/DrawCallPreparationGLES.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdlib>
#include <vector>

namespace
{
constexpr int kLineMesaSize = 16;

// Brings up a real device for the API given by the derived class, and owns the game objects, the
// device and the pixels read back. The two API versions need their own fixture types because
// TEST_F builds the fixture without arguments.
class LineMesaBase : public ::testing::Test
{
protected:
    explicit LineMesaBase(int api) : m_Api(api) {}
    void SetUp() override
    {
        // The caps are global and are saved before a device is created, so TearDown can restore
        // what other tests expect.
        savedCaps = GetGraphicsCaps();
        // The API and the display size are chosen before the device is created.
        SetSelectedRenderingAPI(m_Api);
        SetMainDisplayRenderingSize(kLineMesaSize, kLineMesaSize);
        device = static_cast<GfxDeviceGLES20*>(CreateGfxDeviceGLES20());
        ASSERT_TRUE(device) << log.Text();
        SetGfxDevice(device);
    }
    void TearDown() override
    {
        // Undone in dependency order: the camera stops being current before its object is
        // destroyed, and the device is unset as the global one before it is deleted.
        GetRenderManager().SetCurrentCamera(nullptr);
        for (Ruvov::GameObject* gameObject : objects)
            DestroyObjectHighLevel(gameObject);
        SetGfxDevice(nullptr);
        // A failed assertion in SetUp still leads here, with no device to free.
        if (device != nullptr)
        {
            ClearFixedFunctionCachesGLES(GetFixedFunctionCachesGLES(200));
            DeleteWithLabel(device, kMemGfxDevice);
        }
        ShutdownMainDisplay();
        SetSelectedRenderingAPI(0);
        GetGraphicsCaps() = savedCaps;
    }

    // The line's points come from its stored form: the renderer part of a
    // fresh line, then three points 5 units in front of the camera (its view
    // matrix flips z), widths 1, red to blue.
    LineRenderer* MakeLine()
    {
        Ruvov::GameObject* gameObject = CreateGameObject("line", {"Transform", "LineRenderer"});
        objects.push_back(gameObject);
        auto* line = gameObject->QueryComponent<LineRenderer>();
        // Gives the stored form room for three points, so that their bytes can be overwritten in
        // place.
        line->SetVertexCount(3);
        Bytes bytes = WriteObject(*line);
        // Counted from the end, so the renderer part may have any length: 3 points of 12 bytes,
        // then 17 bytes for two widths (8), two colours (8) and the world space flag (1), 53 in
        // all.
        const std::size_t first = bytes.size() - (3 * 12 + 17);
        const float points[9] = {-1, 0, 5, 0, 0, 5, 1, 0, 5};
        std::memcpy(&bytes[first], points, sizeof(points));
        EXPECT_FALSE(ReadObject(*line, bytes).outOfBounds);
        // Set after the read, which would replace the colours with the stored ones.
        line->SetColors(ColorRGBAf{1, 0, 0, 1}, ColorRGBAf{0, 0, 1, 1});
        return line;
    }

    // Leaves the picture in pixels for Pixel to look at. The camera must be current before the
    // line renders, since the ribbon is turned to face it.
    void DrawLine()
    {
        GetRenderManager().SetWindowRect(Rectf{0, 0, float(kLineMesaSize), float(kLineMesaSize)});
        Ruvov::GameObject* cameraObject = CreateGameObject("camera", {"Transform", "Camera"});
        objects.push_back(cameraObject);
        Camera* camera = cameraObject->QueryComponent<Camera>();
        GetRenderManager().SetCurrentCamera(camera);
        LineRenderer* line = MakeLine();

        device->BeginFrame();
        device->SetViewport(0, 0, kLineMesaSize, kLineMesaSize);
        device->Clear(kGfxClearColor | kGfxClearDepth, {0, 0, 0, 1}, 1, 0);
        device->SetProjectionMatrix(camera->GetProjectionMatrix());
        device->SetViewMatrix(camera->GetWorldToCameraMatrix());
        device->SetFFLighting(false, false, 0);
        ChannelAssigns vertexAndColor;
        vertexAndColor.Bind(0, 1);
        vertexAndColor.Bind(2, 2);
        line->Render(0, vertexAndColor);
        pixels.resize(kLineMesaSize * kLineMesaSize * 4);
        // Read back before EndFrame, while the frame just drawn is still the current one.
        ASSERT_TRUE(device->CaptureScreenshot(0, 0, kLineMesaSize, kLineMesaSize, pixels.data()));
        device->EndFrame();
        EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
    }
    // Four bytes per pixel, row by row: (8, 8) starts at (8 * 16 + 8) * 4 = 544. Valid only once
    // DrawLine has sized the buffer.
    const uint8_t* Pixel(int x, int y) const { return &pixels[(y * kLineMesaSize + x) * 4]; }
    void ExpectRedToBlue()
    {
        DrawLine();
        // Row 8 runs along the ribbon, with columns 6 and 10 on either side of the middle. The
        // ends are compared channel against channel, as exact values depend on where the pixel
        // centres fall.
        const uint8_t* left = Pixel(6, 8);
        const uint8_t* middle = Pixel(8, 8);
        const uint8_t* right = Pixel(10, 8);
        EXPECT_GT(left[0], left[2]) << "red end";
        EXPECT_GT(right[2], right[0]) << "blue end";
        // Half red and half blue would be near 128 each; 60 leaves room for rasterisation while
        // still requiring both colours.
        EXPECT_GT(middle[0], 60);
        EXPECT_GT(middle[2], 60);
        EXPECT_EQ(middle[1], 0);
        // Row 2 is clear of the ribbon and must keep the black of the clear.
        for (int x : {2, 8, 13})
            EXPECT_EQ(Pixel(x, 2)[0] + Pixel(x, 2)[2], 0) << "outside the ribbon at " << x;
    }

    LogCapture log;
    GfxDeviceGLES20* device = nullptr;
    std::vector<Ruvov::GameObject*> objects;
    GraphicsCaps savedCaps;
    std::vector<uint8_t> pixels;

private:
    int m_Api;
};

class LineRendererMesa : public LineMesaBase
{
protected:
    LineRendererMesa() : LineMesaBase(kRenderingAPIGLES2) {}
};
class LineRendererMesaGLES3 : public LineMesaBase
{
protected:
    LineRendererMesaGLES3() : LineMesaBase(kRenderingAPIGLES3) {}
};
} // namespace

TEST_F(LineRendererMesa, ThreePointLineRunsRedToBlue) { ExpectRedToBlue(); }

TEST_F(LineRendererMesaGLES3, ThreePointLineRunsRedToBlue) { ExpectRedToBlue(); }
