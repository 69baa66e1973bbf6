/*
 * Checks how rectangles are placed in an atlas, first on bare AtlasNode trees and then through
 * PackTexturesToAtlas. The packing tests make source textures with known bytes, pack them through
 * the fixture's Pack, and compare the atlas size, format, pixels and returned rectangles, which
 * are fractions of the atlas size. The fixture pins the texture limits in the global caps, so
 * expected sizes do not depend on the device, and restores them afterwards.
 */
#include <gtest/gtest.h>

#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Image/ImageReference.h"
#include "Runtime/Image/ImageSizes.h"
#include "Runtime/Graphics/Sprites/AtlasNode.h"
#include "Runtime/Graphics/Sprites/PackTexturesToAtlas.h"
#include "Runtime/Graphics/Sprites/Testing/SpriteFixtures.h"

#include <cstring>

namespace
{
// A texture whose bytes count up from seed (every level).
Texture2D* AtlasSource(int width, int height, int format, bool mips, uint8_t seed = 1)
{
    // The texture starts without a size, and InitTexture gives it its storage. The byte pattern
    // wraps at 256, and different seeds let a memory comparison tell two sources apart.
    Texture2D* texture = NewUnreadableTexture();
    EXPECT_TRUE(texture->InitTexture(width, height, format, mips ? uint32_t(kTextureInitMipMaps) : 0u, 1, 0));
    uint8_t* data = texture->GetRawImageData();
    for (int i = 0; i < texture->GetCompleteImageSize(); ++i)
        data[i] = uint8_t(seed + i);
    return texture;
}

class TextureAtlasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedCaps = GetGraphicsCaps();
        GetGraphicsCaps().maxTextureSize = 4096;
        GetGraphicsCaps().npotTextures = kNPOTFull;
    }
    void TearDown() override { GetGraphicsCaps() = m_SavedCaps; }

    static bool Pack(Texture2D* atlas, int maximum, std::vector<Texture2D*> sources, std::vector<Rectf>& rects,
                     int padding = 0)
    {
        // Fills the rectangles with -1, a value that packing does not produce, so a test can tell
        // an untouched entry from the zero rectangle given to a null source.
        rects.assign(sources.size(), Rectf{-1, -1, -1, -1});
        return PackTexturesToAtlas(*atlas, maximum, int(sources.size()), sources.data(), rects.data(), padding, false,
                                   false);
    }

private:
    GraphicsCaps m_SavedCaps;
};

// Reads from the first level and assumes four bytes a pixel, so it suits the ARGB32 atlases but
// not the compressed ones. The caller must keep x and y inside the texture.
uint32_t PixelAt(Texture2D& texture, int x, int y)
{
    uint32_t pixel;
    std::memcpy(&pixel, texture.GetRawImageData() + (size_t(y) * size_t(texture.GetDataWidth()) + size_t(x)) * 4, 4);
    return pixel;
}
} // namespace

TEST(AtlasNodeTest, LeavesSplitAlongTheLongerSlack)
{
    AtlasNode root;
    root.Reset(128, 64);
    // Leaves 128 - 40 = 88 pixels of slack in width and none in height, so the cut is vertical and
    // the free part starts at x = 40.
    AtlasNode* first = root.Insert(40, 64, 0, false);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(0, first->x);
    EXPECT_EQ(40, first->width); // vertical cut: the rest of the width is the other half
    AtlasNode* second = root.Insert(30, 20, 0, false);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(40, second->x);
    EXPECT_EQ(0, second->y);
    // The widest free part was 88 pixels even before the second insert.
    EXPECT_EQ(nullptr, root.Insert(100, 10, 0, false)); // no room that wide
    AtlasNode exact;
    exact.Reset(16, 16);
    // An exact fit takes the node itself without splitting it. After that the node is used and
    // refuses even a single pixel.
    EXPECT_EQ(&exact, exact.Insert(16, 16, 0, false));
    EXPECT_EQ(nullptr, exact.Insert(1, 1, 0, false)); // used
}

TEST(AtlasNodeTest, AlignedSplitsLandOnMultiplesOfFour)
{
    AtlasNode root;
    root.Reset(64, 64);
    AtlasNode* a = root.Insert(10, 64, 0, true);
    // The first cut at 10 is rounded up to 12, a multiple of four, so that compressed 4 x 4 blocks
    // are never shared by two sources.
    AtlasNode* b = root.Insert(10, 64, 0, true);
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(0, a->x);
    EXPECT_EQ(12, b->x);
    // Padding follows the source: a 10 x 10 source with padding 2 cuts at 12.
    AtlasNode padded;
    // The height of 18 is just the source's 16 plus the padding of 2, so both sources have to
    // stand side by side.
    padded.Reset(64, 18);
    EXPECT_EQ(0, padded.Insert(10, 16, 2, false)->x);
    EXPECT_EQ(12, padded.Insert(10, 16, 2, false)->x);
}

TEST_F(TextureAtlasTest, SingleSourceStartsAtTheNextPowerOfTwo)
{
    Texture2D* source = NewSpriteTexture(100, 100);
    std::memset(source->GetRawImageData(), 0x5A, 100 * 100 * 4);
    Texture2D* atlas = NewUnreadableTexture();
    std::vector<Rectf> rects;
    ASSERT_TRUE(Pack(atlas, 2048, {source}, rects));
    EXPECT_EQ(128, atlas->GetDataWidth());
    EXPECT_EQ(128, atlas->GetDataHeight());
    EXPECT_EQ(kTexFormatARGB32, atlas->GetTextureFormat());
    EXPECT_EQ((Rectf{0, 0, 100.0f / 128, 100.0f / 128}), rects[0]);
    EXPECT_EQ(0x5A5A5A5Au, PixelAt(*atlas, 99, 99));
    EXPECT_EQ(0u, PixelAt(*atlas, 100, 100)); // the rest is zero
}

TEST_F(TextureAtlasTest, RepeatedAndNullEntries)
{
    Texture2D* a = NewSpriteTexture(32, 32);
    Texture2D* b = NewSpriteTexture(16, 16);
    Texture2D* atlas = NewUnreadableTexture();
    std::vector<Rectf> rects;
    // The repeated texture is placed once and its rectangle given out twice. Counted twice, the
    // area would be 2304 pixels, and 2304 / 64 = 36 would no longer fit the height of 32.
    ASSERT_TRUE(Pack(atlas, 2048, {a, nullptr, b, a}, rects));
    EXPECT_EQ(rects[0], rects[3]);
    EXPECT_EQ((Rectf{0, 0, 0, 0}), rects[1]);
    EXPECT_NE(rects[0], rects[2]);
    // 1280 pixels: floor(sqrt) 35 gives width 64, 1280 / 64 = 20 gives height 32.
    EXPECT_EQ(64, atlas->GetDataWidth());
    EXPECT_EQ(32, atlas->GetDataHeight());

    Texture2D* untouched = NewUnreadableTexture();
    Texture2D* none[] = {nullptr};
    Rectf rect{9, 9, 9, 9};
    // With nothing to pack the call still succeeds and clears the rectangle, but gives the atlas
    // no size.
    EXPECT_TRUE(PackTexturesToAtlas(*untouched, 2048, 1, none, &rect, 0, false, false));
    EXPECT_EQ((Rectf{0, 0, 0, 0}), rect);
    EXPECT_EQ(0, untouched->GetDataWidth());
}

TEST_F(TextureAtlasTest, CompressedSourcesKeepACompressedAtlas)
{
    struct Case
    {
        std::vector<std::pair<int, bool>> sources; // format, mips
        int atlasFormat;
    };
    // DXT1 throughout stays DXT1, and a DXT5 source raises the atlas to DXT5. An uncompressed
    // source, or sources that differ in having mips, turn it into ARGB32.
    const Case cases[] = {
        {{{kTexFormatDXT1, true}, {kTexFormatDXT1, true}}, kTexFormatDXT1},
        {{{kTexFormatDXT1, true}, {kTexFormatDXT5, true}}, kTexFormatDXT5},
        {{{kTexFormatDXT1, true}, {kTexFormatRGBA32, true}}, kTexFormatARGB32},
        {{{kTexFormatDXT1, true}, {kTexFormatDXT1, false}}, kTexFormatARGB32},
    };
    for (const Case& c : cases)
    {
        std::vector<Texture2D*> sources;
        int seed = 1;
        for (auto [format, mips] : c.sources)
            sources.push_back(AtlasSource(sources.empty() ? 64 : 20, sources.empty() ? 64 : 20, format, mips,
                                          uint8_t(seed++ * 50)));
        Texture2D* atlas = NewUnreadableTexture();
        std::vector<Rectf> rects;
        ASSERT_TRUE(Pack(atlas, 2048, sources, rects));
        EXPECT_EQ(c.atlasFormat, atlas->GetTextureFormat()) << c.sources.size() << " " << c.sources[1].first;
        if (c.atlasFormat == kTexFormatDXT1)
        {
            // The second source sits 4-aligned; its first block is the source's.
            const int x = int(rects[1].x * float(atlas->GetDataWidth()) + 0.5f);
            const int y = int(rects[1].y * float(atlas->GetDataHeight()) + 0.5f);
            EXPECT_EQ(0, x % 4);
            EXPECT_EQ(0, y % 4);
            // A DXT1 block is 8 bytes for 4 x 4 pixels, with width / 4 blocks in a row. A source
            // at (64, 0) would start at block 16, byte 128.
            const uint8_t* block = atlas->GetRawImageData() + (size_t(y / 4) * size_t(atlas->GetDataWidth() / 4) + size_t(x / 4)) * 8;
            EXPECT_EQ(0, std::memcmp(block, sources[1]->GetRawImageData(), 8));
        }
        if (c.atlasFormat == kTexFormatDXT5)
        {
            // The DXT1 source (packed first, the larger) is expanded: opaque alpha block, then its colour block.
            const uint8_t* block = atlas->GetRawImageData();
            // A DXT5 block is 16 bytes, alpha first, so the colour half starts at byte 8 and must
            // equal the DXT1 block unchanged.
            EXPECT_EQ(0, std::memcmp(block + 8, sources[0]->GetRawImageData(), 8));
        }
    }
}

TEST_F(TextureAtlasTest, LargeSourcesAreHalvedAndScaledIn)
{
    Texture2D* large = NewSpriteTexture(200, 100);
    std::memset(large->GetRawImageData(), 0x7F, 200 * 100 * 4);
    Texture2D* atlas = NewUnreadableTexture();
    std::vector<Rectf> rects;
    // Each side is halved on its own until it fits in 64: the width goes 200, 100, 50 and the
    // height 100, 50. The result is a square, so the proportions are not kept.
    ASSERT_TRUE(Pack(atlas, 64, {large}, rects));
    EXPECT_EQ(64, atlas->GetDataWidth());
    EXPECT_EQ(64, atlas->GetDataHeight());
    EXPECT_EQ((Rectf{0, 0, 50.0f / 64, 50.0f / 64}), rects[0]);
    EXPECT_EQ(0x7F7F7F7Fu, PixelAt(*atlas, 49, 49));
    EXPECT_EQ(0u, PixelAt(*atlas, 50, 0));
}

TEST_F(TextureAtlasTest, SourcesShrinkWhenTheMaximumIsFull)
{
    std::vector<Texture2D*> sources;
    for (int i = 0; i < 4; ++i)
        sources.push_back(NewSpriteTexture(64, 64));
    Texture2D* atlas = NewUnreadableTexture();
    std::vector<Rectf> rects;
    // At 36 pixels two sources side by side would need 72, too many for 64; at 27 they need 54.
    ASSERT_TRUE(Pack(atlas, 64, sources, rects));
    // 64 -> 48 -> 36 -> 27: four of 27 fit in 64 x 64.
    for (const Rectf& rect : rects)
        EXPECT_EQ(27.0f / 64, rect.width);
}

TEST_F(TextureAtlasTest, AMaximumThatIsNoPowerOfTwoBoundsTheSides)
{
    std::vector<Texture2D*> sources;
    for (int i = 0; i < 3; ++i)
        sources.push_back(NewSpriteTexture(60, 60));
    Texture2D* atlas = NewUnreadableTexture();
    std::vector<Rectf> rects;
    // The three sources cover 10800 pixels, whose root of 103 would call for a side of 128. The
    // limit of 100 has to hold against that rounding up.
    ASSERT_TRUE(Pack(atlas, 100, sources, rects));
    EXPECT_LE(atlas->GetDataWidth(), 100);
    EXPECT_LE(atlas->GetDataHeight(), 100);
}

TEST_F(TextureAtlasTest, PackingThatNeverFitsFailsAndLeavesTheAtlas)
{
    std::vector<Texture2D*> sources;
    for (int i = 0; i < 5; ++i)
        sources.push_back(NewSpriteTexture(4, 4)); // too small to shrink
    Texture2D* atlas = NewSpriteTexture(2, 2);
    std::vector<Rectf> rects;
    // Five sources of 16 pixels need 80, but 8 x 8 holds 64. A failed call must leave both the
    // atlas and the rectangles as they were.
    EXPECT_FALSE(Pack(atlas, 8, sources, rects));
    EXPECT_EQ(2, atlas->GetDataWidth());
    EXPECT_EQ((Rectf{-1, -1, -1, -1}), rects[0]);
}

TEST_F(TextureAtlasTest, CompressedSourceWithoutPixelsIsReportedAndSkipped)
{
    Texture2D* readable = AtlasSource(16, 16, kTexFormatDXT1, false, 9);
    Texture2D* gone = AtlasSource(16, 16, kTexFormatDXT1, false, 3);
    gone->SetName("gone");
    // Must come before the upload, which then drops the pixels from memory; the assertion below
    // makes sure that it did.
    gone->SetIsReadable(false);
    gone->UploadToGfxDevice();
    ASSERT_EQ(nullptr, gone->GetRawImageData());
    Texture2D* atlas = NewUnreadableTexture();
    std::vector<Rectf> rects;
    LogCapture log;
    // One source without pixels does not fail the whole call. It is reported once, and the atlas
    // keeps the compressed format.
    ASSERT_TRUE(Pack(atlas, 2048, {readable, gone}, rects));
    EXPECT_EQ(1u, log.CountContaining("Could not read texture data for texture 'gone'. Make sure that Read/Write "
                                      "access is enabled in the texture importer advanced settings"));
    EXPECT_EQ(kTexFormatDXT1, atlas->GetTextureFormat());
}

TEST_F(TextureAtlasTest, FourFourFourFourSourcesKeepTheirFormatWhenTheDeviceHasIt)
{
    GetGraphicsCaps().supportsTextureFormat[kTexFormatARGB4444] = true;
    Texture2D* a = AtlasSource(8, 8, kTexFormatARGB4444, false);
    Texture2D* b = AtlasSource(8, 8, kTexFormatRGBA4444, false);
    Texture2D* atlas = NewUnreadableTexture();
    std::vector<Rectf> rects;
    // The two sources differ in channel order but share the 16-bit depth, and the atlas settles on
    // ARGB4444, the format switched on above, instead of growing to 32 bits.
    ASSERT_TRUE(Pack(atlas, 2048, {a, b}, rects));
    EXPECT_EQ(kTexFormatARGB4444, atlas->GetTextureFormat());
}
