// Native styles: the state a control draws, the placement of image and
// text, measuring with a real font, and the draws a Repaint makes.
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Fonts/Testing/MemoryGlyphTexture.h"
#include "Runtime/IMGUI/GUIContentLayout.h"
#include "Runtime/IMGUI/Tests/GUITestFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class GUIStyleTest : public ::testing::Test
{
protected:
    // No test sets a font on m_Style, so its text is measured with this default font.
    void SetUp() override { m_Font = m_Objects.MakeDefaultFont(m_Glyphs); }

    // Answers the instance ID, the form in which style states and contents refer to an image. The
    // texture itself stays with m_Objects, which destroys it.
    int Background(int side = 8)
    {
        return m_Objects.MakeFramedTexture(side, side, ColorRGBA32{255, 255, 255, 255}, ColorRGBA32{0, 0, 0, 255}, 1)
            ->GetInstanceID();
    }

    // Declared before m_Objects and therefore destroyed after it: the font draws into these glyphs
    // and must go first.
    MemoryGlyphTexture m_Glyphs;
    GUITestObjects m_Objects;
    Font* m_Font = nullptr;
    GUIStyle m_Style;
};

TEST_F(GUIStyleTest, OnlyStatesWithABackgroundAreChosen)
{
    // Indices into m_States, the off states first and the on states from 4. They must match the
    // array's order, because the result is checked as an index.
    enum { N = GUIStyle::kNormal, H = 1, A = 2, F = 3, ON = 4, OH = 5, OA = 6 };
    struct Case
    {
        const char* what;
        std::vector<int> withBackground;
        bool hover, active, on, focus, enabled;
        int expected;
    };
    // A state without a background is passed over. With {N, ON} and the mouse over a control that
    // is on, the on-hover state has none, so ON is chosen and not the off hover. Disabled rows
    // ignore the hover altogether.
    const Case cases[] = {
        {"hover without a background", {N}, true, false, false, false, true, N},
        {"hover", {N, H}, true, false, false, false, true, H},
        {"active needs the hover too", {N, H, A}, false, true, false, false, true, N},
        {"active", {N, H, A}, true, true, false, false, true, A},
        {"focus falls back to hover even away from the mouse", {N, H}, false, false, false, true, true, H},
        {"focus", {N, H, F}, true, false, false, true, true, F},
        {"disabled off", {N, H}, true, false, false, false, false, N},
        {"on hover", {N, ON, OH}, true, false, true, false, true, OH},
        {"on without hover background", {N, ON}, true, false, true, false, true, ON},
        {"disabled on draws on-normal", {N, ON, OH}, true, false, true, false, false, ON},
        {"on without any on background", {N}, false, false, true, false, true, N},
        {"on active", {N, ON, OH, OA}, true, true, true, false, true, OA},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new style for each row, so that no background carries over from the row before.
        GUIStyle style;
        for (int index : c.withBackground)
            style.m_States[index].m_Background = Background();
        // Enabled is no argument of GetStyleState; it is read from the current GUI state.
        GetGUIState().enabled = c.enabled;
        const GUIStyleState& chosen = style.GetStyleState(c.hover, c.active, c.on, c.focus);
        // The answer is a reference into m_States, so the pointer difference is the index of the
        // chosen state.
        EXPECT_EQ(&chosen - style.m_States, c.expected);
    }
}

TEST_F(GUIStyleTest, ImageAndTextArePlacedInTheContentRect)
{
    struct Case
    {
        const char* what;
        Rectf content;
        Vector2f image, text;
        int position, anchor;
        Vector2f offset;
        Rectf imageRect, textRect;
    };
    // Anchors count row by row from the upper left: 1 is upper centre, 4 the middle, 5 middle
    // right, 8 lower right. For the text alone, x is 100 - 30 + 2 = 72 and y is (20 - 16) / 2 + 1
    // = 3. The small image lands at 10 + (100 - 8) / 2 = 56 and 10 + (100 - 6) / 2 = 57.
    const Case cases[] = {
        // 200 x 100 into 50 x 50 keeps its aspect ratio, to whole pixels.
        {"large image scaled down", {0, 0, 50, 50}, {200, 100}, {0, 0}, kImageOnly, 0, {}, {0, 0, 50, 25}, {}},
        {"small image never enlarged", {10, 10, 100, 100}, {8, 6}, {0, 0}, kImageOnly, 4, {}, {56, 57, 8, 6}, {}},
        {"text one pixel right of the image", {0, 0, 100, 20}, {10, 10}, {30, 16}, kImageLeft, 0, {}, {0, 3, 10, 10}, {11, 0, 30, 16}},
        {"text alone, middle right, offset", {0, 0, 100, 20}, {0, 0}, {30, 16}, kImageLeft, 5, {2, 1}, {}, {72, 3, 30, 16}},
        {"image above centred", {0, 0, 100, 50}, {20, 10}, {40, 16}, kImageAbove, 1, {}, {40, 0, 20, 10}, {30, 10, 40, 16}},
        {"text only ignores the image", {5, 5, 100, 50}, {20, 10}, {40, 16}, kTextOnly, 8, {}, {}, {65, 39, 40, 16}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const GUIContentLayout layout = LayoutGUIContent(c.content, c.image, c.text, c.position, c.anchor, c.offset);
        EXPECT_EQ(layout.imageRect, c.imageRect);
        EXPECT_EQ(layout.textRect, c.textRect);
    }
}

TEST_F(GUIStyleTest, CalcSizeMeasuresTextImageAndPadding)
{
    // Adds 3 + 5 = 8 to widths and 2 + 4 = 6 to heights in all the sums below.
    m_Style.m_Padding = RectOffset{3, 5, 2, 4};
    const Vector2f empty = m_Style.CalcSize(GUIContent::Fill({}, {}, 0));
    EXPECT_FLOAT_EQ(empty.x, 8);
    EXPECT_FLOAT_EQ(empty.y, 6 + 18);  // one line of the font

    const GUIContent& text = GUIContent::Fill(u"Hello", {}, 0);
    // The expected size is measured at run time with the same font, so the test holds no glyph
    // metrics of its own.
    const Rectf bounds = TextMeshGenerator::Get(u"Hello", m_Font, 0, 3, 0, 16, 1, true, true, ColorRGBA32{0, 0, 0, 255}, 0, 0)
                             .GetBounds();
    // With empty bounds the comparisons below could pass without any text having been measured.
    ASSERT_GT(bounds.width, 0);
    const Vector2f size = m_Style.CalcSize(text);
    EXPECT_FLOAT_EQ(size.x, bounds.width + 8);
    EXPECT_FLOAT_EQ(size.y, bounds.height + 6);

    const int image = Background(10);
    const Vector2f left = m_Style.CalcSize(GUIContent::Fill(u"Hello", {}, image));
    // Beside the text the image adds its 10 pixels to the width; above it, in the next check, they
    // go to the height.
    EXPECT_FLOAT_EQ(left.x, bounds.width + 10 + 8);
    m_Style.m_ImagePosition = kImageAbove;
    EXPECT_FLOAT_EQ(m_Style.CalcSize(GUIContent::Fill(u"Hello", {}, image)).y, bounds.height + 10 + 6);
    EXPECT_FLOAT_EQ(m_Style.CalcHeight(GUIContent::Fill(u"Hello", {}, image), 200), bounds.height + 10 + 6);

    // A fixed size replaces the measured one, padding included: the width is 40, not 40 + 8.
    m_Style.m_FixedWidth = 40;
    EXPECT_FLOAT_EQ(m_Style.CalcSize(text).x, 40);
    m_Style.m_FixedHeight = 12;
    EXPECT_EQ(m_Style.CalcSize(text), (Vector2f{40, 12}));
}

TEST_F(GUIStyleTest, AWrappingStyleWithALongTextNeedsOnly32Pixels)
{
    m_Style.m_Padding = RectOffset{4, 6, 0, 0};
    const GUIContent& text = GUIContent::Fill(u"A rather long line of words", {}, 0);
    float minWidth = 0, maxWidth = 0;
    m_Style.CalcMinMaxWidth(text, minWidth, maxWidth);
    // An unwrapped line cannot be made narrower, so both widths agree.
    EXPECT_FLOAT_EQ(minWidth, maxWidth);
    // Makes sure the text is wider than the 32 + 10 expected next, so that wrapping really lowers
    // the minimum.
    EXPECT_GT(maxWidth, 42);
    m_Style.m_WordWrap = true;
    m_Style.CalcMinMaxWidth(text, minWidth, maxWidth);
    EXPECT_FLOAT_EQ(minWidth, 32 + 10);
    // Word wrap is still on, but with the image alone shown both widths are the image's 12 plus
    // the padding of 10.
    m_Style.m_ImagePosition = kImageOnly;
    m_Style.CalcMinMaxWidth(GUIContent::Fill(u"x", {}, Background(12)), minWidth, maxWidth);
    EXPECT_FLOAT_EQ(minWidth, 12 + 10);
    EXPECT_FLOAT_EQ(maxWidth, 12 + 10);
}

TEST_F(GUIStyleTest, ANullContentWarnsAndShowsNothing)
{
    // Filled beforehand, so that the empty fields below show that nothing of an earlier content
    // comes through.
    GUIContent::Fill(u"left over", u"tip", 5);
    // Has to exist before FromNull is called, or the warning would be missed.
    LogCapture log;
    const GUIContent& content = GUIContent::FromNull();
    EXPECT_EQ(log.CountContaining("GUIContent is null. Use GUIContent.none."), 1u);
    EXPECT_TRUE(content.text.empty());
    EXPECT_TRUE(content.tooltip.empty());
    EXPECT_EQ(content.image, 0);
}
} // namespace
