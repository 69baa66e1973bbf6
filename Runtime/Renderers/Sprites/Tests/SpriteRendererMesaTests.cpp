// The sprite scene drawn on the OpenGL ES device on Mesa through the
// built-in sprite shader, read back and compared with its reference image,
// once per OpenGL ES version; and the same scene as one batch on the
// batching test device.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLESStartup.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Renderers/Sprites/Testing/ReferenceImage.h"
#include "Runtime/Renderers/Sprites/Testing/SpriteBatchTestDevice.h"
#include "Runtime/Renderers/Sprites/Testing/SpriteTestScene.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Shader.h"

// One shared instance: the fixture's TearDown installs it again, and the batch test resets it
// before recording.
SpriteBatchTestDevice& GetSpriteBatchTestDevice();

namespace
{
// Gives an empty string when the file cannot be opened, so a wrong folder shows up later, where
// the shader text is set.
std::string ReadSpriteShaderText()
{
    std::ifstream in(std::string(CONTENT_SHADERS_DIR) + "/Sprites-Default.shader", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the scene on a real OpenGL ES device for the version passed in by the derived fixture. The
// global device, capabilities and rendering API are changed in SetUp and put back in TearDown, so
// other tests in the program still find the recording device.
class SpriteSceneMesaBase : public ::testing::Test
{
protected:
    explicit SpriteSceneMesaBase(int api) : m_Api(api) {}
    void SetUp() override
    {
        // Taken before the device is created, so that what is restored later does not describe
        // this device.
        savedCaps = GetGraphicsCaps();
        InstallGfxDeviceGLES();
        SetSelectedRenderingAPI(m_Api);
        SetMainDisplayRenderingSize(kSpriteSceneSize, kSpriteSceneSize);
        device = static_cast<GfxDeviceGLES20*>(CreateGfxDeviceGLES20());
        ASSERT_TRUE(device) << log.Text();
        SetGfxDevice(device);
    }
    void TearDown() override
    {
        // Swapped first, so the global never points at a deleted device.
        SetGfxDevice(&GetSpriteBatchTestDevice());
        // googletest runs TearDown even when an assertion in SetUp failed, and then there may be
        // no device.
        if (device != nullptr)
        {
            DeleteWithLabel(device, kMemGfxDevice);
        }
        ShutdownMainDisplay();
        SetSelectedRenderingAPI(0);
        GetGraphicsCaps() = savedCaps;
    }

    // Each renderer in sorting order with the sprite material's pass.
    void DrawScene()
    {
        shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        ASSERT_TRUE(shader->SetScriptText(EngineString(ReadSpriteShaderText().c_str()), false)) << log.Text();
        Ruvov::Material* material = Ruvov::Material::CreateWithShader(shader, 0);
        const std::vector<SpriteRenderer*> scene = MakeSpriteScene(MakeSpriteSceneTexture());

        device->BeginFrame();
        device->SetViewport(0, 0, kSpriteSceneSize, kSpriteSceneSize);
        Matrix4x4f projection;
        // 64 units across 64 pixels, so a position in the scene is also a pixel coordinate.
        projection.SetOrtho(0, kSpriteSceneSize, 0, kSpriteSceneSize, -1, 1);
        device->SetProjectionMatrix(projection);
        device->SetViewMatrix(Matrix4x4f());
        device->Clear(kGfxClearColor | kGfxClearDepth, {0, 0, 0, 1}, 1.0f, 0);
        for (SpriteRenderer* renderer : scene)
        {
            renderer->SetMaterial(material, 0);
            // The matrix is set before the pass and the draw, since each renderer has its own.
            device->SetWorldMatrix(renderer->GetTransformInfo().worldMatrix);
            const ChannelAssigns* channels = material->SetPass(0);
            ASSERT_NE(nullptr, channels) << log.Text();
            renderer->Render(0, *channels);
        }
        pixels.resize(size_t(kSpriteSceneSize) * kSpriteSceneSize * 4);
        // Read while the frame is still open, into 64 * 64 * 4 = 16384 bytes.
        ASSERT_TRUE(device->CaptureScreenshot(0, 0, kSpriteSceneSize, kSpriteSceneSize, pixels.data()));
        device->EndFrame();
        // OpenGL keeps an error flag until it is read, so one check here covers the drawing calls
        // before it.
        EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), gGL->GetError());
    }

    void ExpectPixel(int x, int y, std::array<int, 3> expected)
    {
        // Rows count from the bottom: pixel (4, 4) starts at byte (4 * 64 + 4) * 4 = 1040. Alpha
        // is not compared.
        const uint8_t* pixel = &pixels[(size_t(y) * kSpriteSceneSize + size_t(x)) * 4];
        for (int c = 0; c < 3; ++c)
            EXPECT_LE(std::abs(pixel[c] - expected[c]), 2) << "pixel " << x << "," << y << " channel " << c;
    }

    void CheckScene(const char* referenceName)
    {
        DrawScene();
        // A failed ASSERT in DrawScene returns from that method alone, so without this check the
        // pixels would be indexed while still empty.
        if (HasFatalFailure())
            return;
        ExpectPixel(4, 4, {51, 102, 128});  // the background: texture times tint
        // Red spans x 8 to 40 and green 24 to 56, so x 12, 30 and 50 hit red alone, the overlap
        // and green alone.
        ExpectPixel(12, 32, {255, 0, 0});   // red alone
        ExpectPixel(30, 32, {255, 0, 0});   // red drawn over green
        // At alpha 0.5 the tinted texel (0, 255, 0) over (51, 102, 128) gives (25.5, 178.5, 64);
        // the tolerance of 2 absorbs the rounding.
        ExpectPixel(50, 32, {25, 179, 64}); // green blended over the background
        EXPECT_TRUE(MatchesReferenceImage(SPRITE_REFERENCE_DIR, SPRITE_OUTPUT_DIR, referenceName, pixels,
                                          kSpriteSceneSize, kSpriteSceneSize));
    }

    LogCapture log;
    GfxDeviceGLES20* device = nullptr;
    Shader* shader = nullptr;
    GraphicsCaps savedCaps;
    std::vector<uint8_t> pixels;

private:
    int m_Api;
};

class SpriteSceneMesa : public SpriteSceneMesaBase
{
protected:
    SpriteSceneMesa() : SpriteSceneMesaBase(kRenderingAPIGLES2) {}
};
class SpriteSceneMesaGLES3 : public SpriteSceneMesaBase
{
protected:
    SpriteSceneMesaGLES3() : SpriteSceneMesaBase(kRenderingAPIGLES3) {}
};
} // namespace

TEST_F(SpriteSceneMesa, SortedTintedTransparentSpritesMatchTheReference) { CheckScene("SpriteScene_GLES2"); }

TEST_F(SpriteSceneMesaGLES3, SortedTintedTransparentSpritesMatchTheReference)
{
    const char* version = reinterpret_cast<const char*>(gGL->GetString(GL_VERSION));
    ASSERT_NE(nullptr, version);
    // Searched for as a part, because drivers add their own text after the version. A context of
    // another version would otherwise be compared under the wrong name.
    EXPECT_NE(nullptr, std::strstr(version, "OpenGL ES 3.0")) << version;
    CheckScene("SpriteScene_GLES3");
}

TEST(SpriteSceneBatchTest, TheSceneIsOneBatchOnTheRecordingDevice)
{
    SpriteBatchTestDevice& device = GetSpriteBatchTestDevice();
    const std::vector<SpriteRenderer*> scene = MakeSpriteScene(MakeSpriteSceneTexture());
    std::vector<BatchItem> items;
    for (SpriteRenderer* renderer : scene)
        items.push_back(BatchItem{renderer->GetTransformInfo().worldMatrix, renderer, 0,
                                  int(renderer->GetTransformInfo().transformType)});
    EXPECT_EQ(scene[0]->GetCustomPropertiesHash(), scene[2]->GetCustomPropertiesHash()) << "one texture, one hash";
    // Done after the scene is built, so nothing recorded during setup is counted.
    device.Reset();
    ChannelAssigns channels;
    channels.Bind(0, 0);
    channels.Bind(2, 2);
    channels.Bind(3, 3);
    SpriteRenderer::RenderMultiple(items.data(), int(items.size()), channels);
    // Must stop the test on failure, as the lines below index the first batch.
    ASSERT_EQ(1u, device.batches.size());
    // Each quad is two triangles, 6 indices, and the three quads bring 3 * 4 = 12 vertices.
    EXPECT_EQ((std::vector<uint32_t>{6, 6, 6}), device.batches[0].spriteIndexCounts);
    EXPECT_EQ(12u, device.batches[0].vertexTotal);
}
