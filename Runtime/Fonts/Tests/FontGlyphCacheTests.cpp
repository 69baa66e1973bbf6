// The dynamic glyph cache: packing, rotation, rebuilds and the texture limit.
#include "Runtime/Core/Serialize/Tests/LogCapture.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontGlyphTexture.h"
#include "Runtime/Fonts/Testing/FontFixture.h"
#include "Runtime/Fonts/Testing/FrameCountScope.h"
#include "Runtime/Fonts/Testing/MemoryGlyphTexture.h"
#include "Runtime/Interfaces/EngineHooks.h"

#include <gtest/gtest.h>

namespace
{
// Caches text into a glyph texture kept in memory and checks where cells land, which glyphs
// survive a rebuild and when the image grows. A full image is first rebuilt at the same size,
// keeping glyphs used in the current frame, then enlarged, and the request fails once the size
// limit stops that. The fixture supplies the frame count and the texture, and a hook counts
// rebuilds in this global because it is a plain function pointer. Tests advance the frame by hand
// to make earlier glyphs expendable.
int gRebuiltCalls = 0;
void CountRebuilt(Font&) { ++gRebuiltCalls; }

class GlyphCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With no font directories, the only faces are those in a font's own data, so an unknown
        // family really has no glyphs.
        FontFixture::RestartEngine({});
        gRebuiltCalls = 0;
        GetEngineHooks().fontTextureRebuilt = &CountRebuilt;
    }
    void TearDown() override
    {
        GetEngineHooks().fontTextureRebuilt = nullptr;
    }

    // A dynamic font over the embedded DejaVu Sans (or no face at all).
    Font* MakeFont(int size, bool withFace = true)
    {
        Font* font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        font->m_ConvertCase = Font::kDynamicConvertCase;
        font->m_FontSize = size;
        font->m_FontNames.emplace_back(withFace ? "DejaVu Sans" : "No Such Family");
        if (withFace)
            font->m_FontData = FontFixture::ReadBytes(FontFixture::kDejaVu + "DejaVuSans.ttf");
        // The texture is attached before the font wakes, because waking already sets up and
        // uploads the image.
        font->SetGlyphTexture(&texture);
        font->AwakeFromLoad(kDidLoadFromDisk);
        return font;
    }

    // Passes size 0 and style 0, so text is cached at the font's own size in plain style unless
    // the changes say otherwise.
    static bool Cache(Font& font, std::u16string_view text, const std::vector<TextFormatChange>& changes = {})
    {
        return font.CacheFontForText(reinterpret_cast<const std::uint16_t*>(text.data()), int(text.size()), 0, 0,
                                     changes);
    }

    FrameCountScope frame{1};
    // Shared by every font a test makes, so a second font draws into the same image and inherits
    // its limits.
    MemoryGlyphTexture texture;
};
} // namespace

TEST_F(GlyphCacheTest, TileSizeFollowsTheFontSize)
{
    Font* font = MakeFont(16);
    // Tile and image are sized separately: the image is 256 wide, so two tiles of 128 fit side by
    // side.
    EXPECT_EQ(font->GetTileSize(), 128u);
    EXPECT_EQ(texture.width, 256);
    EXPECT_TRUE(texture.uploaded);
}

TEST_F(GlyphCacheTest, FirstGlyphAtTheOriginNextBesideANarrowCell)
{
    Font* font = MakeFont(32);
    ASSERT_TRUE(Cache(*font, u"li"));
    const auto& cells = font->GetUsedCells();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].x, 0);
    EXPECT_EQ(cells[0].y, 0);
    // The placement below depends on this: after a cell narrower than it is high, the next one
    // goes to its right.
    ASSERT_LT(cells[0].width, cells[0].height);
    EXPECT_EQ(cells[1].x, cells[0].width);
    EXPECT_EQ(cells[1].y, 0);
}

TEST_F(GlyphCacheTest, SquareCellsStackDownwardsAndSpacesTakeACell)
{
    Font* font = MakeFont(16, false); // no face: empty glyphs, spacing-sized cells
    // An empty glyph's cell is just the spacing, 0 + 4 on each side. The cell is square, so the
    // next one goes below it, at y = 4.
    font->m_CharacterSpacing = 4;
    ASSERT_TRUE(Cache(*font, u"AB"));
    const auto& cells = font->GetUsedCells();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[1].x, 0);
    EXPECT_EQ(cells[1].y, 4);
    // Recorded with advance 0, which the texture test counts as absent.
    EXPECT_EQ(font->m_CharacterRects[0].width, 0.0f);
    EXPECT_EQ(font->m_CharacterRects[0].vert, Rectf());
}

TEST_F(GlyphCacheTest, WideGlyphsAreStoredTurned)
{
    Font* font = MakeFont(32);
    unsigned w = 0, h = 0, pitch = 0;
    Rectf vert;
    float advance;
    const std::uint8_t* bits = font->RenderGlyphBitmap(u'\u2014', 0, 0, w, h, pitch, vert, advance);
    ASSERT_NE(bits, nullptr);
    ASSERT_GT(w, h);
    // Copied without the row padding before Cache renders again, so the comparison does not depend
    // on the renderer's buffer.
    std::vector<std::uint8_t> source(std::size_t(h) * w);
    for (unsigned j = 0; j < h; ++j)
        for (unsigned i = 0; i < w; ++i)
            source[j * w + i] = bits[j * pitch + i];
    ASSERT_TRUE(Cache(*font, u"\u2014"));
    ASSERT_EQ(font->m_CharacterRects.size(), 1u);
    const CharacterInfo& info = font->m_CharacterRects[0];
    EXPECT_TRUE(info.flipped);
    const auto& cell = font->GetUsedCells()[0];
    // The sides are exchanged, and the spacing is added to each after the turn.
    EXPECT_EQ(cell.width, int(h) + font->m_CharacterSpacing);
    EXPECT_EQ(cell.height, int(w) + font->m_CharacterSpacing);
    // For a glyph 30 wide and 3 high, source pixel (0, 0) is expected at (2, 29) and source pixel
    // (29, 2) at (0, 0).
    for (unsigned j = 0; j < h; ++j)
        for (unsigned i = 0; i < w; ++i)
            ASSERT_EQ(texture.At(int(h - 1 - j), int(w - 1 - i)), source[j * w + i]) << i << "," << j;
    EXPECT_FLOAT_EQ(info.uv.width, float(h) / 256.0f);
    EXPECT_FLOAT_EQ(info.uv.height, -float(w) / 256.0f);
}

TEST_F(GlyphCacheTest, SizeOfTheFontIsStoredAsZeroAndMarkupIsSkipped)
{
    Font* font = MakeFont(20);
    std::vector<TextFormatChange> changes(2);
    // Positions count from the start of the whole string, tags included: "<b>" covers 0 to 2, 'x'
    // is at 3, "</b>" covers 4 to 7 and 'y' is at 8.
    changes[0].position = 0;
    changes[0].skipCount = 3;
    changes[0].flags = TextFormatChange::kBold;
    changes[1].position = 4;
    changes[1].skipCount = 4;
    changes[1].flags = TextFormatChange::kClosing | TextFormatChange::kBold;
    ASSERT_TRUE(Cache(*font, u"<b>x</b>y", changes));
    ASSERT_EQ(font->m_CharacterRects.size(), 2u);
    EXPECT_EQ(font->m_CharacterRects[0].index, 'x');
    EXPECT_EQ(font->m_CharacterRects[0].style, 1u);
    EXPECT_EQ(font->m_CharacterRects[1].index, 'y');
    EXPECT_EQ(font->m_CharacterRects[1].style, 0u);
    EXPECT_EQ(font->m_CharacterRects[1].size, 0);
    // Asking for 20 explicitly finds the record stored as 0, so the font's own size never gets a
    // second copy.
    EXPECT_TRUE(font->HasCharacterInTexture('y', 20, 0));
    // Control characters are never cached.
    ASSERT_TRUE(Cache(*font, u"\t\n"));
    EXPECT_EQ(font->m_CharacterRects.size(), 2u);
}

TEST_F(GlyphCacheTest, FullTextureRebuildsWithThisFramesGlyphsKeepingTheirBoxes)
{
    Font* font = MakeFont(80); // one 256-pixel tile holds about 18 glyphs
    ASSERT_TRUE(Cache(*font, u"ABCDEFGHIJ"));
    const std::size_t firstFrame = font->m_CharacterRects.size();
    // From here on, the first ten letters count as unused unless they are asked for again.
    frame.count = 2;
    Rectf vertBefore, uv;
    bool flipped;
    // Cached alone first, so its box and width can be noted before the rebuild and compared
    // afterwards.
    ASSERT_TRUE(Cache(*font, u"K"));
    font->GetCharacterRenderInfo('K', 0, 0, vertBefore, uv, flipped);
    const float widthBefore = font->GetCharacterWidth('K');
    ASSERT_TRUE(Cache(*font, u"KLMNOPQRSTUVWXYZ"));
    EXPECT_EQ(gRebuiltCalls, 1);
    // Ten old and sixteen new letters would make 26 records, so fewer means that the rebuild
    // dropped some.
    EXPECT_GT(firstFrame + 16, font->m_CharacterRects.size());
    EXPECT_FALSE(font->HasCharacterInTexture('A', 0, 0)); // only used in frame 1
    for (char16_t c = 'K'; c <= 'Z'; ++c)
        EXPECT_TRUE(font->HasCharacterInTexture(c, 0, 0)) << char(c);
    Rectf vertAfter;
    font->GetCharacterRenderInfo('K', 0, 0, vertAfter, uv, flipped);
    EXPECT_EQ(vertAfter, vertBefore);
    EXPECT_EQ(font->GetCharacterWidth('K'), widthBefore);
    EXPECT_EQ(texture.width, 256); // the same-size rebuild sufficed
}

TEST_F(GlyphCacheTest, SecondFailureGrowsAndTheLimitFailsWithItsError)
{
    Font* font = MakeFont(64);
    std::u16string text;
    for (char16_t c = 'A'; c <= 'Z'; ++c)
        text += c;
    for (char16_t c = 'a'; c <= 'z'; ++c)
        text += c;
    ASSERT_TRUE(Cache(*font, text));
    // Tested as a product, so it does not matter which side was doubled.
    EXPECT_EQ(texture.width * texture.height, 256 * 512);
    // All 52 letters belong to the current frame, so the same-size rebuild cannot make room and
    // the image has to grow. The hook still fires only once for the whole request.
    EXPECT_EQ(gRebuiltCalls, 1);

    Font* limited = MakeFont(64);
    // Set after the font is made: the starting image fits the limit, and only the growth is
    // refused.
    texture.maxSize = 256;
    LogCapture log;
    EXPECT_FALSE(Cache(*limited, text));
    ASSERT_FALSE(log.errors().empty());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(log.errors()[0].rfind("Failed to generate dynamic font texture", 0), 0u);
    EXPECT_EQ(limited->GetTextureWidth(), 256u);
}

// Clearing costs one pass over the image: a grown (new, zeroed) image is
// uploaded once and not cleared again; a same-size rebuild clears the old
// glyphs away. Either way no glyph of before is left.
TEST_F(GlyphCacheTest, ARebuildClearsTheImageOnce)
{
    // Without partial uploads each change sends the whole image, which lets fullUploads count the
    // passes.
    texture.subRectangles = false;
    Font* font = MakeFont(64);
    ASSERT_EQ(texture.fullUploads, 1);
    std::u16string text;
    for (char16_t c = 'A'; c <= 'Z'; ++c)
        text += c;
    ASSERT_TRUE(Cache(*font, text.substr(0, 10)));
    texture.inits = texture.writes = texture.fullUploads = 0;
    // Called directly, with no text to put back, so the image must be entirely blank afterwards.
    ASSERT_TRUE(font->RebuildDynamicTexture());
    EXPECT_EQ(texture.inits, 0);
    EXPECT_EQ(texture.writes, 1) << "the same-size image is cleared in place";
    EXPECT_EQ(texture.fullUploads, 1);
    for (int y = 0; y < texture.height; ++y)
        for (int x = 0; x < texture.width; ++x)
            ASSERT_EQ(texture.At(x, y), 0) << x << "," << y;

    // The ten letters cached before now belong to an old frame, but the longer text asks for them
    // again.
    frame.count = 2;
    texture.inits = texture.writes = texture.fullUploads = 0;
    text += u"abcdefghijklmnopqrstuvwxyz";
    ASSERT_TRUE(Cache(*font, text)); // fails, rebuilds, then grows
    EXPECT_EQ(texture.width * texture.height, 256 * 512);
    // Only the growth initializes an image; the rebuild before it reuses the existing one.
    EXPECT_EQ(texture.inits, 1);
    EXPECT_EQ(texture.fullUploads, 3) << "the same-size rebuild, the grown image, the glyphs";
}

TEST_F(GlyphCacheTest, NoTextureFailsAndStaticFontsNeedNothing)
{
    Font* font = MakeFont(16);
    font->SetGlyphTexture(nullptr);
    EXPECT_FALSE(Cache(*font, u"A"));
    // The texture is still missing here, so success shows that a static font returns before
    // needing one.
    font->m_ConvertCase = 0;
    EXPECT_TRUE(Cache(*font, u"A"));
}

TEST(TextFormatStack, ApplyPushesAndClosingKeepsTheBase)
{
    TextFormatStack stack(0xFFFFFFFFu, 12, 0);
    TextFormatChange bold;
    bold.flags = TextFormatChange::kBold | TextFormatChange::kSize | TextFormatChange::kMaterial;
    bold.size = 30;
    bold.material = 3;
    // One change pushes one entry, however many flags it carries.
    stack.Apply(bold);
    EXPECT_EQ(stack.Top().style, 1u);
    EXPECT_EQ(stack.Top().size, 30);
    EXPECT_EQ(stack.Top().material, 3);
    TextFormatChange closing;
    closing.flags = TextFormatChange::kClosing | TextFormatChange::kBold;
    stack.Apply(closing);
    // The first closing removed the whole entry, size and material included. This one finds only
    // the base and has to leave it, or Top would have nothing to return.
    stack.Apply(closing);
    EXPECT_EQ(stack.Depth(), 1u);
    EXPECT_EQ(stack.Top().size, 12);
}

// Glyphs of a size other than the font's are looked up through remembered
// places in the sorted list; glyphs added later move those places.
TEST_F(GlyphCacheTest, SizedLookupsSeeGlyphsAddedAfterThem)
{
    Font* font = MakeFont(20);
    const std::u16string ac = u"ac", b = u"b";
    ASSERT_TRUE(font->CacheFontForText(reinterpret_cast<const std::uint16_t*>(ac.data()), 2, 24, 0, {}));
    // These two lookups fill the remembered places for size 24 before the list changes.
    const float widthOfC = font->GetCharacterWidth('c', 24, 0);
    const float widthOfA = font->GetCharacterWidth('a', 24, 0);
    ASSERT_GT(widthOfC, 0);
    EXPECT_FALSE(font->HasCharacterInTexture('b', 24, 0));

    // 'b' sorts between the two, so the record of 'c' moves up by one and a stale place would
    // return the wrong glyph.
    ASSERT_TRUE(font->CacheFontForText(reinterpret_cast<const std::uint16_t*>(b.data()), 1, 24, 0, {}));
    EXPECT_TRUE(font->HasCharacterInTexture('b', 24, 0));
    EXPECT_EQ(font->GetCharacterWidth('c', 24, 0), widthOfC);
    EXPECT_EQ(font->GetCharacterWidth('a', 24, 0), widthOfA);
    // Another size asks afresh and leaves the first one intact.
    EXPECT_FALSE(font->HasCharacterInTexture('a', 30, 0));
    EXPECT_EQ(font->GetCharacterWidth('c', 24, 0), widthOfC);
}

// Long texts fill tiles, wrap the search and rebuild: where every glyph lands
// (its cell, its boxes and its pixels in the texture) is fixed. The digests
// were taken from the packer before its free positions and slides changed.
TEST_F(GlyphCacheTest, LongTextsLandWhereTheyAlwaysHave)
{
    // 95 characters from the first loop, 192 from the second and the dash make 288 distinct
    // glyphs. The repeated dashes and the space must reuse their records.
    std::u16string text;
    for (char16_t c = u' '; c < 0x7F; ++c)
        text += c;
    for (char16_t c = 0xC0; c < 0x180; ++c)
        text += c;
    text += u"\u2014\u2014 \u2014";
    const struct
    {
        int size, spacing, padding;
        std::uint64_t digest;
    } cases[] = {{16, 1, 0, 4462340969298856474ull},
                 {11, 0, 1, 9915343587281440960ull},
                 {27, 3, 2, 1497134835145606208ull},
                 {60, 1, 0, 17072592274341065354ull},
                 {13, 0, 0, 8033805722137376477ull}}; // spaces take cells without area
    for (const auto& c : cases)
    {
        Font* font = MakeFont(c.size);
        // Spacing and padding are set before the first text is cached, since both affect where
        // cells land.
        font->m_CharacterSpacing = c.spacing;
        font->m_CharacterPadding = c.padding;
        ASSERT_TRUE(Cache(*font, text));
        std::uint64_t digest = 1469598103934665603ull;
        // Each step depends on all the bytes before it, so the same cells in another order give
        // another digest.
        auto mix = [&](const void* bytes, std::size_t count) {
            for (std::size_t i = 0; i < count; ++i)
                digest = (digest ^ static_cast<const std::uint8_t*>(bytes)[i]) * 1099511628211ull;
        };
        // The whole struct is hashed, so changing the layout of GlyphCell changes the digests even
        // if the packing stays the same.
        for (const Font::GlyphCell& cell : font->GetUsedCells())
            mix(&cell, sizeof cell);
        for (const CharacterInfo& info : font->m_CharacterRects)
        {
            // Only these three fields are mixed in; other fields of the record can change without
            // touching the digests.
            mix(&info.uv, sizeof info.uv);
            mix(&info.vert, sizeof info.vert);
            mix(&info.flipped, sizeof info.flipped);
        }
        mix(texture.pixels.data(), texture.pixels.size());
        // The rebuild count in the message runs on across the cases, because it is reset only in
        // SetUp.
        EXPECT_EQ(digest, c.digest) << "size " << c.size << " spacing " << c.spacing << " padding " << c.padding
                                    << ", " << font->GetUsedCells().size() << " cells, texture " << texture.width
                                    << "x" << texture.height << ", rebuilds " << gRebuiltCalls;
    }
}
