/*
 * Exercises the life of a sprite: its stored bytes, the mesh and UVs built from a texture, the
 * refusal of bad input, the recomputing of UVs and the destruction. Storage tests feed hand-built
 * bytes through ReadSprite and compare fields or the bytes written back. Geometry tests build
 * sprites through CreateSprite and inspect the render data, sometimes overwriting it first to
 * reach a state directly. UV refresh takes two steps, a dirty flag and then AwakeFromLoad.
 * Graphics caps and the test device's fence list are shared between tests, so the first is
 * restored after each test and the second is cleared before use.
 */
#include <gtest/gtest.h>

#include "Platform/ScriptRuntime/ScriptException.h"

#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Serialize/Tests/TypeTreeText.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Sprites/Testing/SpriteFixtures.h"
#include "Runtime/Graphics/Sprites/Testing/SpriteTestDevice.h"
#include "Runtime/SerializedFile/MemorySerialization.h"

#include <cmath>

namespace
{
using SpriteBytes = std::vector<uint8_t>;

// The copy into std::vector gives a type that EXPECT_EQ can compare whole with a fixture.
SpriteBytes WriteSprite(Sprite& sprite)
{
    DynamicArray<uint8_t> data;
    WriteObjectToVector(sprite, data);
    return SpriteBytes(data.begin(), data.end());
}

void ReadSprite(Sprite& sprite, const SpriteBytes& bytes)
{
    DynamicArray<uint8_t> data;
    data.assign(bytes.begin(), bytes.end());
    ReadObjectFromVector(sprite, data);
}

// The stored form of a sprite named "s" with the given geometry.
SpriteBytes SpriteFixture(const std::vector<Vector3f>& positions, const std::vector<uint16_t>& indices,
                          uint32_t settingsRaw)
{
    // The name is a four-byte little-endian length, the character and three zero bytes, which
    // bring the next field to a multiple of four.
    SpriteBytes b = {1, 0, 0, 0, 's', 0, 0, 0}; // m_Name
    for (float f : {1.0f, 2.0f, 30.0f, 40.0f})       // m_Rect
        PutFloat(b, f);
    // A corner pivot of {0, 0}: (0 - 0.5) * 30 = -15 and (0 - 0.5) * 40 = -20, the same rule that
    // FullRectQuadAroundThePivot checks.
    for (float f : {-15.0f, -20.0f}) // m_Offset
        PutFloat(b, f);
    for (float f : {1.0f, 2.0f, 3.0f, 4.0f}) // m_Border
        PutFloat(b, f);
    PutFloat(b, 50.0f); // m_PixelsToUnits
    PutU32(b, 3);       // m_Extrude
    PutU32(b, 0);       // texture: file ID, path ID
    PutU32(b, 0);
    PutU32(b, uint32_t(positions.size()));
    // Only positions are stored, 12 bytes a vertex. UVs have no place in the stream, so a loaded
    // sprite has to have them computed or goes without.
    for (const Vector3f& p : positions)
        for (float f : {p.x, p.y, p.z})
            PutFloat(b, f);
    PutU32(b, uint32_t(indices.size()));
    for (uint16_t index : indices)
        b.insert(b.end(), {uint8_t(index), uint8_t(index >> 8)});
    // Indices take two bytes each, so an odd count leaves the stream off a four-byte boundary.
    // Three indices are 6 bytes and need 2 bytes of padding; an even count needs none. Without it
    // every later field would be read from the wrong place.
    while (b.size() % 4 != 0)
        b.push_back(0);
    for (float f : {1.0f, 2.0f, 30.0f, 40.0f}) // textureRect
        PutFloat(b, f);
    for (float f : {0.0f, 0.0f}) // textureRectOffset
        PutFloat(b, f);
    PutU32(b, settingsRaw);
    // Scale and shift for x, then for y. The scales repeat the 50 pixels per unit, and the shifts
    // are the middle of m_Rect: 1 + 30 / 2 = 16 and 2 + 40 / 2 = 22.
    for (float f : {50.0f, 16.0f, 50.0f, 22.0f}) // uvTransform
        PutFloat(b, f);
    return b;
}

// Goes through the script entry point, so a null texture gives a null result and a rectangle past
// the texture raises a ScriptException. At the default of 100 pixels per unit, a sprite 256 pixels
// wide spans 2.56 units.
Sprite* CreateSprite(Texture2D* texture, Rectf rect, Vector2f pivot = {0.5f, 0.5f}, int meshType = kSpriteMeshFullRect,
                     float pixelsToUnits = 100.0f, Vector4f border = {})
{
    return CreateSpriteFromScript(texture, rect, pivot, pixelsToUnits, 0, meshType, border);
}

// Vertex positions mapped back to texture pixels through the uv transform.
std::vector<Vector2f> PixelPositions(const SpriteRenderData& rd)
{
    // uvTransform keeps the x scale and shift in x and y, and the y scale and shift in z and w.
    // With a scale of 50 and a shift of 16, a position of 0.2 maps to pixel 50 * 0.2 + 16 = 26.
    std::vector<Vector2f> out;
    for (const SpriteVertex& v : rd.vertices)
        out.push_back(Vector2f{rd.uvTransform.x * v.pos.x + rd.uvTransform.y, rd.uvTransform.z * v.pos.y + rd.uvTransform.w});
    return out;
}

// Widens the 16-bit indices to the element type that is handed to FindUncoveredSolidPixel.
std::vector<int32_t> Indices32(const SpriteRenderData& rd) { return std::vector<int32_t>(rd.indices.begin(), rd.indices.end()); }

// Keeps a copy of the global graphics caps by value and puts it back after each test, so a test
// may change them freely without affecting the next one.
class SpriteTest : public ::testing::Test
{
protected:
    void SetUp() override { m_SavedCaps = GetGraphicsCaps(); }
    void TearDown() override { GetGraphicsCaps() = m_SavedCaps; }

private:
    GraphicsCaps m_SavedCaps;
};
} // namespace

TEST_F(SpriteTest, StoredFormIsByteExactAndKeepsUnknownSettingBits)
{
    // The extra bits must survive a load and a save, so settingsRaw has to be kept as a whole
    // number and not rebuilt from the known flags.
    const uint32_t settings = kSpriteGeneratedUVs | 0x3C; // bits 2-5 mean nothing here
    const SpriteBytes fixture = SpriteFixture({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}, settings);
    Sprite* sprite = NewSprite();
    ReadSprite(*sprite, fixture);
    EXPECT_STREQ("s", sprite->GetName());
    EXPECT_EQ((Rectf{1, 2, 30, 40}), sprite->GetRect());
    EXPECT_EQ((Vector4f{1, 2, 3, 4}), sprite->GetBorder());
    EXPECT_EQ(50.0f, sprite->GetPixelsToUnits());
    EXPECT_EQ(3u, sprite->GetExtrude());
    ASSERT_EQ(3u, sprite->GetRenderData().vertices.size());
    EXPECT_EQ(1.0f, sprite->GetRenderData().vertices[1].pos.x);
    EXPECT_EQ(settings, sprite->GetRenderData().settingsRaw);
    // Comparing all the bytes also covers the fields that have no check of their own above, such
    // as the offset, the texture rectangle and the index padding.
    EXPECT_EQ(fixture, WriteSprite(*sprite));
}

TEST_F(SpriteTest, TypeTreeNamesTheStoredFields)
{
    Sprite* sprite = NewSprite();
    TypeTree tree;
    TypeTreeTransfer transfer(tree, kNoTransferInstructionFlags);
    sprite->VirtualTransfer(transfer);
    const std::string text = TypeTreeText(tree);
    // The leading spaces show the nesting depth, so a field moved to another level fails too. The
    // 12-byte SpriteVertex holds pos and nothing else, which agrees with the fixture. The m_RD
    // entry has no line end, so whatever follows its size is not compared.
    for (const char* line : {"  Rectf m_Rect 16 v 2\n", "  Vector2f m_Offset 8 meta 0x200000\n",
                             "  Vector4f m_Border 16 meta 0x200000\n", "  unsigned int m_Extrude 4\n",
                             "  SpriteRenderData m_RD -1", "    PPtr<Texture2D> texture 8\n",
                             "        SpriteVertex data 12 v 2\n", "          Vector3f pos 12 meta 0x200000\n",
                             "        UInt16 data 2\n", "    unsigned int settingsRaw 4\n"})
        EXPECT_NE(std::string::npos, text.find(line)) << line << "\n" << text;
    EXPECT_LT(text.find("m_PixelsToUnits"), text.find("m_RD"));
}

// A refused mesh is dropped whole: one error is logged and both the vertices and the indices end
// up empty, so nothing can draw with half of it.
TEST_F(SpriteTest, StoredMeshesThatIndicesCannotServeAreRefused)
{
    struct Case
    {
        std::vector<Vector3f> vertices;
        std::vector<uint16_t> indices;
        const char* error;
    };
    // In the first case index 2 needs a third vertex, but there are two. In the second the indices
    // themselves are fine, but 16 bits count from 0 to 65535 and so reach 65536 vertices, one
    // fewer than given.
    const Case cases[] = {
        {{{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}, "Sprite 's' has indices past its vertices"},
        {std::vector<Vector3f>(65537), {0, 1, 2}, "Sprite 's' has more vertices than 16-bit indices reach"},
    };
    for (const Case& c : cases)
    {
        Sprite* sprite = NewSprite();
        // A fresh capture for each case keeps its count of one apart from the errors of the case
        // before.
        LogCapture log;
        ReadSprite(*sprite, SpriteFixture(c.vertices, c.indices, kSpriteGeneratedUVs));
        EXPECT_EQ(1u, log.CountContaining(c.error)) << c.error;
        EXPECT_TRUE(sprite->GetRenderData().vertices.empty());
        EXPECT_TRUE(sprite->GetRenderData().indices.empty());
    }
    // Exactly 65536 vertices is the largest mesh allowed, and index 65535 names its last vertex.
    Sprite* largest = NewSprite();
    ReadSprite(*largest, SpriteFixture(std::vector<Vector3f>(65536), {0, 65535, 2}, kSpriteGeneratedUVs));
    EXPECT_EQ(65536u, largest->GetRenderData().vertices.size());
}

TEST_F(SpriteTest, LoadedSpriteWithoutGeneratedUVsKeepsZeroUVs)
{
    Texture2D* texture = NewSpriteTexture(64, 64);
    Sprite* sprite = NewSprite();
    // Settings of 0 leave out kSpriteGeneratedUVs. Even with a texture at hand, waking up must
    // then leave the UVs at zero and must not leave the sprite marked dirty.
    SpriteBytes fixture = SpriteFixture({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}, 0);
    ReadSprite(*sprite, fixture);
    sprite->GetRenderData().texture = PPtr<Texture2D>(texture);
    sprite->AwakeFromLoad(kDidLoadFromDisk);
    for (const SpriteVertex& v : sprite->GetRenderData().vertices)
        EXPECT_EQ((Vector2f{0, 0}), v.uv);
    EXPECT_FALSE(sprite->GetRenderData().uvDirty);
}

TEST_F(SpriteTest, FullRectQuadAroundThePivot)
{
    Texture2D* texture = NewSpriteTexture(256, 256);
    Sprite* centred = CreateSprite(texture, {0, 0, 256, 256});
    ASSERT_NE(nullptr, centred);
    const SpriteRenderData& rd = centred->GetRenderData();
    EXPECT_EQ((Vector2f{0, 0}), centred->GetOffset());
    ASSERT_EQ(4u, rd.vertices.size());
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2, 2, 1, 3}), rd.indices);
    // The vertices run top left, top right, bottom left, bottom right, with v growing upwards. The
    // two triangles share the edge between vertices 1 and 2.
    const Vector2f expectedUVs[] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(expectedUVs[i], rd.vertices[size_t(i)].uv) << i;
    // Half of 256 pixels at 100 pixels per unit is 1.28, and the centred pivot puts the origin in
    // the middle.
    EXPECT_EQ(-1.28f, rd.vertices[0].pos.x);
    EXPECT_EQ(1.28f, rd.vertices[0].pos.y);
    EXPECT_EQ(0u, rd.settingsRaw & kSpriteTightMesh);
    EXPECT_NE(0u, rd.settingsRaw & kSpriteGeneratedUVs);
    EXPECT_FALSE(rd.uvDirty);

    // With the pivot in the bottom left corner, vertex 2 lies at the origin and vertex 1 at the
    // sprite's full size, 100 / 100 = 1 by 50 / 100 = 0.5.
    Sprite* corner = CreateSprite(texture, {0, 0, 100, 50}, {0, 0});
    EXPECT_EQ((Vector2f{-50, -25}), corner->GetOffset());
    EXPECT_EQ(0.0f, corner->GetRenderData().vertices[2].pos.x);
    EXPECT_EQ(0.0f, corner->GetRenderData().vertices[2].pos.y);
    EXPECT_EQ(1.0f, corner->GetRenderData().vertices[1].pos.x);
    EXPECT_EQ(0.5f, corner->GetRenderData().vertices[1].pos.y);
}

TEST_F(SpriteTest, NonPowerOfTwoTextureOnARestrictedDeviceDividesByItsGLSize)
{
    // Set before the texture is made. The 100 x 50 picture then has a GL size of 128 x 64 and
    // fills just part of it, so its far corner has UVs below 1.
    GetGraphicsCaps().npotTextures = kNPOTNone;
    Texture2D* texture = NewSpriteTexture(100, 50);
    ASSERT_EQ(128, texture->GetGLWidth());
    Sprite* sprite = CreateSprite(texture, {0, 0, 100, 50});
    EXPECT_FLOAT_EQ(100.0f / 128.0f, sprite->GetRenderData().vertices[1].uv.x);
    EXPECT_FLOAT_EQ(50.0f / 64.0f, sprite->GetRenderData().vertices[1].uv.y);
}

TEST_F(SpriteTest, CreateRefusesNullTexturesAndRectanglesPastTheEdges)
{
    EXPECT_EQ(nullptr, CreateSprite(nullptr, {0, 0, 8, 8}));
    Texture2D* texture = NewSpriteTexture(64, 32);
    // The check returns its message, and an empty one means that the rectangle fits. The next two
    // fail by one pixel: 1 + 64 = 65 past the width of 64, and 30 + 3 = 33 past the height of 32.
    EXPECT_EQ("", CheckSpriteRectFitsTexture(*texture, {0, 0, 64, 32})); // ending at the edge is fine
    EXPECT_EQ("Could not create sprite (1.000000, 0.000000, 64.000000, 8.000000) from a 64x32 texture.",
              CheckSpriteRectFitsTexture(*texture, {1, 0, 64, 8}));
    EXPECT_NE("", CheckSpriteRectFitsTexture(*texture, {0, 30, 8, 3}));

    // Counting the live sprites on both sides of the call shows that the refusal comes without
    // leaving a half-made object behind.
    std::vector<int> before;
    Object::FindAllDerivedObjects(Sprite::kClassID, &before, false);
    try
    {
        CreateSprite(texture, {0, 0, 65, 8});
        ADD_FAILURE() << "a rectangle past the right edge must raise";
    }
    catch (const ScriptRuntime::ScriptException& exception)
    {
        // Without the script images started the class falls back to the core exception; the text is the call's.
        EXPECT_NE(std::string::npos,
                  std::string(exception.what())
                      .find("Could not create sprite (0.000000, 0.000000, 65.000000, 8.000000) from a 64x32 texture."))
            << exception.what();
    }
    std::vector<int> after;
    Object::FindAllDerivedObjects(Sprite::kClassID, &after, false);
    EXPECT_EQ(before.size(), after.size()); // no sprite was made
}

TEST_F(SpriteTest, TextureRectOfATightlyPackedSpriteRaises)
{
    Sprite* sprite = CreateSprite(NewSpriteTexture(16, 16), {0, 0, 16, 16});
    EXPECT_EQ((Rectf{0, 0, 16, 16}), GetSpriteTextureRectFromScript(*sprite));
    // Adds packing to a full-rectangle sprite. The same call that returned a rectangle above must
    // now raise, because a tightly packed sprite has no rectangle of its own to report.
    sprite->GetRenderData().settingsRaw |= kSpritePacked;
    try
    {
        GetSpriteTextureRectFromScript(*sprite);
        ADD_FAILURE() << "a tightly packed sprite must raise";
    }
    catch (const ScriptRuntime::ScriptException& exception)
    {
        EXPECT_NE(std::string::npos, std::string(exception.what()).find("Sprite is not rectangle-packed. TextureRect is invalid."))
            << exception.what();
    }
}

// The off-centre pivot catches mix-ups between pivot and picture coordinates. A covering mesh
// alone would not be enough: its corners must also lie on whole pixels, and its bounds must match
// those of the plain quad.
TEST_F(SpriteTest, TightMeshCoversTheOpaquePixelsAndKeepsTheQuadBounds)
{
    AlphaPicture picture(96, 80);
    picture.FillCircle(48, 40, 20, 255);
    picture.FillRect(10, 10, 30, 20, 255);
    Texture2D* texture = NewPictureTexture(picture);
    Sprite* tight = CreateSprite(texture, {0, 0, 96, 80}, {0.25f, 0.75f}, kSpriteMeshTight);
    Sprite* quad = CreateSprite(texture, {0, 0, 96, 80}, {0.25f, 0.75f}, kSpriteMeshFullRect);
    const SpriteRenderData& rd = tight->GetRenderData();
    EXPECT_NE(0u, rd.settingsRaw & kSpriteTightMesh);
    ASSERT_GT(rd.vertices.size(), 4u);
    ASSERT_EQ(0u, rd.indices.size() % 3);
    const std::vector<Vector2f> pixels = PixelPositions(rd);
    // An empty string means that each solid pixel of the picture lies inside some triangle.
    EXPECT_EQ("", FindUncoveredSolidPixel(picture, 0, pixels, Indices32(rd)));
    for (const Vector2f& p : pixels)
    {
        EXPECT_NEAR(p.x, std::round(p.x), 1e-4f);
        EXPECT_NEAR(p.y, std::round(p.y), 1e-4f);
    }
    // Both shapes stay clear of the picture's edges, yet the bounds are those of the full quad.
    // The choice of mesh type therefore does not change a sprite's bounds.
    EXPECT_EQ(quad->GetBounds(), tight->GetBounds());
    // The tight rectangle is the paths' bounds inside the sprite rectangle.
    EXPECT_GT(rd.textureRect.width, 0);
    EXPECT_LE(rd.textureRect.x + rd.textureRect.width, 96.0f);
    // The sprite rectangle starts at x = 0, so the position in the texture and the offset within
    // the sprite are the same number.
    EXPECT_EQ(rd.textureRect.x, rd.textureRectOffset.x);
}

TEST_F(SpriteTest, TightMeshNeedsTypeSizeAndPixels)
{
    AlphaPicture picture(64, 64, 255);
    Texture2D* texture = NewPictureTexture(picture);
    // Asking for a tight mesh is a wish, not a guarantee. A side of 31 pixels falls back to the
    // quad, while 32 x 32 is just large enough.
    EXPECT_EQ(0u, CreateSprite(texture, {0, 0, 31, 64}, {0.5f, 0.5f}, kSpriteMeshTight)->GetRenderData().settingsRaw &
                      kSpriteTightMesh);
    EXPECT_NE(0u, CreateSprite(texture, {0, 0, 32, 32}, {0.5f, 0.5f}, kSpriteMeshTight)->GetRenderData().settingsRaw &
                      kSpriteTightMesh);
    Sprite* unreadable = CreateSprite(NewUnreadableTexture(), {0, 0, 0, 0}, {0.5f, 0.5f}, kSpriteMeshTight);
    EXPECT_EQ(4u, unreadable->GetRenderData().vertices.size());
}

TEST_F(SpriteTest, PaddingAndOuterAndInnerUVs)
{
    Texture2D* texture = NewSpriteTexture(128, 64);
    Sprite* sprite = CreateSprite(texture, {0, 0, 64, 32}, {0.5f, 0.5f}, kSpriteMeshFullRect, 100, {4, 6, 8, 10});
    SpriteRenderData& rd = sprite->GetRenderData();
    // Trims the 64 x 32 sprite to 32 x 16 pixels starting at (2, 3). The padding is then 2 on the
    // left, 3 below, 64 - 34 = 30 on the right and 32 - 19 = 13 on top.
    rd.textureRect = Rectf{16, 8, 32, 16};
    rd.textureRectOffset = Vector2f{2, 3};
    EXPECT_EQ((Vector4f{2, 3, 64 - 34, 32 - 19}), sprite->GetPadding());
    EXPECT_EQ((Vector4f{16.0f / 128, 8.0f / 64, 48.0f / 128, 24.0f / 64}), sprite->GetOuterUV());
    // Each inner edge moves in from the outer one by the border less the padding. On the right
    // this is 8 - 30 = -22, so the edge moves out, from 48 to 70. On top it is 10 - 13 = -3, from
    // 24 to 27.
    EXPECT_EQ((Vector4f{(16 + 4 - 2) / 128.0f, (8 + 6 - 3) / 64.0f, (48 - (8 - 30)) / 128.0f, (24 - (10 - 13)) / 64.0f}),
              sprite->GetInnerUV());
    // Opposite borders added together: 4 + 8 = 12 and 6 + 10 = 16, in pixels.
    EXPECT_EQ((Vector2f{12, 16}), sprite->GetMinSize());
    rd.texture = PPtr<Texture2D>();
    EXPECT_EQ((Vector4f{0, 0, 1, 1}), sprite->GetOuterUV());
    EXPECT_EQ((Vector4f{0, 0, 1, 1}), sprite->GetInnerUV());
}

TEST_F(SpriteTest, BoundsEncloseNegativeSizes)
{
    Sprite* sprite = NewSprite();
    // Calls Initialize directly with a width of -100. The extent must still be positive: 100 / 100
    // / 2 = 0.5. The flat sprite also gets a depth extent of 0.1.
    sprite->Initialize(NewSpriteTexture(8, 8), {0, 0, -100, 50}, {0.5f, 0.5f}, 100, 0, kSpriteMeshFullRect, {});
    const AABB box = sprite->GetBounds();
    EXPECT_EQ(0.5f, box.m_Extent.x);
    EXPECT_EQ(0.25f, box.m_Extent.y);
    EXPECT_FLOAT_EQ(0.1f, box.m_Extent.z);
}

TEST_F(SpriteTest, ChannelMaskKeepsNormalAndTangentAndAddsTheRest)
{
    ChannelAssigns channels;
    // With nothing bound the mask already has bits 0, 2 and 3. The three bindings below add bits 1
    // and 5, so 0x0D | 0x22 = 0x2F, and bit 4 stays clear.
    EXPECT_EQ(0x0Du, GetSpriteChannelMask(channels));
    channels.Bind(1, 3);
    channels.Bind(4, 6);
    channels.Bind(5, 7);
    EXPECT_EQ(0x2Fu, GetSpriteChannelMask(channels));
}

TEST_F(SpriteTest, MarkAllRenderDataDirtyRecomputesAtTheNextWakeUp)
{
    Texture2D* texture = NewSpriteTexture(64, 64);
    Sprite* sprite = CreateSprite(texture, {0, 0, 64, 64});
    // Plants a wrong UV so that the recomputing can be seen. Marking only sets the flag; the value
    // changes when the sprite wakes up.
    sprite->GetRenderData().vertices[1].uv = Vector2f{9, 9};
    Sprite::MarkAllRenderDataDirty();
    EXPECT_TRUE(sprite->GetRenderData().uvDirty);
    sprite->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ((Vector2f{1, 1}), sprite->GetRenderData().vertices[1].uv);
}

TEST_F(SpriteTest, TextureReloadMarksSpriteUVsDirty)
{
    Sprite* sprite = CreateSprite(NewSpriteTexture(16, 16), {0, 0, 16, 16});
    ASSERT_FALSE(sprite->GetRenderData().uvDirty);
    Texture::ReloadAll(true, true, false);
    EXPECT_TRUE(sprite->GetRenderData().uvDirty);
}

TEST_F(SpriteTest, MissingTextureLeavesUVsDirty)
{
    Sprite* sprite = CreateSprite(NewSpriteTexture(16, 16), {0, 0, 16, 16});
    sprite->GetRenderData().texture = PPtr<Texture2D>();
    // Without a texture there is no size to divide by, so the flag has to stay set. Clearing it
    // would lose the request, and the old UVs would pass for current ones.
    sprite->GetRenderData().uvDirty = true;
    sprite->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_TRUE(sprite->GetRenderData().uvDirty);
}

namespace
{
// Stands in for a renderer in the sprite's list of users. It counts the notices, so that both a
// missing and a repeated one show up.
struct CountingRenderer : IntermediateUser
{
    int deleted = 0;
    void OnAssetDeleted() override { ++deleted; }
};
} // namespace

TEST_F(SpriteTest, DestructionWaitsOnThePendingFenceAndTellsItsRenderers)
{
    // The device outlives a single test, so waits recorded earlier would spoil the exact
    // comparison below.
    GetSpriteTestDevice().waitedFences.clear();
    CountingRenderer renderer;
    Sprite* sprite = NewSprite();
    sprite->GetIntermediateUsers().Add(&renderer);
    sprite->SetPendingFence(42);
    DestroySingleObject(sprite);
    EXPECT_EQ((std::vector<GfxFence>{42}), GetSpriteTestDevice().waitedFences);
    EXPECT_EQ(1, renderer.deleted);

    Sprite* idle = NewSprite();
    DestroySingleObject(idle);
    // Still the one wait from the first sprite: destroying a sprite with no fence pending must not
    // make the device wait.
    EXPECT_EQ(1u, GetSpriteTestDevice().waitedFences.size());
}

TEST_F(SpriteTest, TextureRectIsInvalidOnlyForTightPacking)
{
    Sprite* sprite = CreateSprite(NewSpriteTexture(16, 16), {0, 0, 16, 16});
    // The value is assigned, not combined, so that flags set at creation cannot influence a case.
    for (uint32_t bits : {0u, 2u, 3u})
    {
        sprite->GetRenderData().settingsRaw = bits;
        EXPECT_FALSE(IsSpriteTightlyPacked(*sprite)) << bits;
    }
    sprite->GetRenderData().settingsRaw = kSpritePacked;
    EXPECT_TRUE(IsSpriteTightlyPacked(*sprite));
}
