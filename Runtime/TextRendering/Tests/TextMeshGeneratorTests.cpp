// The text mesh cache: keys, anchors, frame-based collection, offsets,
// cursor positions, the mesh and drawing through the dynamic buffer.
#include "Runtime/Core/Serialize/Tests/LogCapture.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/Testing/FontFixture.h"
#include "Runtime/Fonts/Testing/FrameCountScope.h"
#include "Runtime/Fonts/Testing/MemoryGlyphTexture.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/TextRendering/TextMeshGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// The colour Request falls back on, so a test names one only when the colour is what it varies.
const ColorRGBA32 kMeshWhite{255, 255, 255, 255};

class TextMeshCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FontFixture::RestartEngine({});
        font = FontFixture::MakeDynamicLiberationFont(texture);
    }
    void TearDown() override
    {
        // The entries go first, while the font they were requested with still exists.
        TextMeshGenerator::Flush();
        DestroySingleObject(font);
    }

    // Varies only the settings the tests care about and fixes the rest, so two calls with equal
    // arguments ask for the same key. A null font stands for the fixture's own.
    TextMeshGenerator& Request(std::u16string_view text, int anchor = 0, ColorRGBA32 color = kMeshWhite,
                               Font* from = nullptr, int size = 0)
    {
        return TextMeshGenerator::Get(text, from ? from : font, anchor, 0, 0, 4, 1, true, true, color, size, 0);
    }

    // Tests set the frame number through this scope, so an entry's age doesn't depend on real
    // frames.
    FrameCountScope frame{10};
    MemoryGlyphTexture texture;
    Font* font = nullptr;
};
} // namespace

TEST_F(TextMeshCacheTest, SameSettingsShareAnEntryAndAnyByteOfColourSplitsIt)
{
    // Entries are compared by address: the same reference back means the request was found, not
    // built again.
    TextMeshGenerator& first = Request(u"score");
    EXPECT_EQ(&Request(u"score"), &first);
    EXPECT_NE(&Request(u"score", 0, ColorRGBA32{255, 255, 255, 254}), &first);
    EXPECT_NE(&Request(u"scor"), &first);
    EXPECT_NE(&TextMeshGenerator::Get(u"score", font, 0, 0, 0, 4, 1.5f, true, true, kMeshWhite, 0, 0), &first);
    // Four entries: the first, the one with alpha 254, the shorter text and the one with 1.5 in
    // place of 1. The repeated request adds none.
    EXPECT_EQ(TextMeshGenerator::CacheSize(), 4u);
}

TEST_F(TextMeshCacheTest, AnyAnchorMatchesEveryEntryAndIsStoredAsUpperLeft)
{
    // The entry with anchor 8 must exist before the open request, which otherwise would have
    // nothing to match and would make its own.
    TextMeshGenerator& lowerRight = Request(u"x", 8);
    EXPECT_EQ(&Request(u"x", TextMeshGenerator::kAnyAnchor), &lowerRight);
    TextMeshGenerator& made = Request(u"y", TextMeshGenerator::kAnyAnchor);
    EXPECT_EQ(&Request(u"y", 0), &made);
}

TEST_F(TextMeshCacheTest, IdleEntriesAreDroppedAfterFiveFrames)
{
    Request(u"kept");
    Request(u"kept"); // found at frame 10
    Request(u"once"); // created at frame 10: last used 0
    // The found entry was last used at frame 10, so at frame 15 it is five frames old and still
    // stays. The other counts from 0 and goes in the first pass, at frame 11.
    for (frame.count = 11; frame.count <= 15; ++frame.count)
    {
        TextMeshGenerator::GarbageCollect();
        EXPECT_EQ(TextMeshGenerator::CacheSize(), 1u) << frame.count;
    }
    // 16 - 10 = 6, one frame more than an entry may idle.
    frame.count = 16;
    TextMeshGenerator::GarbageCollect();
    EXPECT_EQ(TextMeshGenerator::CacheSize(), 0u);
}

TEST_F(TextMeshCacheTest, OffsetsByAnchorAndClampedCursorPositions)
{
    TextMeshGenerator& centred = Request(u"a", 4);
    ASSERT_EQ(centred.GetBounds().height, 18.0f);
    // (0 + 50 - 18) / 2 = 16 for the 18-pixel line; a 20-pixel line would give 15.
    EXPECT_EQ(centred.GetTextOffset(Rectf{0, 0, 100, 50}), (Vector2f{50, 16}));
    // Anchor 8 takes the far corner less the text height: x is 10 + 100 = 110, y is 10 + 50 - 18 =
    // 42.
    EXPECT_EQ(Request(u"a", 8).GetTextOffset(Rectf{10, 10, 100, 50}), (Vector2f{110, 42}));

    TextMeshGenerator& text = Request(u"ab");
    const Rectf box{5, 7, 100, 50};
    // Indices outside the text are clamped: -3 reads as 0, and 99 as 2, the place after the last
    // character.
    EXPECT_EQ(text.GetCursorPosition(box, -3), text.GetCursorPosition(box, 0));
    EXPECT_EQ(text.GetCursorPosition(box, 0), (Vector2f{5, 7}));
    EXPECT_EQ(text.GetCursorPosition(box, 99), text.GetCursorPosition(box, 2));
    EXPECT_GT(text.GetCursorPosition(box, 2).x, text.GetCursorPosition(box, 1).x);
}

TEST_F(TextMeshCacheTest, MeshHoldsEveryQuadAndOneSubMeshPerMaterial)
{
    Mesh* mesh = Request(u"a<material=2>b</material>").GetMesh();
    ASSERT_NE(mesh, nullptr);
    // The 25 characters include the tags, 1 + 12 + 1 + 11, because tag characters keep their
    // quads. The last four vertices belong to the end of the text.
    EXPECT_EQ(mesh->GetVertexCount(), 4u * 25u + 4u);
    // The count is the highest material plus one, so the unused material 1 still has its sub-mesh
    // between the two that hold a glyph.
    EXPECT_EQ(mesh->GetSubMeshCount(), 3);
    EXPECT_EQ(mesh->GetSubMesh(0).indexCount, 6u);
    EXPECT_EQ(mesh->GetSubMesh(2).indexCount, 6u);
    EXPECT_EQ(mesh->GetHideFlags(), 13);
    EXPECT_EQ(mesh->GetBounds().m_Extent.z, 0.0f);
}

TEST_F(TextMeshCacheTest, TextBeyondTheCharacterLimitIsCutToWhatSixteenBitIndicesReach)
{
    // Uncut, 20000 characters would need 80004 vertices, more than a sixteen-bit index can
    // address.
    Mesh* mesh = Request(std::u16string(20000, u'x')).GetMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetVertexCount(), 4u * TextFormatter::kMaxCharacters + 4u);
    std::vector<Vector3f> positions(mesh->GetVertexCount());
    mesh->GetVertices(positions.data());
    for (const Vector3f& p : positions)
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "no vertex left unwritten";
}

TEST_F(TextMeshCacheTest, StaticFontOverrideWarnsOnceAndUsesTheFontSize)
{
    Font* fixed = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    fixed->m_LineSpacing = 10;
    fixed->AwakeFromLoad(kDidLoadFromDisk);
    LogCapture log;
    TextMeshGenerator& entry = Request(u"z", 0, kMeshWhite, fixed, 20);
    // The second identical request has to find the entry, since building it again would log the
    // warning again.
    EXPECT_EQ(&Request(u"z", 0, kMeshWhite, fixed, 20), &entry);
    int warnings = 0;
    for (const LoggedMessage& message : log.messages())
        warnings += message.text == "Font size and style overrides are only supported for dynamic fonts.";
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(entry.GetBounds().height, 10.0f);
    // The fixture flushes only in TearDown, after this local font is gone, so its entries are
    // dropped here.
    TextMeshGenerator::Flush();
    DestroySingleObject(fixed);
}

TEST_F(TextMeshCacheTest, RenderRawCopiesTheMeshIntoADynamicChunk)
{
    RecordingGfxDevice device;
    SetGfxDevice(&device);
    TextMeshGenerator& entry = Request(u"hi");
    // The frame moves on after the request, so a last used frame of 12 can only come from the
    // drawing.
    frame.count = 12;
    ChannelAssigns channels;
    entry.RenderRaw(channels);
    SetGfxDevice(nullptr);
    EXPECT_EQ(entry.GetLastUsedFrame(), 12);
    auto& vbo = static_cast<RecordingDynamicVBO&>(device.GetDynamicVBO());
    ASSERT_EQ(vbo.indices.size(), 12u);
    // A quad's first index is its second vertex: 0 + 1 for the first character and 4 + 1 for the
    // next, which starts six indices later.
    EXPECT_EQ(vbo.indices[0], 1);
    EXPECT_EQ(vbo.indices[6], 5);
}

TEST_F(TextMeshCacheTest, FontRebuildFlushesTheCache)
{
    Request(u"a");
    FlushTextMeshesForFont(*font);
    EXPECT_EQ(TextMeshGenerator::CacheSize(), 0u);
}
