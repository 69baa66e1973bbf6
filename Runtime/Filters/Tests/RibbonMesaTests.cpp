// Camera-facing ribbons drawn by the OpenGL ES device on Mesa and read back,
// once per OpenGL ES version: a three-point line red to blue, and a trail
// left by a few frames of scripted motion.
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Filters/LineRenderer.h"
#include "Runtime/Filters/TrailRenderer.h"
#include "Runtime/Time/TimeManager.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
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
// Draws line and trail ribbons through a real camera and OpenGL ES device into a 16 by 16 target
// and compares colours along and around them. LineMesaBase sets up the device; MakeCamera and
// MakeLine or a scripted trail supply the scene, and DrawRibbon renders one frame into pixels,
// which Pixel then reads. The camera has to be made and set as current before a ribbon is drawn.
// Two subclasses run the same scenes, one per API version.
constexpr int kLineMesaSize = 16;

class LineMesaBase : public ::testing::Test
{
protected:
    explicit LineMesaBase(int api) : m_Api(api) {}
    void SetUp() override
    {
        savedCaps = GetGraphicsCaps();
        SetSelectedRenderingAPI(m_Api);
        SetMainDisplayRenderingSize(kLineMesaSize, kLineMesaSize);
        device = static_cast<GfxDeviceGLES20*>(CreateGfxDeviceGLES20());
        ASSERT_TRUE(device) << log.Text();
        SetGfxDevice(device);
    }
    void TearDown() override
    {
        // The render manager must let go of the camera before its game object is destroyed, or it
        // would keep a dangling pointer.
        GetRenderManager().SetCurrentCamera(nullptr);
        for (Ruvov::GameObject* gameObject : objects)
            DestroyObjectHighLevel(gameObject);
        // The ribbons are destroyed while the device is still current; after that it is unset and
        // deleted.
        SetGfxDevice(nullptr);
        if (device != nullptr)
        {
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
        // Sized before writing, so the stored form already holds three points to overwrite.
        line->SetVertexCount(3);
        Bytes bytes = WriteObject(*line);
        // The points are found from the end: three of 12 bytes, then 17 bytes that follow them, so
        // they start 53 bytes before the end. A change to the fields stored after the points
        // changes this offset.
        const std::size_t first = bytes.size() - (3 * 12 + 17);
        const float points[9] = {-1, 0, 5, 0, 0, 5, 1, 0, 5};
        std::memcpy(&bytes[first], points, sizeof(points));
        // A read that runs past the bytes would mean that the stored layout no longer matches.
        EXPECT_FALSE(ReadObject(*line, bytes).outOfBounds);
        // Neither end has any green, so a blend along the line has none either.
        line->SetColors(ColorRGBAf{1, 0, 0, 1}, ColorRGBAf{0, 0, 1, 1});
        return line;
    }

    Camera* MakeCamera()
    {
        // Set before the camera is created; a square window gives both axes the same scale in the
        // image.
        GetRenderManager().SetWindowRect(Rectf{0, 0, float(kLineMesaSize), float(kLineMesaSize)});
        Ruvov::GameObject* cameraObject = CreateGameObject("camera", {"Transform", "Camera"});
        objects.push_back(cameraObject);
        Camera* camera = cameraObject->QueryComponent<Camera>();
        // Render takes no camera argument, so the camera is made current here for the ribbon to
        // face.
        GetRenderManager().SetCurrentCamera(camera);
        return camera;
    }
    void DrawLine()
    {
        Camera* camera = MakeCamera();
        LineRenderer* line = MakeLine();
        DrawRibbon(*camera, *line);
    }
    // A white trail, fading to transparent black at the tail, behind an
    // object moved right to left over five frames 5 units ahead.
    void DrawTrail()
    {
        Camera* camera = MakeCamera();
        auto* time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The trail takes its time from the manager in the context, so the test installs its own
        // and sets the clock by hand.
        SetManagerPtrInContext(ManagerContext::kTimeManager, time);
        Ruvov::GameObject* mover = CreateGameObject("mover", {"Transform", "TrailRenderer"});
        objects.push_back(mover);
        auto* trail = mover->QueryComponent<TrailRenderer>();
        trail->m_StartWidth = trail->m_EndWidth = 0.5f;
        // The last of the trail's colours, used at the tail. The others stay white, so the fade is
        // confined to the last quarter.
        trail->m_Colors[4] = ColorRGBA32{0, 0, 0, 0};
        for (int frame = 0; frame < 5; ++frame)
        {
            // Time and position are both set before the update, which then records a point for
            // that moment. The five frames run from 0 to 0.4 seconds and from x = 1.2 down to -1.2
            // in steps of 0.6.
            time->SetTime(0.1 * frame);
            mover->GetTransform()->SetPosition(Vector3f(1.2f - 0.6f * float(frame), 0, 5));
            trail->UpdateRenderer();
        }
        DrawRibbon(*camera, *trail);
        // Taken out of the context before it is destroyed, and after the drawing, so nothing looks
        // up a deleted manager.
        SetManagerPtrInContext(ManagerContext::kTimeManager, nullptr);
        DestroySingleObject(time);
    }
    void DrawRibbon(Camera& cameraRef, Renderer& ribbon)
    {
        Camera* camera = &cameraRef;
        device->BeginFrame();
        device->SetViewport(0, 0, kLineMesaSize, kLineMesaSize);
        device->Clear(kGfxClearColor | kGfxClearDepth, {0, 0, 0, 1}, 1, 0);
        // Taken from the camera, so the ribbon's world positions are projected as in a normal
        // frame.
        device->SetProjectionMatrix(camera->GetProjectionMatrix());
        device->SetViewMatrix(camera->GetWorldToCameraMatrix());
        device->SetFFLighting(false, false, 0);
        ChannelAssigns vertexAndColor;
        vertexAndColor.Bind(0, 1);
        vertexAndColor.Bind(2, 2);
        ribbon.Render(0, vertexAndColor);
        // Sized before the capture, so Pixel stays within the buffer even if the capture fails.
        pixels.resize(kLineMesaSize * kLineMesaSize * 4);
        ASSERT_TRUE(device->CaptureScreenshot(0, 0, kLineMesaSize, kLineMesaSize, pixels.data()));
        device->EndFrame();
        EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
    }
    // Points at four bytes, red first, with rows counted from the bottom; it is valid until pixels
    // is resized.
    const uint8_t* Pixel(int x, int y) const { return &pixels[(y * kLineMesaSize + x) * 4]; }
    void ExpectRedToBlue()
    {
        DrawLine();
        // Row 8 runs along the ribbon, with columns 6, 8 and 10 on its left, near its middle and
        // on its right.
        const uint8_t* left = Pixel(6, 8);
        const uint8_t* middle = Pixel(8, 8);
        const uint8_t* right = Pixel(10, 8);
        EXPECT_GT(left[0], left[2]) << "red end";
        EXPECT_GT(right[2], right[0]) << "blue end";
        // Near the middle both ends contribute, so red and blue must both be clearly present; a
        // sudden switch from red to blue would fail.
        EXPECT_GT(middle[0], 60);
        EXPECT_GT(middle[2], 60);
        EXPECT_EQ(middle[1], 0);
        // Row 2 lies well below the ribbon, so the cleared black must remain there.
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

TEST_F(LineRendererMesa, TrailFadesFromTheObjectToItsTail)
{
    DrawTrail();
    // The head (left, where the object is now) is white; the tail fades out
    // over its last quarter; nothing above or below the ribbon.
    const uint8_t* head = Pixel(5, 8);
    // Still ahead of the fading quarter, which covers x from 0.6 to 1.2, so it is as white as the
    // head.
    const uint8_t* middle = Pixel(8, 8);
    const uint8_t* tail = Pixel(10, 8);
    EXPECT_GT(head[0], 200);
    EXPECT_GT(middle[0], 200);
    EXPECT_LT(tail[0], middle[0]) << "the tail fades";
    for (int x : {5, 8, 10})
        EXPECT_EQ(Pixel(x, 2)[0], 0) << x;
    // The object started at x = 1.2, and nothing may be drawn to the right of that point.
    EXPECT_EQ(Pixel(13, 8)[0], 0) << "past the oldest point";
}

TEST_F(LineRendererMesaGLES3, ThreePointLineRunsRedToBlue) { ExpectRedToBlue(); }

TEST_F(LineRendererMesaGLES3, TrailFadesFromTheObjectToItsTail)
{
    DrawTrail();
    // The same head, fade and end checks as for the other version, without the rows outside the
    // ribbon.
    EXPECT_GT(Pixel(5, 8)[0], 200);
    EXPECT_LT(Pixel(10, 8)[0], Pixel(8, 8)[0]);
    EXPECT_EQ(Pixel(13, 8)[0], 0);
}
