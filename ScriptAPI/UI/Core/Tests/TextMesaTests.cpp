// A UI text drawn through the script components, the native canvas and the
// each OpenGL ES device on Mesa with the built-in "UI/Default Font" shader: its
// glyphs come from a dynamic font's real glyph texture, in the text's colour,
// only inside its rect.
#include <memory>
#include <vector>
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/TextRendering/Texture2DGlyphTexture.h"
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/Rendering/Texture2D.h"
#include "ScriptAPI/UI/Core/Testing/TextTestFont.h"
#include "ScriptAPI/UI/Core/Testing/UIMesaTest.h"
#include "ScriptAPI/UI/Core/Text.h"

namespace UITesting
{
namespace
{
namespace S = DivivUvozev;
constexpr int kTextFrameW = 64;
constexpr int kTextFrameH = 32;
} // namespace

class TextMesa : public UIMesaTest
{
protected:
    TextMesa() : UIMesaTest(kTextFrameW, kTextFrameH) {}
    void ReleaseFixtureObjects() override { font.reset(); }

    // The font material over a glyph texture, a dynamic font drawing into it
    // and an overlay canvas the size of the frame.
    void BuildCanvas()
    {
        material = MaterialFor("UI-DefaultFont.shader");
        auto* glyphTexture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        font = std::make_unique<TextTestFont>(ResolveTexture2DGlyphTexture(glyphTexture));
        texture = ScriptingWrapperFor<S::Texture2D>(glyphTexture);
        owned.push_back(texture);
        material->set_mainTexture(texture);
        font->Native()->m_DefaultMaterial.SetInstanceID(ScriptingObjectToChecked<Ruvov::Material>(material.Get()).GetInstanceID());

        root = NewRectObject("Overlay");
        root->AddComponent<S::Canvas>()->set_renderMode(S::RenderMode::ScreenSpaceOverlay);
        UI::GetCanvasManager()->UpdateCanvasRectTransforms();
    }
    Ref<S::UI::Text> AddText(const char* string, S::Vector2 position, S::Vector2 size, S::Color color)
    {
        Ref<S::GameObject> object = NewRectObject("Text", root);
        Ref<S::RectTransform> rect = As<S::RectTransform>(object->transform());
        rect->set_sizeDelta(size);
        rect->set_anchoredPosition(position);
        Ref<S::UI::Text> text = object->AddComponent<S::UI::Text>();
        text->set_font(font->Script());
        text->set_material(material);
        text->set_fontSize(16);
        text->set_color(color);
        text->set_text(Str(string));
        return text;
    }
    // Pixels lit in a channel (above half) within [x0, x1) x [y0, y1).
    static int Lit(const std::vector<uint8_t>& read, int channel, int x0, int y0, int x1, int y1)
    {
        int lit = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                lit += read[size_t(y * kTextFrameW + x) * 4 + size_t(channel)] > 128;
        return lit;
    }
    static std::string Dump(const std::vector<uint8_t>& read)
    {
        std::string dump;
        for (int y = kTextFrameH - 1; y >= 0; --y, dump += '\n')
            for (int x = 0; x < kTextFrameW; ++x)
                dump += read[size_t(y * kTextFrameW + x) * 4] > 128 ? '#' : (read[size_t(y * kTextFrameW + x) * 4 + 1] > 128 ? 'o' : '.');
        return dump;
    }

    std::unique_ptr<TextTestFont> font;
    Ref<S::Material> material;
    Ref<S::Texture2D> texture;
};

// The text's rect is the frame's left half; the glyphs of "HI" light red
// pixels there and nothing in the right half, and a colour change alone
// recolours them.
TEST_P(TextMesa, ATextDrawsItsGlyphsInItsColourInsideItsRect)
{
    BuildCanvas();
    Ref<S::UI::Text> text = AddText("HI", {-16, 0}, {32, 32}, {1, 0, 0, 1});
    text->set_alignment(S::TextAnchor::MiddleCenter);
    EXPECT_TRUE(text->mainTexture() == texture);

    const std::vector<uint8_t> red = DrawFrame();
    EXPECT_GT(Lit(red, 0, 0, 0, 32, 32), 12) << Dump(red);
    EXPECT_EQ(Lit(red, 0, 32, 0, 64, 32), 0) << Dump(red);
    EXPECT_EQ(Lit(red, 1, 0, 0, 64, 32), 0) << Dump(red);
    EXPECT_LT(Lit(red, 0, 0, 0, 32, 32), 32 * 32 / 2) << "glyphs, not a block\n" << Dump(red);

    text->set_color({0, 1, 0, 1});
    const std::vector<uint8_t> green = DrawFrame();
    EXPECT_EQ(Lit(green, 1, 0, 0, 32, 32), Lit(red, 0, 0, 0, 32, 32)) << Dump(green);
    EXPECT_EQ(Lit(green, 0, 0, 0, 64, 32), 0) << Dump(green);
}

// One process per OpenGL ES version runs its own instantiation.
INSTANTIATE_TEST_SUITE_P(GLES2, TextMesa, ::testing::Values(kRenderingAPIGLES2));
INSTANTIATE_TEST_SUITE_P(GLES3, TextMesa, ::testing::Values(kRenderingAPIGLES3));
} // namespace UITesting
