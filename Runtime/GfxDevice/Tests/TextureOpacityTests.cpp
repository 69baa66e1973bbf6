#include "Runtime/GfxDevice/TextureOpacity.h"

#include "Runtime/GfxDevice/TextureIDMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr TextureID kAtlas = 4101;
constexpr TextureHandle kAtlasHandle = 0x4101;

// 8x4 RGBA texels, opaque but for the column x = 4 (a gap between two
// opaque regions, as in an atlas) and the texel (7, 3).
std::vector<uint8_t> AtlasTexels()
{
    std::vector<uint8_t> texels(8 * 4 * 4, 255);
    for (int y = 0; y < 4; ++y)
        texels[size_t(y * 8 + 4) * 4 + 3] = 0;
    texels[size_t(3 * 8 + 7) * 4 + 3] = 254;
    return texels;
}

class TextureOpacityTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TextureIDMap::Initialize();
        ASSERT_TRUE(TextureIDMap::Set(kAtlas, kAtlasHandle));
    }
    void TearDown() override { TextureIDMap::Remove(kAtlas); }

    void RecordAtlas(bool clamped, bool nearest)
    {
        const std::vector<uint8_t> texels = AtlasTexels();
        table.SetSampling(kAtlas, clamped, nearest);
        table.Record(kAtlas, kAtlasHandle, texels.data(), int(texels.size()), 8, 4, {4, 3}, 1);
    }

    TextureOpacityTable table;
};

struct UVCase
{
    const char* what;
    bool clamped, nearest;
    float u0, v0, u1, v1;
    bool opaque;
};

TEST_F(TextureOpacityTest, AnswersWhetherEverySampledTexelIsOpaque)
{
    const UVCase cases[] = {
        // Texels 0-3 exactly: a nearest sample stays left of the gap.
        {"left region, nearest", true, true, 0.0f, 0.0f, 0.5f, 1.0f, true},
        // A bilinear sample near u = 0.5 reads the gap's texel too.
        {"left region, bilinear", true, false, 0.0f, 0.0f, 0.5f, 1.0f, false},
        {"inside the left region, bilinear", true, false, 0.0625f, 0.0f, 0.4375f, 1.0f, true},
        {"across the gap", true, true, 0.25f, 0.0f, 0.75f, 0.5f, false},
        {"right region without its last row", true, true, 0.625f, 0.0f, 1.0f, 0.75f, true},
        {"right region with the translucent texel", true, true, 0.625f, 0.0f, 1.0f, 1.0f, false},
        // Repeating, a bilinear sample at the left edge reads the far side.
        {"left edge repeating, bilinear", false, false, 0.0f, 0.0f, 0.25f, 0.5f, false},
        {"left edge clamped, bilinear", true, false, 0.0f, 0.0f, 0.25f, 0.5f, true},
        {"left edge repeating, nearest", false, true, 0.0f, 0.0f, 0.25f, 0.5f, true},
        {"one texel", true, true, 0.125f, 0.25f, 0.25f, 0.5f, true},
        {"the gap's texel alone", true, true, 0.5f, 0.25f, 0.625f, 0.5f, false},
        // Clamped, samples past the edge read the edge column.
        {"past the right edge, clamped", true, true, 4.0f, 0.0f, 9.0f, 0.5f, true},
        {"past the right edge by the translucent texel", true, true, 4.0f, 0.5f, 9.0f, 1.0f, false},
        {"inverted bounds", true, true, 0.25f, 0.0f, 0.0f, 0.5f, false},
        {"not a number", true, true, std::nanf(""), 0.0f, 0.25f, 0.5f, false},
    };
    for (const UVCase& c : cases)
    {
        RecordAtlas(c.clamped, c.nearest);
        EXPECT_EQ(table.IsOpaque(kAtlasHandle, c.u0, c.v0, c.u1, c.v1), c.opaque) << c.what;
    }
}

TEST_F(TextureOpacityTest, SamplingSetBeforeTheUploadIsKept)
{
    table.SetSampling(kAtlas, true, true);
    const std::vector<uint8_t> texels = AtlasTexels();
    table.Record(kAtlas, kAtlasHandle, texels.data(), int(texels.size()), 8, 4, {4, 3}, 1);
    EXPECT_TRUE(table.IsOpaque(kAtlasHandle, 0.0f, 0.0f, 0.5f, 1.0f));
}

TEST_F(TextureOpacityTest, ForgottenChangedOrRemappedTexturesAreNotOpaque)
{
    RecordAtlas(true, true);
    ASSERT_TRUE(table.IsOpaque(kAtlasHandle, 0.0f, 0.0f, 0.25f, 0.25f));
    EXPECT_FALSE(table.IsOpaque(kAtlasHandle + 1, 0.0f, 0.0f, 0.25f, 0.25f)) << "an unknown handle";

    // Deleted around the table, its handle since given to another ID.
    TextureIDMap::Remove(kAtlas);
    ASSERT_TRUE(TextureIDMap::Set(kAtlas + 1, kAtlasHandle));
    EXPECT_FALSE(table.IsOpaque(kAtlasHandle, 0.0f, 0.0f, 0.25f, 0.25f));
    TextureIDMap::Remove(kAtlas + 1);
    ASSERT_TRUE(TextureIDMap::Set(kAtlas, kAtlasHandle));

    table.Forget(kAtlas); // a part of it uploaded again
    EXPECT_FALSE(table.IsOpaque(kAtlasHandle, 0.0f, 0.0f, 0.25f, 0.25f));
}

TEST_F(TextureOpacityTest, LayoutsWithoutAlphaMipChainsAndShortData)
{
    const std::vector<uint8_t> rgb(8 * 4 * 3, 0);
    table.Record(kAtlas, kAtlasHandle, rgb.data(), int(rgb.size()), 8, 4, {3, -1}, 1);
    EXPECT_TRUE(table.IsOpaque(kAtlasHandle, -3.0f, 0.0f, 5.0f, 1.0f)) << "no alpha: every texel opaque";

    // 4x2, 2x1 and 1x1 levels, all opaque; then one translucent texel in the
    // last level makes the chain count as not opaque anywhere.
    std::vector<uint8_t> chain((8 + 2 + 1) * 4, 255);
    table.Record(kAtlas, kAtlasHandle, chain.data(), int(chain.size()), 4, 2, {4, 3}, 3);
    EXPECT_TRUE(table.IsOpaque(kAtlasHandle, 0.0f, 0.0f, 1.0f, 1.0f));
    chain.back() = 0;
    table.Record(kAtlas, kAtlasHandle, chain.data(), int(chain.size()), 4, 2, {4, 3}, 3);
    EXPECT_FALSE(table.IsOpaque(kAtlasHandle, 0.0f, 0.0f, 0.25f, 0.5f));

    // Data shorter than its levels is not read past and not recorded.
    table.Record(kAtlas, kAtlasHandle, chain.data(), int(chain.size()) - 4, 4, 2, {4, 3}, 3);
    EXPECT_FALSE(table.IsOpaque(kAtlasHandle, 0.0f, 0.0f, 0.25f, 0.5f));

    // Alpha first (ARGB): the layout's offset is what is read.
    std::vector<uint8_t> argb(8 * 4 * 4, 255);
    argb[3] = 0; // blue of texel 0, not its alpha
    table.Record(kAtlas, kAtlasHandle, argb.data(), int(argb.size()), 8, 4, {4, 0}, 1);
    EXPECT_TRUE(table.IsOpaque(kAtlasHandle, 0.0f, 0.0f, 1.0f, 1.0f));
}
} // namespace
