// A focused input field with a selection drawn through the script
// components, the native canvas and each OpenGL ES device on Mesa: the
// selection rectangle in the selection colour behind the text's glyphs,
// only over the selected characters.
#include <memory>
#include <vector>
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/TextRendering/Texture2DGlyphTexture.h"
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/EventSystems/Testing/EventSceneTest.h"
#include "ScriptAPI/Rendering/Texture2D.h"
#include "ScriptAPI/UI/Controls/InputField.h"
#include "ScriptAPI/UI/Controls/UIControlsClasses.h"
#include "ScriptAPI/UI/Core/Testing/TextTestFont.h"
#include "ScriptAPI/UI/Core/Testing/UIMesaTest.h"

namespace UITesting
{
namespace
{
namespace S = DivivUvozev;
// Every size in the fixture comes from these two constants: the screen, the field, the label and
// the index arithmetic over the pixels read back. A frame holds 64 * 32 pixels of four bytes each,
// 8192 bytes in all.
constexpr int kFieldFrameW = 64;
constexpr int kFieldFrameH = 32;

// A field that edits in place (a desktop platform), so its caret object is drawn.
class DeskInputField : public S::UI::InputField
{
public:
    S::RuntimePlatform platform() override { return S::RuntimePlatform(2); }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DeskInputField>& b)
    {
        b.Name("UITests", "DeskInputField").Base<S::UI::InputField>();
    }
};

// Sets the graphics' shared default material (the caret draws with it).
class DefaultUIMaterial : public S::UI::Graphic
{
public:
    // s_DefaultUI is static and keeps its reference from test to test, so whoever sets a material
    // here must set null again before the graphics objects go; ReleaseFixtureObjects does that.
    static void Set(Ref<S::Material> material) { s_DefaultUI = std::move(material); }
};

void RegisterFieldMesaClasses()
{
    // The controls come first because DeskInputField names InputField as its base class.
    S::UI::RegisterUIControlsClasses();
    ScriptRuntime::RegisterClass<DeskInputField>(ScriptRuntime::CreateImage("UITests.dll"));
}
// The comma expression adds the registration hook while static objects are initialised, before a
// test starts. The constant itself is always true and is not read.
const bool kFieldMesaClassesAdded = (AddTestImageRegistration(&RegisterFieldMesaClasses), true);
} // namespace

class InputFieldMesa : public UIMesaTest
{
protected:
    InputFieldMesa() : UIMesaTest(kFieldFrameW, kFieldFrameH) {}
    void StartScreen() override { input = StartScreenAndInput(kFieldFrameW, kFieldFrameH); }
    // Both references are dropped here rather than left to destructors: the default material sits
    // in a static that no fixture destructor would clear, and the font was built around a texture
    // of this test.
    void ReleaseFixtureObjects() override
    {
        DefaultUIMaterial::Set(nullptr);
        font.reset();
    }

    // A field over the frame's width holding "WWWW", focused, its first two
    // characters selected.
    Ref<DeskInputField> BuildField()
    {
        // The caret renderer is given no texture, and the native batch then
        // binds none: the shared material carries a white main texture.
        Ref<S::Material> uiMaterial = MaterialFor("UI-Default.shader");
        // The native texture is produced and filled first and wrapped for script afterwards. Its 4
        // x 4 size has to agree with the 16 pixels in the vector and with the count given to
        // SetPixels32.
        auto* white = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        EXPECT_TRUE(white->InitTexture(4, 4, kTexFormatRGBA32, 0, 1, 0));
        const std::vector<ColorRGBA32> pixels(16, ColorRGBA32(255, 255, 255, 255));
        white->SetPixels32(0, pixels.data(), 16);
        white->Apply(false, false);
        Ref<S::Texture2D> whiteTexture = ScriptingWrapperFor<S::Texture2D>(white);
        // The local reference ends with this method, while the texture is needed until the frame
        // is drawn, so the wrapper is also put in the fixture's owned list.
        owned.push_back(whiteTexture);
        uiMaterial->set_mainTexture(whiteTexture);
        DefaultUIMaterial::Set(uiMaterial);
        Ref<S::Material> fontMaterial = MaterialFor("UI-DefaultFont.shader");
        auto* glyphTexture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        // One native texture serves two users: the font gets it here, and fontMaterial gets its
        // script wrapper as the main texture below. The material therefore samples the same
        // texture that the font was built on.
        font = std::make_unique<TextTestFont>(ResolveTexture2DGlyphTexture(glyphTexture));
        Ref<S::Texture2D> texture = ScriptingWrapperFor<S::Texture2D>(glyphTexture);
        owned.push_back(texture);
        fontMaterial->set_mainTexture(texture);
        font->Native()->m_DefaultMaterial.SetInstanceID(ScriptingObjectToChecked<Ruvov::Material>(fontMaterial.Get()).GetInstanceID());

        root = NewRectObject("Overlay");
        root->AddComponent<S::Canvas>()->set_renderMode(S::RenderMode::ScreenSpaceOverlay);
        // Called by hand so that the canvas rectangle is brought up to date before the field is
        // placed under it.
        UI::GetCanvasManager()->UpdateCanvasRectTransforms();
        Ref<S::GameObject> fieldObject = NewRectObject("Field", root);
        // Field and label both take the size of the whole frame. Their local x is measured from
        // the middle, from -32 to 32, which is why the test adds half the frame width to turn a
        // character position into a column.
        As<S::RectTransform>(fieldObject->transform())->set_sizeDelta({kFieldFrameW, kFieldFrameH});
        Ref<DeskInputField> field = fieldObject->AddComponent<DeskInputField>();
        Ref<S::GameObject> label = NewRectObject("Label", fieldObject);
        As<S::RectTransform>(label->transform())->set_sizeDelta({kFieldFrameW, kFieldFrameH});
        Ref<S::UI::Text> text = label->AddComponent<S::UI::Text>();
        text->set_font(font->Script());
        text->set_material(fontMaterial);
        text->set_fontSize(16);
        text->set_color({1, 1, 1, 1});
        text->set_alignment(S::TextAnchor::MiddleLeft);
        // The field is switched off while its text component is assigned, so that enabling it
        // again runs with the label already in place.
        field->set_enabled(false);
        field->set_textComponent(text);
        field->set_enabled(true);
        // Opaque pure blue is what BlueColumns looks for; another colour or a lower alpha would
        // miss its thresholds.
        field->set_selectionColor({0, 0, 1, 1});
        field->set_text(Str("WWWW"));
        field->ActivateInputField();
        // Activation is completed by a frame, so the selection is set only after this one;
        // InPlaceActivationSelectsAll in the other tests shows that activation makes a selection
        // of its own.
        RunFrame();
        field->set_selectionAnchorPosition(0);
        field->set_selectionFocusPosition(2);
        // A move with selection takes the focus end from 2 to 0 and leaves the anchor at 0, so for
        // a moment nothing is selected.
        field->MoveTextStart(true); // refreshes the label and the caret geometry
        // Moving the anchor to 2 makes the selection run backwards from 2 to 0, which still covers
        // characters 0 and 1. The test asserts these two values before it draws.
        field->set_selectionAnchorPosition(2);
        return field;
    }
    // Columns holding a pure-blue pixel (the selection showing between glyphs).
    static std::vector<int> BlueColumns(const std::vector<uint8_t>& read)
    {
        std::vector<int> columns;
        // Columns are visited from left to right and the break leaves each one at its first hit,
        // so the list is ascending without duplicates: front() is the left edge of the selection
        // and back() the right edge.
        for (int x = 0; x < kFieldFrameW; ++x)
            for (int y = 0; y < kFieldFrameH; ++y)
            {
                const uint8_t* p = &read[size_t(y * kFieldFrameW + x) * 4];
                // White glyph pixels fail on red and green, and so do strongly blended glyph
                // edges. Only bare selection background counts, so a column fully covered by a
                // glyph is absent from the list.
                if (p[2] > 200 && p[0] < 60 && p[1] < 60)
                {
                    columns.push_back(x);
                    break;
                }
            }
        return columns;
    }
    static std::string Dump(const std::vector<uint8_t>& read)
    {
        std::string dump;
        // Rows are written from 31 down to 0 because row 0 of the pixels is the bottom of the
        // frame; the loop's step ends each row with a line break.
        for (int y = kFieldFrameH - 1; y >= 0; --y, dump += '\n')
            for (int x = 0; x < kFieldFrameW; ++x)
            {
                const uint8_t* p = &read[size_t(y * kFieldFrameW + x) * 4];
                // Red is tested first since a white glyph pixel is high in blue as well and would
                // otherwise be printed as 'b'.
                dump += p[0] > 128 ? '#' : (p[2] > 128 ? 'b' : '.');
            }
        return dump;
    }

    InputManager* input = nullptr;
    std::unique_ptr<TextTestFont> font;
};

TEST_P(InputFieldMesa, TheSelectionIsDrawnBehindTheSelectedCharactersOnly)
{
    Ref<DeskInputField> field = BuildField();
    ASSERT_TRUE(field->isFocused());
    ASSERT_EQ(field->selectionAnchorPosition(), 2);
    ASSERT_EQ(field->selectionFocusPosition(), 0);
    const std::vector<uint8_t> frame = DrawFrame();
    // Read after DrawFrame, so that the positions belong to the text as it was laid out for the
    // pixels being checked.
    S::TextGenerator::CharacterList& characters = *field->textComponent()->cachedTextGenerator()->characters();
    // Character 1 is the last one selected, so its right edge ends the selection. With a cursor x
    // of -10 and a width of 14 the end would be -10 + 14 + 32 = 36, and the last blue column would
    // have to lie from 34 to 37.
    const float selectionEnd = characters[1].cursorPos.x + characters[1].charWidth + kFieldFrameW / 2.0f;
    const std::vector<int> blue = BlueColumns(frame);
    ASSERT_FALSE(blue.empty()) << Dump(frame);
    // The text is aligned to the left, so blue must begin within the first three columns; the
    // slack is for the edge of the first glyph.
    EXPECT_LE(blue.front(), 2) << Dump(frame);
    EXPECT_LE(float(blue.back()), selectionEnd + 1) << Dump(frame);
    // The lower bound fails a selection that covers just one character, the upper bound one that
    // runs on under the third.
    EXPECT_GE(float(blue.back()), selectionEnd - 2) << Dump(frame);
    int white = 0;
    // Bare selection pixels have almost no red and are not counted, so a count above 10 needs
    // glyph pixels that were not painted over by the rectangle.
    for (size_t i = 0; i < frame.size(); i += 4)
        white += frame[i] > 200 && frame[i + 1] > 200 && frame[i + 2] > 200;
    EXPECT_GT(white, 10) << "the glyphs are drawn over the selection\n" << Dump(frame);
}

// One process per OpenGL ES version runs its own instantiation.
INSTANTIATE_TEST_SUITE_P(GLES2, InputFieldMesa, ::testing::Values(kRenderingAPIGLES2));
INSTANTIATE_TEST_SUITE_P(GLES3, InputFieldMesa, ::testing::Values(kRenderingAPIGLES3));
} // namespace UITesting
