// The GUI's drawing resources and what a Repaint draws, in which order, on
// the shader test device: the clip texture and its global binding, the
// materials, the default font, and styles cut by the clip stack.
#include "Runtime/Fonts/Testing/MemoryGlyphTexture.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/IMGUI/ControlIDList.h"
#include "Runtime/IMGUI/NativeControls.h"
#include "Runtime/IMGUI/Tests/GUITestFixture.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Materials/Testing/ShaderAssetFixture.h"
#include "Runtime/Shaders/BuiltinShaderParamNames.h"
#include "Runtime/Shaders/CachedPropertyName.h"
#include "Runtime/Shaders/TexEnv.h"
#include "Runtime/Interfaces/EngineHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace ShaderAssetTesting;

// Registers the GUI shaders under their built-in names and points the engine's shader lookup at
// that table, so the GUI materials can be made without built-in resources. The default font writes
// its glyphs into memory.
class GUIDrawingTest : public ShaderAssetTest
{
protected:
    void SetUp() override
    {
        ShaderAssetTest::SetUp();
        for (const char* name : {"Internal-GUITextureClip.shader", "Internal-GUITextureClipText.shader",
                                 "Internal-GUITextureBlit.shader"})
            gBuiltinShaders[name] = NewShader(ShaderText(std::string("Hidden/") + name));
        // Has to be in place before a GUI material is first asked for, since that is when its
        // shader is looked up.
        GetEngineHooks().builtinShader = &FindInBuiltinTable;
        InitScreenManager();
        GetScreenManager().SetScreenSize(320, 240);
        m_Objects = std::make_unique<GUITestObjects>();
        m_Font = m_Objects->MakeDefaultFont(m_Glyphs);
    }
    void TearDown() override
    {
        // The resources are the GUI state's: gone before it is.
        for (Ruvov::Material* material : {GetBlitMaterial(), GetClipMaterial(), GetClipTextMaterial()})
            if (material)
                DestroySingleObject(material);
        // Fetched after the materials, because asking for the first material is what makes this
        // texture.
        if (Texture2D* clip = GetGUIClipTexture())
            DestroySingleObject(clip);
        // The test objects go only after the materials and the clip texture are destroyed.
        m_Objects.reset();
        ReleaseScreenManager();
        ShaderAssetTest::TearDown();
    }
    // The vertex counts of the chunks drawn since the log was cleared.
    std::vector<int> DrawnVertexCounts() const
    {
        std::vector<int> counts;
        for (const std::string& call : device.log.calls)
        {
            unsigned mask = 0, vertices = 0, indices = 0;
            int mode = 0;
            // A logged call counts only if all four numbers parse, so other device calls are
            // skipped. The log keeps call order, and so does the result.
            if (std::sscanf(call.c_str(), "DynamicVBO::AcquireChunk %u %u %u %d", &mask, &vertices, &indices, &mode) == 4)
                counts.push_back(int(vertices));
        }
        return counts;
    }
    Matrix4x4f ClipTextureMatrix() const
    {
        int index = -1;
        EXPECT_TRUE(GetBuiltinMatrixParamIndex("_GUIClipTextureMatrix", &index));
        return device.GetBuiltinParamValues().GetMatrixParam(index);
    }

    MemoryGlyphTexture m_Glyphs;
    std::unique_ptr<GUITestObjects> m_Objects;
    Font* m_Font = nullptr;
};

TEST_F(GUIDrawingTest, TheFirstMaterialMakesAndBindsTheClipTexture)
{
    ASSERT_NE(GetClipMaterial(), nullptr);
    Texture2D* clip = GetGUIClipTexture();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(GetClipMaterial()->GetShader(), gBuiltinShaders["Internal-GUITextureClip.shader"]);
    // The 16 texels a side are where the 1/16 and 15/16 in the clip matrix checks come from.
    EXPECT_EQ(clip->GetDataWidth(), 16);
    EXPECT_EQ(clip->GetTextureFormat(), kTexFormatAlpha8);
    EXPECT_EQ(clip->GetFilterMode(), 0);
    EXPECT_EQ(clip->GetWrapMode(), 1);
    EXPECT_EQ(clip->GetHideFlags(), 13);
    const std::uint8_t* pixels = clip->GetRawImageData();
    ASSERT_NE(pixels, nullptr);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            // One transparent texel on each side, opaque inside. A point outside the clip area
            // samples this ring and vanishes.
            const bool ring = x == 0 || y == 0 || x == 15 || y == 15;
            ASSERT_EQ(pixels[y * 16 + x], ring ? 0 : 255) << x << ", " << y;
        }
    // The texture is bound in the global property sheet, so a GUI material finds it without having
    // it set on itself.
    const ZudadoDor::TexEnv* env = ZudadoDor::GetGlobalPropertySheet()->GetTexEnv(FastPropertyName("_GUIClipTexture"));
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(env->GetTexture(), static_cast<TexEnvTexture*>(clip));
    // Names the matrix that the clip stack loads on Repaint, which ties the texture to the current
    // area.
    EXPECT_EQ(env->GetMatrixName(), FastPropertyName("_GUIClipTextureMatrix"));
    EXPECT_FALSE(env->IsIdentityMatrix());
    EXPECT_EQ(env->GetTexGenMode(), 3);
    // Made once.
    EXPECT_EQ(GetClipMaterial(), GetClipMaterial());
    // Text and images use separate materials.
    EXPECT_NE(GetClipTextMaterial(), GetClipMaterial());
    EXPECT_NE(GetBlitMaterial(), nullptr);
}

TEST_F(GUIDrawingTest, TheDefaultFontFallsBackToTheBuiltInOne)
{
    EXPECT_EQ(GetDefaultFont(), m_Font);
    // No built-in resources here: null remembers nothing.
    SetDefaultFont(nullptr);
    EXPECT_EQ(GetDefaultFont(), nullptr);
    // Cleared so that only the message from the style's own font lookup is counted.
    log.Clear();
    GUIStyle style;
    EXPECT_EQ(style.GetFont(), nullptr);
    EXPECT_EQ(log.CountContaining("Couldn't load default font or font material!"), 1u);
    // Nothing drawn without a font, and nothing breaks.
    InputEvent repaint;
    repaint.type = InputEvent::kRepaint;
    GetGUIState().SetEvent(repaint);
    GetGUIState().clipState.Begin(*GetGUIState().currentEvent);
    // Cleared after Begin, so whatever is logged from here on comes from the label.
    device.log.Clear();
    DoLabel(Rectf{0, 0, 100, 20}, GUIContent::Fill(u"text", {}, 0), style);
    EXPECT_TRUE(DrawnVertexCounts().empty());
    GetGUIState().clipState.End(*GetGUIState().currentEvent);
}

// Every test body runs inside an open Repaint call: SetUp opens the clip stack and the OnGUI
// bracket, and TearDown closes them in reverse. The mouse starts at (-100, -100), where it hovers
// over nothing.
class GUIRepaintTest : public GUIDrawingTest
{
protected:
    void SetUp() override
    {
        GUIDrawingTest::SetUp();
        InputEvent repaint;
        repaint.type = InputEvent::kRepaint;
        repaint.mousePosition = Vector2f{-100, -100};
        GetGUIState().SetEvent(repaint);
        Clip().Begin(Event());
        GetGUIState().BeginOnGUI(m_List);
    }
    void TearDown() override
    {
        GetGUIState().EndOnGUI();
        // Expects the root alone on the stack, so a test has to pop each area it pushes.
        Clip().End(Event());
        GUIDrawingTest::TearDown();
    }
    static GUIClipState& Clip() { return GetGUIState().clipState; }
    static InputEvent& Event() { return *GetGUIState().currentEvent; }

    ControlIDList m_List;
};

TEST_F(GUIRepaintTest, BackgroundThenTextThenImage)
{
    GUIStyle style;
    style.m_States[GUIStyle::kNormal].m_Background =
        m_Objects->MakeFramedTexture(8, 8, ColorRGBA32{255, 255, 255, 255}, ColorRGBA32{0, 0, 0, 255}, 2)->GetInstanceID();
    // Borders on all four sides split the background into a grid of 4 by 4 vertices, which is the
    // 16 expected below.
    style.m_Border = RectOffset{2, 2, 2, 2};
    const int image = m_Objects->MakeFramedTexture(4, 4, ColorRGBA32{0, 255, 0, 255}, ColorRGBA32{0, 255, 0, 255}, 0)->GetInstanceID();
    Clip().Push(Event(), Rectf{10, 10, 200, 100}, {}, {}, false);
    device.log.Clear();
    DoLabel(Rectf{0, 0, 120, 30}, GUIContent::Fill(u"AB", {}, image), style);
    // Nine-slice background, the text's mesh, the image quad.
    const TextMeshGenerator& text = TextMeshGenerator::Get(u"AB", m_Font, 0, 3, 0, 16, 1, true, true, ColorRGBA32{0, 0, 0, 255}, 0, 0);
    ASSERT_NE(text.GetMesh(), nullptr);
    // The order of the list is the order of drawing, so this also checks that the image lands on
    // top of the text.
    EXPECT_EQ(DrawnVertexCounts(), (std::vector<int>{16, int(text.GetMesh()->GetVertexCount()), 4}));
    // Each draw cut by the area: the clip-texture matrix is the visible rect's.
    const Vector3f corner = ClipTextureMatrix().MultiplyPoint3(Vector3f(200, 100, 0));
    EXPECT_FLOAT_EQ(corner.x, 0.9375f);
    EXPECT_FLOAT_EQ(corner.y, 0.9375f);
    Clip().Pop(Event());
}

TEST_F(GUIRepaintTest, ControlsAboveOrBelowTheAreaAreCulledOnesBesideItAreNot)
{
    GUIStyle style;
    style.m_States[GUIStyle::kNormal].m_Background =
        m_Objects->MakeFramedTexture(8, 8, ColorRGBA32{255, 255, 255, 255}, ColorRGBA32{0, 0, 0, 255}, 0)->GetInstanceID();
    Clip().Push(Event(), Rectf{10, 10, 100, 50}, {}, {}, false);
    struct Case
    {
        Rectf rect;
        // Only the vertical position decides. From y -40 a height of 20 ends at -20, above the
        // area, and is culled; from -20 it ends at 0, touches the edge and is drawn. x 300 is far
        // outside a width of 100 but is still drawn and left to the clip texture.
        bool drawn;
    };
    const Case cases[] = {
        {{0, -40, 50, 20}, false}, {{0, 60.6f, 50, 20}, false}, {{0, 50, 50, 20}, true},
        {{0, -20, 50, 20}, true},  {{300, 10, 50, 20}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.rect.x << ", " << c.rect.y);
        device.log.Clear();
        DoLabel(c.rect, GUIContent::Fill({}, {}, 0), style);
        // With no text and no image the background is the only chunk, so the count is 1 or 0.
        EXPECT_EQ(DrawnVertexCounts().size(), c.drawn ? 1u : 0u);
    }
    Clip().Pop(Event());
}

TEST_F(GUIRepaintTest, ClippedTextIsCutToThePaddedRectAndFittingTextIsNot)
{
    GUIStyle style;
    style.m_TextClipping = 1;
    style.m_Padding = RectOffset{4, 4, 2, 2};
    Clip().Push(Event(), Rectf{0, 0, 300, 200}, {}, {}, false);
    const GUIContent& text = GUIContent::Fill(u"A long label", {}, 0);
    const Vector2f size = style.CalcSize(text);

    // A rect of exactly the calculated size leaves the text just enough room inside the padding,
    // so it needs no cut of its own.
    DoLabel(Rectf{0, 0, size.x, size.y}, text, style);
    // Fits: drawn exactly as without clipping, against the visible rect.
    EXPECT_FLOAT_EQ(ClipTextureMatrix().MultiplyPoint3(Vector3f(300, 200, 0)).x, 0.9375f);

    device.log.Clear();
    // Padding takes 4 + 4 of the 30, leaving 22 for a longer text. The cut is made through the
    // clip matrix, so the text is still one chunk.
    DoLabel(Rectf{20, 0, 30, size.y}, text, style);
    EXPECT_EQ(DrawnVertexCounts().size(), 1u);
    // Put back to the visible rect after the text.
    EXPECT_FLOAT_EQ(ClipTextureMatrix().MultiplyPoint3(Vector3f(300, 200, 0)).x, 0.9375f);

    // A content rect of no width draws nothing at all.
    device.log.Clear();
    // 8 - 4 - 4 = 0, so nothing is left to draw into.
    DoLabel(Rectf{20, 0, 8, size.y}, text, style);
    EXPECT_TRUE(DrawnVertexCounts().empty());
    Clip().Pop(Event());
}

TEST_F(GUIRepaintTest, HoverAndActiveLooksFollowTheHotControlAndDisabledHalvesAlpha)
{
    GUIStyle style;
    Texture2D* looks[3];
    for (int i = 0; i < 3; ++i)
    {
        looks[i] = m_Objects->MakeFramedTexture(4, 4, ColorRGBA32{255, 255, 255, 255}, ColorRGBA32{0, 0, 0, 255}, 1);
        style.m_States[i].m_Background = looks[i]->GetInstanceID();  // normal, hover, active
    }
    // The mouse is moved between End and Begin because End writes the absolute position back into
    // the event, and Begin starts from whatever is there.
    Clip().End(Event());
    Event().mousePosition = Vector2f{10, 10};
    Clip().Begin(Event());
    constexpr int kControl = 77;
    struct Case
    {
        // The point (10, 10) is inside the control throughout, so only the state varies. Hover
        // shows only while nothing is hot, a control that is itself hot looks active, and
        // disabling overrides both and draws at half alpha, 255 / 2 rounded to 128.
        const char* what;
        int hot;
        bool hoverAllowed, enabled;
        int look;
        std::uint8_t alpha;
    };
    const Case cases[] = {
        {"no hot control", 0, true, true, GUIStyle::kHover, 255},
        {"another control is hot", 5, true, true, GUIStyle::kNormal, 255},
        {"hover not allowed", 0, false, true, GUIStyle::kNormal, 255},
        {"this control is hot", kControl, true, true, GUIStyle::kActive, 255},
        {"disabled", kControl, true, false, GUIStyle::kNormal, 128},
    };
    static const CachedPropertyName kMainTex("_MainTex");
    auto& vbo = static_cast<RecordingDynamicVBO&>(device.GetDynamicVBO());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GUIState& state = GetGUIState();
        state.SetHotControl(c.hot);
        state.controlState->hoverAllowed = c.hoverAllowed;
        state.enabled = c.enabled;
        style.DrawWithControlID(Rectf{0, 0, 50, 20}, GUIContent::Fill({}, {}, 0), kControl, false);
        // The material still holds the texture of the last draw, which tells which look was
        // chosen.
        const ZudadoDor::TexEnv* bound = GetClipMaterial()->GetOrBuildProperties().GetTexEnv(kMainTex);
        ASSERT_NE(bound, nullptr);
        EXPECT_EQ(bound->GetTexture(), static_cast<TexEnvTexture*>(looks[c.look]));
        // Index 15 is read next, so at least 16 bytes must have been recorded.
        ASSERT_GE(vbo.vertices.size(), 16u);
        EXPECT_EQ(vbo.vertices[15], c.alpha);  // the first vertex's colour alpha
    }
    // Put back because these values belong to the shared GUI state, and TearDown still has to
    // close the OnGUI call.
    GetGUIState().SetHotControl(0);
    GetGUIState().controlState->hoverAllowed = true;
    GetGUIState().enabled = true;
}

TEST_F(GUIRepaintTest, RepaintMarksTheMouseUsedOverAControl)
{
    GUIStyle style;
    // The first position misses the button and the second lies inside its (0, 0, 50, 20), so the
    // flag has to stay down and then go up.
    for (const Vector2f mouse : {Vector2f{-100, -100}, Vector2f{10, 10}})
    {
        Clip().End(Event());
        Event().mousePosition = mouse;
        Clip().Begin(Event());
        // Lowered before each pass so that it shows what this Repaint did.
        GetGUIState().mouseUsed = false;
        DoButton(Rectf{0, 0, 50, 20}, GUIContent::Fill(u"OK", {}, 0), style);
        EXPECT_EQ(GetGUIState().mouseUsed, mouse.x == 10);
    }
}
} // namespace
