// UI text population: best fit, overflow, boxes lower than a line, the size
// cap, anchor and pivot placement, over Liberation Sans at 18/16 line spacing.
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/Testing/FontFixture.h"
#include "Runtime/Fonts/Testing/FrameCountScope.h"
#include "Runtime/Fonts/Testing/MemoryGlyphTexture.h"
#include "Runtime/TextRendering/TextFormatter.h"
#include "Runtime/TextRendering/TextGeneratorData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
class TextPopulationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FontFixture::RestartEngine({});
        font = FontFixture::MakeDynamicLiberationFont(texture);
        settings.font = font;
        settings.fontSize = 16;
        // The box and the pivot at its top left corner are what the tests start from; a test
        // changes only the settings it is about.
        settings.generationExtents = {200, 100};
        settings.pivot = {0, 1};
    }
    void TearDown() override
    {
        // TearDown runs before the members are destroyed, so the font goes while the texture it
        // was made with still exists.
        DestroySingleObject(font);
    }

    FrameCountScope frame{1};
    MemoryGlyphTexture texture;
    Font* font = nullptr;
    TextGenerationSettings settings;
    TextGeneratorData data;
};
} // namespace

TEST_F(TextPopulationTest, SizesBoxesAndOverflowAsATable)
{
    // A line at size s is floor(1.125 s + 0.5) high: 20 at 18, 21 at 19.
    const struct
    {
        const char* name;
        bool bestFit;
        // The starting size, which also stays in use when best fit finds no size that fits the
        // box.
        int fontSize;
        float height;
        // 0 keeps the text inside the box height, 1 lets it run over.
        int vertical;
        bool updateBounds;
        // Four vertices for each quad: two glyphs and the end of the text make 12. Where no line
        // fits, even the end's quad is left out and the count is 0.
        int usedSize, vertexCount, lineCount;
        float rectHeight;
    } cases[] = {
        // Two glyphs and the quad of the end of the text.
        {"best fit finds 18", true, 30, 20, 0, false, 18, 12, 1, 20.0001f},
        {"nothing fits: start size", true, 30, 5, 0, false, 30, 0, 0, 5.0001f},
        {"overflow reports the text height", false, 16, 5, 1, true, 16, 12, 1, 18},
        {"box lower than a line", false, 16, 5, 0, true, 16, 0, 0, 5.0001f},
        {"size cap", false, 2000, 2000, 0, false, 1000, 12, 1, 2000.0001f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        settings.resizeTextForBestFit = c.bestFit;
        // Best fit searches from 10 to 40. In a box 20 high it settles on 18, as 19 needs 21; in a
        // box 5 high even size 10 needs floor(11.75) = 11, so nothing fits.
        settings.resizeTextMinSize = 10;
        settings.resizeTextMaxSize = 40;
        settings.fontSize = c.fontSize;
        // The box is far wider than the text, so the height alone decides each case.
        settings.generationExtents = {10000, c.height};
        settings.verticalOverflow = c.vertical;
        settings.horizontalOverflow = 1;
        settings.updateBounds = c.updateBounds;
        data.Populate("ab", settings);
        EXPECT_TRUE(data.valid);
        EXPECT_EQ(data.fontSizeUsedForBestFit, c.usedSize);
        EXPECT_EQ(data.vertexCount, c.vertexCount);
        EXPECT_EQ(data.vertices.size(), std::size_t(c.vertexCount));
        EXPECT_EQ(data.lines.size(), std::size_t(c.lineCount));
        // The box is widened by 0.0001 before the layout and reported that way when the text does
        // not set the height. Only the overflow case reports the text's own 18.
        EXPECT_FLOAT_EQ(data.rectHeight, c.rectHeight);
    }
}

TEST_F(TextPopulationTest, UpperLeftWithTopPivotNegatesTheLayoutY)
{
    data.Populate("ab", settings);
    ASSERT_TRUE(data.valid);

    std::vector<UI::UIVertex> layout(12);
    TextFormatterSettings direct;
    direct.text = u"ab";
    direct.font = font;
    direct.fontSize = 16;
    // The same box as in the settings, with the 0.0001 added. Size and pixelCorrect must match
    // too, or the comparison below would see a different layout.
    direct.extents = {200.0001f, 100.0001f};
    direct.pixelCorrect = true;
    TextFormatter formatter(direct, layout);
    formatter.Prepare();
    formatter.Layout();
    ASSERT_EQ(data.vertexCount, 12); // with the end of the text's quad
    // With an upper-left anchor and the pivot at the top left the offset is zero, so the sign of y
    // is the only difference: the layout counts downwards, the population upwards.
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_EQ(data.vertices[std::size_t(i)].position.x, layout[std::size_t(i)].position.x);
        EXPECT_EQ(data.vertices[std::size_t(i)].position.y, -layout[std::size_t(i)].position.y);
    }
    EXPECT_EQ(data.vertices[0].normal, (Vector3f{0, 0, -1}));
    // Two letters and the end of the text, which has a character record of its own.
    ASSERT_EQ(data.characters.size(), 3u);
    EXPECT_EQ(data.characters[1].cursorPos.x, data.characters[0].charWidth);
    EXPECT_EQ(data.lines[0].height, 18);
}

TEST_F(TextPopulationTest, AnchorAndPivotPlacement)
{
    // The expected x is width × (column / 2 − pivot.x), the expected y is the second argument ×
    // row / 2 − height × (1 − pivot.y), with column and row as anchor % 3 and anchor / 3. So the
    // second case gives 30 / 2 − 50 / 2 = −10, the third 31 − 50 = −19, and the last, unsnapped,
    // 31 / 2 = 15.5.
    EXPECT_EQ(ComputeAnchorOffset({100, 50}, 30, 0, {0, 1}, true), (Vector3f{0, 0, 0}));
    EXPECT_EQ(ComputeAnchorOffset({100, 50}, 30, 4, {0.5f, 0.5f}, true), (Vector3f{0, -10, 0}));
    EXPECT_EQ(ComputeAnchorOffset({101, 50}, 31, 8, {0, 0}, true), (Vector3f{101, -19, 0}));
    EXPECT_EQ(ComputeAnchorOffset({101, 50}, 31, 4, {0, 1}, false), (Vector3f{50.5f, 15.5f, 0}));

    // Centred in a tall box: the line sits in the middle of the free height.
    settings.textAnchor = 4;
    data.Populate("a", settings);
    // 82.0001 is free around the line and half of it rounds to 41, so the cursor stands at −41.
    EXPECT_EQ(data.characters[0].cursorPos.y, -std::floor((100.0001f - 18) / 2 + 0.5f));
}

TEST_F(TextPopulationTest, NoFontAndIllegalText)
{
    settings.font = nullptr;
    data.Populate("ab", settings);
    // Without a font the population is marked invalid; setting the font again is enough for the
    // next one to succeed.
    EXPECT_FALSE(data.valid);
    settings.font = font;
    data.Populate("a\xC3(\xFF", settings); // illegal UTF-8 converts to nothing
    EXPECT_TRUE(data.valid);
    EXPECT_EQ(data.vertexCount, 4); // the end of the text alone
    EXPECT_EQ(data.lines.size(), 1u);
}

TEST_F(TextPopulationTest, AStoppingNewlineOrTabCountsItsQuad)
{
    // One line fits (18 high at size 16); the second does not.
    const struct
    {
        const char* name;
        const char* text;
        float width;
        // Quads up to and including the newline or tab that ends the line are counted, so "a" and
        // its newline give 8. A glyph that would open the second line is not, and there the end of
        // the text adds none either.
        int vertexCount;
    } cases[] = {
        {"newline", "a\nb", 200, 8},
        {"tab ending the line", "a\tb", 12, 8}, // the tab stop lies beyond the 12-wide box
        {"glyph crossing the height drops its quad", "a ab", 12, 8},
        {"end of the text", "ab", 200, 12},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A height of 20 holds one line of 18, and a second would need 36.
        settings.generationExtents = {c.width, 20};
        data.Populate(c.text, settings);
        ASSERT_TRUE(data.valid);
        EXPECT_EQ(data.vertexCount, c.vertexCount);
        EXPECT_EQ(data.vertices.size(), std::size_t(c.vertexCount));
        EXPECT_EQ(data.lines.size(), 1u);
    }
}

// A population that differs from the last by the colour alone gives exactly
// what a fresh layout with that colour gives, whatever happened in between.
TEST_F(TextPopulationTest, AColourChangeGivesWhatAFreshLayoutGives)
{
    const struct
    {
        const char* name;
        const char* text;
        bool richText;
        bool bestFit;
        int between;  // 0 nothing, 1 next frame, 2 the font texture grown, its glyphs dropped and packed anew
    } cases[] = {
        {"plain text", "Hello world", false, false, 0},
        {"tags kept as text", "a <b>c</b>", false, false, 0},
        {"a colour tag keeps its colour", "a <color=#00ff00ff>green</color> b", true, false, 0},
        {"spaces and newlines keep their quads", "a  b\nc\td", true, false, 0},
        {"best fit", "Hello world", false, true, 0},
        {"the next frame", "Hello world", true, false, 1},
        {"the glyphs repacked", "Hello world", true, false, 2},
    };
    // The first colour returns at the end, so going back to an earlier colour is covered as well.
    const ColorRGBA32 colours[] = {{255, 0, 0, 255}, {255, 255, 255, 255}, {0, 0, 255, 128}, {255, 0, 0, 255}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        settings.richText = c.richText;
        settings.resizeTextForBestFit = c.bestFit;
        // Lives through the four colours of a case, so after the first it can reuse its last
        // layout, while the fresh one below never can.
        TextGeneratorData kept;
        for (const ColorRGBA32& colour : colours)
        {
            // Reuse must not depend on the frame in which the text was laid out.
            if (c.between == 1)
                ++frame.count;
            if (c.between == 2)
            {
                // After the texture is rebuilt another text is populated first, so glyphs can land
                // in other places than before. Texture coordinates kept from the old packing would
                // then differ from the fresh ones.
                font->GrowTexture(16);
                ASSERT_TRUE(font->RebuildDynamicTexture());
                TextGeneratorData other;
                other.Populate("zyxw dlroW", settings);
            }
            settings.color = colour;
            // Runs before the fresh population, so the kept data cannot profit from glyphs the
            // fresh one has just brought in.
            kept.Populate(c.text, settings);
            TextGeneratorData fresh;
            fresh.Populate(c.text, settings);
            ASSERT_TRUE(kept.valid);
            EXPECT_EQ(kept.vertexCount, fresh.vertexCount);
            ASSERT_EQ(kept.vertices.size(), fresh.vertices.size());
            // Compares whole vertices bit for bit, so colour, position and texture coordinates
            // must be identical, not merely close.
            EXPECT_EQ(std::memcmp(kept.vertices.data(), fresh.vertices.data(), kept.vertices.size() * sizeof(UI::UIVertex)), 0)
                << int(colour.r) << "," << int(colour.g) << "," << int(colour.b) << "," << int(colour.a);
            EXPECT_EQ(kept.characters.size(), fresh.characters.size());
            EXPECT_EQ(kept.lines.size(), fresh.lines.size());
        }
    }
}

namespace
{
void ExpectSameAsFresh(const TextGeneratorData& kept, const char* text, const TextGenerationSettings& settings)
{
    // Populated after the kept data and with the same font state, so a difference comes from what
    // was kept. The sizes are asserted before each memcmp, which reads as many bytes from both
    // sides.
    TextGeneratorData fresh;
    fresh.Populate(text, settings);
    ASSERT_EQ(kept.valid, fresh.valid);
    EXPECT_EQ(kept.vertexCount, fresh.vertexCount);
    EXPECT_EQ(kept.rectWidth, fresh.rectWidth);
    EXPECT_EQ(kept.rectHeight, fresh.rectHeight);
    ASSERT_EQ(kept.vertices.size(), fresh.vertices.size());
    EXPECT_EQ(std::memcmp(kept.vertices.data(), fresh.vertices.data(), kept.vertices.size() * sizeof(UI::UIVertex)), 0);
    ASSERT_EQ(kept.characters.size(), fresh.characters.size());
    EXPECT_EQ(std::memcmp(kept.characters.data(), fresh.characters.data(), kept.characters.size() * sizeof(UICharInfo)), 0);
    ASSERT_EQ(kept.lines.size(), fresh.lines.size());
    EXPECT_EQ(std::memcmp(kept.lines.data(), fresh.lines.data(), kept.lines.size() * sizeof(UILineInfo)), 0);
}
} // namespace

// Asked by turns for a text's width (unbounded, bounds updated) and its
// height (wrapped at a width), as a layout asks, the record answers each
// time what a fresh layout gives: also after a third request in between,
// a colour change, the next frame, the glyphs repacked or a request without
// a font.
TEST_F(TextPopulationTest, TurnsBetweenTwoRequestsGiveWhatFreshLayoutsGive)
{
    TextGenerationSettings width = settings;
    width.horizontalOverflow = width.verticalOverflow = 1;
    width.updateBounds = true;
    TextGenerationSettings height = settings;
    height.verticalOverflow = 1;
    height.updateBounds = true;
    // Wraps at 40. The box height of 0 does no harm because vertical overflow is on.
    height.generationExtents = {40, 0};
    const struct
    {
        const char* name;
        int between;  // 0 nothing, 1 a third request, 2 the colour, 3 next frame, 4 glyphs repacked, 5 no font
    } cases[] = {
        {"by turns", 0}, {"a third request", 1}, {"a colour change", 2},
        {"the next frame", 3}, {"the glyphs repacked", 4}, {"a request without a font", 5},
    };
    const char* const text = "Score 1200 and more";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TextGeneratorData kept;
        // Even turns ask for the width and odd ones for the height. Turns 0 to 2 put both on
        // record, turn 3 brings the disturbance, and turns 4 and 5 show that both requests still
        // get the right answer.
        for (int turn = 0; turn < 6; ++turn)
        {
            TextGenerationSettings& asked = turn % 2 == 0 ? width : height;
            if (turn == 3)
                switch (c.between)
                {
                case 1:
                    kept.Populate("another text", settings);
                    break;
                case 2:
                    // Writes through the reference into the height request, so the colour stays
                    // for turn 5 and for the cases that follow, while the width request keeps its
                    // own.
                    asked.color = {0, 0, 255, 128};
                    break;
                case 3:
                    ++frame.count;
                    break;
                case 4:
                {
                    font->GrowTexture(16);
                    ASSERT_TRUE(font->RebuildDynamicTexture());
                    TextGeneratorData other;
                    other.Populate("zyxw dlroW", settings);
                    break;
                }
                case 5:
                {
                    // A copy, so the null font does not stay in the request that is asked next.
                    TextGenerationSettings none = asked;
                    none.font = nullptr;
                    const std::vector<UI::UIVertex> before = kept.vertices;
                    kept.Populate(text, none);
                    EXPECT_FALSE(kept.valid);
                    // The failed request leaves the number of vertices as it was; the population
                    // after it must still give a valid, fresh result.
                    EXPECT_EQ(kept.vertices.size(), before.size());
                    break;
                }
                }
            kept.Populate(text, asked);
            ExpectSameAsFresh(kept, text, asked);
        }
    }
}

// Repopulating from UTF-16 units takes the last population or the one
// before only when the units are the ones laid out; otherwise it changes
// nothing and answers false.
TEST_F(TextPopulationTest, RepopulatingFromUnitsTakesOnlyWhatWasLaidOut)
{
    TextGenerationSettings wide = settings;
    wide.horizontalOverflow = 1;
    TextGeneratorData kept;
    // The order sets up the cases: the wide request becomes the one before and the plain one the
    // last.
    kept.Populate("Score 10", wide);
    kept.Populate("Score 10", settings);
    const struct
    {
        const char* name;
        std::u16string units;
        bool useWide;
        bool recolour;
        bool taken;
    } cases[] = {
        {"the last one", u"Score 10", false, false, true},
        {"the last one recoloured", u"Score 10", false, true, true},
        {"the one before", u"Score 10", true, false, true},
        {"another text", u"Score 11", false, false, false},
        {"an unpaired surrogate", u"Score 10\xD800", false, false, false},
    };
    // The cases share one record and run in order, so a repopulation that was taken is what the
    // next case starts from.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A copy, so the colour of one case does not reach the next.
        TextGenerationSettings asked = c.useWide ? wide : settings;
        if (c.recolour)
            asked.color = {10, 20, 30, 40};
        // Copied before the call, so that a refusal can be shown to leave the vertices and the
        // width untouched.
        const std::vector<UI::UIVertex> before = kept.vertices;
        const float widthBefore = kept.rectWidth;
        EXPECT_EQ(c.taken, kept.Repopulate(c.units, asked));
        if (c.taken)
            ExpectSameAsFresh(kept, "Score 10", asked);
        else
        {
            EXPECT_EQ(kept.rectWidth, widthBefore);
            ASSERT_EQ(kept.vertices.size(), before.size());
            EXPECT_EQ(std::memcmp(kept.vertices.data(), before.data(), before.size() * sizeof(UI::UIVertex)), 0);
        }
    }
}
