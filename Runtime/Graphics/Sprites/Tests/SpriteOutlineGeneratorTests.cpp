#include <gtest/gtest.h>

#include "Runtime/Graphics/Sprites/SpriteOutlineGenerator.h"
#include "Runtime/Graphics/Sprites/Testing/AlphaPictures.h"

#include <cmath>

namespace
{
std::vector<Vector2f> PointsOf(const std::vector<OutlineVertex>& vertices)
{
    std::vector<Vector2f> points;
    for (const OutlineVertex& v : vertices)
        points.push_back({v.x, v.y});
    return points;
}

// The sprite's render-mesh settings: automatic reduction, holes, mode 1.
void GenerateLikeSprite(SpriteOutlineGenerator& generator, const AlphaPicture& picture, unsigned dilate = 1)
{
    generator.Generate(picture.pixels.data(), picture.width, picture.height, -1.0f, 0, true, dilate, 1.0f, 1);
}

AlphaPicture RingPicture(int size, int holeFrom, int holeTo)
{
    AlphaPicture picture(size, size);
    picture.FillRect(0, 0, size, size, 255);
    picture.FillRect(holeFrom, holeFrom, holeTo, holeTo, 0);
    return picture;
}
} // namespace

TEST(SpriteOutlineGeneratorTest, DirectionCodeTable)
{
    struct Case
    {
        float dx, dy;
        int code;
    };
    const Case cases[] = {{-1, -1, 2}, {-1, 0, 1}, {-1, 1, 0}, {0, -1, 3}, {0, 0, -1},
                          {0, 1, 7},   {1, -1, 4}, {1, 0, 5},  {1, 1, 6}};
    for (const Case& c : cases)
        EXPECT_EQ(c.code, OutlineDirectionCode(10 + c.dx, 20 + c.dy, 10, 20)) << c.dx << "," << c.dy;
}

TEST(SpriteOutlineGeneratorTest, MaskDilatesByCityBlockDistanceOnTheCornerGrid)
{
    AlphaPicture picture(7, 7);
    picture.SetAlpha(3, 3, 255);
    OutlineMask mask;
    BuildOutlineMask(mask, picture.pixels.data(), 7, 7, 0, 1);
    EXPECT_EQ(8, mask.width);
    EXPECT_EQ(8, mask.height);
    // The diamond of five pixels: corner (2, 3) is set by pixel (2, 3), (2, 2) only by no pixel.
    EXPECT_TRUE(mask.Get(2, 3));
    EXPECT_TRUE(mask.Get(3, 2));
    EXPECT_FALSE(mask.Get(2, 2));
    EXPECT_FALSE(mask.Get(5, 5));
    EXPECT_TRUE(mask.Get(4, 5));
    EXPECT_FALSE(mask.Get(-1, 0));
    EXPECT_FALSE(mask.Get(8, 0));
}

// Corner (x, y) of the mask, worked out the slow way: some pixel among
// (x - 1 .. x, y - 1 .. y) lies within city-block distance `dilate` of a
// pixel whose alpha is above the threshold.
bool ReferenceCorner(const AlphaPicture& p, int x, int y, unsigned threshold, unsigned dilate)
{
    for (int py = y - 1; py <= y; ++py)
        for (int px = x - 1; px <= x; ++px)
        {
            if (px < 0 || py < 0 || px >= p.width || py >= p.height)
                continue;
            for (int sy = 0; sy < p.height; ++sy)
                for (int sx = 0; sx < p.width; ++sx)
                    if (p.Alpha(sx, sy) > threshold && unsigned(std::abs(sx - px) + std::abs(sy - py)) <= dilate)
                        return true;
        }
    return false;
}

// Widths around the 32- and 64-bit word edges, each dilation, a speckled
// picture: every corner bit as the slow reading gives it.
TEST(SpriteOutlineGeneratorTest, MaskMatchesTheCornerRuleAcrossWordEdges)
{
    struct Case
    {
        int width, height;
        unsigned dilate;
    };
    const Case cases[] = {{0, 0, 0},  {0, 3, 1},  {3, 0, 1},  {1, 1, 0},  {1, 3, 1},   {7, 5, 1},
                          {31, 4, 1}, {32, 3, 0}, {63, 3, 1}, {64, 4, 1}, {65, 3, 2},  {70, 5, 1},
                          {129, 2, 1}, {40, 6, 3}};
    for (const Case& c : cases)
    {
        AlphaPicture picture(c.width, c.height);
        uint32_t seed = uint32_t(c.width * 131 + c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
            {
                seed = seed * 1664525u + 1013904223u;
                picture.SetAlpha(x, y, (seed >> 24) < 40 ? 200 : 10);
            }
        OutlineMask mask;
        BuildOutlineMask(mask, picture.pixels.data(), c.width, c.height, 10, c.dilate);
        ASSERT_EQ(c.width + 1, mask.width);
        ASSERT_EQ(c.height + 1, mask.height);
        int wrong = 0;
        for (int y = 0; y <= c.height; ++y)
            for (int x = 0; x <= c.width; ++x)
                wrong += mask.Get(x, y) != ReferenceCorner(picture, x, y, 10, c.dilate);
        EXPECT_EQ(0, wrong) << c.width << "x" << c.height << " dilate " << c.dilate;
        // Nothing is set past the last corner.
        for (int bit = mask.bitCount; bit < mask.wordCount * 32; ++bit)
            EXPECT_FALSE((mask.bits[size_t(bit / 32)] >> (bit % 32)) & 1u) << c.width << "x" << c.height;
    }
}

// Every alpha value against thresholds at the ends and the middle of the
// range, with the colour bytes full or empty around them: a pixel is solid
// only when its alpha is above the threshold, whatever its colour.
TEST(SpriteOutlineGeneratorTest, MaskReadsOnlyTheAlphaAgainstEachThreshold)
{
    const int width = 67, height = 5;
    AlphaPicture picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            uint8_t* pixel = &picture.pixels[(size_t(y) * width + size_t(x)) * 4];
            const uint8_t colour = (x + y) % 3 == 0 ? 0xFF : ((x + y) % 3 == 1 ? 0x00 : 0x80);
            pixel[0] = pixel[1] = pixel[2] = colour;
            picture.SetAlpha(x, y, uint8_t((x * 5 + y * 67) % 256));
        }
    for (const unsigned threshold : {0u, 1u, 127u, 128u, 129u, 200u, 254u, 255u, 300u})
        for (const unsigned dilate : {0u, 1u})
        {
            OutlineMask mask;
            BuildOutlineMask(mask, picture.pixels.data(), width, height, threshold, dilate);
            int wrong = 0;
            for (int y = 0; y <= height; ++y)
                for (int x = 0; x <= width; ++x)
                    wrong += mask.Get(x, y) != ReferenceCorner(picture, x, y, threshold, dilate);
            EXPECT_EQ(0, wrong) << "threshold " << threshold << " dilate " << dilate;
        }
}

TEST(SpriteOutlineGeneratorTest, TransparentPixelsGiveNoContoursAndLeaveOutputsAlone)
{
    AlphaPicture picture(8, 8, 40); // alpha equal to the threshold counts as clear
    SpriteOutlineGenerator generator;
    generator.Generate(picture.pixels.data(), 8, 8, 0.0f, 40, true, 0, 1.0f, 1);
    EXPECT_EQ(0, generator.GetPathCount());
    std::vector<Vector2f> vertices{{7, 7}};
    std::vector<int32_t> indices{1, 2, 3};
    generator.Triangulate(vertices, indices);
    EXPECT_EQ(1u, vertices.size());
    EXPECT_EQ(3u, indices.size());
    Rectf rect{1, 2, 3, 4};
    EXPECT_FALSE(generator.GetBoundingRect(rect));
    EXPECT_EQ((Rectf{1, 2, 3, 4}), rect);
}

TEST(SpriteOutlineGeneratorTest, ContoursBelowFourSquarePixelsAreDropped)
{
    SpriteOutlineGenerator generator;
    const AlphaPicture single = AlphaPicture::FromRows({"....", ".#..", "....", "...."});
    generator.Generate(single.pixels.data(), 4, 4, 0.0f, 0, true, 0, 0.0f, 1);
    EXPECT_EQ(0, generator.GetPathCount());

    const AlphaPicture block = AlphaPicture::FromRows({"....", ".##.", ".##.", "...."});
    generator.Generate(block.pixels.data(), 4, 4, 0.0f, 0, true, 0, 0.0f, 1);
    ASSERT_EQ(1, generator.GetPathCount());
    EXPECT_EQ(4.0f, generator.GetContours()[0].area);
    EXPECT_EQ(kOutlineOuter, generator.GetContours()[0].sign);
}

TEST(SpriteOutlineGeneratorTest, OuterContoursRunPositiveAndHolesNegative)
{
    const AlphaPicture ring = RingPicture(40, 10, 30);
    SpriteOutlineGenerator generator;
    generator.Generate(ring.pixels.data(), 40, 40, 0.0f, 0, true, 0, 0.0f, 1);
    ASSERT_EQ(2, generator.GetPathCount());
    for (const OutlineContour& contour : generator.GetContours())
    {
        const double area = TwiceSignedArea(PointsOf(contour.saved));
        if (contour.sign == kOutlineOuter)
        {
            EXPECT_GT(area, 0);
            EXPECT_FLOAT_EQ(1600.0f, contour.area);
        }
        else
        {
            EXPECT_LT(area, 0);
            // A hole is traced through its clear corner points, one inside its pixel edge.
            EXPECT_FLOAT_EQ(18.0f * 18.0f, contour.area);
        }
    }
}

TEST(SpriteOutlineGeneratorTest, HolesNeedDetectionAndAutomaticModeDropsSmallOnes)
{
    struct Case
    {
        int holeFrom, holeTo;
        float reduction;
        bool detectHoles;
        int paths;
    };
    const Case cases[] = {
        {10, 30, 0.0f, true, 2},   // traced area 18 x 18
        {10, 30, 0.0f, false, 1},  // not asked for
        {8, 32, -1.0f, true, 2},   // 22 x 22, above a quarter of 1600: kept
        {10, 30, -1.0f, true, 1},  // 18 x 18, below a quarter, automatic: dropped
        {15, 25, 0.0f, true, 2},   // small, fixed reduction: kept
    };
    for (const Case& c : cases)
    {
        const AlphaPicture ring = RingPicture(40, c.holeFrom, c.holeTo);
        SpriteOutlineGenerator generator;
        generator.Generate(ring.pixels.data(), 40, 40, c.reduction, 0, c.detectHoles, 0, 1.0f, 1);
        EXPECT_EQ(c.paths, generator.GetPathCount()) << c.holeFrom << " " << c.reduction << " " << c.detectHoles;
    }
}

TEST(SpriteOutlineGeneratorTest, SeparateIslandsAreEachTraced)
{
    AlphaPicture picture(30, 10);
    picture.FillRect(1, 1, 9, 9, 255);
    picture.FillRect(20, 2, 28, 8, 255);
    SpriteOutlineGenerator generator;
    generator.Generate(picture.pixels.data(), 30, 10, 0.0f, 0, true, 0, 0.0f, 1);
    ASSERT_EQ(2, generator.GetPathCount());
    EXPECT_EQ(kOutlineOuter, generator.GetContours()[0].sign);
    EXPECT_EQ(kOutlineOuter, generator.GetContours()[1].sign);
}

TEST(SpriteOutlineGeneratorTest, StraighteningTurnsABlockIntoItsCorners)
{
    AlphaPicture picture(12, 12);
    picture.FillRect(2, 3, 10, 9, 255);
    SpriteOutlineGenerator generator;
    generator.Generate(picture.pixels.data(), 12, 12, 0.0f, 0, true, 0, 0.0f, 1);
    ASSERT_EQ(1, generator.GetPathCount());
    OutlineContour path;
    generator.GetPath(0, path);
    ASSERT_EQ(4u, path.vertices.size());
    EXPECT_DOUBLE_EQ(2.0 * 8 * 6, TwiceSignedArea(PointsOf(path.vertices)));
    Rectf rect;
    ASSERT_TRUE(generator.GetBoundingRect(rect));
    EXPECT_EQ((Rectf{2, 3, 8, 6}), rect);
}

TEST(SpriteOutlineGeneratorTest, ReductionZeroInModeOneStillRemovesOneVertex)
{
    AlphaPicture picture(64, 64);
    picture.FillCircle(32, 32, 24, 255);
    SpriteOutlineGenerator generator;
    generator.Generate(picture.pixels.data(), 64, 64, 0.0f, 0, false, 0, 1.0f, 1);
    ASSERT_EQ(1, generator.GetPathCount());
    const OutlineContour& contour = generator.GetContours()[0];
    ASSERT_GE(contour.saved.size(), 5u);
    // The clip to the bounds may add crossings but never more than it cuts.
    EXPECT_LE(contour.vertices.size(), contour.saved.size() - 1 + 8);
    SpriteOutlineGenerator unclipped;
    OutlineContour copy = contour;
    copy.sign = kOutlineHole; // holes are not clipped
    SimplifyContour(copy, 0.0f, 1);
    EXPECT_EQ(contour.saved.size() - 1, copy.vertices.size());
}

TEST(SpriteOutlineGeneratorTest, GrowthOnlySimplificationNeverUncoversSolidPixels)
{
    AlphaPicture picture(64, 64);
    picture.FillCircle(20, 24, 14, 255);
    picture.FillRect(30, 10, 60, 20, 255);
    picture.FillCircle(44, 46, 12, 255);
    for (float reduction : {0.0f, 0.5f, 0.9f, 1.0f, -1.0f})
    {
        SpriteOutlineGenerator generator;
        generator.Generate(picture.pixels.data(), 64, 64, reduction, 0, true, 0, 1.0f, 1);
        std::vector<Vector2f> vertices;
        std::vector<int32_t> indices;
        generator.Triangulate(vertices, indices);
        ASSERT_FALSE(indices.empty()) << reduction;
        EXPECT_EQ(0u, indices.size() % 3);
        EXPECT_EQ("", FindUncoveredSolidPixel(picture, 0, vertices, indices)) << reduction;
        for (const Vector2f& v : vertices)
        {
            EXPECT_EQ(std::floor(v.x), v.x);
            EXPECT_EQ(std::floor(v.y), v.y);
            EXPECT_TRUE(v.x >= 0 && v.x <= 64 && v.y >= 0 && v.y <= 64) << v.x << "," << v.y;
        }
        for (int32_t index : indices)
            EXPECT_LT(size_t(index), vertices.size());
        for (size_t i = 0; i < vertices.size(); ++i)
            for (size_t j = i + 1; j < vertices.size(); ++j)
                EXPECT_FALSE(vertices[i] == vertices[j]) << "duplicate corner " << i << " " << j;
    }
}

TEST(SpriteOutlineGeneratorTest, MeshWithHoleLeavesTheHoleOpen)
{
    const AlphaPicture ring = RingPicture(48, 8, 40);
    SpriteOutlineGenerator generator;
    GenerateLikeSprite(generator, ring, 1);
    ASSERT_EQ(2, generator.GetPathCount());
    std::vector<Vector2f> vertices;
    std::vector<int32_t> indices;
    generator.Triangulate(vertices, indices);
    EXPECT_EQ("", FindUncoveredSolidPixel(ring, 0, vertices, indices));
    // The centre of the hole is more than the dilation and offset from any solid pixel.
    AlphaPicture centre(48, 48);
    centre.SetAlpha(24, 24, 255);
    EXPECT_EQ("24,24", FindUncoveredSolidPixel(centre, 0, vertices, indices));
}

TEST(SpriteOutlineGeneratorTest, ShortContoursAreNotSimplified)
{
    OutlineContour contour;
    contour.sign = kOutlineHole;
    for (Vector2f p : {Vector2f{0, 0}, Vector2f{4, 0}, Vector2f{4, 4}, Vector2f{0, 4}})
    {
        OutlineVertex v;
        v.x = p.x, v.y = p.y;
        contour.saved.push_back(v);
    }
    SimplifyContour(contour, 1.0f, 1);
    EXPECT_EQ(4u, contour.vertices.size());
    SimplifyContour(contour, 1.0f, 0);
    EXPECT_EQ(4u, contour.vertices.size());
}

TEST(SpriteOutlineGeneratorTest, FarthestPointModeKeepsASubsetOfTheStraightenedContour)
{
    AlphaPicture picture(64, 64);
    picture.FillCircle(32, 32, 28, 255);
    SpriteOutlineGenerator generator;
    generator.Generate(picture.pixels.data(), 64, 64, 0.75f, 0, true, 0, 0.0f, 0);
    ASSERT_EQ(1, generator.GetPathCount());
    const OutlineContour& contour = generator.GetContours()[0];
    const size_t n = contour.saved.size();
    EXPECT_EQ(std::max<size_t>(size_t(float(n) * 0.25f), 4), contour.vertices.size());
    for (const OutlineVertex& v : contour.vertices)
    {
        bool found = false;
        for (const OutlineVertex& s : contour.saved)
            found = found || (std::floor(s.x + 0.5f) == v.x && std::floor(s.y + 0.5f) == v.y);
        EXPECT_TRUE(found) << v.x << "," << v.y;
    }
}

TEST(SpriteOutlineGeneratorTest, CollinearRemovalKeepsCornersAndTwoPointPaths)
{
    auto make = [](std::initializer_list<Vector2f> points) {
        std::vector<OutlineVertex> v;
        for (Vector2f p : points)
        {
            OutlineVertex vertex;
            vertex.x = p.x, vertex.y = p.y;
            v.push_back(vertex);
        }
        return v;
    };
    std::vector<OutlineVertex> square = make({{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 2}});
    RemoveCollinearVertices(square);
    EXPECT_EQ((std::vector<Vector2f>{{0, 0}, {4, 0}, {4, 4}, {0, 4}}), PointsOf(square));
    std::vector<OutlineVertex> pair = make({{0, 0}, {1, 1}});
    RemoveCollinearVertices(pair);
    EXPECT_EQ(2u, pair.size());
}

TEST(SpriteOutlineGeneratorTest, CrossingTestSkipsSharedEndpoints)
{
    std::vector<OutlineVertex> square(4);
    const Vector2f corners[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    for (int i = 0; i < 4; ++i)
        square[size_t(i)].x = corners[i].x, square[size_t(i)].y = corners[i].y;
    EXPECT_TRUE(SegmentCrossesContour(square, {2, 2}, {2, 6}));
    EXPECT_FALSE(SegmentCrossesContour(square, {1, 1}, {3, 3}));
    EXPECT_FALSE(SegmentCrossesContour(square, {0, 0}, {4, 4})); // both ends are corners
}
