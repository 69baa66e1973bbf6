// Camera-facing strip vertices.
#include "Runtime/Fonts/StripVertices.h"

#include "Runtime/Core/Math/Quaternion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// Two vertices are written per point, so eight hold a line of at most four points. The parameters
// point into the object's own members, so a copy would still write to the strip it was copied
// from.
struct Strip
{
    StripVertex vertices[8];
    MinMaxAABB bounds;
    LineParameters parameters;
    Strip()
    {
        parameters.vertices = vertices;
        parameters.bounds = &bounds;
    }
};

// The tolerance of 1e-4 lets expected positions be written to four decimals, such as 0.7071 for
// the square root of one half.
void ExpectAt(const StripVertex& v, float x, float y, float z)
{
    EXPECT_NEAR(v.position.x, x, 1e-4f);
    EXPECT_NEAR(v.position.y, y, 1e-4f);
    EXPECT_NEAR(v.position.z, z, 1e-4f);
}

const ColorRGBA32 kRed{255, 0, 0, 255};
const ColorRGBA32 kBlue{0, 0, 255, 255};
} // namespace

// The width grows 1, 2, 3 over the points, so the half widths are 0.5, 1 and 1.5. The middle point
// leaves along (1, 1), whose unit perpendicular is (-0.7071, 0.7071), which puts its pair at (1 -
// 0.7071, 0.7071) and (1 + 0.7071, -0.7071).
TEST(StripVertices, ThreePointExample)
{
    Strip strip;
    strip.parameters.startWidth = 1;
    strip.parameters.endWidth = 3;
    strip.parameters.m_StartColor = kRed;
    strip.parameters.m_EndColor = kBlue;
    const Vector3f points[] = {{0, 0, 10}, {1, 0, 10}, {2, 1, 10}};
    BuildStripVertices(strip.parameters, points, 3);
    const StripVertex* v = strip.vertices;
    ExpectAt(v[0], 0, 0.5f, 10);
    ExpectAt(v[1], 0, -0.5f, 10);
    ExpectAt(v[2], 0.2929f, 0.7071f, 10);
    ExpectAt(v[3], 1.7071f, -0.7071f, 10);
    ExpectAt(v[4], 0.9393f, 2.0607f, 10);
    ExpectAt(v[5], 3.0607f, -0.0607f, 10);
    EXPECT_EQ(v[0].color, kRed);
    // Halfway, red and blue are both 127.5, and adding one half before truncating gives 128.
    EXPECT_EQ(v[2].color, (ColorRGBA32{128, 0, 128, 255}));
    EXPECT_EQ(v[5].color, kBlue);
    EXPECT_EQ(v[2].u, 0.5f);
    EXPECT_EQ(v[4].u, 1.0f);
    EXPECT_EQ(v[0].v, 1.0f);
    EXPECT_EQ(v[1].v, 0.0f);
    // The box holds the points, not the widened vertices: its y runs from 0 to 1 although the
    // vertices reach from -0.7071 to 2.0607.
    EXPECT_EQ(strip.bounds.m_Min, (Vector3f{0, 0, 10}));
    EXPECT_EQ(strip.bounds.m_Max, (Vector3f{2, 1, 10}));
}

// Both points lie on the ray from the eye, so the sideways direction has no length. Normalising it
// would divide zero by zero; the offset must be zero instead, with both vertices of a pair on
// their point.
TEST(StripVertices, SegmentAlongTheViewRayCollapses)
{
    Strip strip;
    const Vector3f points[] = {{0, 0, 5}, {0, 0, 10}};
    BuildStripVertices(strip.parameters, points, 2);
    // All four vertices are checked because the last point reuses the direction of the same
    // degenerate segment.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(std::isfinite(strip.vertices[i].position.x));
    ExpectAt(strip.vertices[0], 0, 0, 5);
    ExpectAt(strip.vertices[1], 0, 0, 5);
}

// The width is added after the transform. The points go to x 2 and 4 at depth 11, while the half
// width stays 0.5 where scaling it too would give 1.
TEST(StripVertices, ScaleMovesPointsButNotTheWidth)
{
    Strip strip;
    strip.parameters.cameraMatrix[0] = 2;
    strip.parameters.cameraMatrix[5] = 2;
    strip.parameters.cameraMatrix[14] = 1;
    const Vector3f points[] = {{1, 0, 10}, {2, 0, 10}};
    BuildStripVertices(strip.parameters, points, 2);
    ExpectAt(strip.vertices[0], 2, 0.5f, 11);
    ExpectAt(strip.vertices[3], 4, -0.5f, 11); // the last point keeps the segment's direction
}

TEST(StripVertices, GradientEndsJustShortOfTheLastColour)
{
    Strip strip;
    // The fourth entry is zero and the fifth is full, so even a small shortfall from the end of
    // the gradient shows in the bytes.
    const ColorRGBA32 gradient[5] = {{0, 0, 0, 0}, {10, 10, 10, 10}, {20, 20, 20, 20}, {0, 0, 0, 0},
                                     {255, 255, 255, 255}};
    strip.parameters.gradient = gradient;
    const Vector3f points[] = {{0, 0, 1}, {1, 0, 1}};
    BuildStripVertices(strip.parameters, points, 2);
    EXPECT_EQ(strip.vertices[0].color, gradient[0]);
    // At the last point the blend from 0 to 255 comes out at 254, one step below the final entry.
    EXPECT_EQ(strip.vertices[2].color, (ColorRGBA32{254, 254, 254, 254}));
}

namespace
{
// The strip worked out one point at a time, straight from the formulas: the
// bits every line length must reproduce, whichever way it is built.
void ReferenceStrip(const LineParameters& p, const Vector3f* points, int count, StripVertex* out, MinMaxAABB& bounds)
{
    // The matrix is stored by columns, with the translation in elements 12 to 14. Float addition
    // depends on its grouping, so reordering these sums could change the bits the tests compare.
    const auto camera = [&p](const Vector3f& v) {
        const float* m = p.cameraMatrix.GetPtr();
        return Vector3f(m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12], m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13],
                        m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14]);
    };
    // Adding one half before the cast rounds to the nearest byte: 3 to 200 at t 0.75 is 150.75,
    // which becomes 151.25 and then 151. The clamp keeps the cast within a byte, as the largest
    // value is 255.5.
    const auto blend = [](std::uint8_t a, std::uint8_t b, float t) {
        const float value = std::clamp(float(a) / 255.0f * (1.0f - t) + float(b) / 255.0f * t, 0.0f, 1.0f);
        return std::uint8_t(value * 255.0f + 0.5f);
    };
    // Kept outside the loop so that the last point, which has no successor, reuses the direction
    // of the segment before it.
    Vector3f d(0, 0, 0);
    for (int i = 0; i < count; ++i)
    {
        const Vector3f c = camera(points[i]);
        // The difference is taken between transformed points. Transforming the difference instead
        // is equal on paper but may round differently.
        if (i + 1 < count)
            d = camera(points[i + 1]) - c;
        // Needs at least two points; a count of one would divide zero by zero.
        const float t = float(i) / float(count - 1);
        // These are the x and y of the cross product of the view ray to the point and the segment,
        // hence at right angles to both. Its z is left out, so both vertices keep the depth of
        // their point.
        const float sx = c.y * d.z - c.z * d.y, sy = c.z * d.x - c.x * d.z;
        const float length = sx * sx + sy * sy;
        const float half = (p.startWidth * (1.0f - t) + t * p.endWidth) * 0.5f;
        // A repeated point gives a zero direction and so a zero length. The test for it avoids a
        // NaN and collapses the pair onto the point.
        const float ox = length != 0.0f ? sx / std::sqrt(length) * half : 0.0f;
        const float oy = length != 0.0f ? sy / std::sqrt(length) * half : 0.0f;
        const ColorRGBA32& s = p.m_StartColor;
        const ColorRGBA32& e = p.m_EndColor;
        const ColorRGBA32 color{blend(s.r, e.r, t), blend(s.g, e.g, t), blend(s.b, e.b, t), blend(s.a, e.a, t)};
        out[2 * i] = {{c.x + ox, c.y + oy, c.z}, color, t, 1.0f};
        out[2 * i + 1] = {{c.x - ox, c.y - oy, c.z}, color, t, 0.0f};
        // Grows the box by the point as passed in, before the camera transform. The box is never
        // reset here, so callers hand over a fresh one for each line.
        bounds.Encapsulate(points[i]);
    }
}
} // namespace

TEST(StripVertices, EveryLengthGivesTheBitsOfThePointByPointFormulas)
{
    // A wandering curve with a repeated point (a segment of no length) and a
    // minus zero, seen through a rotated, scaled, moved camera.
    constexpr int kMost = 280;
    Vector3f points[kMost];
    for (int i = 0; i < kMost; ++i)
        points[i] = Vector3f(std::sin(float(i) * 0.7f) * 3.0f, float(i % 4) * 0.37f - 0.5f, 4.0f + float(i) * 0.3f);
    points[6] = points[5];
    points[9].x = -0.0f;
    // Only lines of 137 points or more reach this repeat, which puts a segment of no length deep
    // inside a long line.
    points[136] = points[135];
    LineParameters parameters;
    parameters.cameraMatrix.SetTRS(Vector3f(0.5f, -1.25f, 2.0f), Quaternionf(0.1f, 0.3f, -0.2f, 0.927f),
                                   Vector3f(1.5f, 0.75f, -1.0f));
    parameters.startWidth = 0.3f;
    parameters.endWidth = 1.7f;
    // Red falls, green rises, alpha covers its whole range and blue moves by a single step, so the
    // place where blue flips exposes any difference in rounding.
    parameters.m_StartColor = ColorRGBA32{250, 3, 128, 255};
    parameters.m_EndColor = ColorRGBA32{7, 200, 129, 0};
    // Every block width this machine runs: the widths pair blocks
    // differently (odd block counts leave one block to the narrow pass).
    for (StripBlockWidth width : {StripBlockWidth::Four, StripBlockWidth::Eight})
    {
        // A width the machine lacks is passed over, not failed, so a pass there covers fewer
        // widths.
        if (!StripBlockWidthSupported(width))
            continue;
        const int widthName = width == StripBlockWidth::Four ? 4 : 8;
        // Many counts sit at a multiple of four or eight and just past it. A direction needs the
        // next point: 9 points have 8 with a successor, a full group of eight, while 8 points have
        // only 7.
        for (int count : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17, 20, 21, 33, 64, 65, 66, 69, 70, 128, 129,
                          130, 136, 137, 144, 145, 200, 256, 257, 264, 265, 279, 280})
        {
            StripVertex built[2 * kMost], expected[2 * kMost];
            MinMaxAABB bounds, expectedBounds;
            parameters.vertices = built;
            parameters.bounds = &bounds;
            BuildStripVertices(parameters, points, count, width);
            ReferenceStrip(parameters, points, count, expected, expectedBounds);
            // Comparing bytes also tells minus zero from plus zero, which == does not. Going
            // vertex by vertex lets a failure name the one that differs.
            for (int v = 0; v < 2 * count; ++v)
                EXPECT_EQ(std::memcmp(&built[v], &expected[v], sizeof(StripVertex)), 0)
                    << widthName << " wide, " << count << " points, vertex " << v;
            EXPECT_EQ(std::memcmp(&bounds, &expectedBounds, sizeof(bounds)), 0)
                << widthName << " wide, " << count << " points";
        }
    }
}

TEST(StripVertices, WithoutBoundsTheVerticesAreTheSame)
{
    // A caller that wants no bounds passes none: every width writes the
    // vertices it writes with them, in blocks and in the narrow tails.
    constexpr int kMost = 70;
    Vector3f points[kMost];
    for (int i = 0; i < kMost; ++i)
        points[i] = Vector3f(std::cos(float(i) * 0.9f) * 2.0f, float(i % 5) * 0.21f, 3.0f + float(i) * 0.1f);
    LineParameters parameters;
    parameters.cameraMatrix.SetTRS(Vector3f(0.25f, 1.0f, -2.0f), Quaternionf(0.2f, -0.1f, 0.3f, 0.927f),
                                   Vector3f(1.0f, 2.0f, -1.0f));
    // The channels all differ at both ends, so swapped channels would change the bytes.
    parameters.m_StartColor = ColorRGBA32{10, 20, 30, 40};
    parameters.m_EndColor = ColorRGBA32{200, 100, 50, 25};
    for (StripBlockWidth width : {StripBlockWidth::Four, StripBlockWidth::Eight})
    {
        if (!StripBlockWidthSupported(width))
            continue;
        for (int count : {2, 5, 8, 9, 16, 17, 25, 70})
        {
            StripVertex withBounds[2 * kMost], without[2 * kMost];
            MinMaxAABB bounds;
            parameters.vertices = withBounds;
            parameters.bounds = &bounds;
            BuildStripVertices(parameters, points, count, width);
            parameters.vertices = without;
            parameters.bounds = nullptr;
            BuildStripVertices(parameters, points, count, width);
            // Only the first two vertices per point are compared, since the arrays are sized for
            // the longest line and the rest does not belong to this one.
            EXPECT_EQ(std::memcmp(withBounds, without, sizeof(StripVertex) * 2 * std::size_t(count)), 0)
                << (width == StripBlockWidth::Four ? 4 : 8) << " wide, " << count << " points";
        }
    }
}

// A line's points and vertices may be blocks of just their size: every
// width reads no point past the last and writes no vertex past the last
// (which an address sanitizer catches), and gives the bytes it gives from
// roomy arrays.
TEST(StripVertices, ALineIsReadAndWrittenWithinItsOwnMemory)
{
    constexpr int kMost = 25;
    Vector3f roomy[kMost];
    for (int i = 0; i < kMost; ++i)
        roomy[i] = Vector3f(std::sin(float(i) * 1.3f), float(i % 3) * 0.4f, 2.0f + float(i) * 0.2f);
    LineParameters parameters;
    parameters.cameraMatrix.SetTRS(Vector3f(0.5f, 0.25f, -1.0f), Quaternionf(0.3f, 0.1f, -0.2f, 0.927f),
                                   Vector3f(1.0f, 1.5f, -1.0f));
    parameters.m_StartColor = ColorRGBA32{1, 2, 3, 4};
    parameters.m_EndColor = ColorRGBA32{250, 150, 50, 5};
    for (StripBlockWidth width : {StripBlockWidth::Four, StripBlockWidth::Eight})
    {
        if (!StripBlockWidthSupported(width))
            continue;
        for (int count : {2, 3, 4, 5, 7, 8, 9, 12, 16, 17, 24, 25})
        {
            // Below 25 points this run has spare room after both the points and the vertices; at
            // 25 both arrays are exactly full.
            StripVertex fromRoomy[2 * kMost];
            MinMaxAABB roomyBounds;
            parameters.vertices = fromRoomy;
            parameters.bounds = &roomyBounds;
            BuildStripVertices(parameters, roomy, count, width);
            // The copy holds exactly the line's points. Loading the last one as four floats
            // instead of three would already run past the end.
            const std::vector<Vector3f> points(roomy, roomy + count);
            std::vector<StripVertex> vertices(2 * std::size_t(count));
            MinMaxAABB bounds;
            parameters.vertices = vertices.data();
            parameters.bounds = &bounds;
            BuildStripVertices(parameters, points.data(), count, width);
            const int widthName = width == StripBlockWidth::Four ? 4 : 8;
            EXPECT_EQ(std::memcmp(vertices.data(), fromRoomy, sizeof(StripVertex) * vertices.size()), 0)
                << widthName << " wide, " << count << " points";
            EXPECT_EQ(std::memcmp(&bounds, &roomyBounds, sizeof(bounds)), 0)
                << widthName << " wide, " << count << " points";
        }
    }
}

TEST(StripVertices, OneColourOrTwoWithOrWithoutBoundsGiveTheBitsOfTheFormulas)
{
    // Each width's blocks for a line of one colour and of two, with bounds
    // wanted and not: the vertices (and the bounds when wanted) are the
    // point-by-point formulas' bits.
    constexpr int kMost = 40;
    Vector3f points[kMost];
    // The z falls from 6 to -1.8, so the longest line crosses zero depth before the transform.
    for (int i = 0; i < kMost; ++i)
        points[i] = Vector3f(std::sin(float(i) * 1.3f) * 2.0f, float(i % 3) * 0.6f - 1.0f, 6.0f - float(i) * 0.2f);
    points[12] = points[11];
    LineParameters parameters;
    parameters.cameraMatrix.SetTRS(Vector3f(-0.5f, 0.25f, 1.0f), Quaternionf(-0.2f, 0.1f, 0.3f, 0.927f),
                                   Vector3f(0.5f, 1.25f, -1.0f));
    parameters.startWidth = 0.9f;
    parameters.endWidth = 0.1f;
    struct Colours
    {
        ColorRGBA32 start, end;
    };
    // The second pair mixes full swings in red and green with single steps in blue, 17 to 18, and
    // alpha, 128 to 127.
    const Colours colours[] = {{{9, 99, 199, 255}, {9, 99, 199, 255}}, {{0, 255, 17, 128}, {255, 0, 18, 127}}};
    for (StripBlockWidth width : {StripBlockWidth::Four, StripBlockWidth::Eight})
    {
        if (!StripBlockWidthSupported(width))
            continue;
        for (const Colours& c : colours)
            for (bool wantBounds : {true, false})
                for (int count : {2, 8, 9, 10, 16, 17, 18, 23, 24, 25, 40})
                {
                    parameters.m_StartColor = c.start;
                    parameters.m_EndColor = c.end;
                    StripVertex built[2 * kMost], expected[2 * kMost];
                    MinMaxAABB bounds, expectedBounds;
                    parameters.vertices = built;
                    parameters.bounds = wantBounds ? &bounds : nullptr;
                    BuildStripVertices(parameters, points, count, width);
                    // The formulas work out a box in either case, but it is compared only when the
                    // builder was given one to fill.
                    ReferenceStrip(parameters, points, count, expected, expectedBounds);
                    // The label tells the two cases apart by red alone, so a new pair of two
                    // colours needs differing reds.
                    const auto what = ::testing::Message()
                                      << (width == StripBlockWidth::Four ? 4 : 8) << " wide, " << count
                                      << " points, " << (c.start.r == c.end.r ? "one colour" : "two colours")
                                      << (wantBounds ? ", bounds" : "");
                    EXPECT_EQ(std::memcmp(built, expected, sizeof(StripVertex) * 2 * std::size_t(count)), 0) << what;
                    if (wantBounds)
                    {
                        EXPECT_EQ(std::memcmp(&bounds, &expectedBounds, sizeof(bounds)), 0) << what;
                    }
                }
    }
}

// With 4097 points the position moves in steps of 1/4096. Even with equal ends the formula weighs
// the byte by 1 - t and t and adds the parts, so rounding could show at some positions.
TEST(StripVertices, EqualEndColoursGiveTheBlendedBytesAtEveryPoint)
{
    // Every byte value as both ends, over a line long enough to reach many
    // positions along it: the colours are those the blend formula gives.
    constexpr int kCount = 4097;
    std::vector<Vector3f> points(kCount);
    for (int i = 0; i < kCount; ++i)
        points[std::size_t(i)] = Vector3f(float(i) * 0.01f, float(i % 7) * 0.1f, 5.0f);
    std::vector<StripVertex> built(2 * kCount), expected(2 * kCount);
    LineParameters parameters;
    for (int k = 0; k < 256; ++k)
    {
        // The shifts wrap within a byte, so over the 256 rounds each channel takes each value
        // once. For k 200 the colour is 200, 29, 114, 199.
        const auto byte = [k](int shift) { return std::uint8_t((k + shift) & 255); };
        parameters.m_StartColor = parameters.m_EndColor = ColorRGBA32{byte(0), byte(85), byte(170), byte(255)};
        MinMaxAABB bounds, expectedBounds;
        parameters.vertices = built.data();
        parameters.bounds = &bounds;
        BuildStripVertices(parameters, points.data(), kCount);
        ReferenceStrip(parameters, points.data(), kCount, expected.data(), expectedBounds);
        // Counting gives one failure per colour instead of up to 8194, one for each vertex.
        int mismatches = 0;
        for (int v = 0; v < 2 * kCount; ++v)
            mismatches += std::memcmp(&built[std::size_t(v)], &expected[std::size_t(v)], sizeof(StripVertex)) != 0;
        EXPECT_EQ(0, mismatches) << "colour byte " << k;
    }
}
