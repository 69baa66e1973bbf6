// A GUIText at the middle of the view, anchored by its centre, drawn by the
// camera's GUI layer over a test scene on the OpenGL ES device on Mesa with
// the built-in text shader and a dynamic font's real glyph texture, compared
// with a reviewed reference frame.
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
#include "Runtime/Effects/GUIText.h"
#include "Runtime/Effects/RenderLayers.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/Testing/FontFixture.h"
#include "Runtime/Fonts/Testing/FrameCountScope.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Materials/Testing/ShaderAssetFixture.h"
#include "Runtime/TextRendering/TextMeshGenerator.h"
#include "Runtime/TextRendering/Texture2DGlyphTexture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Sets up a camera with a GUI layer, a shader, a glyph texture, a font and a material by hand,
// then renders one frame and compares its pixels with the stored image. Both tests run the same
// Render body and differ only in the graphics API they pass in. Each produced object is stored in
// m_Objects as soon as it exists, and TearDown destroys them in reverse after the label is gone,
// with the scene closed last.
class GUITextFrame : public ::testing::Test
{
protected:
    void Render(int renderingAPI)
    {
        // A failed ASSERT returns from Render only; TearDown still runs and has to cope with a
        // setup that stopped halfway.
        ASSERT_TRUE(m_Scene.Start(renderingAPI)) << m_Scene.LogText();
        ASSERT_TRUE(m_Scene.SortedScene()) << m_Scene.LogText();
        InstallRenderLayers();
        ASSERT_NE(AddComponent(*m_Scene.GetCamera().GetGameObjectPtr(), GUILayer::kClassID, nullptr, nullptr), nullptr);

        auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        m_Objects.push_back(shader);
        ASSERT_TRUE(shader->SetScriptText(
            EngineString(ShaderAssetTesting::ReadBuiltinShaderText("Font.shader").c_str()), false));
        auto* glyphs = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        m_Objects.push_back(glyphs);
        FontFixture::RestartEngine({});
        Font* font = FontFixture::MakeDynamicLiberationFont(*ResolveTexture2DGlyphTexture(glyphs));
        m_Objects.push_back(font);
        Ruvov::Material* material = Ruvov::Material::CreateWithShader(shader, 0);
        m_Objects.push_back(material);
        material->SetTexture(FastPropertyName("_MainTex"), glyphs);
        // The label gets no material of its own, so the text is drawn with this default material
        // of the font.
        font->m_DefaultMaterial.SetInstanceID(material->GetInstanceID());

        m_Element = CreateGameObject("label", {"Transform", "GUIText"});
        // The position is in viewport units, so 0.5 is the middle whatever the frame's size.
        m_Element->GetTransform()->SetLocalPosition(Vector3f(0.5f, 0.5f, 0.0f));
        GUIText* text = m_Element->QueryComponent<GUIText>();
        text->m_Text = "GUI";
        text->m_Font = font;
        text->m_Anchor = 4; // middle centre: the word sits on the middle of the view
        text->m_Color = ColorRGBA32{255, 255, 255, 255};

        const ReferenceFrame frame = m_Scene.RenderFrame();
        // Without a captured frame there are no pixels to compare, so this one stops; a GL error
        // still lets the comparison run.
        ASSERT_TRUE(frame.captured);
        EXPECT_EQ(frame.glError, 0u);
        ExpectFrameMatchesReference(frame.rgba, ReferenceFrameScene::kFrameSide, REFERENCE_FRAMES_DIR,
                                    ACTUAL_FRAMES_DIR, "centred-gui-text");
    }
    void TearDown() override
    {
        // Still null when Render stopped before the label was created.
        if (m_Element != nullptr)
            DestroyObjectHighLevel(m_Element);
        // The cached text meshes are looked up by font, so the cache is emptied while the font
        // still exists.
        TextMeshGenerator::Flush();
        UninstallRenderLayers();
        // Reverse order removes the material before the font, glyph texture and shader it was
        // built on.
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DestroySingleObject(*it);
        m_Objects.clear();
        m_Scene.Close();
    }

    // Declared before the scene, so it is constructed first and destroyed last, and the frame
    // count holds for the scene's whole life.
    FrameCountScope m_Frame{1};
    ReferenceFrameScene m_Scene;
    Ruvov::GameObject* m_Element = nullptr;
    std::vector<Object*> m_Objects;
};
using GUITextFrameGLES2 = GUITextFrame;
using GUITextFrameGLES3 = GUITextFrame;

// The aliases name one class, but the two suite names let both tests share a test name without
// clashing.
TEST_F(GUITextFrameGLES2, ACentredTextOverTheScene) { Render(kRenderingAPIGLES2); }
TEST_F(GUITextFrameGLES3, ACentredTextOverTheScene) { Render(kRenderingAPIGLES3); }
} // namespace
