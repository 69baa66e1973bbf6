// On the OpenGL ES device on Mesa, one process per version: a script draws
// with GL while a camera renders and reads the result back with
// Texture2D.ReadPixels (the matrices come back as the camera left them);
// and a texture filled by SetPixels and uploaded by Apply encodes to a PNG
// file that libpng reads back.
#include <png.h>
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Platform/GLES/GLESDispatch.h"
#include "Runtime/ScriptBindings/Rendering/Tests/RenderingTestSupport.h"
#include "ScriptAPI/Rendering/GL.h"
#include "ScriptAPI/Rendering/Texture2D.h"

namespace RenderingTests
{
namespace
{
namespace S = DivivUvozev;
constexpr int kGLMesaWidth = 32, kGLMesaHeight = 16;

class GLBindingsMesa : public RenderingTest
{
protected:
    void StartDevice(int renderingAPI)
    {
        SetSelectedRenderingAPI(renderingAPI);
        SetMainDisplayRenderingSize(kGLMesaWidth, kGLMesaHeight);
        previous = GetUncheckedGfxDevice();
        device = static_cast<GfxDeviceGLES20*>(CreateGfxDeviceGLES20());
        ASSERT_TRUE(device) << console->Text();
        SetGfxDevice(device);
        GetRenderManager().SetWindowRect(Rectf{0, 0, float(kGLMesaWidth), float(kGLMesaHeight)});
        device->BeginFrame();
    }

    void DrawAndReadBack(int renderingAPI)
    {
        StartDevice(renderingAPI);
        if (!device)
            return;

        Camera& camera = AddCamera("eye", {0, 0, -10});
        camera.SetBackgroundColor(ColorRGBAf(0, 0, 1, 1));
        camera.SetClearFlags(2);
        camera.SetupRender(Camera::kSetupActivateTarget);
        camera.Clear();
        GetRenderManager().SetCurrentCamera(&camera);
        const Matrix4x4f view = device->GetViewMatrix(), projection = device->GetProjectionMatrix();

        // The left half of the lower half, in pixels.
        device->SetFFLighting(false, false, 0);
        S::GL::PushMatrix();
        S::GL::LoadPixelMatrix();
        S::GL::Begin(S::GL::QUADS);
        device->ImmediateColor(1, 1, 0, 1);
        S::GL::Vertex3(0, 0, 0);
        S::GL::Vertex3(16, 0, 0);
        S::GL::Vertex3(16, 8, 0);
        S::GL::Vertex3(0, 8, 0);
        S::GL::End();
        S::GL::PopMatrix();
        for (int i = 0; i < 16; ++i)
        {
            EXPECT_EQ(device->GetViewMatrix().m_Data[i], view.m_Data[i]) << i;
            EXPECT_EQ(device->GetProjectionMatrix().m_Data[i], projection.m_Data[i]) << i;
        }

        Ref<S::Texture2D> texture = S::Texture2D::New(kGLMesaWidth, kGLMesaHeight, S::TextureFormat::ARGB32, false);
        texture->ReadPixels(S::Rect(0, 0, float(kGLMesaWidth), float(kGLMesaHeight)), 0, 0);
        const System::ArrayOf<S::Color> pixels = texture->GetPixels();
        auto at = [&](int x, int y) {
            const S::Color c = pixels[size_t(y * kGLMesaWidth + x)];
            return std::array<float, 3>{c.r, c.g, c.b};
        };
        using Rgb = std::array<float, 3>;
        EXPECT_EQ(at(0, 0), (Rgb{1, 1, 0}));
        EXPECT_EQ(at(15, 7), (Rgb{1, 1, 0}));
        EXPECT_EQ(at(16, 0), (Rgb{0, 0, 1}));
        EXPECT_EQ(at(0, 8), (Rgb{0, 0, 1}));
        EXPECT_EQ(at(31, 15), (Rgb{0, 0, 1}));

        // Outside the texture, or a negative rectangle: logged, the pixels kept.
        texture->ReadPixels(S::Rect(0, 0, 4, 4), kGLMesaWidth, 0);
        EXPECT_EQ(ConsoleCount("Trying to read pixels out of bounds"), 1u);
        texture->ReadPixels(S::Rect(0, 0, -4, 4), 0, 0);
        EXPECT_EQ(ConsoleCount("Negative read pixels rectangle width|height"), 1u);
        EXPECT_EQ(texture->GetPixels()[0].r, 1.0f);
        GetRenderManager().SetCurrentCamera(nullptr);
    }

    void EncodeAppliedTexture(int renderingAPI)
    {
        StartDevice(renderingAPI);
        if (!device)
            return;
        Ref<S::Texture2D> texture = S::Texture2D::New(4, 4);
        auto colors = System::ArrayOf<S::Color>::New(16);
        for (size_t i = 0; i < 16; ++i)
            colors[i] = S::Color(float(i) / 15.0f, 0.0f, 1.0f - float(i) / 15.0f, 1.0f);
        texture->SetPixels(colors);
        texture->Apply();
        const System::ArrayOf<uint8_t> file = texture->EncodeToPNG();
        ASSERT_FALSE(file.IsNull());
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_memory(&image, file.begin(), file.Length())) << image.message;
        image.format = PNG_FORMAT_RGBA;
        ASSERT_EQ(image.width, 4u);
        ASSERT_EQ(image.height, 4u);
        std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) << image.message;
        // The file's first row is the texture's top row: pixels 12 to 15.
        EXPECT_EQ(pixels[0], 204);  // 12 / 15 of 255
        EXPECT_EQ(pixels[2], 51);
        EXPECT_EQ(pixels[12 * 4 + 0], 0);   // last row, first pixel: pixel 0
        EXPECT_EQ(pixels[12 * 4 + 2], 255);
        EXPECT_EQ(GLenum(GL_NO_ERROR), gGL->GetError());
    }
    void TearDown() override
    {
        RenderingTest::TearDown();
        GetRenderManager().SetWindowRect(Rectf{0, 0, 128, 128});
        if (device)
        {
            device->EndFrame();
            SetGfxDevice(previous);
            DeleteWithLabel(device, kMemGfxDevice);
        }
        ShutdownMainDisplay();
        SetSelectedRenderingAPI(0);
    }

    GfxDeviceGLES20* device = nullptr;
    GfxDevice* previous = nullptr;
};

using GLBindingsMesaGLES2 = GLBindingsMesa;
using GLBindingsMesaGLES3 = GLBindingsMesa;
} // namespace

TEST_F(GLBindingsMesaGLES2, ScriptDrawsDuringACameraRenderAndReadsItBack) { DrawAndReadBack(kRenderingAPIGLES2); }
TEST_F(GLBindingsMesaGLES3, ScriptDrawsDuringACameraRenderAndReadsItBack) { DrawAndReadBack(kRenderingAPIGLES3); }
TEST_F(GLBindingsMesaGLES2, AppliedTextureEncodesToAPNGFile) { EncodeAppliedTexture(kRenderingAPIGLES2); }
TEST_F(GLBindingsMesaGLES3, AppliedTextureEncodesToAPNGFile) { EncodeAppliedTexture(kRenderingAPIGLES3); }
} // namespace RenderingTests
