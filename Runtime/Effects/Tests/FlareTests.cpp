// The flare asset: its texture layouts, its defaults, its stored form and
// its half-texel cache.
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/Effects/Flare.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/SerializedFile/Testing/ObjectBytes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Checks a flare's cell rectangles, its reset values, its stored bytes and its half-texel cache.
// The layout test passes plain numbers to GetFlareLayoutCell and needs no object; the others
// produce flares through FlareTest, which destroys them after the test. The stored form is tested
// by writing one flare and reading the bytes into a second. The cache test depends on call order:
// load first, then assign the texture, then ask for the size.
TEST(FlareLayout, CellsOfEveryLayout)
{
    // The two insets differ, so swapping the axes changes the result.
    const float hx = 0.01f, hy = 0.02f;
    struct Case
    {
        int layout, index;
        FlareCell expected;
    };
    // Small cells count along a row, then on to the next. In layout 4, a 3 x 3 grid, index 5 is
    // row 1, column 2, so u runs from 2/3 to 1 and t from 1/3 to 2/3 before the inset. In layout
    // 1, index 10 is the eighth small cell: 10 - 3 = 7 gives column 1, row 3, hence u0 0.75 and t0
    // 0.5 + 3 x 0.125 = 0.875.
    const Case cases[] = {
        {0, 0, {hx, 1 - hx, hy, 0.5f - hy}},
        {0, 1, {hx, 0.5f - hx, 0.5f + hy, 0.75f - hy}},
        {0, 4, {0.5f + hx, 1 - hx, 0.75f + hy, 1 - hy}},
        {1, 0, {0, 1 - hx, 0, 0.5f - hy}},
        {1, 1, {0, 0.5f - hx, 0.5f, 0.75f - hy}},
        {1, 2, {0, 0.5f - hx, 0.75f, 1 - hy}},
        {1, 3, {0.5f + hx, 0.75f - hx, 0.5f + hy, 0.625f - hy}},
        {1, 10, {0.75f + hx, 1 - hx, 0.875f + hy, 1 - hy}},
        {2, 0, {hx, 1 - hx, hy, 1 - hy}},
        {2, 1, {hx, 1 - hx, 1 + hy, 2 - hy}}, // past the last cell: outside the texture
        {3, 3, {0.5f + hx, 1 - hx, 0.5f + hy, 1 - hy}},
        {4, 5, {2.0f / 3 + hx, 1 - hx, 1.0f / 3 + hy, 2.0f / 3 - hy}},
    };
    for (const Case& c : cases)
    {
        const FlareCell cell = GetFlareLayoutCell(c.layout, c.index, hx, hy);
        EXPECT_FLOAT_EQ(cell.u0, c.expected.u0) << c.layout << "/" << c.index;
        EXPECT_FLOAT_EQ(cell.u1, c.expected.u1) << c.layout << "/" << c.index;
        EXPECT_FLOAT_EQ(cell.t0, c.expected.t0) << c.layout << "/" << c.index;
        EXPECT_FLOAT_EQ(cell.t1, c.expected.t1) << c.layout << "/" << c.index;
    }
}

class FlareTest : public ::testing::Test
{
protected:
    // The fixture owns what is produced here; a test must not destroy it itself.
    Flare* Make()
    {
        auto* flare = static_cast<Flare*>(Object::Produce(Flare::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Objects.push_back(flare);
        return flare;
    }
    void TearDown() override
    {
        for (Object* object : m_Objects)
            DestroySingleObject(object);
    }
    std::vector<Object*> m_Objects;
};

TEST_F(FlareTest, AResetFlareHasOneElementOfTheLargeImage)
{
    Flare* flare = Make();
    flare->Reset();
    ASSERT_EQ(flare->m_Elements.size(), 1u);
    const FlareElement& e = flare->m_Elements[0];
    EXPECT_EQ(e.m_ImageIndex, 0u);
    EXPECT_EQ(e.m_Position, 0.0f);
    EXPECT_EQ(e.m_Size, 0.5f);
    EXPECT_EQ(e.m_Color.a, 0.0f);
    EXPECT_TRUE(e.m_UseLightColor && !e.m_Rotate && e.m_Zoom && e.m_Fade);
    EXPECT_EQ(flare->m_TextureLayout, 0);
    EXPECT_TRUE(flare->m_UseFog);
}

TEST_F(FlareTest, TheStoredFormKeepsEveryElementBitForBitWithoutPadding)
{
    Flare* flare = Make();
    flare->Reset();
    flare->m_TextureLayout = 3;
    flare->m_UseFog = false;
    FlareElement second;
    second.m_ImageIndex = 7;
    second.m_Position = -1.25f;
    second.m_Size = 3.0f;
    second.m_Color = ColorRGBAf{0.1f, 0.2f, 0.3f, 0.0f};
    second.m_UseLightColor = false;
    second.m_Rotate = true;
    flare->m_Elements.push_back(second);
    const Bytes bytes = WriteObject(*flare);
    // m_Name (empty: a 4-byte length), the texture (8), the layout (4), the
    // count (4), two elements of 32 bytes and the fog byte.
    EXPECT_EQ(bytes.size(), 4u + 8u + 4u + 4u + 64u + 1u);
    // The fog flag is written last with no padding behind it, so the final byte is its false.
    EXPECT_EQ(bytes.back(), 0);

    Flare* read = Make();
    const ReadResult result = ReadObject(*read, bytes);
    EXPECT_FALSE(result.outOfBounds);
    EXPECT_EQ(result.end, bytes.size());
    ASSERT_EQ(read->m_Elements.size(), 2u);
    // Compared as raw bytes: a colour that merely comes back close would fail.
    EXPECT_EQ(std::memcmp(&read->m_Elements[1].m_Color, &second.m_Color, sizeof(ColorRGBAf)), 0);
    EXPECT_EQ(read->m_Elements[1].m_ImageIndex, 7u);
    EXPECT_EQ(read->m_Elements[1].m_Position, -1.25f);
    EXPECT_TRUE(read->m_Elements[1].m_Rotate);
    EXPECT_FALSE(read->m_Elements[1].m_UseLightColor);
    EXPECT_EQ(read->m_TextureLayout, 3);
    EXPECT_FALSE(read->m_UseFog);
}

TEST_F(FlareTest, TheHalfTexelCacheFillsOnFirstUseAfterALoadAndStays)
{
    Flare* flare = Make();
    // Starting from 1 shows that the 0 below is written by the call.
    float hx = 1, hy = 1;
    flare->GetHalfTexelSize(hx, hy);
    EXPECT_EQ(hx, 0.0f) << "a produced flare has no inset until its first load";
    flare->AwakeFromLoad(kDefaultAwakeFromLoad);
    // A load marks the cache as unfilled with -1. The next size request replaces that, here with
    // 0.5 / 64 = 0.0078125 and 0.5 / 32 = 0.015625.
    EXPECT_EQ(flare->GetCachedHalfTexelX(), -1.0f);
    auto* texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    m_Objects.push_back(texture);
    ASSERT_TRUE(texture->InitTexture(64, 32, kTexFormatRGBA32, 0));
    flare->m_FlareTexture = texture;
    flare->GetHalfTexelSize(hx, hy);
    EXPECT_FLOAT_EQ(hx, 0.5f / 64.0f);
    EXPECT_FLOAT_EQ(hy, 0.5f / 32.0f);
    flare->m_FlareTexture = PPtr<Texture>();
    flare->GetHalfTexelSize(hx, hy);
    EXPECT_FLOAT_EQ(hx, 0.5f / 64.0f) << "the cache is not refreshed until the next load";
}
} // namespace
