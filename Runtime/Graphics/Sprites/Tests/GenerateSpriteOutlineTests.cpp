#include <gtest/gtest.h>

#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Graphics/Sprites/GenerateSpriteOutline.h"
#include "Runtime/Graphics/Sprites/Polygon2D.h"
#include "Runtime/Graphics/Sprites/Testing/SpriteFixtures.h"

namespace
{
using Paths = std::vector<std::vector<Vector2f>>;

Paths OutlineOf(Texture2D* texture, const Rectf& rect, unsigned extrude, float detail = 0.25f,
                Vector2f offset = {0, 0})
{
    Paths paths;
    SpriteOutlineOutputs outputs;
    outputs.outlines = &paths;
    GenerateSpriteOutline(PPtr<Texture2D>(texture), 1.0f, rect, offset, detail, 0, true, extrude, 1, outputs);
    return paths;
}

// A 64 x 64 texture with a solid disc.
Texture2D* DiscTexture()
{
    AlphaPicture picture(64, 64);
    picture.FillCircle(30, 34, 18, 255);
    return NewPictureTexture(picture);
}
} // namespace

TEST(GenerateSpriteOutlineTest, PixelRectangleRoundsOutwardAndClipsToTheTexture)
{
    struct Case
    {
        Rectf rect;
        int x0, y0, x1, y1;
    };
    const Case cases[] = {
        {{10.5f, 0, 20, 20}, 10, 0, 31, 20},
        {{40, 40, 40, 40}, 40, 40, 64, 64},  // past the right and top edges: cut
        {{-5, -3, 20, 10}, 0, 0, 15, 7},     // left of and below the texture: clipped
        {{70, 0, 8, 8}, 64, 0, 64, 8},       // wholly outside: empty
    };
    for (const Case& c : cases)
    {
        const SpritePixelRect r = GetSpritePixelRect(c.rect, 64, 64);
        EXPECT_EQ(c.x0, r.x0) << c.rect.x;
        EXPECT_EQ(c.y0, r.y0) << c.rect.x;
        EXPECT_EQ(c.x1, r.x1) << c.rect.x;
        EXPECT_EQ(c.y1, r.y1) << c.rect.x;
    }
}

TEST(GenerateSpriteOutlineTest, ExtrusionIsClampedToOneThroughThirtyTwo)
{
    Texture2D* texture = DiscTexture();
    const Rectf rect{0, 0, 64, 64};
    EXPECT_EQ(OutlineOf(texture, rect, 1), OutlineOf(texture, rect, 0));
    EXPECT_EQ(OutlineOf(texture, rect, 32), OutlineOf(texture, rect, 40));
    EXPECT_NE(OutlineOf(texture, rect, 1), OutlineOf(texture, rect, 8));
}

TEST(GenerateSpriteOutlineTest, DetailAboveOneActsAsOne)
{
    Texture2D* texture = DiscTexture();
    const Rectf rect{0, 0, 64, 64};
    EXPECT_EQ(OutlineOf(texture, rect, 1, 1.0f), OutlineOf(texture, rect, 1, 2.0f));
    EXPECT_GT(OutlineOf(texture, rect, 1, 1.0f)[0].size(), OutlineOf(texture, rect, 1, 0.0f)[0].size());
}

TEST(GenerateSpriteOutlineTest, PathsAreInUnitsAroundThePivot)
{
    AlphaPicture picture(40, 40);
    picture.FillRect(0, 0, 40, 40, 255);
    Texture2D* texture = NewPictureTexture(picture);
    Paths paths;
    SpriteOutlineOutputs outputs;
    outputs.outlines = &paths;
    Vector4f uvTransform;
    outputs.uvTransform = &uvTransform;
    // Pivot at the lower-left corner: offset (-20, -20) from the centre.
    GenerateSpriteOutline(PPtr<Texture2D>(texture), 10.0f, {0, 0, 40, 40}, {-20, -20}, 1.0f, 0, true, 1, 1, outputs);
    ASSERT_EQ(1u, paths.size());
    for (const Vector2f& p : paths[0])
    {
        EXPECT_TRUE(p.x == 0 || p.x == 4) << p.x;
        EXPECT_TRUE(p.y == 0 || p.y == 4) << p.y;
    }
    EXPECT_EQ((Vector4f{10, 0, 10, 0}), uvTransform);
}

TEST(GenerateSpriteOutlineTest, FractionalRectangleMapsVerticesBackToTheirTexturePixels)
{
    AlphaPicture picture(64, 64);
    picture.FillRect(14, 4, 26, 16, 255);
    Texture2D* texture = NewPictureTexture(picture);
    std::vector<SpriteVertex> vertices;
    std::vector<uint16_t> indices;
    Vector4f uvTransform;
    SpriteOutlineOutputs outputs;
    outputs.vertices = &vertices;
    outputs.indices = &indices;
    outputs.uvTransform = &uvTransform;
    GenerateSpriteOutline(PPtr<Texture2D>(texture), 100.0f, {10.5f, 0, 20, 20}, {0, 0}, 1.0f, 0, true, 1, 1, outputs);
    ASSERT_FALSE(vertices.empty());
    for (const SpriteVertex& v : vertices)
    {
        // Work-image corners are whole numbers; the first copied column is 10.
        const float pixelX = uvTransform.x * v.pos.x + uvTransform.y;
        EXPECT_NEAR(pixelX, std::round(pixelX), 1e-3f);
        EXPECT_GE(pixelX, 12.0f);
        EXPECT_LE(pixelX, 28.0f);
    }
}

TEST(GenerateSpriteOutlineTest, TransparentRectangleGivesNoPathsAndKeepsTheMesh)
{
    Texture2D* texture = NewSpriteTexture(32, 32);
    Paths paths(3);
    std::vector<SpriteVertex> vertices(2);
    std::vector<uint16_t> indices{7, 7, 7};
    Rectf rect{9, 9, 9, 9};
    SpriteOutlineOutputs outputs;
    outputs.outlines = &paths;
    outputs.vertices = &vertices;
    outputs.indices = &indices;
    outputs.rect = &rect;
    GenerateSpriteOutline(PPtr<Texture2D>(texture), 100.0f, {2, 3, 20, 10}, {0, 0}, -1.0f, 0, true, 1, 1, outputs);
    EXPECT_TRUE(paths.empty());
    EXPECT_EQ(2u, vertices.size());
    EXPECT_EQ(3u, indices.size());
    EXPECT_EQ((Rectf{0, 0, 20, 10}), rect);
}

TEST(GenerateSpriteOutlineTest, UnreadablePixelsLogOnceAndChangeNothing)
{
    Texture2D* texture = NewUnreadableTexture();
    Paths paths(2);
    Rectf rect{1, 2, 3, 4};
    Vector4f uvTransform{1, 0, 1, 0};
    SpriteOutlineOutputs outputs;
    outputs.outlines = &paths;
    outputs.rect = &rect;
    outputs.uvTransform = &uvTransform;
    LogCapture log;
    GenerateSpriteOutline(PPtr<Texture2D>(texture), 100.0f, {0, 0, 8, 8}, {0, 0}, 0.5f, 0, true, 1, 1, outputs);
    EXPECT_EQ(1u, log.CountContaining(kSpriteOutlineReadError));
    EXPECT_EQ(2u, paths.size());
    EXPECT_EQ((Rectf{1, 2, 3, 4}), rect);
    EXPECT_EQ((Vector4f{1, 0, 1, 0}), uvTransform);

    log.Clear();
    GenerateSpriteOutline(PPtr<Texture2D>(), 100.0f, {0, 0, 8, 8}, {0, 0}, 0.5f, 0, true, 1, 1, outputs);
    EXPECT_TRUE(log.Empty()); // no texture: nothing happens at all
}

TEST(GenerateSpriteOutlineTest, UndecodablePixelsLeaveATightSpriteWithoutGeometry)
{
    // Pixels in memory in a format the pixel read cannot decode.
    Texture2D* texture = NewUnreadableTexture();
    ASSERT_TRUE(texture->InitTexture(64, 64, kTexFormatETC_RGB4, 0, 1, 0));
    Sprite* sprite = NewSprite();
    LogCapture log;
    sprite->Initialize(texture, {0, 0, 64, 64}, {0.5f, 0.5f}, 100, 0, kSpriteMeshTight, {});
    EXPECT_EQ(1u, log.CountContaining(kSpriteOutlineReadError));
    const SpriteRenderData& rd = sprite->GetRenderData();
    EXPECT_TRUE(rd.vertices.empty());
    EXPECT_TRUE(rd.indices.empty());
    EXPECT_EQ((Rectf{0, 0, 0, 0}), rd.textureRect);
    EXPECT_EQ((Vector4f{1, 0, 1, 0}), rd.uvTransform);
    EXPECT_NE(0u, rd.settingsRaw & kSpriteTightMesh);
}

TEST(Polygon2DTest, DefaultSquareAndPathErrors)
{
    Polygon2D polygon;
    ASSERT_EQ(1, polygon.GetPathCount());
    EXPECT_EQ((Polygon2D::Path{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}), polygon.GetPath(0));

    const Polygon2D::Path triangle{{0, 0}, {1, 0}, {0, 1}};
    LogCapture log;
    polygon.SetPath(1, triangle);
    polygon.SetPath(-1, triangle);
    EXPECT_EQ(2u, log.CountContaining("Failed setting path. Index is out of bounds."));
    EXPECT_EQ(1, polygon.GetPathCount());

    polygon.SetPathCount(0);
    polygon.SetPath(0, triangle);
    ASSERT_EQ(1, polygon.GetPathCount());
    EXPECT_EQ(triangle, polygon.GetPath(0));

    polygon.SetPathCount(3);
    EXPECT_TRUE(polygon.GetPath(2).empty());
    polygon.Reset();
    EXPECT_EQ(1, polygon.GetPathCount());
    EXPECT_EQ(4u, polygon.GetPath(0).size());
}

TEST(Polygon2DTest, GenerateFromSpriteMovesThePathsByTheOffset)
{
    Texture2D* texture = DiscTexture();
    Sprite* sprite = NewSprite();
    sprite->Initialize(texture, {0, 0, 64, 64}, {0.5f, 0.5f}, 32, 0, kSpriteMeshFullRect, {});
    Polygon2D plain, moved;
    plain.GenerateFromSprite(*sprite, {0, 0}, 0.25f, 200, true);
    moved.GenerateFromSprite(*sprite, {1, -2}, 0.25f, 200, true);
    ASSERT_EQ(1, plain.GetPathCount());
    ASSERT_EQ(plain.GetPath(0).size(), moved.GetPath(0).size());
    for (size_t i = 0; i < plain.GetPath(0).size(); ++i)
    {
        EXPECT_FLOAT_EQ(plain.GetPath(0)[i].x + 1, moved.GetPath(0)[i].x);
        EXPECT_FLOAT_EQ(plain.GetPath(0)[i].y - 2, moved.GetPath(0)[i].y);
    }
    // In units (32 pixels each) around the pivot: the disc of radius 18 centred
    // at (-2, 2) pixels, grown by the dilation and offset of 1 pixel each.
    for (const Vector2f& p : plain.GetPath(0))
    {
        EXPECT_LE(std::fabs(p.x + 2.0f / 32), 20.0f / 32 + 1e-5f) << p.x;
        EXPECT_LE(std::fabs(p.y - 2.0f / 32), 20.0f / 32 + 1e-5f) << p.y;
    }
}

TEST(Polygon2DTest, UnreadableSpriteLeavesAnEmptyList)
{
    Sprite* sprite = NewSprite();
    sprite->Initialize(NewUnreadableTexture(), {0, 0, 8, 8}, {0.5f, 0.5f}, 100, 0, kSpriteMeshFullRect, {});
    Polygon2D polygon;
    LogCapture log;
    polygon.GenerateFromSprite(*sprite, {0, 0}, 0.25f, 200, true);
    EXPECT_EQ(0, polygon.GetPathCount());
    EXPECT_EQ(1u, log.CountContaining(kSpriteOutlineReadError));
}
