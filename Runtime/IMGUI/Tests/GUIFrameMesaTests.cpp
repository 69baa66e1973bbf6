// A bordered box, a label and a toggle in a clip area that cuts each of them
// at a different edge, drawn over a camera's frame on the OpenGL ES device
// on Mesa with the built-in GUI shaders and a dynamic font's real glyph
// texture, compared with a reviewed reference frame.
#include "Platform/GLES/MainDisplayGLES.h"
#include "Runtime/Camera/RenderLoops/Testing/ReferenceFrameCompare.h"
#include "Runtime/Camera/RenderLoops/Testing/ReferenceFrameScene.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/IMGUI/ControlIDList.h"
#include "Runtime/IMGUI/NativeControls.h"
#include "Runtime/IMGUI/Tests/GUITestFixture.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Materials/Testing/ShaderAssetFixture.h"
#include "Runtime/TextRendering/Texture2DGlyphTexture.h"
#include "Runtime/Interfaces/EngineHooks.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace
{
// Global because the engine's shader hook is a plain function pointer and cannot carry a fixture
// along.
std::map<std::string, Shader*> gGUIFrameShaders;

// An unknown name gives null, not an empty map entry.
Shader* FindGUIFrameShader(const char* name)
{
    const auto found = gGUIFrameShaders.find(name);
    return found == gGUIFrameShaders.end() ? nullptr : found->second;
}

// Render builds the scene, the GUI resources and the styles, draws one frame and compares it;
// TearDown takes everything apart, with the scene last.
class GUIFrame : public ::testing::Test
{
protected:
    void Render(int renderingAPI)
    {
        ASSERT_TRUE(m_Scene.Start(renderingAPI)) << m_Scene.LogText();
        m_Objects = std::make_unique<GUITestObjects>();
        for (const char* name : {"Internal-GUITextureClip.shader", "Internal-GUITextureClipText.shader",
                                 "Internal-GUITextureBlit.shader"})
        {
            // Track hands the shader to the test objects, which are reset in TearDown.
            auto* shader = m_Objects->Track(static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault)));
            ASSERT_TRUE(shader->SetScriptText(EngineString(ShaderAssetTesting::ReadBuiltinShaderText(name).c_str()), false)) << name;
            gGUIFrameShaders[name] = shader;
        }
        GetEngineHooks().builtinShader = &FindGUIFrameShader;
        InitScreenManager();
        // The GUI's screen is as large as the captured frame, so one GUI unit is one pixel of the
        // reference.
        GetScreenManager().SetScreenSize(float(ReferenceFrameScene::kFrameSide), float(ReferenceFrameScene::kFrameSide));

        auto* glyphs = m_Objects->Track(static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault)));
        Font* font = m_Objects->MakeDefaultFont(*ResolveTexture2DGlyphTexture(glyphs));
        // The font has to refer to the very texture its glyphs are rasterised into, or the text
        // would be drawn from something else.
        font->m_Texture.SetInstanceID(glyphs->GetInstanceID());

        // A 16 x 16 frame of 4 yellow pixels around white, stretched with unscaled borders.
        GUIStyle box;
        box.m_States[GUIStyle::kNormal].m_Background =
            m_Objects->MakeFramedTexture(16, 16, ColorRGBA32{255, 255, 255, 255}, ColorRGBA32{255, 220, 0, 255}, 4)->GetInstanceID();
        box.m_Border = RectOffset{4, 4, 4, 4};
        GUIStyle label;
        label.m_States[GUIStyle::kNormal].m_TextColor = ColorRGBAf{1, 1, 1, 1};
        label.m_Alignment = 3;  // middle left
        // The toggle shows its on look: green with a dark frame.
        GUIStyle toggle;
        // The off look is set as well, in grey, so that drawing the wrong state would show in the
        // frame.
        toggle.m_States[GUIStyle::kNormal].m_Background =
            m_Objects->MakeFramedTexture(8, 8, ColorRGBA32{90, 90, 90, 255}, ColorRGBA32{30, 30, 30, 255}, 1)->GetInstanceID();
        toggle.m_States[GUIStyle::kOnNormal].m_Background =
            m_Objects->MakeFramedTexture(8, 8, ColorRGBA32{0, 200, 60, 255}, ColorRGBA32{0, 60, 20, 255}, 2)->GetInstanceID();
        toggle.m_Border = RectOffset{2, 2, 2, 2};

        // The camera's frame comes first, as the GUI is drawn over it.
        m_Scene.DrawFrame();
        GUIState& state = GetGUIState();
        InputEvent repaint;
        repaint.type = InputEvent::kRepaint;
        // Outside the screen, so that no control takes a hover look.
        repaint.mousePosition = Vector2f{-1, -1};
        state.SetEvent(repaint);
        InputEvent& event = *state.currentEvent;
        ControlIDList list;
        state.clipState.Begin(event);
        state.BeginOnGUI(list);
        // The area (6, 6, 52, 40): the box runs out on the left, the label on
        // the right, the toggle at the bottom.
        state.clipState.Push(event, Rectf{6, 6, 52, 40}, {}, {}, false);
        // Runs from x -8 to 22, so its 8 leftmost columns fall outside the area, among them the
        // 4-pixel left border.
        DoLabel(Rectf{-8, 2, 30, 22}, GUIContent::Fill({}, {}, 0), box);
        // Runs from x 26 to 66 in an area 52 wide, so the last 14 columns are cut.
        DoLabel(Rectf{26, 2, 40, 22}, GUIContent::Fill(u"GUI", {}, 0), label);
        // DoToggle takes its ID from the caller, so one is allocated in this OnGUI call.
        const int toggleID = state.GetControlID(0, kFocusTypeKeyboard);
        // Runs from y 28 to 52 in an area 40 high, so the lower 12 rows are cut, bottom border
        // included.
        DoToggle(state, Rectf{16, 28, 24, 24}, true, GUIContent::Fill({}, {}, 0), toggle, toggleID);
        state.clipState.Pop(event);
        state.EndOnGUI();
        state.clipState.End(event);

        const ReferenceFrame frame = m_Scene.CaptureFrame();
        ASSERT_TRUE(frame.captured);
        EXPECT_EQ(frame.glError, 0u);
        // Both API variants are compared under the same name, so they have to match one reference
        // frame.
        ExpectFrameMatchesReference(frame.rgba, ReferenceFrameScene::kFrameSide, REFERENCE_FRAMES_DIR, ACTUAL_FRAMES_DIR,
                                    "clipped-gui-controls");
    }
    void TearDown() override
    {
        // Materials go before the test objects, which hold the shaders they use.
        for (Ruvov::Material* material : {GetBlitMaterial(), GetClipMaterial(), GetClipTextMaterial()})
            if (material)
                DestroySingleObject(material);
        if (Texture2D* clip = GetGUIClipTexture())
            DestroySingleObject(clip);
        m_Objects.reset();
        // The reset above leaves the map with pointers to shaders that are gone, so the hook is
        // removed and the map emptied before anything can look one up.
        GetEngineHooks().builtinShader = nullptr;
        gGUIFrameShaders.clear();
        ReleaseScreenManager();
        // Closed last, because the objects released above were made while its device was running.
        m_Scene.Close();
    }

    ReferenceFrameScene m_Scene;
    std::unique_ptr<GUITestObjects> m_Objects;
};
using GUIFrameGLES2 = GUIFrame;
using GUIFrameGLES3 = GUIFrame;

// Both fixture names stand for the same class; they only give each API its own suite name in the
// results.
TEST_F(GUIFrameGLES2, ABoxALabelAndAToggleCutByTheirArea) { Render(kRenderingAPIGLES2); }
TEST_F(GUIFrameGLES3, ABoxALabelAndAToggleCutByTheirArea) { Render(kRenderingAPIGLES3); }
} // namespace
