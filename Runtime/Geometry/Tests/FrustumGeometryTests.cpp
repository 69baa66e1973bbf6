/*
 * Checks the frustum functions on small shapes whose results can be worked out by hand, mostly
 * with an identity matrix. Many cases start from a default MinMaxAABB, which is empty, so an
 * untouched result shows as an infinite minimum. The clip test reuses its counters from step to
 * step, so the order of its steps matters. The corner shortcut is compared with the face-by-face
 * path, and the hull and spheres are checked on the clip cube itself.
 */
#include "Runtime/Geometry/FrustumGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
TEST(FrustumGeometryTest, PointsSliceAndVanishingW)
{
    Matrix4x4f identity;
    Vector3f corners[8];
    GetFrustumPoints(identity, corners);
    EXPECT_EQ(corners[0], Vector3f(-1, -1, -1));
    EXPECT_EQ(corners[2], Vector3f(1, 1, -1));
    EXPECT_EQ(corners[6], Vector3f(1, 1, 1));
    Matrix4x4f vanishing;
    vanishing.Get(3, 0) = 1; // w = x + 1: zero on the left face
    GetFrustumPoints(vanishing, corners);
    EXPECT_EQ(corners[0], Vector3f(0, 0, 0));
    // Here w is 1 + 1 = 2, which halves (1, -1, -1).
    EXPECT_EQ(corners[1], Vector3f(0.5f, -0.5f, -0.5f));

    GetFrustumPoints(identity, corners);
    Vector3f slice[8];
    GetFrustumSlicePoints(corners, 0, 1, slice);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(slice[i], corners[i]);
    // Corner 0 runs from z = -1 to z = 1, so 0.5 lands at 0 and 0.75 at 0.25 * -1 + 0.75 * 1 =
    // 0.5.
    GetFrustumSlicePoints(corners, 0.5f, 0.75f, slice);
    EXPECT_EQ(slice[0], Vector3f(-1, -1, 0));
    EXPECT_EQ(slice[4], Vector3f(-1, -1, 0.5f));
}

TEST(FrustumGeometryTest, PyramidAlongZ)
{
    Matrix4x4f m;
    m.SetTranslate({1, 2, 3});
    Vector3f out[5];
    // The half side is 4 / 2 = 2 and the section is centered at (1, 2, 3 + 4), so its first corner
    // is (-1, 0, 7).
    CalculatePyramidPoints(4, 2, m, out);
    EXPECT_EQ(out[0], Vector3f(1, 2, 3));
    EXPECT_EQ(out[1], Vector3f(-1, 0, 7));
    EXPECT_EQ(out[3], Vector3f(3, 4, 7));
    EXPECT_EQ(out[4], Vector3f(-1, 4, 7));
}

TEST(FrustumGeometryTest, ClipPolygonCases)
{
    const Plane plane{{1, 0, 0}, 0}; // keeps x >= 0
    const Vector3f front[3] = {{1, 0, 0}, {2, 0, 0}, {1, 1, 0}};
    Vector3f out[8], caps[8];
    // The count starts at a wrong value to show that the clip resets it.
    std::uint8_t count = 9, capCount = 0;
    ASSERT_TRUE(ClipPolygonAgainstPlane(3, front, plane, count, out, 8, capCount, caps, 8));
    ASSERT_EQ(count, 3);
    // The clipper emits the end of each edge, so the first input vertex comes out last.
    EXPECT_EQ(out[0], front[1]);
    EXPECT_EQ(out[1], front[2]);
    EXPECT_EQ(out[2], front[0]);
    EXPECT_EQ(capCount, 0);

    const Vector3f behind[3] = {{-1, 0, 0}, {-2, 0, 0}, {-1, 1, 0}};
    EXPECT_FALSE(ClipPolygonAgainstPlane(3, behind, plane, count, out, 8, capCount, caps, 8));
    EXPECT_EQ(count, 0);
    count = 9;
    // Two points are no polygon: the call fails although both are in front, and still clears the
    // count.
    EXPECT_FALSE(ClipPolygonAgainstPlane(2, front, plane, count, out, 8, capCount, caps, 8));
    EXPECT_EQ(count, 0);

    const Vector3f square[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    capCount = 1; // not reset by the clip
    ASSERT_TRUE(ClipPolygonAgainstPlane(4, square, plane, count, out, 8, capCount, caps, 8));
    // The first edge enters at (0, -1, 0) and the third leaves at (0, 1, 0). With the two front
    // corners that makes 4 points, and the two cuts raise the cap count from 1 to 3.
    EXPECT_EQ(count, 4);
    EXPECT_EQ(capCount, 3);
    EXPECT_EQ(caps[1], Vector3f(0, -1, 0));
    EXPECT_EQ(caps[2], Vector3f(0, 1, 0));

    // Output and cap lists stop at their capacity.
    capCount = 0;
    Vector3f small[2] = {{9, 9, 9}, {9, 9, 9}};
    // The first edge alone fills both lists: its cut and the corner (1, -1, 0) go to the output,
    // the cut to the caps.
    ASSERT_TRUE(ClipPolygonAgainstPlane(4, square, plane, count, small, 2, capCount, caps, 1));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(capCount, 1);
}

TEST(FrustumGeometryTest, ProjectedBoundsClampAndGrow)
{
    const Vector3f quads[8] = {{-5, -5, 1}, {5, -5, 1}, {5, 5, 1}, {-5, 5, 1},
                               {3, 0, 1},   {4, 0, 1},  {4, 0.5f, 1}, {3, 0.5f, 1}};
    const std::uint8_t counts[2] = {4, 4};
    const Plane keepAll{{0, 0, 1}, 0};
    Matrix4x4f identity;
    MinMaxAABB bounds;
    CalculateProjectedBounds(quads, counts, 1, keepAll, identity, bounds);
    // The quad spans -5 to 5 in x and y and is clamped, while z keeps its value of 1.
    EXPECT_EQ(bounds.m_Min, Vector3f(-1, -1, 1));
    EXPECT_EQ(bounds.m_Max, Vector3f(1, 1, 1));

    MinMaxAABB right;
    CalculateProjectedBounds(quads + 4, counts + 1, 1, keepAll, identity, right);
    EXPECT_EQ(right.m_Min.x, 3.0f); // off screen to the right: minimum above 1
    EXPECT_EQ(right.m_Max.x, 1.0f);

    MinMaxAABB clippedAway;
    // Keeps z <= -2, and both quads lie at z = 1, so nothing reaches the bounds.
    const Plane keepNone{{0, 0, -1}, -2};
    CalculateProjectedBounds(quads, counts, 2, keepNone, identity, clippedAway);
    EXPECT_EQ(clippedAway.m_Min.z, MinMaxAABB::kInfinity);
}

TEST(FrustumGeometryTest, ProjectedBoundsPerspectiveAndLargePolygon)
{
    Matrix4x4f perspective;
    perspective.SetPerspective(90, 1, 1, 10);
    // A quad straddling the camera plane: clipped at z = -1 in front of the eye.
    const Vector3f quad[4] = {{-1, 0, 2}, {1, 0, 2}, {1, 0, -5}, {-1, 0, -5}};
    const std::uint8_t four = 4;
    MinMaxAABB bounds;
    // The plane keeps z <= -1. With a 90 degree view, x = 1 at z = -1 projects to 1 and x = 1 at z
    // = -5 to 0.2, so the cut points decide the width.
    CalculateProjectedBounds(quad, &four, 1, Plane{{0, 0, -1}, -1}, perspective, bounds);
    EXPECT_EQ(bounds.m_Min.x, -1.0f);
    EXPECT_EQ(bounds.m_Max.x, 1.0f);
    EXPECT_EQ(bounds.m_Min.y, 0.0f);
    EXPECT_EQ(bounds.m_Max.y, 0.0f);

    // A point where w vanishes projects to the origin.
    Matrix4x4f vanishing;
    // Zeroing this entry of the identity makes w zero for each point. The triangle lies on the
    // clip plane, so it is kept and reaches the projection.
    vanishing.Get(3, 3) = 0;
    const Vector3f triangle[3] = {{0.5f, 0.5f, 0}, {0.5f, 0.7f, 0}, {0.7f, 0.5f, 0}};
    const std::uint8_t three = 3;
    MinMaxAABB origin;
    CalculateProjectedBounds(triangle, &three, 1, Plane{{0, 0, 1}, 0}, vanishing, origin);
    EXPECT_EQ(origin.m_Min, Vector3f(0, 0, 0));
    EXPECT_EQ(origin.m_Max, Vector3f(0, 0, 0));

    // 200 vertices clip into a 128-point scratch list without overrunning it.
    const float kStep = 3.14159265f / 130; // the first 128 points have y >= 0
    Vector3f circle[200];
    for (int i = 0; i < 200; ++i)
        circle[i] = {0.5f * std::cos(i * kStep), 0.5f * std::sin(i * kStep), 1};
    const std::uint8_t many = 200;
    MinMaxAABB large;
    Matrix4x4f identity;
    // Output begins at circle[1], so the 128 points kept end at circle[128], whose angle of
    // 128/130 of a half turn still has y above 0.
    CalculateProjectedBounds(circle, &many, 1, Plane{{0, 0, 1}, 0}, identity, large);
    EXPECT_LE(large.m_Max.x, 0.5f);
    EXPECT_GE(large.m_Min.y, 0.0f); // the later points, with y < 0, were not kept
}

// A cube's corners bound it exactly as its clipped faces do while none is
// behind the clip plane; once one is, the faces must be clipped.
TEST(FrustumGeometryTest, CornerBoundsMatchFaceBoundsOrRefuse)
{
    Matrix4x4f perspective;
    perspective.SetPerspective(60, 1.5f, 0.3f, 100);
    // Keeps z <= -0.3, the near distance of the projection.
    const Plane clip{{0, 0, -1}, -0.3f};
    static constexpr int kFaces[6][4] = {{0, 1, 2, 3}, {4, 7, 6, 5}, {0, 4, 5, 1}, {3, 2, 6, 7}, {0, 3, 7, 4}, {1, 5, 6, 2}};
    const std::uint8_t counts[6] = {4, 4, 4, 4, 4, 4};
    struct Case
    {
        Vector3f center;
        float half;
        bool inFront;
    };
    // The first three cubes end at z = -9, -3.4 and -18, all in front. The last two span -1.5 to
    // 0.5 and -0.5 to 0.5, so some of their corners lie behind the plane.
    const Case cases[] = {{{0, 0, -10}, 1, true},    {{3.3f, -1.7f, -4.1f}, 0.7f, true}, {{-40, 25, -20}, 2, true},
                          {{0.1f, 0.2f, -0.5f}, 1, false}, {{5, 0, 0}, 0.5f, false}};
    for (const Case& c : cases)
    {
        MinMaxAABB cube;
        cube.Encapsulate(c.center - Vector3f(c.half, c.half, c.half));
        cube.Encapsulate(c.center + Vector3f(c.half, c.half, c.half));
        Vector3f corners[8], faces[24];
        cube.GetVertices(corners);
        // Each corner appears in three of the six faces, so the face path projects it three times
        // and the corner path once.
        for (int f = 0; f < 6; ++f)
            for (int k = 0; k < 4; ++k)
                faces[4 * f + k] = corners[kFaces[f][k]];
        MinMaxAABB fromFaces, fromCorners;
        CalculateProjectedBounds(faces, counts, 6, clip, perspective, fromFaces);
        ASSERT_EQ(CalculateProjectedCornerBounds(corners, 8, clip, perspective, fromCorners), c.inFront) << c.center.x;
        if (c.inFront)
        {
            // Exact equality is expected because both paths project the same corners through the
            // same function, and repeated points do not change a minimum or maximum.
            EXPECT_EQ(fromCorners.m_Min, fromFaces.m_Min) << c.center.x;
            EXPECT_EQ(fromCorners.m_Max, fromFaces.m_Max) << c.center.x;
        }
        else
            EXPECT_EQ(fromCorners.m_Min.x, MinMaxAABB::kInfinity) << "refused bounds stay untouched";
    }
}

TEST(FrustumGeometryTest, FocusedHullInsideAndOutside)
{
    Matrix4x4f identity;
    Vector3f corners[8];
    GetFrustumPoints(identity, corners);
    MinMaxAABB box;
    box.m_Min = {-10, -10, -10};
    box.m_Max = {10, 10, 10};
    std::vector<Vector3f> hull;
    CalculateFocusedFrustumHull(corners, {0, 0, 1}, box, hull);
    // Six quads survive whole; each point has its exit at z = -10.
    ASSERT_EQ(hull.size(), 48u);
    // The first point is corner 0 at z = -1; going back along +z it leaves the box after 9 units,
    // with x and y unchanged.
    EXPECT_EQ(hull[1].z, -10.0f);
    EXPECT_EQ(hull[1].x, hull[0].x);

    MinMaxAABB far;
    far.m_Min = {20, 20, 20};
    far.m_Max = {30, 30, 30};
    hull.clear();
    // The first plane keeps y >= 20, which removes all six faces, so the function returns before
    // adding anything.
    CalculateFocusedFrustumHull(corners, {0, 0, 1}, far, hull);
    EXPECT_TRUE(hull.empty());

    // A box cutting the cube in half keeps the part with x <= 0 and closes it with a cap.
    MinMaxAABB half = box;
    half.m_Max.x = 0;
    hull.clear();
    CalculateFocusedFrustumHull(corners, {0, 0, 1}, half, hull);
    ASSERT_FALSE(hull.empty());
    // The exits obey the limit too, because the direction has no x component.
    for (const Vector3f& p : hull)
        EXPECT_LE(p.x, 0.0f);
}

TEST(FrustumGeometryTest, Spheres)
{
    // These points lie on the unit sphere around the origin and not in one plane, so that sphere
    // is the single answer.
    const Vector3f tetra[4] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vector3f center;
    float radius = 0;
    CalculateSphereFrom4Points(tetra, center, radius);
    EXPECT_NEAR(center.x, 0, 1e-6);
    EXPECT_NEAR(center.y, 0, 1e-6);
    EXPECT_NEAR(center.z, 0, 1e-6);
    EXPECT_NEAR(radius, 1, 1e-6);
    const Vector3f flat[4] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    CalculateSphereFrom4Points(flat, center, radius);
    // The four points share z = 0, so the base determinant is 0 and the divisions give no finite
    // sphere.
    EXPECT_FALSE(std::isfinite(center.x) && std::isfinite(radius));

    Matrix4x4f identity;
    Vector3f corners[8];
    GetFrustumPoints(identity, corners);
    // In the cube neither pair's sphere encloses the others: the far diagonal has r2 = 2, but
    // corner 0 is at 1 + 1 + 4 = 6. The four-point sphere is used, centered on the origin with
    // radius sqrt(3), and the loop confirms that it also holds the corners not passed in, with a
    // small margin for rounding.
    CalculateBoundingSphereFromFrustumPoints(corners, center, radius);
    for (const Vector3f& c : corners)
        EXPECT_LE(SqrMagnitude(c - center), radius * radius * 1.0001f);
}
} // namespace
