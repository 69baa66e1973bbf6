// A bordered GUITexture drawn by the camera's GUI layer over a test scene
// on the OpenGL ES device on Mesa, compared with a reviewed reference frame;
// an unbordered one against the whole nine-slice mesh drawn by hand.
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtilities.h"
#include "Runtime/Camera/RenderLoops/Testing/ReferenceFrameCompare.h"
#include "Runtime/Camera/RenderLoops/Testing/ReferenceFrameScene.h"
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Effects/GUILayer.h"
#include "Runtime/Effects/DrawGUITexture.h"
#include "Runtime/Effects/GUITexture.h"
#include "Runtime/Effects/GUITextureMesh.h"
#include "Runtime/Effects/RenderLayers.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Materials/Testing/ShaderAssetFixture.h"
#include "Runtime/Interfaces/EngineHooks.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Draws a GUITexture through the camera's GUI layer and compares the resulting pixels, once on
// GLES 2 and once on GLES 3. Prepare starts the scene, supplies the GUI shader through an engine
// hook, adds the layer to the camera and builds the picture. Render then compares a bordered
// picture with a stored frame. CompareUnborderedWithTheNineSlice instead draws each case twice, by
// the layer and by hand, and wants equal bytes. The shader pointer, the hook, the render layers
// and the shared material are global, so TearDown has to undo them in order.
constexpr int kGUIFrameSide = ReferenceFrameScene::kFrameSide;
Shader* gGUITextureShader = nullptr;

// The hook is a plain function and cannot see the fixture, so the shader is passed through the
// global above. Any other name gets null.
Shader* FindTheGUITextureShader(const char* name)
{
    return std::string(name) == "Internal-GUITexture.shader" ? gGUITextureShader : nullptr;
}

class GUILayerFrame : public ::testing::Test
{
protected:
    // The scene, the layer and one framed picture over its middle.
    void Prepare(int renderingAPI)
    {
        ASSERT_TRUE(m_Scene.Start(renderingAPI)) << m_Scene.LogText();
        ASSERT_TRUE(m_Scene.SortedScene()) << m_Scene.LogText();
        InstallRenderLayers();
        // The shader is stored in the global and given its text before the hook that returns it is
        // installed.
        gGUITextureShader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        m_Objects.push_back(gGUITextureShader);
        ASSERT_TRUE(gGUITextureShader->SetScriptText(
            EngineString(ShaderAssetTesting::ReadBuiltinShaderText("Internal-GUITexture.shader").c_str()), false));
        GetEngineHooks().builtinShader = &FindTheGUITextureShader;
        ASSERT_NE(AddComponent(*m_Scene.GetCamera().GetGameObjectPtr(), GUILayer::kClassID, nullptr, nullptr), nullptr);

        // 16 x 16: a 4-pixel yellow frame around a white middle with a blue dot.
        m_Texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        m_Objects.push_back(m_Texture);
        ASSERT_TRUE(m_Texture->InitTexture(16, 16, kTexFormatRGBA32, 0));
        // The pixels start out white. The loop then colours those within 4 of an edge, which
        // leaves an 8 x 8 middle, and the pixel at column 8, row 8 becomes the dot.
        std::vector<ColorRGBA32> pixels(256, ColorRGBA32{255, 255, 255, 255});
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (x < 4 || x >= 12 || y < 4 || y >= 12)
                    pixels[std::size_t(y * 16 + x)] = ColorRGBA32{255, 220, 0, 255};
        pixels[std::size_t(8 * 16 + 8)] = ColorRGBA32{0, 0, 255, 255};
        m_Texture->SetPixels32(0, pixels.data(), 256);
        m_Texture->Apply(false, false);

        m_Element = CreateGameObject("framed picture", {"Transform", "GUITexture"});
        m_Element->GetTransform()->SetLocalPosition(Vector3f(0.5f, 0.5f, 0.0f));
        // Zero scale in x and y leaves the size to the pixel inset alone; the position puts its
        // origin at the middle of the screen.
        m_Element->GetTransform()->SetLocalScale(Vector3f(0.0f, 0.0f, 1.0f));
        m_Picture = m_Element->QueryComponent<GUITexture>();
        m_Picture->m_Texture = m_Texture;
        m_Picture->SetPixelInset(Rectf{-20.5f, -12.0f, 40.0f, 24.0f}); // starts half a pixel off: rounds to whole pixels
        m_Picture->m_Color = ColorRGBAf{0.5f, 0.5f, 0.5f, 0.5f};
    }
    void Render(int renderingAPI)
    {
        Prepare(renderingAPI);
        // A failed ASSERT inside Prepare returns from Prepare only. Without this check the code
        // would go on with a picture that may be null.
        if (HasFatalFailure())
            return;
        // The border width equals the texture's 4-pixel yellow frame, so the frame falls into the
        // outer cells and the white middle into the centre cell.
        m_Picture->m_LeftBorder = m_Picture->m_RightBorder = m_Picture->m_TopBorder = m_Picture->m_BottomBorder = 4;

        const ReferenceFrame frame = m_Scene.RenderFrame();
        ASSERT_TRUE(frame.captured);
        EXPECT_EQ(frame.glError, 0u);
        ExpectFrameMatchesReference(frame.rgba, kGUIFrameSide, REFERENCE_FRAMES_DIR, ACTUAL_FRAMES_DIR, "bordered-gui-texture");
    }
    // Runs after a failed Prepare too, hence the null check on the element. The element goes
    // before the texture it names, and the shared material before its shader. The scene is closed
    // last.
    void TearDown() override
    {
        if (m_Element != nullptr)
            DestroyObjectHighLevel(m_Element);
        // Asked for while the shader hook is still set. The cached pointer is forgotten right
        // after the material is destroyed, so the next test builds a new one instead of using a
        // dead object.
        if (Ruvov::Material* shared = InitializeGUITextureMaterial())
            DestroySingleObject(shared);
        ForgetGUITextureMaterial();
        GetEngineHooks().builtinShader = nullptr;
        UninstallRenderLayers();
        for (Object* object : m_Objects)
            DestroySingleObject(object);
        m_Objects.clear();
        gGUITextureShader = nullptr;
        m_Scene.Close();
    }

    // The scene's frame with the picture's whole nine-slice mesh drawn over
    // it by hand, every border 0, as the layer draws it (the picture itself
    // is left out of the layer's draw).
    ReferenceFrame RenderNineSliceByHand()
    {
        // Without a texture the layer skips the picture, so this draws the scene alone. The
        // texture is put back at once because the mesh below needs it.
        m_Picture->m_Texture = nullptr;
        m_Scene.DrawFrame();
        m_Picture->m_Texture = m_Texture;
        GfxDevice& device = *GetGfxDevice();
        const Rectf camera = m_Scene.GetCamera().GetCameraRect(true);
        const Rectf r = m_Picture->GetScreenRect(camera);
        // Both edges are rounded, not the left edge and the width, so the drawn width can differ
        // from the rounded one.
        const float x0 = RoundToPixel(r.x), x3 = RoundToPixel(r.x + r.width);
        const float y0 = RoundToPixel(r.y), y3 = RoundToPixel(r.y + r.height);
        // With no borders the inner lines fall onto the outer ones. Eight of the nine cells have
        // no area, and the middle one spans the whole picture and the whole texture.
        const float xs[4] = {x0, x0, x3, x3}, ys[4] = {y0, y0, y3, y3}, uvs[4] = {0, 0, 1, 1};
        GUITextureVertex vertices[kNineSliceVertexCount];
        WriteNineSliceVertices(vertices, xs, ys, uvs, uvs, GUITextureColor(m_Picture->m_Color));
        std::uint16_t indices[kNineSliceIndexCount];
        WriteNineSliceIndices(indices);
        {
            // Restores the device's matrices when the block ends, before the frame is captured.
            DeviceMVPMatricesState saved(device);
            LoadPixelMatrix(Rectf{0.0f, 0.0f, camera.width, camera.height}, device, true);
            Ruvov::Material& material = *InitializeGUITextureMaterial();
            ApplyGUITextureProperties(material.GetOrBuildProperties(), *m_Texture);
            DrawGUITextureMesh(vertices, kNineSliceVertexCount, indices, kNineSliceIndexCount, material);
        }
        return m_Scene.CaptureFrame();
    }
    // With every border 0 the layer draws the middle cell alone; the frames
    // must be the same bytes as the whole mesh's, at whole and half pixels,
    // across the frame's edge, one pixel small, opaque and see-through.
    void CompareUnborderedWithTheNineSlice(int renderingAPI)
    {
        // Prepare does not touch the borders, so the picture keeps those it was produced with, and
        // the comparison relies on their being 0.
        Prepare(renderingAPI);
        if (HasFatalFailure())
            return;
        struct Case
        {
            Rectf inset;
            ColorRGBAf color;
        };
        const Case cases[] = {
            {{-20.5f, -12.0f, 40.0f, 24.0f}, {0.5f, 0.5f, 0.5f, 0.5f}},
            {{-7.3f, -3.6f, 13.9f, 9.2f}, {1.0f, 1.0f, 1.0f, 1.0f}},
            {{-40.0f, -50.5f, 60.0f, 44.0f}, {0.2f, 0.7f, 0.4f, 0.8f}},
            {{3.0f, 3.0f, 1.0f, 1.0f}, {1.0f, 0.5f, 0.25f, 1.0f}},
            {{-32.0f, -32.0f, 64.0f, 64.0f}, {0.5f, 0.5f, 0.5f, 0.25f}},
        };
        // This frame without the picture is the baseline for the check that something was drawn.
        m_Picture->SetPixelInset(Rectf{-100.0f, -100.0f, 0.0f, 0.0f}); // off the frame: the scene alone
        const ReferenceFrame scene = m_Scene.RenderFrame();
        for (const Case& c : cases)
        {
            m_Picture->SetPixelInset(c.inset);
            m_Picture->m_Color = c.color;
            const ReferenceFrame layer = m_Scene.RenderFrame();
            // Draws the same scene, inset and colour again, so the way the picture is drawn is the
            // one difference between the two frames.
            const ReferenceFrame byHand = RenderNineSliceByHand();
            ASSERT_TRUE(layer.captured && byHand.captured);
            EXPECT_EQ(layer.glError, 0u);
            // Guards the next check: two frames that both lack the picture would be equal as well.
            EXPECT_NE(layer.rgba, scene.rgba) << "the picture draws nothing at " << c.inset.x << ", " << c.inset.y;
            // Compares byte for byte without tolerance, so edges, sampling and blending must agree
            // exactly.
            EXPECT_TRUE(layer.rgba == byHand.rgba) << "another frame at " << c.inset.x << ", " << c.inset.y;
        }
    }

    ReferenceFrameScene m_Scene;
    Ruvov::GameObject* m_Element = nullptr;
    GUITexture* m_Picture = nullptr;
    Texture2D* m_Texture = nullptr;
    std::vector<Object*> m_Objects;
};
using GUILayerFrameGLES2 = GUILayerFrame;
using GUILayerFrameGLES3 = GUILayerFrame;

// Both suite names are aliases of the same fixture class. They give the runs separate names, while
// the argument picks the rendering API.
TEST_F(GUILayerFrameGLES2, ABorderedTextureOverTheScene) { Render(kRenderingAPIGLES2); }
TEST_F(GUILayerFrameGLES3, ABorderedTextureOverTheScene) { Render(kRenderingAPIGLES3); }
TEST_F(GUILayerFrameGLES2, AnUnborderedTextureDrawsTheNineSliceMeshPixels)
{
    CompareUnborderedWithTheNineSlice(kRenderingAPIGLES2);
}
TEST_F(GUILayerFrameGLES3, AnUnborderedTextureDrawsTheNineSliceMeshPixels)
{
    CompareUnborderedWithTheNineSlice(kRenderingAPIGLES3);
}
} // namespace
