// Two cameras set up and clear their rectangles of the back buffer on the
// OpenGL ES device on Mesa; the read-back pixels show both. Each suite runs
// in a process of its OpenGL ES version.
#include <gtest/gtest.h>

#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"

#include <array>
#include <cstdlib>
#include <vector>

namespace
{
// Twice as wide as high, with even sides, so the half viewports end on whole pixels: x splits at
// 16 and y at 8.
constexpr int kMesaWidth = 32, kMesaHeight = 16;

class CameraClearMesa : public ::testing::Test
{
protected:
    // Holds the whole test, so both API versions run the same steps. A failed ASSERT_TRUE leaves
    // only this method with m_Device still null, which is why TearDown checks it.
    void RunOn(int renderingAPI)
    {
        SetSelectedRenderingAPI(renderingAPI);
        SetMainDisplayRenderingSize(kMesaWidth, kMesaHeight);
        m_Previous = GetUncheckedGfxDevice();
        m_Device = static_cast<GfxDeviceGLES20*>(CreateGfxDeviceGLES20());
        ASSERT_TRUE(m_Device) << m_Log.Text();
        SetGfxDevice(m_Device);
        GetRenderManager().SetWindowRect(Rectf{0, 0, float(kMesaWidth), float(kMesaHeight)});
        m_Device->BeginFrame();

        // Left half red, right half green in the upper half; the rest stays blue.
        Camera* background = MakeCamera(Rectf{0, 0, 1, 1}, ColorRGBAf(0, 0, 1, 1));
        Camera* left = MakeCamera(Rectf{0, 0, 0.5f, 1}, ColorRGBAf(1, 0, 0, 1));
        Camera* right = MakeCamera(Rectf{0.5f, 0.5f, 0.5f, 0.5f}, ColorRGBAf(0, 1, 0, 1));
        // The order matters: the background fills the surface, then the other two overwrite their
        // own rectangles. A clear that ignored the viewport would leave the last colour, green,
        // everywhere.
        for (Camera* camera : {background, left, right})
        {
            camera->SetupRender(Camera::kSetupActivateTarget);
            camera->Clear();
        }
        std::vector<uint8_t> pixels(kMesaWidth * kMesaHeight * 4);
        gGL->PixelStorei(GL_PACK_ALIGNMENT, 1);
        gGL->ReadPixels(0, 0, kMesaWidth, kMesaHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // OpenGL returns the bottom row first, so y 8 to 15 is the upper half. at(16, 8) reads
        // from byte (8 * 32 + 16) * 4 = 1088.
        auto at = [&](int x, int y) {
            const uint8_t* p = &pixels[size_t(y * kMesaWidth + x) * 4];
            return std::array<int, 3>{p[0], p[1], p[2]};
        };
        using Rgb = std::array<int, 3>;
        // The samples sit in corners of the rectangles, on both sides of the splits at x 16 and y
        // 8, so an edge off by one pixel shows.
        EXPECT_EQ(at(0, 0), (Rgb{255, 0, 0}));
        EXPECT_EQ(at(15, 15), (Rgb{255, 0, 0}));
        EXPECT_EQ(at(16, 0), (Rgb{0, 0, 255}));
        EXPECT_EQ(at(31, 7), (Rgb{0, 0, 255}));
        EXPECT_EQ(at(16, 8), (Rgb{0, 255, 0}));
        EXPECT_EQ(at(31, 15), (Rgb{0, 255, 0}));
        EXPECT_EQ(GLenum(GL_NO_ERROR), gGL->GetError());
    }
    // The cameras go while the device is still installed. The previous device is put back before
    // this one is deleted, so the global never points at freed memory.
    void TearDown() override
    {
        for (Ruvov::GameObject* gameObject : m_Objects)
            DestroyObjectHighLevel(gameObject);
        GetRenderManager().SetWindowRect(Rectf{0, 0, 128, 128});
        if (m_Device)
        {
            m_Device->EndFrame();
            SetGfxDevice(m_Previous);
            DeleteWithLabel(m_Device, kMemGfxDevice);
        }
        ShutdownMainDisplay();
        SetSelectedRenderingAPI(0);
    }
    Camera* MakeCamera(const Rectf& viewport, const ColorRGBAf& color)
    {
        Ruvov::GameObject* gameObject = CreateGameObject("camera", {"Transform", "Camera"});
        m_Objects.push_back(gameObject);
        Camera* camera = gameObject->QueryComponent<Camera>();
        camera->SetNormalizedViewportRect(viewport);
        camera->SetBackgroundColor(color);
        camera->SetClearFlags(2);
        return camera;
    }

    // Captures from the fixture's construction on, so a failed device creation can print what was
    // logged.
    LogCapture m_Log;
    GfxDeviceGLES20* m_Device = nullptr;
    GfxDevice* m_Previous = nullptr;
    std::vector<Ruvov::GameObject*> m_Objects;
};

using CameraClearMesaGLES2 = CameraClearMesa;
using CameraClearMesaGLES3 = CameraClearMesa;
} // namespace

// Both aliases name one fixture class, but the macro builds the suite name from the alias, so a
// test filter can pick one version per process.
TEST_F(CameraClearMesaGLES2, TwoViewportsClearTheirRectangles) { RunOn(kRenderingAPIGLES2); }
TEST_F(CameraClearMesaGLES3, TwoViewportsClearTheirRectangles) { RunOn(kRenderingAPIGLES3); }
