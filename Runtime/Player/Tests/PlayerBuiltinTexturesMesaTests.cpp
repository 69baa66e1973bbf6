// The player's graphics start makes the engine's built-in textures on the
// OpenGL ES device on Mesa: a canvas element without a texture draws in its
// own colour through the white one, while a sprite whose texture is gone
// never borrows it and shows nothing. One process per OpenGL ES version.
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES20.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLESStartup.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Renderers/Sprites/Testing/SpriteRendererTestObjects.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Materials/Testing/ShaderAssetFixture.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/Testing/UITestObjects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Side of the square frame in pixels. The tests also use literal bounds of -8..8, half of this
// value, for the canvas quad and the projection, so changing it means changing those too.
constexpr int kBuiltinFrame = 16;

// Holds both drawing checks as methods, so the OpenGL ES 3 subclass runs the same code and differs
// only in m_Api. SetUp installs a device and boots a player on it; TearDown undoes this in
// reverse.
class PlayerBuiltinTexturesMesa : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InstallGfxDeviceGLES();
        // The create call below takes no arguments, so the version and the display size have to be
        // set globally before it.
        SetSelectedRenderingAPI(m_Api);
        SetMainDisplayRenderingSize(kBuiltinFrame, kBuiltinFrame);
        m_Device = static_cast<GfxDeviceGLES20*>(CreateGfxDeviceGLES20());
        // TearDown still runs after this fatal assertion, which is why it tests m_Device for null.
        ASSERT_TRUE(m_Device) << m_Log.Text();
        // The device must be current before the boot, because the boot makes the built-in textures
        // on it.
        SetGfxDevice(m_Device);
        m_Player.BootWithCodeManagers();
        GetScreenManager().SetScreenSize(kBuiltinFrame, kBuiltinFrame);
        GetRenderManager().SetWindowRect(Rectf(0, 0, kBuiltinFrame, kBuiltinFrame));
    }
    void TearDown() override
    {
        // The player goes down while its device is still installed and alive; deleting the device
        // first would leave the shutdown with nothing to release its graphics objects on.
        m_Player.Shutdown();
        if (m_Device == nullptr)
            return;
        SetGfxDevice(nullptr);
        DeleteWithLabel(m_Device, kMemGfxDevice);
        ShutdownMainDisplay();
        SetSelectedRenderingAPI(0);
    }
    Ruvov::Material* MaterialFor(const char* shaderFile)
    {
        auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        // EXPECT rather than ASSERT, since a fatal assertion only compiles in a function that
        // returns void.
        EXPECT_TRUE(shader->SetScriptText(EngineString(ShaderAssetTesting::ReadBuiltinShaderText(shaderFile).c_str()), false)) << m_Log.Text();
        return Ruvov::Material::CreateWithShader(shader, 0);
    }
    // Closes the frame that ClearFrame opened, so the two have to be called in pairs with the
    // drawing between them. The buffer holds four bytes per pixel, 16 * 16 * 4 = 1024.
    std::vector<uint8_t> ReadFrame()
    {
        std::vector<uint8_t> pixels(size_t(kBuiltinFrame) * kBuiltinFrame * 4);
        // Captured before EndFrame, while the drawn frame is still open.
        EXPECT_TRUE(m_Device->CaptureScreenshot(0, 0, kBuiltinFrame, kBuiltinFrame, pixels.data()));
        m_Device->EndFrame();
        return pixels;
    }
    void ClearFrame(const ColorRGBAf& color)
    {
        m_Device->BeginFrame();
        m_Device->SetViewport(0, 0, kBuiltinFrame, kBuiltinFrame);
        m_Device->Clear(kGfxClearColor | kGfxClearDepth | kGfxClearStencil, color, 1.0f, 0);
    }
    static void ExpectCentre(const std::vector<uint8_t>& pixels, int r, int g, int b)
    {
        // Row 8, column 8: (8 * 16 + 8) * 4 = byte 544. Alpha is not compared, and the tolerance
        // of 2 absorbs rounding in blending and in the frame's colour format.
        const uint8_t* p = &pixels[size_t(kBuiltinFrame / 2 * kBuiltinFrame + kBuiltinFrame / 2) * 4];
        EXPECT_NEAR(p[0], r, 2);
        EXPECT_NEAR(p[1], g, 2);
        EXPECT_NEAR(p[2], b, 2);
    }

    // Black (the unbound texture) before the player made the built-in textures.
    void DrawsAnUntexturedCanvasImageInItsColour()
    {
        ASSERT_NE(GetBuiltinWhiteTexture(), nullptr) << "made at the graphics start";
        Ruvov::Material* material = MaterialFor("UI-Default.shader");
        UI::RectTransform* root = MakeRectObject("Canvas");
        auto* canvas =
            static_cast<UI::Canvas*>(Object::Produce(UI::Canvas::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The canvas comes straight from Object::Produce, so its defaults, its GameObject and its
        // awake call are supplied by hand, with the attachment before the awake.
        canvas->Reset();
        canvas->SetRenderMode(UI::Canvas::kScreenSpaceOverlay);
        root->GetGameObjectPtr()->AttachComponent(*canvas);
        canvas->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        UI::GetCanvasManager()->UpdateCanvasRectTransforms();
        // The whole canvas (-8..8) in one colour, with no texture of its own.
        std::vector<UI::UIVertex> quad(4);
        const float xs[4] = {-8, -8, 8, 8}, ys[4] = {-8, 8, 8, -8};
        for (size_t i = 0; i < 4; ++i)
        {
            quad[i].position = Vector3f(xs[i], ys[i], 0);
            quad[i].color = ColorRGBA32{200, 100, 50, 255};
            // All four corners sample the same point, so the result cannot vary across the quad.
            // White multiplies the vertex colour by one and leaves 200, 100, 50, while black would
            // give 0, 0, 0.
            quad[i].uv0 = Vector2f(0.5f, 0.5f);
        }
        UI::CanvasRenderer* image = AddUIComponent<UI::CanvasRenderer>(*MakeRectObject("Image", root));
        image->SetVertices(quad.data(), int(quad.size()));
        // The null texture is the case under test.
        image->SetMaterial(material, nullptr);
        ClearFrame({0, 0, 0, 1});
        UI::GetCanvasManager()->RenderOverlays();
        ExpectCentre(ReadFrame(), 200, 100, 50);
    }
    // The sprite material's texture defaults to white; a sprite whose texture
    // is gone binds the transparent black over it, so nothing shows.
    void DrawsASpriteWhoseTextureIsGoneAsNothing()
    {
        Texture2D* texture = NewSpriteTexture(4, 4);
        Sprite* sprite = MakeQuadSprite(texture, 4.0f / kBuiltinFrame);
        // Destroyed only after the sprite was made from it, so the sprite refers to a texture that
        // no longer exists rather than to none at all.
        DestroySingleObject(texture);
        SpriteRenderer* renderer = MakeSpriteRenderer(sprite);
        Ruvov::Material* material = MaterialFor("Sprites-Default.shader");
        renderer->SetMaterial(material, 0);
        // Blue tells the outcomes apart: a white texture would leave 255, 255, 255 and an opaque
        // black one 0, 0, 0, so 0, 0, 255 means the sprite left no mark.
        ClearFrame({0, 0, 1, 1});
        Matrix4x4f projection;
        projection.SetOrtho(-8, 8, -8, 8, -1, 1);
        m_Device->SetProjectionMatrix(projection);
        m_Device->SetViewMatrix(Matrix4x4f());
        m_Device->SetWorldMatrix(renderer->GetTransformInfo().worldMatrix);
        // The sprite is drawn by hand, without a camera. SetPass has to come first because Render
        // takes the channels it returns, and the null check guards the dereference below.
        const ChannelAssigns* channels = material->SetPass(0);
        ASSERT_NE(channels, nullptr) << m_Log.Text();
        renderer->Render(0, *channels);
        ExpectCentre(ReadFrame(), 0, 0, 255); // the clear colour: nothing drawn
    }

    int m_Api = kRenderingAPIGLES2;
    // Declared before m_Player, so it is destroyed after it and still captures what the player
    // logs on its way out.
    LogCapture m_Log;
    GfxDeviceGLES20* m_Device = nullptr;
    TestPlayer m_Player;
};

class PlayerBuiltinTexturesMesaGLES3 : public PlayerBuiltinTexturesMesa
{
protected:
    // The constructor runs before SetUp, so the inherited SetUp already selects OpenGL ES 3.
    PlayerBuiltinTexturesMesaGLES3() { m_Api = kRenderingAPIGLES3; }
};

} // namespace

TEST_F(PlayerBuiltinTexturesMesa, AnUntexturedCanvasImageDrawsInItsOwnColour) { DrawsAnUntexturedCanvasImageInItsColour(); }
TEST_F(PlayerBuiltinTexturesMesaGLES3, AnUntexturedCanvasImageDrawsInItsOwnColour)
{
    DrawsAnUntexturedCanvasImageInItsColour();
}
TEST_F(PlayerBuiltinTexturesMesa, ASpriteWhoseTextureIsGoneShowsNothing) { DrawsASpriteWhoseTextureIsGoneAsNothing(); }
TEST_F(PlayerBuiltinTexturesMesaGLES3, ASpriteWhoseTextureIsGoneShowsNothing)
{
    DrawsASpriteWhoseTextureIsGoneAsNothing();
}
