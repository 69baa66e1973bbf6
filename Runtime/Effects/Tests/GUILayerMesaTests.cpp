// A bordered GUITexture drawn by the camera's GUI layer over a test scene
// on the OpenGL ES device on Mesa, compared with a reviewed reference frame.
#include "Platform/GLES/GLESDispatch.h"
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoops/Testing/ReferenceFrameCompare.h"
#include "Runtime/Camera/RenderLoops/Testing/ReferenceFrameScene.h"
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Effects/GUILayer.h"
#include "Runtime/Effects/GUITexture.h"
#include "Runtime/Effects/GUITextureMesh.h"
#include "Runtime/Effects/RenderLayers.h"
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
constexpr int kGUIFrameSide = ReferenceFrameScene::kFrameSide;
Shader* gGUITextureShader = nullptr;

Shader* FindTheGUITextureShader(const char* name)
{
    return std::string(name) == "Internal-GUITexture.shader" ? gGUITextureShader : nullptr;
}

class GUILayerFrame : public ::testing::Test
{
protected:
    void Render(int renderingAPI)
    {
        ASSERT_TRUE(m_Scene.Start(renderingAPI)) << m_Scene.LogText();
        ASSERT_TRUE(m_Scene.SortedScene()) << m_Scene.LogText();
        InstallRenderLayers();
        gGUITextureShader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        m_Objects.push_back(gGUITextureShader);
        ASSERT_TRUE(gGUITextureShader->SetScriptText(
            EngineString(ShaderAssetTesting::ReadBuiltinShaderText("Internal-GUITexture.shader").c_str()), false));
        GetEngineHooks().builtinShader = &FindTheGUITextureShader;
        ASSERT_NE(AddComponent(*m_Scene.GetCamera().GetGameObjectPtr(), GUILayer::kClassID, nullptr, nullptr), nullptr);

        // 16 x 16: a 4-pixel yellow frame around a white middle with a blue dot.
        auto* texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        m_Objects.push_back(texture);
        ASSERT_TRUE(texture->InitTexture(16, 16, kTexFormatRGBA32, 0));
        std::vector<ColorRGBA32> pixels(256, ColorRGBA32{255, 255, 255, 255});
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (x < 4 || x >= 12 || y < 4 || y >= 12)
                    pixels[std::size_t(y * 16 + x)] = ColorRGBA32{255, 220, 0, 255};
        pixels[std::size_t(8 * 16 + 8)] = ColorRGBA32{0, 0, 255, 255};
        texture->SetPixels32(0, pixels.data(), 256);
        texture->Apply(false, false);

        m_Element = CreateGameObject("framed picture", {"Transform", "GUITexture"});
        m_Element->GetTransform()->SetLocalPosition(Vector3f(0.5f, 0.5f, 0.0f));
        m_Element->GetTransform()->SetLocalScale(Vector3f(0.0f, 0.0f, 1.0f));
        GUITexture* picture = m_Element->QueryComponent<GUITexture>();
        picture->m_Texture = texture;
        picture->SetPixelInset(Rectf{-20.5f, -12.0f, 40.0f, 24.0f}); // starts half a pixel off: rounds to whole pixels
        picture->m_LeftBorder = picture->m_RightBorder = picture->m_TopBorder = picture->m_BottomBorder = 4;
        picture->m_Color = ColorRGBAf{0.5f, 0.5f, 0.5f, 0.5f};

        const ReferenceFrame frame = m_Scene.RenderFrame();
        ASSERT_TRUE(frame.captured);
        EXPECT_EQ(frame.glError, 0u);
        ExpectFrameMatchesReference(frame.rgba, kGUIFrameSide, REFERENCE_FRAMES_DIR, ACTUAL_FRAMES_DIR, "bordered-gui-texture");
    }
    void TearDown() override
    {
        if (m_Element != nullptr)
            DestroyObjectHighLevel(m_Element);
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

    ReferenceFrameScene m_Scene;
    Ruvov::GameObject* m_Element = nullptr;
    std::vector<Object*> m_Objects;
};
using GUILayerFrameGLES2 = GUILayerFrame;
using GUILayerFrameGLES3 = GUILayerFrame;

TEST_F(GUILayerFrameGLES2, ABorderedTextureOverTheScene) { Render(kRenderingAPIGLES2); }
TEST_F(GUILayerFrameGLES3, ABorderedTextureOverTheScene) { Render(kRenderingAPIGLES3); }
} // namespace
