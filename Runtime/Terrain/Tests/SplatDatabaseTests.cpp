/*
 * Builds small terrains in memory from single-colour layer textures and alphamaps, runs the base
 * map blend or the alphamap readback on them, and compares the resulting bytes exactly. Since each
 * input is one flat colour, a blend has one right texel value, so the base map is reduced to its
 * set of distinct texels and compared with a set of one. The alphamap resolution has to be set
 * before an alphamap is allocated, because the allocation takes its size from that setting. Error
 * cases put a log capture in place before the call, then check the message and the data left
 * behind.
 */
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Graphics/CreateTextureFromCode.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Terrain/SplatDatabase.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/Tests/TerrainTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
// A layer texture of one colour per mip level (level 0 first; the last
// colour repeats for the smaller levels).
Texture2D& MakeLayerTexture(int size, std::vector<ColorRGBA32> levelColors)
{
    Texture2D& texture = *CreateTexture2DFromCode(kDefaultAwakeFromLoad);
    // Mip levels are requested only when there is more than one colour; a single colour needs just
    // level 0.
    texture.Resize(size, size, kTexFormatRGBA32, levelColors.size() > 1 ? uint32_t(kTextureInitMipMaps) : 0u);
    for (int level = 0; level < texture.CountDataMipmaps(); ++level)
    {
        const int side = std::max(size >> level, 1);
        // The index stops at the last colour: with three colours and a size of 32, levels 0, 1 and
        // 2 take one each and levels 3 to 5 repeat the third.
        const ColorRGBA32 color = levelColors[std::min(size_t(level), levelColors.size() - 1)];
        const std::vector<ColorRGBA32> pixels(size_t(side) * size_t(side), color);
        texture.SetPixels32(level, pixels.data(), int(pixels.size()));
    }
    return texture;
}

// A terrain 16 world units square whose layers tile once across it.
TerrainData& MakeSplatTerrain(int layers, int alphamapResolution, int basemapResolution)
{
    TerrainData& data = MakeTerrainData();
    // Resize(0) leaves 17 samples a side, so 16 steps between them, the length that the tile size
    // below matches.
    data.GetHeightmap().Resize(0);
    SplatDatabase& splats = data.GetSplatDatabase();
    splats.m_Splats.resize(size_t(layers));
    for (SplatPrototype& splat : splats.m_Splats)
        splat.tileSize = Vector2f(16.0f, 16.0f);
    // Set before the caller fills m_AlphaTextures, as AllocateAlphamap makes its texture this
    // wide.
    splats.m_AlphamapResolution = alphamapResolution;
    splats.m_BaseMapResolution = basemapResolution;
    return data;
}

// Reads mip level 0 only, and needs a base map to exist already since the pointer is dereferenced
// at once. Texels become byte vectors because a std::set needs an ordering, which vectors have.
std::set<std::vector<uint8_t>> DistinctBasemapTexels(const SplatDatabase& splats)
{
    const Texture2D& basemap = *splats.GetBasemap();
    std::vector<ColorRGBA32> pixels(size_t(basemap.GetDataWidth()) * size_t(basemap.GetDataHeight()));
    EXPECT_TRUE(basemap.GetPixels32(0, pixels.data()));
    std::set<std::vector<uint8_t>> texels;
    for (const ColorRGBA32& p : pixels)
        texels.insert({p.r, p.g, p.b, p.a});
    return texels;
}

using Texels = std::set<std::vector<uint8_t>>;
} // namespace

TEST(SplatDatabaseTest, BasemapBlendsLayersByTheirWeightsWithCarriesAndNoSaturation)
{
    const ColorRGBA32 white{255, 255, 255, 255};
    struct Case
    {
        const char* what;
        int layers;
        ColorRGBAf alphamapFill;
        Texels expected;
    };
    // Full weight gives 255 x 255 / 256 = 254. The layer's own alpha does not reach the result,
    // hence alpha 0 with one layer. With two, red is 256 + 252, and the carry makes green and blue
    // 509 each, which leaves 253 and carries again, so alpha ends at 1.
    const Case cases[] = {
        {"no layers: opaque white", 0, {}, {{255, 255, 255, 255}}},
        {"one white layer at full weight", 1, {1, 0, 0, 0}, {{254, 254, 254, 0}}},
        // 254 + 254 = 508 in each byte: 252 with a carry that walks up to the alpha byte.
        {"two white layers at full weight", 2, {1, 1, 0, 0}, {{252, 253, 253, 1}}},
        {"weight zero", 1, {0, 0, 0, 0}, {{0, 0, 0, 0}}},
    };
    for (const Case& c : cases)
    {
        TerrainData& data = MakeSplatTerrain(c.layers, 4, 8);
        SplatDatabase& splats = data.GetSplatDatabase();
        for (SplatPrototype& splat : splats.m_Splats)
            splat.texture = &MakeLayerTexture(4, {white});
        // One alphamap serves up to four layers, R for layer 0 and G for layer 1; with no layers
        // the list stays empty.
        if (c.layers > 0)
            splats.m_AlphaTextures = {PPtr<Texture2D>(splats.AllocateAlphamap(c.alphamapFill))};
        splats.RecalculateBasemap(true);
        ASSERT_NE(splats.GetBasemap(), nullptr) << c.what;
        EXPECT_EQ(splats.GetBasemap()->GetDataWidth(), 8) << c.what;
        EXPECT_EQ(splats.GetBasemap()->GetTextureFormat(), kTexFormatRGBA32) << c.what;
        EXPECT_EQ(DistinctBasemapTexels(splats), c.expected) << c.what;
    }
}

// White stands in for the texture that cannot be found; skipping the layer instead would leave all
// four bytes 0. The weight 0.5 is stored as 128, and 127.5 is cut to 127.
TEST(SplatDatabaseTest, BrokenLayerTextureContributesWhiteAfterAnError)
{
    TerrainData& data = MakeSplatTerrain(1, 4, 4);
    SplatDatabase& splats = data.GetSplatDatabase();
    splats.m_Splats[0].texture = PPtr<Texture2D>(123456); // nothing has this ID
    splats.m_AlphaTextures = {PPtr<Texture2D>(splats.AllocateAlphamap({0.5f, 0, 0, 0}))};
    LogCapture capture;
    splats.RecalculateBasemap(true);
    EXPECT_TRUE(Logged(capture, "Terrain splat 0 is null."));
    EXPECT_EQ(DistinctBasemapTexels(splats), (Texels{{127, 127, 127, 0}})) << "128 x 255 / 256";
}

TEST(SplatDatabaseTest, EachLayerIsReadAtTheMipWhoseTexelsPerTileMatchTheBasemap)
{
    // Layer textures twice the base map's width per tile: area ratio 4, mip 1.
    const ColorRGBA32 red{200, 0, 0, 255}, green{0, 200, 0, 255}, blue{0, 0, 200, 255};
    struct Case
    {
        int textureSize;
        std::vector<uint8_t> expected;
    };
    // The base map has 4 texels per tile. A texture of 8 has 64 / 16 = 4 times the texels, so mip
    // 1, green; one of 4 has ratio 1, so mip 0, red; one of 32 has ratio 64, so mip 3, which
    // repeats blue. Each 200 comes out as 200 x 255 / 256 = 199.
    const Case cases[] = {{8, {0, 199, 0, 0}}, {4, {199, 0, 0, 0}}, {32, {0, 0, 199, 0}}};
    for (const Case& c : cases)
    {
        TerrainData& data = MakeSplatTerrain(1, 4, 4);
        SplatDatabase& splats = data.GetSplatDatabase();
        splats.m_Splats[0].texture = &MakeLayerTexture(c.textureSize, {red, green, blue});
        splats.m_AlphaTextures = {PPtr<Texture2D>(splats.AllocateAlphamap({1, 0, 0, 0}))};
        splats.RecalculateBasemap(true);
        EXPECT_EQ(DistinctBasemapTexels(splats), Texels{c.expected}) << c.textureSize;
    }
}

// Weights lie texel by texel with one byte per layer, so layer k of texel t is at t x 6 + k. A
// fraction becomes a byte by 255: 0.2 gives 51 and 0.8 gives 204.
TEST(SplatDatabaseTest, AlphamapsInterleaveLayerWeightsFromTheRightChannels)
{
    // Six layers: the second alphamap's R and G are layers 4 and 5; its B and A are ignored.
    TerrainData& data = MakeSplatTerrain(6, 2, 4);
    SplatDatabase& splats = data.GetSplatDatabase();
    splats.m_AlphaTextures = {PPtr<Texture2D>(splats.AllocateAlphamap({1.0f, 0.2f, 0.4f, 0.6f})),
                              PPtr<Texture2D>(splats.AllocateAlphamap({0.8f, 1.0f, 1.0f, 1.0f}))};
    std::vector<uint8_t> weights;
    splats.GetAlphamaps(weights);
    ASSERT_EQ(weights.size(), 6u * 4u);
    for (size_t texel = 0; texel < 4; ++texel)
        EXPECT_EQ(std::vector<uint8_t>(weights.begin() + long(texel * 6), weights.begin() + long(texel * 6 + 6)),
                  (std::vector<uint8_t>{255, 51, 102, 153, 204, 255}))
            << texel;

    // Fewer alphamaps than layer groups: nothing past the list, weight 0.
    splats.m_AlphaTextures.resize(1);
    // The vector still holds 204 and 255 for layers 4 and 5 from the first call, so the zeros show
    // that old contents do not survive a reuse.
    splats.GetAlphamaps(weights);
    EXPECT_EQ(weights[4], 0);
    EXPECT_EQ(weights[5], 0);
    EXPECT_EQ(weights[0], 255);
}

TEST(SplatDatabaseTest, AlphamapSizeMismatchesAndMissingEntries)
{
    TerrainData& data = MakeSplatTerrain(8, 512, 4);
    SplatDatabase& splats = data.GetSplatDatabase();
    // Lowered just for the allocation, to get a texture 256 wide.
    splats.m_AlphamapResolution = 256;
    Texture2D* first = splats.AllocateAlphamap({1, 0, 0, 0});
    splats.m_AlphamapResolution = 512; // the setting disagrees with the stored 256-wide texture
    splats.m_AlphaTextures = {PPtr<Texture2D>(first), PPtr<Texture2D>()};
    LogCapture capture;
    std::vector<uint8_t> weights;
    splats.GetAlphamaps(weights);
    EXPECT_TRUE(Logged(capture, "splatdatabase alphamap 0 texture size doesn't match alphamap resolution setting: "
                                "please resave the terrain asset."));
    // The first alphamap's real size wins over the setting, and the weights are sized by it.
    EXPECT_EQ(splats.m_AlphamapResolution, 256);
    EXPECT_EQ(weights.size(), 8u * 256u * 256u);
    EXPECT_TRUE(Logged(capture, "splatdatabase alphamap 1 is null"));
    // A null entry is reported twice, as null and then as invalid, and its layers 4 to 7 read as
    // weight 0.
    EXPECT_TRUE(Logged(capture, "splatdatabase alphamap 1 is invalid"));
    EXPECT_EQ(weights[0], 255);
    EXPECT_EQ(weights[4], 0);

    splats.m_AlphamapResolution = 128;
    // Now the first entry agrees with the setting of 128 and the second, 256 wide, is the odd one.
    // It is rejected rather than resized.
    splats.m_AlphaTextures = {PPtr<Texture2D>(splats.AllocateAlphamap({1, 0, 0, 0})), PPtr<Texture2D>(first)};
    LogCapture second;
    splats.GetAlphamaps(weights);
    EXPECT_TRUE(Logged(second, "splatdatabase alphamap 1 texture size doesn't match to other alphamap textures."));
    EXPECT_TRUE(Logged(second, "splatdatabase alphamap 1 is invalid"));
}

// Nine layers need three alphamaps, four layers to each. The one already in the list is kept, so
// two are made.
TEST(SplatDatabaseTest, WakeUpMakesOnlyMissingAlphamapsNamedFromTheListLength)
{
    TerrainData& data = MakeSplatTerrain(9, 4, 4);
    SplatDatabase& splats = data.GetSplatDatabase();
    Texture2D* kept = splats.AllocateAlphamap({0, 1, 0, 0});
    splats.m_AlphaTextures = {PPtr<Texture2D>(kept)};
    splats.AwakeFromLoad(kDidLoadFromDisk);
    ASSERT_EQ(splats.GetAlphaTextureCount(), 3);
    EXPECT_EQ(splats.GetAlphaTexture(0), kept);
    for (int i : {1, 2})
    {
        ASSERT_NE(splats.GetAlphaTexture(i), nullptr);
        // Both new textures carry the full list length, 3, and not their own index, so their names
        // are equal.
        EXPECT_STREQ(splats.GetAlphaTexture(i)->GetName(), "SplatAlpha 3");
        ColorRGBA32 texel;
        std::vector<ColorRGBA32> pixels(16);
        splats.GetAlphaTexture(i)->GetPixels32(0, pixels.data());
        texel = pixels[5];
        EXPECT_EQ(texel, (ColorRGBA32{0, 0, 0, 0})) << "only the first alphamap starts at full weight";
    }
    EXPECT_TRUE(splats.IsBasemapDirty());
}

TEST(SplatDatabaseTest, UnusableBasemapResolutionKeepsTheOldBasemap)
{
    TerrainData& data = MakeSplatTerrain(0, 4, 4);
    SplatDatabase& splats = data.GetSplatDatabase();
    splats.RecalculateBasemap(true);
    Texture2D* old = splats.GetBasemap();
    ASSERT_NE(old, nullptr);
    // Zero, negative and too large are all refused before the existing texture is touched.
    for (int resolution : {0, -3, 20000})
    {
        splats.m_BaseMapResolution = resolution;
        splats.SetBasemapDirty();
        LogCapture capture;
        // The call answers true although no new base map was made: the dirty mark is used up by
        // the attempt, so the next call answers false and logs nothing.
        EXPECT_TRUE(splats.RecalculateBasemapIfDirty());
        EXPECT_TRUE(Logged(capture, "base map resolution")) << resolution;
        EXPECT_EQ(splats.GetBasemap(), old);
        EXPECT_EQ(old->GetDataWidth(), 4);
        EXPECT_FALSE(splats.RecalculateBasemapIfDirty()) << "logged once, not every frame";
    }
    splats.m_BaseMapResolution = 2;
    // Writing the resolution field does not mark the base map dirty, so this has to be done by
    // hand.
    splats.SetBasemapDirty();
    splats.RecalculateBasemapIfDirty();
    EXPECT_EQ(splats.GetBasemap(), old) << "a new size re-initialises the same texture";
    EXPECT_EQ(old->GetDataWidth(), 2);
}
