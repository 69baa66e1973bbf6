// The text layout over Liberation Sans: wrapping, tabs, over-wide words,
// alignment, snapping, the character limit and hostile settings. Expected
// positions come from advances read from FreeType directly.
#include "Runtime/Core/Serialize/Tests/LogCapture.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontEngine.h"
#include "Runtime/Fonts/Testing/FontFixture.h"
#include "Runtime/Fonts/Testing/FrameCountScope.h"
#include "Runtime/Fonts/Testing/MemoryGlyphTexture.h"
#include "Runtime/TextRendering/Fuzz/TextLayoutFuzzBody.h"
#include "Runtime/TextRendering/TextFormatter.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstring>
#include <memory>
#include <random>

namespace
{
// Must agree with the size the font lays out at when the settings name none, since MakeSettings
// leaves the font size alone and the tests compare against advances measured at this one.
constexpr int kLayoutSize = 16;

// The hinted advance FreeType gives the glyph at the layout size, from a
// library of the test's own (the engine's is restarted by every test).
float FreeTypeAdvance(char16_t c)
{
    // Opened on the first call and kept for the rest of the run, so restarting the engine between
    // tests does not touch this face.
    static FT_Face face = [] {
        FT_Library library = nullptr;
        ::FT_Init_FreeType(&library);
        FT_Face opened = nullptr;
        FT_New_Face(library, (FontFixture::kLiberation + "LiberationSans-Regular.ttf").c_str(), 0,
                    &opened);
        return opened;
    }();
    // FreeType takes sizes in 1/64 point, and at 72 dpi a point is a pixel, so this asks for 16
    // pixels. The width of 0 means the same as the height.
    FT_Set_Char_Size(face, 0, kLayoutSize * 64, 72, 72);
    // The engine's own load flags, because other hinting could give another advance.
    FT_Load_Glyph(face, FT_Get_Char_Index(face, c), FontEngine::GetFreeTypeLoadFlags(0));
    // The metric is in 1/64 pixel and is rounded to the nearest whole one: 570 / 64 is about 8.9
    // and counts as 9.
    return float(std::floor(double(face->glyph->metrics.horiAdvance) / 64.0 + 0.5));
}

// A width of 0 sets no wrap limit, so the tests that keep it expect a line to end only at a
// newline.
TextFormatterSettings MakeSettings()
{
    TextFormatterSettings settings;
    settings.extents = {0, 1000};
    return settings;
}

class TextFormatterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The engine is restarted before the font is made, so each test starts with a font created
        // in the fresh engine.
        FontFixture::RestartEngine({});
        font = FontFixture::MakeDynamicLiberationFont(texture);
    }

    // Prepares and lays out; the vertex array holds the text by default.
    bool Run(std::u16string_view text, int vertexCount = -1)
    {
        settings.text = text;
        settings.font = font;
        // Four vertices per character and four more for the end of the text: "ab" needs 12. Only a
        // negative count selects this default, so a test can pass a small array on purpose.
        vertices.assign(vertexCount < 0 ? text.size() * 4 + 4 : std::size_t(vertexCount), UI::UIVertex{});
        // A new formatter for each run, so a test that calls Run twice does not read lines or
        // positions left from the first.
        formatter = std::make_unique<TextFormatter>(settings, vertices);
        // Prepare comes before Layout. Its result is only stored, for the test that looks at it.
        prepared = formatter->Prepare();
        return formatter->Layout();
    }
    // There is one position more than there are characters: the one at the text's length is the
    // pen after the last character.
    float X(int character) const { return formatter->positions[std::size_t(character)].x; }
    float Y(int character) const { return formatter->positions[std::size_t(character)].y; }

    FrameCountScope frame{1};
    MemoryGlyphTexture texture;
    Font* font = nullptr;
    TextFormatterSettings settings = MakeSettings();
    std::vector<UI::UIVertex> vertices;
    std::unique_ptr<TextFormatter> formatter;
    bool prepared = false;
};
} // namespace

TEST_F(TextFormatterTest, AdvancesMatchFreeTypeAndPenMovesByThem)
{
    ASSERT_TRUE(Run(u"ab"));
    EXPECT_EQ(formatter->advances[0], FreeTypeAdvance('a'));
    EXPECT_EQ(X(1), FreeTypeAdvance('a'));
    EXPECT_EQ(X(2), FreeTypeAdvance('a') + FreeTypeAdvance('b'));
    // Six indices for each of the two glyphs. The quad of the end of the text adds none.
    EXPECT_EQ(formatter->indices[0].size(), 12u);
    EXPECT_EQ(formatter->indices[0][0], 1);
    EXPECT_EQ(formatter->indices[0][2], 0);
    Rectf bounds;
    formatter->GetBounds(bounds);
    EXPECT_EQ(bounds.width, X(2));
    EXPECT_EQ(bounds.height, 18.0f);
}

TEST_F(TextFormatterTest, EmptyTextIsOneLineOfBaseHeight)
{
    EXPECT_TRUE(Run(u""));
    EXPECT_TRUE(prepared);
    // Empty text still has a line, so a caller can rely on a height of 18 with a width of 0.
    ASSERT_EQ(formatter->lineStarts.size(), 1u);
    EXPECT_EQ(formatter->lineHeights[0], 18.0f);
    Rectf bounds;
    formatter->GetBounds(bounds);
    EXPECT_EQ(bounds.width, 0.0f);
    EXPECT_EQ(vertices[0].position, (Vector3f{0, 0, 0}));
}

TEST_F(TextFormatterTest, WrapMovesTheWordAndRightAlignmentIgnoresTheTrailingSpace)
{
    const float a = FreeTypeAdvance('a'), space = FreeTypeAdvance(' '), b = FreeTypeAdvance('b');
    for (int alignment : {0, 2})
    {
        SCOPED_TRACE(alignment);
        settings.alignment = alignment;
        // Room for a, the space and half of b, so b crosses the edge and the second line starts at
        // character 2, behind the space.
        settings.extents = {a + space + b / 2, 1000};
        ASSERT_TRUE(Run(u"a b"));
        ASSERT_EQ(formatter->lineStarts, (std::vector<std::int32_t>{0, 2}));
        // Right-aligned, the first line moves left by the advance of a alone. If the trailing
        // space counted, X(0) would lie further left.
        const float shift = alignment == 2 ? a : 0;
        EXPECT_EQ(X(0), -shift);
        EXPECT_EQ(X(2), alignment == 2 ? -b : 0);
        EXPECT_EQ(Y(2), 18.0f);
        // Every line ends at x = 0 when right-aligned; the quad of b moved with its position.
        EXPECT_GE(vertices[8].position.x - X(2), -2.0f);
        EXPECT_LE(vertices[9].position.x - X(2), b);
        EXPECT_GT(vertices[10].position.y, Y(2));
        Rectf bounds;
        formatter->GetBounds(bounds);
        EXPECT_EQ(bounds.height, 36.0f);
        EXPECT_EQ(bounds.x, alignment == 2 ? -bounds.width : 0.0f);
    }
}

TEST_F(TextFormatterTest, WordWiderThanTheLineBreaksBeforeTheCrossingCharacter)
{
    const std::u16string word = u"abcdefgh";
    // One unit more than a, b and c need, so the fourth character is the first to cross unless its
    // advance is 1 or less.
    const float width = FreeTypeAdvance('a') + FreeTypeAdvance('b') + FreeTypeAdvance('c') + 1;
    int crossing = 0;
    // Walks the pen as the layout should: a character stays on the line while its right end is at
    // most the width. The index left over is the expected break.
    for (float pen = 0; pen + FreeTypeAdvance(word[std::size_t(crossing)]) <= width; ++crossing)
        pen += FreeTypeAdvance(word[std::size_t(crossing)]);
    settings.extents = {width, 1000};
    ASSERT_TRUE(Run(word));
    ASSERT_GE(formatter->lineStarts.size(), 2u);
    EXPECT_EQ(formatter->lineStarts[1], crossing);
    EXPECT_EQ(X(crossing), 0.0f);
    EXPECT_EQ(Y(crossing), 18.0f);
    // Each line must start later than the one before, so a word wider than the box still makes
    // progress.
    for (std::size_t line = 1; line < formatter->lineStarts.size(); ++line)
        EXPECT_GT(formatter->lineStarts[line], formatter->lineStarts[line - 1]);
}

TEST_F(TextFormatterTest, TabsStopAtMultiplesOfTheTabWidth)
{
    // A tab is four spaces wide, cut to a whole number; with a space of 4 the stops lie at 16, 32
    // and 48.
    const float tab = std::trunc(4 * FreeTypeAdvance(' '));
    ASSERT_TRUE(Run(u"\t\ta\tb"));
    EXPECT_EQ(X(1), tab);
    EXPECT_EQ(X(2), 2 * tab);
    EXPECT_EQ(X(4), 3 * tab); // a is narrower than a tab

    // A stop beyond the wrap width ends the line.
    settings.extents = {FreeTypeAdvance('a') + 1, 1000};
    ASSERT_TRUE(Run(u"a\tb"));
    EXPECT_EQ(formatter->lineStarts, (std::vector<std::int32_t>{0, 2}));
    // The tab that ends the line gets no advance, and character 2 opens the next line at x = 0.
    EXPECT_EQ(formatter->advances[1], 0.0f);
    EXPECT_EQ(X(2), 0.0f);
    EXPECT_EQ(Y(2), 18.0f);
}

TEST_F(TextFormatterTest, HeightLimitStopsAtTheFirstLineThatDoesNotFit)
{
    settings.extents = {0, 20};
    // One line of 18 fits into 20, a second would reach 36. The false result reports that text was
    // left over.
    EXPECT_FALSE(Run(u"a\nb\nc"));
    EXPECT_EQ(formatter->lineStarts.size(), 1u);
    settings.continuePastHeight = true;
    // With continuePastHeight the remaining lines are laid out as well, yet the result still says
    // that the text did not fit.
    EXPECT_FALSE(Run(u"a\nb\nc"));
    EXPECT_EQ(formatter->lineStarts.size(), 3u);
}

TEST_F(TextFormatterTest, CharacterLimitOfSixteenBitIndices)
{
    // A 16-bit index reaches 65,536 vertices, or 16,384 quads, so 20,000 characters have to be
    // cut.
    const std::u16string text(20000, u'a');
    Run(text);
    EXPECT_EQ(formatter->maxCharacters, TextFormatter::kMaxCharacters);
    EXPECT_EQ(formatter->positions.size(), std::size_t(TextFormatter::kMaxCharacters) + 1);
    for (std::uint16_t index : formatter->indices[0])
        ASSERT_LT(index, 4 * TextFormatter::kMaxCharacters);

    // A vertex array too small for the text cuts it, never writing past the array.
    Run(u"abcdef", 16);
    // Sixteen vertices are four quads, and one of them is kept for the end of the text, which
    // leaves three characters. Two vertices hold no quad at all, hence 0 below.
    EXPECT_EQ(formatter->maxCharacters, 3);
    EXPECT_EQ(vertices.size(), 16u);
    Run(u"abc", 2);
    EXPECT_EQ(formatter->maxCharacters, 0);
}

TEST_F(TextFormatterTest, RichTextColoursAndMaterialsWithTagCharactersAsDegenerateQuads)
{
    LogCapture log;
    settings.extents = {0, 1000};
    ASSERT_TRUE(Run(u"<color=red>a</color><material=9>b</material><material=3>c</material>"));
    // The opening colour tag takes characters 0 to 10, so the letter a is character 11 and its
    // quad starts at vertex 44.
    const int a = 11;
    EXPECT_EQ(vertices[4 * a].color, (ColorRGBA32{255, 0, 0, 255}));
    EXPECT_EQ(vertices[0].position, vertices[3].position); // tag characters
    // Tag characters do not move the pen, so after the closing tag's first position only the
    // advance of a has been added.
    EXPECT_EQ(X(a + 1), FreeTypeAdvance('a'));
    // One more than the highest material used, which is 3; the material 9 is out of range and does
    // not raise the count.
    EXPECT_EQ(formatter->materialCount, 4);
    EXPECT_EQ(formatter->indices[0].size(), 12u); // a, and b of the out-of-range material
    EXPECT_EQ(formatter->indices[3].size(), 6u);
    bool warned = false;
    for (const LoggedMessage& message : log.messages())
        warned |= message.text.find("Only 8 materials are allowed per TextMesh.") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(TextFormatterTest, HostileScalesAndExtentsGiveNoNaNVertices)
{
    // A comparison with NaN is false whichever way it is written, so a limit check can let it
    // through. The cases place it in the scale, the tag factor and the extents.
    const float nan = std::nanf("");
    const struct
    {
        float scale, tagFactor, width, height;
        int size;
    } cases[] = {{nan, 1, 50, 100, 0}, {-3, 1, -5, 100, 0}, {1, nan, nan, nan, 16}, {1e30f, 1, 50, 100, -7},
                 {1, 1, 50, -1, 1 << 30}};
    for (const auto& c : cases)
    {
        settings.scale = c.scale;
        settings.tagSizeFactor = c.tagFactor;
        settings.extents = {c.width, c.height};
        settings.fontSize = c.size;
        settings.continuePastHeight = true;
        // The size tag, tab and newline carry the odd scales into tag sizes, tab stops and line
        // heights. The result is not checked, since only finite vertices matter here.
        Run(u"ab <size=40>c\td</size>\nef");
        for (const UI::UIVertex& v : vertices)
            ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y)) << c.scale << " " << c.width;
    }
}

TEST(TextFormatterStatic, PixelCorrectSnapsGlyphRectanglesAndAdvances)
{
    // The font is built by hand with one glyph, so the fractions to be snapped are known exactly.
    // The fields are filled before AwakeFromLoad runs.
    Font* font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    font->m_LineSpacing = 12.3f;
    CharacterInfo glyph;
    glyph.index = 'a';
    glyph.vert = Rectf{0.4f, 0.2f, 5.6f, -7.7f};
    glyph.width = 6.4f;
    font->m_CharacterRects.push_back(glyph);
    font->AwakeFromLoad(kDidLoadFromDisk);

    std::vector<UI::UIVertex> vertices(12);
    TextFormatterSettings settings;
    settings.text = u"aa";
    settings.font = font;
    settings.extents = {0, 100};
    settings.pixelCorrect = true;
    TextFormatter formatter(settings, vertices);
    formatter.Prepare();
    formatter.Layout();
    // The left edge 0.4 snaps to 0 and the right edge 0.4 + 5.6 to 6. The advance 6.4 becomes 6,
    // which is where the second glyph starts.
    EXPECT_EQ(vertices[0].position.x, 0.0f);
    EXPECT_EQ(vertices[1].position.x, 6.0f);
    EXPECT_EQ(vertices[4].position.x, 6.0f);
    // The bottom edge is 0.2 − 7.7 = −7.5; counted downwards that is 7.5 and snaps to 8. The line
    // spacing 12.3 becomes 12.
    EXPECT_EQ(vertices[6].position.y, 8.0f);
    EXPECT_EQ(formatter.lineHeights[0], 12.0f);
}

TEST_F(TextFormatterTest, SizeTagRaisesTheLineAndDropsItsBaseline)
{
    const std::u16string text = u"a<size=32>b</size>";
    ASSERT_TRUE(Run(text));
    ASSERT_EQ(formatter->lineHeights.size(), 1u);
    EXPECT_EQ(formatter->lineHeights[0], 36.0f); // line spacing 18 at 16, scaled to 32
    // The line's glyphs move down by the ascent gained: 14 × (32 / 16 − 1).
    EXPECT_EQ(Y(0), 14.0f);
    // Character 10 is b, behind the letter a and the nine characters of the size tag. The closing
    // tag adds nothing to the pen.
    EXPECT_EQ(X(text.size()), FreeTypeAdvance('a') + formatter->advances[10]);
    EXPECT_GT(formatter->advances[10], FreeTypeAdvance('b')); // b laid out at 32
}

TEST_F(TextFormatterTest, QuadTagPlacesAnImageQuadOnItsLastCharacter)
{
    const std::u16string text = u"<quad material=2 size=32 x=0.25 y=0.5 width=0.5 height=0.25>a";
    // The last character of the tag, its ">", carries the image; the text ends with one letter
    // after it, hence − 2.
    const int last = int(text.size()) - 2;
    ASSERT_TRUE(Run(text));
    // Height 32 / 16 × ascent 14 = 28, width 28 × 0.5 / 0.25 = 56; the line,
    // 56 high, then drops by the ascent at its size: 14 × (56 / 18 − 1).
    const float drop = 14.0f * (56.0f / 18.0f - 1.0f);
    const Vector3f& topLeft = vertices[std::size_t(4 * last)].position;
    const Vector3f& bottomRight = vertices[std::size_t(4 * last + 2)].position;
    EXPECT_EQ(topLeft.x, 0.0f);
    EXPECT_EQ(bottomRight.x, 56.0f);
    EXPECT_NEAR(topLeft.y, -14.0f + drop, 1e-4);
    EXPECT_NEAR(bottomRight.y, 14.0f + drop, 1e-4);
    // The top corner takes the upper v: 0.5 + 0.25 = 0.75. The right corner takes u 0.25 + 0.5 =
    // 0.75, so the image stands upright while layout y grows downwards.
    EXPECT_EQ(vertices[std::size_t(4 * last)].uv0, (Vector2f{0.25f, 0.75f}));
    EXPECT_EQ(vertices[std::size_t(4 * last + 2)].uv0, (Vector2f{0.75f, 0.5f}));
    EXPECT_EQ(formatter->materialCount, 3);
    // The letter a stays with material 0, so material 2 holds the six indices of this one quad.
    ASSERT_EQ(formatter->indices[2].size(), 6u);
    EXPECT_EQ(formatter->indices[2][2], 4 * last);
    EXPECT_EQ(X(last + 1), 56.0f);
    EXPECT_EQ(formatter->lineHeights[0], 56.0f); // the quad's width raises the line
}

TEST_F(TextFormatterTest, KerningMovesThePenButNotTheLineWidth)
{
    // Each pair shifts the character after it: a then b by −2, b then a by 3. The bounds leave
    // both out and stay at the plain sum of the advances.
    font->m_KerningValues.entries = {{{u'a', u'b'}, -2.0f}, {{u'b', u'a'}, 3.0f}};
    ASSERT_TRUE(Run(u"aba"));
    const float a = FreeTypeAdvance('a'), b = FreeTypeAdvance('b');
    EXPECT_EQ(X(1), a);
    EXPECT_EQ(X(2), a - 2 + b);
    EXPECT_EQ(X(3), a - 2 + b + 3 + a);
    Rectf bounds;
    formatter->GetBounds(bounds);
    EXPECT_EQ(bounds.width, 2 * a + b);
}

TEST_F(TextFormatterTest, CenteredSnappedLinesAndBounds)
{
    settings.alignment = 1;
    settings.pixelCorrect = true;
    ASSERT_TRUE(Run(u"ab"));
    const float width = FreeTypeAdvance('a') + FreeTypeAdvance('b');
    // The two roundings differ for odd widths: with 17 the text starts at floor(−8.5 + 0.5) = −8,
    // while the bounds start at −floor(8.5 + 0.5) = −9.
    EXPECT_EQ(X(0), std::floor(-width / 2 + 0.5f));
    Rectf bounds;
    formatter->GetBounds(bounds);
    EXPECT_EQ(bounds.x, -std::floor(width / 2 + 0.5f));
    EXPECT_EQ(bounds.width, width);
}

TEST_F(TextFormatterTest, FuzzBodySurvivesRandomRichText)
{
    LogCapture log;
    const char16_t alphabet[] = u"<>/=#bicolorsizematerialquadxywidthheight red 0123456789.-\t\n\xD800\xDC00\xFFFF";
    std::mt19937 random(59);
    for (int round = 0; round < 300; ++round)
    {
        // Four leading bytes of any value, then up to 119 UTF-16 units of two bytes each.
        std::vector<std::uint8_t> input(4 + 2 * (random() % 120));
        for (std::size_t i = 0; i < 4; ++i)
            input[i] = std::uint8_t(random());
        for (std::size_t i = 4; i + 1 < input.size(); i += 2)
        {
            // Units are drawn one by one, so the two surrogates of the alphabet mostly turn up
            // unpaired.
            const char16_t c = alphabet[random() % (std::size(alphabet) - 1)];
            std::memcpy(&input[i], &c, 2);
        }
        // Nothing is compared: the test passes when each round returns. The rounds share one font,
        // so its glyphs carry over from one to the next.
        FuzzTextLayoutInput(*font, input.data(), input.size());
    }
}
