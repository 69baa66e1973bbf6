// A dynamic font's glyphs drawn into the Texture2D its m_Texture names: the
// texture becomes Alpha8 at the glyph cache's size and holds the glyphs'
// coverage where their rectangles say; a texture gone reads as empty.
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontGlyphTexture.h"
#include "Runtime/Fonts/Testing/FontFixture.h"
#include "Runtime/Fonts/Testing/FrameCountScope.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Testing/GraphicsServicesScope.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/TextRendering/Texture2DGlyphTexture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class Texture2DGlyphTextureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FontFixture::RestartEngine({});
        GetEngineHooks().fontGlyphTexture = &ResolveTexture2DGlyphTexture;
        texture = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        texture->Reset();
        font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        font->m_ConvertCase = Font::kDynamicConvertCase;
        font->m_FontSize = 16;
        font->m_FontNames.emplace_back("Liberation Sans");
        font->m_FontData = FontFixture::ReadBytes(FontFixture::kLiberation + "LiberationSans-Regular.ttf");
        font->m_Texture.SetInstanceID(texture->GetInstanceID());
        font->AwakeFromLoad(kDidLoadFromDisk);
    }
    void TearDown() override
    {
        DestroySingleObject(font);
        if (texture != nullptr)
            DestroySingleObject(texture);
        GetEngineHooks().fontGlyphTexture = nullptr;
    }

    bool Cache(const std::u16string& text)
    {
        return font->CacheFontForText(reinterpret_cast<const std::uint16_t*>(text.data()), int(text.size()), 0, 0, {});
    }

    FrameCountScope frame{3};
    RecordingGfxDevice device;
    // The device is the main device for the test; what was there comes back after it.
    GraphicsServicesScope services{device};
    Texture2D* texture = nullptr;
    Font* font = nullptr;
};
} // namespace

TEST_F(Texture2DGlyphTextureTest, TheGlyphsLandInTheTextureWhereTheirRectanglesSay)
{
    ASSERT_TRUE(Cache(u"01:00"));
    EXPECT_EQ(font->GetGlyphTexture(), ResolveTexture2DGlyphTexture(texture)); // one per texture
    ASSERT_EQ(kTexFormatAlpha8, texture->GetTextureFormat());
    ASSERT_EQ(int(font->GetTextureWidth()), texture->GetDataWidth());
    ASSERT_EQ(int(font->GetTextureHeight()), texture->GetDataHeight());
    EXPECT_FALSE(texture->HasMipMap());

    Rectf vert, uv;
    bool flipped = false;
    font->GetCharacterRenderInfo('0', 0, 0, vert, uv, flipped);
    // uv runs from the glyph's top row down: its lower edge is y + height.
    const int width = texture->GetDataWidth();
    const int x0 = int(uv.x * float(width)), x1 = int((uv.x + uv.width) * float(width));
    const int y1 = int(uv.y * float(texture->GetDataHeight())), y0 = int((uv.y + uv.height) * float(texture->GetDataHeight()));
    ASSERT_LT(x0, x1);
    ASSERT_LT(y0, y1);
    int covered = 0, outside = 0;
    const std::uint8_t* pixels = texture->GetRawImageData();
    for (int y = 0; y < texture->GetDataHeight(); ++y)
        for (int x = 0; x < width; ++x)
        {
            const bool inGlyph = x >= x0 && x < x1 && y >= y0 && y < y1;
            if (pixels[y * width + x] != 0)
                ++(inGlyph ? covered : outside);
        }
    EXPECT_GT(covered, 10) << "the zero's outline";
    EXPECT_GT(outside, 0) << "the one and the colon";
}

TEST_F(Texture2DGlyphTextureTest, OnlyATexture2DBecomesAGlyphTextureAndAGoneOneReadsEmpty)
{
    EXPECT_EQ(nullptr, ResolveTexture2DGlyphTexture(font));
    EXPECT_EQ(nullptr, ResolveTexture2DGlyphTexture(nullptr));
    FontGlyphTexture* glyphs = ResolveTexture2DGlyphTexture(texture);
    ASSERT_NE(nullptr, glyphs);
    DestroySingleObject(texture);
    texture = nullptr;
    EXPECT_EQ(0, glyphs->GetDataWidth());
    EXPECT_FALSE(glyphs->InitTexture(64, 64));
    const std::uint8_t pixel = 255;
    glyphs->WritePixels(0, 0, 1, 1, &pixel); // nothing to write into, nothing happens
    glyphs->UpdateImageData();
}

// Levels that come and go make fonts and their textures again and again:
// the wrappers of the textures that are gone must not pile up.
TEST_F(Texture2DGlyphTextureTest, TheWrappersOfGoneTexturesAreDroppedWhenANewTextureIsSeen)
{
    ASSERT_NE(nullptr, ResolveTexture2DGlyphTexture(texture));
    const std::size_t before = GetTexture2DGlyphTextureCount();
    for (int round = 0; round < 5; ++round)
    {
        auto* gone = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        gone->Reset();
        ASSERT_NE(nullptr, ResolveTexture2DGlyphTexture(gone));
        DestroySingleObject(gone);
    }
    auto* last = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    last->Reset();
    FontGlyphTexture* lastGlyphs = ResolveTexture2DGlyphTexture(last);
    EXPECT_LE(GetTexture2DGlyphTextureCount(), before + 1);
    // The live ones keep their wrappers.
    EXPECT_EQ(lastGlyphs, ResolveTexture2DGlyphTexture(last));
    EXPECT_EQ(font->GetGlyphTexture(), ResolveTexture2DGlyphTexture(texture));
    DestroySingleObject(last);
}
