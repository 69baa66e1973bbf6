// GUIText's screen rectangle over the text mesh cache (anchors, whole-pixel
// rounding, the pixel offset, the flip of a negative height), the choice of
// font and material, and the missing built-in font.
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/Serialize/Tests/TypeTreeText.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Effects/GUIText.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/Testing/FontFixture.h"
#include "Runtime/Fonts/Testing/MemoryGlyphTexture.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/TextRendering/TextMeshGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Keeps every view matrix set; the text's own view is the one before the
// restoring one at the end.
class ViewRecordingDevice : public RecordingGfxDevice
{
public:
    // Stores the matrix and still forwards it, because the tests also read the current view back
    // through GetViewMatrix.
    void SetViewMatrix(const Matrix4x4f& matrix) override
    {
        views.push_back(matrix);
        RecordingGfxDevice::SetViewMatrix(matrix);
    }
    // Needs at least two recorded matrices. With three it returns the one at index 1; with one the
    // subtraction wraps around and at() throws, so callers check the count first.
    Matrix4x4f TextView() const { return views.at(views.size() - 2); }
    std::vector<Matrix4x4f> views;
};

// Gives each test a fresh dynamic font with a default material, a second material to tell apart
// from it, and one GUIText showing "Score 42". The tests change the element's public fields
// directly and read back its rectangle, its chosen material or the view matrix it draws with.
class GUITextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The font engine restarts before the font is made, so no test sees glyph state from an
        // earlier one.
        FontFixture::RestartEngine({});
        m_Font = FontFixture::MakeDynamicLiberationFont(m_GlyphTexture);
        m_FontMaterial = static_cast<Ruvov::Material*>(
            Object::Produce(Ruvov::Material::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_OwnMaterial = static_cast<Ruvov::Material*>(
            Object::Produce(Ruvov::Material::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The font refers to its material by instance ID, so the material has to exist by now.
        m_Font->m_DefaultMaterial.SetInstanceID(m_FontMaterial->GetInstanceID());
        m_Object = CreateGameObject("label", {"Transform", "GUIText"});
        m_Text = m_Object->QueryComponent<GUIText>();
        m_Text->m_Text = "Score 42";
        m_Text->m_Font = m_Font;
        // Pixel results in these tests come from this size: a position of 0.5, 0.5 becomes 512,
        // 384.
        GetRenderManager().SetWindowRect(Rectf{0, 0, 1024, 768});
    }
    void TearDown() override
    {
        // The element goes first because it refers to the font; then the mesh cache, which is
        // looked up by font; the font itself goes last.
        DestroyObjectHighLevel(m_Object);
        TextMeshGenerator::Flush();
        DestroySingleObject(m_OwnMaterial);
        DestroySingleObject(m_FontMaterial);
        DestroySingleObject(m_Font);
    }
    // The laid-out size of the element's text, as the cache measures it.
    Vector2f TextSize() const
    {
        // The literal must equal the text from SetUp, and the other arguments are read from the
        // element at call time. A test therefore sets the anchor, alignment and scale options
        // before it calls this, or it measures another layout.
        const Rectf& bounds =
            TextMeshGenerator::Get(u"Score 42", m_Font, m_Text->m_Anchor, m_Text->m_Alignment, 0, m_Text->m_TabSize,
                                   m_Text->m_LineSpacing, m_Text->m_RichText, m_Text->m_PixelCorrect, m_Text->m_Color,
                                   m_Text->m_FontSize, m_Text->m_FontStyle)
                .GetBounds();
        return Vector2f{bounds.width, bounds.height};
    }

    // A member rather than a heap object: it outlives the font, which TearDown destroys before the
    // fixture's members go.
    MemoryGlyphTexture m_GlyphTexture;
    Font* m_Font = nullptr;
    Ruvov::Material* m_FontMaterial = nullptr;
    Ruvov::Material* m_OwnMaterial = nullptr;
    Ruvov::GameObject* m_Object = nullptr;
    GUIText* m_Text = nullptr;
};

TEST_F(GUITextTest, PixelCorrectRectangleSitsAtTheRoundedAnchorPoint)
{
    // ox, oy are in units of the text size (w, h); the rectangle's top is at
    // the anchor point minus oy, its bottom a text height lower.
    struct Case
    {
        Vector3f position;
        Vector2f pixelOffset;
        // In the rows below, the anchor counts three to a row from the top left: 4 is column 1 of
        // row 1 and shifts by half the width and height, 8 is column 2 of row 2 and shifts by all
        // of both.
        int anchor, alignment;
        float x, y;            // the anchor point in pixels
        float oxOfW, oyOfH;    // the anchor's shift
    };
    // In the third row x is 0.25 * 1024 + 10.4 = 266.4, which rounds to 266, and y is 0.25 * 768 -
    // 3.6 = 188.4, which rounds to 188.
    const Case cases[] = {
        {{0.5f, 0.5f, 0}, {0, 0}, 0, 0, 512, 384, 0, 0},
        // 100.5 rounds up to 101; the offset adds before the rounding.
        {{100.5f / 1024, 0.5f, 0}, {0, 0}, 0, 0, 101, 384, 0, 0},
        {{0.25f, 0.25f, 0}, {10.4f, -3.6f}, 0, 0, 266, 188, 0, 0},
        {{0.5f, 0.5f, 0}, {0, 0}, 4, 0, 512, 384, -0.5f, 0.5f},
        {{0.5f, 0.5f, 0}, {0, 0}, 8, 0, 512, 384, -1, 1},
        {{0.5f, 0.5f, 0}, {0, 0}, 2, 0, 512, 384, -1, 0},
        // Alignment moves the drawn mesh only, never the rectangle.
        {{0.5f, 0.5f, 0}, {0, 0}, 0, 1, 512, 384, 0, 0},
        {{0.5f, 0.5f, 0}, {0, 0}, 0, 2, 512, 384, 0, 0},
    };
    for (const Case& c : cases)
    {
        m_Object->GetTransform()->SetLocalPosition(c.position);
        m_Text->m_PixelOffset = c.pixelOffset;
        m_Text->m_Anchor = std::int16_t(c.anchor);
        m_Text->m_Alignment = std::int16_t(c.alignment);
        // Measured after the anchor and alignment are set, since both are part of the layout
        // request.
        const Vector2f size = TextSize();
        // An empty layout would make every shift zero and let the anchor rows pass without testing
        // anything.
        ASSERT_GT(size.x, 0);
        ASSERT_GT(size.y, 0);
        // Halves round up, also below zero: a width of 101 at -0.5 gives -50.5, which becomes -50.
        const float ox = std::floor(c.oxOfW * size.x + 0.5f), oy = std::floor(c.oyOfH * size.y + 0.5f);
        const Rectf r = m_Text->GetScreenRect(Rectf{0, 0, 10, 10}); // the camera rectangle plays no part
        SCOPED_TRACE(testing::Message() << "anchor " << c.anchor << " alignment " << c.alignment << " x " << c.x);
        EXPECT_FLOAT_EQ(r.x, c.x + ox);
        // y grows upwards and r.y is the bottom edge. For anchor 4 and a height of 20 that is 384
        // + 10 - 20 = 374, so the text spans 374 to 394 around the anchor point.
        EXPECT_FLOAT_EQ(r.y, c.y + oy - size.y);
        EXPECT_FLOAT_EQ(r.width, size.x);
        EXPECT_FLOAT_EQ(r.height, size.y);
    }
}

TEST_F(GUITextTest, ScaledRectangleFollowsTheTransformScaleAndIgnoresThePixelOffset)
{
    m_Text->m_PixelCorrect = false;
    // Large enough to show in x and y if the scaled path were to add it.
    m_Text->m_PixelOffset = Vector2f{50, 50};
    m_Object->GetTransform()->SetLocalPosition(Vector3f(0.5f, 0.5f, 0));
    const Vector2f size = TextSize();
    // Turns layout units into viewport units, which the window size then turns into pixels. With a
    // pixel scale of 0.1, a text 60 wide covers 60 * 0.1 * 0.05 = 0.3 of the window, or 307.2
    // pixels at scale 1.
    const float k = m_Font->m_PixelScale * 0.05f;
    for (float scale : {1.0f, 2.0f})
    {
        m_Object->GetTransform()->SetLocalScale(Vector3f(scale, scale, 1));
        const Rectf r = m_Text->GetScreenRect(Rectf{0, 0, 10, 10});
        // The height is flipped to positive by moving y down; the width keeps its sign.
        EXPECT_FLOAT_EQ(r.width, size.x * scale * k * 1024);
        EXPECT_FLOAT_EQ(r.height, size.y * scale * k * 768);
        EXPECT_FLOAT_EQ(r.x, 0.5f * 1024);
        // The text hangs down from its anchor point at 384, so the bottom edge is one height below
        // it.
        EXPECT_FLOAT_EQ(r.y, 0.5f * 768 - r.height);
    }
}

TEST_F(GUITextTest, PixelCorrectMeshLandsOnWholePixelsShiftedByItsAlignment)
{
    // A mesh vertex (vx, vy) lands at (X + vx + ox, Y - vy + oy); alignment
    // adds half or all of the width to ox, and 3 or more adds nothing.
    struct Case
    {
        int anchor, alignment;
        // The net shift of anchor and alignment together: anchor 4 gives -0.5 of the width and
        // alignment 1 adds 0.5, leaving 0.
        float oxOfW, oyOfH;
    };
    const Case cases[] = {{0, 0, 0, 0}, {0, 1, 0.5f, 0}, {0, 2, 1, 0}, {0, 3, 0, 0}, {0, 7, 0, 0},
                          {4, 0, -0.5f, 0.5f}, {4, 1, 0, 0.5f}, {8, 2, 0, 1}};
    m_Text->m_Material = m_OwnMaterial;
    // With the offset below, the anchor point is 100.5 + 2 = 102.5, rounded to 103, and 384 - 1 =
    // 383; these are the constants expected at the end of the loop.
    m_Object->GetTransform()->SetLocalPosition(Vector3f(100.5f / 1024, 0.5f, 0));
    m_Text->m_PixelOffset = Vector2f{2, -1};
    for (const Case& c : cases)
    {
        m_Text->m_Anchor = std::int16_t(c.anchor);
        m_Text->m_Alignment = std::int16_t(c.alignment);
        const Vector2f size = TextSize();
        ViewRecordingDevice device;
        // The device lives on the stack for one pass, so it is unset again before it goes out of
        // scope; its recorded views stay readable until then.
        SetGfxDevice(&device);
        m_Text->RenderGUIElement(Rectf{0, 0, 1024, 768});
        SetGfxDevice(nullptr);
        // TextView reads the second matrix from the end, so fewer than two must stop the test
        // here.
        ASSERT_GE(device.views.size(), 2u);
        // The anchor and the alignment are rounded apart, as the cache and the element do.
        const float anchorX = std::floor((c.oxOfW < 0 ? c.oxOfW : 0) * size.x + 0.5f);
        const float alignX = c.oxOfW > 0 ? std::floor(c.oxOfW * size.x + 0.5f) : 0;
        const float oy = std::floor(c.oyOfH * size.y + 0.5f);
        // An arbitrary mesh point. Its y of 20 is subtracted below because the mesh is laid out
        // downwards while the screen's y grows upwards.
        const Vector3f corner = device.TextView().MultiplyPoint3(Vector3f(10, 20, 0));
        SCOPED_TRACE(testing::Message() << "anchor " << c.anchor << " alignment " << c.alignment);
        EXPECT_FLOAT_EQ(corner.x, 103 + 10 + anchorX + alignX);
        EXPECT_FLOAT_EQ(corner.y, 383 - 20 + oy);
        // The device's matrices are back as they were.
        EXPECT_EQ(device.GetViewMatrix().MultiplyPoint3(Vector3f(10, 20, 0)).x, 10);
    }
}

TEST_F(GUITextTest, ScaledMeshDoublesWithTheTransformScaleOrTheFontsPixelScale)
{
    m_Text->m_Material = m_OwnMaterial;
    m_Text->m_PixelCorrect = false;
    m_Text->m_PixelOffset = Vector2f{300, 300}; // unused without whole pixels
    m_Object->GetTransform()->SetLocalPosition(Vector3f(0.25f, 0.75f, 0));
    // Draws once on a fresh device and returns how far 100 layout units reach in x and y. The
    // origin must land on the transform's position in viewport units, unrounded and without the
    // pixel offset.
    auto drawnSpan = [&] {
        ViewRecordingDevice device;
        SetGfxDevice(&device);
        m_Text->RenderGUIElement(Rectf{0, 0, 1024, 768});
        SetGfxDevice(nullptr);
        const Matrix4x4f view = device.TextView();
        const Vector3f origin = view.MultiplyPoint3(Vector3f(0, 0, 0));
        EXPECT_FLOAT_EQ(origin.x, 0.25f);
        EXPECT_FLOAT_EQ(origin.y, 0.75f);
        const Vector3f far = view.MultiplyPoint3(Vector3f(100, 100, 0));
        return Vector2f{far.x - origin.x, far.y - origin.y};
    };
    const Vector2f base = drawnSpan();
    EXPECT_FLOAT_EQ(base.x, 100 * m_Font->m_PixelScale * 0.05f);
    EXPECT_FLOAT_EQ(base.y, -100 * m_Font->m_PixelScale * 0.05f); // laid out downwards
    m_Object->GetTransform()->SetLocalScale(Vector3f(2, 2, 1));
    EXPECT_FLOAT_EQ(drawnSpan().x, 2 * base.x);
    // Back to 1 first, so the next doubling comes from the font's pixel scale alone and not from
    // both factors.
    m_Object->GetTransform()->SetLocalScale(Vector3f(1, 1, 1));
    // The change stays within this test, as SetUp makes a new font each time.
    m_Font->m_PixelScale *= 2;
    EXPECT_FLOAT_EQ(drawnSpan().y, 2 * base.y);
}

TEST_F(GUITextTest, EmptyTextHasNoRectangleAndIsNeverHit)
{
    m_Text->m_Text.clear();
    const Rectf r = m_Text->GetScreenRect(Rectf{0, 0, 1024, 768});
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.width, 0);
    EXPECT_EQ(r.height, 0);
    // The point is the corner of the zero-sized rectangle itself, the likeliest one to be counted
    // as inside.
    EXPECT_FALSE(m_Text->HitTest(0, 0, Rectf{0, 0, 1024, 768}));
}

TEST_F(GUITextTest, AFontWithoutMaterialDrawsWithTheFontsOwnMaterial)
{
    // No material has been set on the element yet, so this call takes the fallback to the font's
    // default.
    GUIText::FontAndMaterial fm = m_Text->GetFontAndMaterial();
    EXPECT_EQ(fm.font, m_Font);
    EXPECT_EQ(fm.material, m_FontMaterial);
    m_Text->m_Material = m_OwnMaterial;
    fm = m_Text->GetFontAndMaterial();
    EXPECT_EQ(fm.font, m_Font);
    EXPECT_EQ(fm.material, m_OwnMaterial);
}

TEST_F(GUITextTest, WithoutTheBuiltinFontNothingIsChosenAndEveryCallTriesAgain)
{
    // These tests run without built-in resources: "Arial.ttf" cannot load.
    m_Text->m_Font = PPtr<Font>();
    // With a material of its own set, a null result shows that a missing font discards the
    // material as well.
    m_Text->m_Material = m_OwnMaterial;
    LogCapture log;
    // The message count has to follow the call number, 1 and then 2, which a remembered failure
    // would not do.
    for (int call = 1; call <= 2; ++call)
    {
        const GUIText::FontAndMaterial fm = m_Text->GetFontAndMaterial();
        EXPECT_EQ(fm.font, nullptr);
        EXPECT_EQ(fm.material, nullptr);
        EXPECT_EQ(log.CountContaining("Couldn't load default font!"), std::size_t(call));
    }
    const Rectf r = m_Text->GetScreenRect(Rectf{0, 0, 1024, 768});
    EXPECT_EQ(r.width, 0);
    m_Text->RenderGUIElement(Rectf{0, 0, 1024, 768}); // draws nothing, without a crash
}

TEST_F(GUITextTest, TypeTreeNamesTheStoredFields)
{
    TypeTree tree;
    TypeTreeTransfer transfer(tree, kNoTransferInstructionFlags);
    m_Text->VirtualTransfer(transfer);
    const std::string text = TypeTreeText(tree);
    // Each string must appear verbatim, indentation included. Those spanning several lines also
    // pin the order of neighbouring fields; the order between separate strings is not checked.
    for (const char* line : {"GUIText Base -1 meta 0x8000 v 3\n", "  string m_Text -1 meta 0x8800\n",
                             "  SInt16 m_Anchor 2 meta 0x800\n  SInt16 m_Alignment 2 meta 0x800\n",
                             "  Vector2f m_PixelOffset 8 meta 0x200000\n",
                             "  float m_LineSpacing 4\n  float m_TabSize 4\n  PPtr<Font> m_Font 8\n",
                             "  PPtr<Material> m_Material 8\n",
                             "  int m_FontSize 4\n  int m_FontStyle 4\n  ColorRGBA m_Color 4\n    unsigned int rgba 4\n"
                             "  bool m_PixelCorrect 1\n  bool m_RichText 1\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "in\n" << text;
    // Nothing aligns after the two bools: they end the tree.
    const std::string last = "  bool m_RichText 1\n";
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

TEST_F(GUITextTest, ResetRestoresTheLayoutDefaultsOnly)
{
    // Every field starts away from its default, otherwise a Reset that skipped it would still
    // pass.
    m_Text->m_PixelCorrect = false;
    m_Text->m_Anchor = 5;
    m_Text->m_Alignment = 2;
    m_Text->m_LineSpacing = 3;
    m_Text->m_TabSize = 9;
    m_Text->m_PixelOffset = Vector2f{4, 5};
    m_Text->m_FontSize = 30;
    m_Text->Reset();
    EXPECT_TRUE(m_Text->m_PixelCorrect);
    EXPECT_EQ(m_Text->m_Anchor, 0);
    EXPECT_EQ(m_Text->m_Alignment, 0);
    EXPECT_EQ(m_Text->m_LineSpacing, 1.0f);
    EXPECT_EQ(m_Text->m_TabSize, 4.0f);
    EXPECT_EQ(m_Text->m_PixelOffset.x, 0.0f);
    // The font size and the text are content, not layout, and keep the values they had before
    // Reset.
    EXPECT_EQ(m_Text->m_FontSize, 30);
    EXPECT_EQ(m_Text->m_Text, "Score 42");
}
} // namespace
