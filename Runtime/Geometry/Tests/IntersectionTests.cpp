/*
 * Checks the box, plane, ray, triangle and box-combining routines in two ways. Small hand-computed
 * cases pin the boundaries: touching faces, NaN coordinates, parallel rays, empty boxes, and what
 * an output holds after a miss. Seeded random loops then compare the routines with references
 * written out here. The ray loops compute theirs in doubles and skip samples so close to a
 * boundary that float rounding could flip the answer, while the plane loop repeats the float sums
 * and skips nothing.
 */
#include "Runtime/Geometry/AABBUtility.h"
#include "Runtime/Geometry/Intersection.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <random>

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
// Centre and half-size, so the box spans -1 to 1 on each axis and is 2 wide.
const AABB kUnitBox{{0, 0, 0}, {1, 1, 1}};

// Expected answers for `b` against kUnitBox: `strict` where touching does not count as overlap,
// `inclusive` where it does.
struct BoxPairCase
{
    AABB b;
    bool strict, inclusive;
};

TEST(IntersectionTest, BoxPairsStrictAndInclusive)
{
    // Face contact means a centre distance of 2 against summed extents of 1 + 1: 2 < 2 fails, 2 <=
    // 2 holds. The NaN row expects false from both routines, and since ordered comparisons with
    // NaN are false, a rewrite as "not separated" would turn that answer into true.
    const BoxPairCase cases[] = {
        {{{1.5f, 0, 0}, {1, 1, 1}}, true, true},  // overlapping
        {{{2, 0, 0}, {1, 1, 1}}, false, true},    // touching on a face
        {{{2, 2, 2}, {1, 1, 1}}, false, true},    // touching at a corner
        {{{2.01f, 0, 0}, {1, 1, 1}}, false, false},
        {{{kNaN, 0, 0}, {1, 1, 1}}, false, false},
        {{{0, 0, 0}, {0, 0, 0}}, true, true}, // a point inside
    };
    for (const BoxPairCase& c : cases)
    {
        EXPECT_EQ(IntersectAABBAABB(kUnitBox, c.b), c.strict) << c.b.m_Center.x;
        EXPECT_EQ(IntersectAABBAABBInclusive(kUnitBox, c.b), c.inclusive) << c.b.m_Center.x;
    }
}

TEST(IntersectionTest, PointsAndSpheres)
{
    // The surface belongs to the box, here at an edge midpoint. A NaN coordinate counts as inside,
    // the opposite of the box pair test, which fits a check that rejects only on a coordinate
    // found to be outside.
    EXPECT_TRUE(kUnitBox.IsInside({1, 0, -1}));
    EXPECT_FALSE(kUnitBox.IsInside({1.0001f, 0, 0}));
    EXPECT_TRUE(kUnitBox.IsInside({kNaN, 0, 0}));
    // The point is 2 past the box on x, level on y and 1 past on z: 4 + 0 + 1 = 5.
    EXPECT_EQ(CalculateSqrDistance({3, 0, -2}, kUnitBox), 5.0f);
    EXPECT_EQ(CalculateSqrDistance({1, 1, 1}, kUnitBox), 0.0f);
    // Spheres are x, y, z, radius. The centre is 2 from the face, so radius 2 gives 4 against 4,
    // which is not an overlap; 2.001 squared just exceeds 4.
    const float touching[4] = {3, 0, 0, 2}, overlapping[4] = {3, 0, 0, 2.001f};
    EXPECT_FALSE(IntersectAABBSphere(kUnitBox, touching));
    EXPECT_TRUE(IntersectAABBSphere(kUnitBox, overlapping));
}

TEST(IntersectionTest, BoxCornersAndEncapsulate)
{
    Vector3f corners[8];
    // This box spans (0, 0, 0) to (2, 4, 6). Corners 3 and 6 fit an order where bit 0 of the index
    // picks x, bit 1 y and bit 2 z.
    AABB{{1, 2, 3}, {1, 2, 3}}.GetVertices(corners);
    EXPECT_EQ(corners[0], Vector3f(0, 0, 0));
    EXPECT_EQ(corners[3], Vector3f(2, 4, 0));
    EXPECT_EQ(corners[6], Vector3f(0, 4, 6));
    MinMaxAABB mm;
    mm.m_Min = {0, 0, 0};
    mm.m_Max = {1, 2, 3};
    // The corner order differs from AABB's: maximum x and y with minimum z is corner 2 here but
    // corner 3 there, so code indexing corners cannot swap one type for the other.
    mm.GetVertices(corners);
    EXPECT_EQ(corners[2], Vector3f(1, 2, 0));
    EXPECT_EQ(corners[7], Vector3f(0, 2, 3));

    AABB box = AABB::zero;
    // Growing the point at the origin to (2, -4, 0) spans 0 to 2 on x and -4 to 0 on y, hence
    // centre (1, -2, 0) and extent (1, 2, 0).
    box.Encapsulate({2, -4, 0});
    EXPECT_EQ(box.m_Center, Vector3f(1, -2, 0));
    EXPECT_EQ(box.m_Extent, Vector3f(1, 2, 0));
}

// Planes facing +x at the given offsets: x + d >= 0 is in front.
Plane FacingX(float d) { return {{1, 0, 0}, d}; }

TEST(IntersectionTest, PlaneBoundsAndMask)
{
    // The box's largest x is 1, so its best value is 1 + 0 = 1 for `straddling`, 1 + 1 = 2 for
    // `touching` and 1 - 1.5 = -0.5 for `behind`, the one plane that rejects it.
    const Plane straddling = FacingX(0), touching = FacingX(1), behind = FacingX(-1.5f);
    const Plane planes[3] = {straddling, behind, touching};
    // No planes means nothing can reject the box. A count of 1 stops before `behind`, a count of 3
    // reaches it.
    EXPECT_TRUE(IntersectAABBPlaneBounds(kUnitBox, planes, 0));
    EXPECT_TRUE(IntersectAABBPlaneBounds(kUnitBox, planes, 1));
    EXPECT_FALSE(IntersectAABBPlaneBounds(kUnitBox, planes, 3));
    EXPECT_TRUE(IntersectAABBPlaneBounds({{-2, 0, 0}, {1, 1, 1}}, &touching, 1)); // face on the plane
    EXPECT_TRUE(IntersectAABBPlaneBoundsMasked(kUnitBox, planes, 0));
    // Bit i selects planes[i]: 0b101 skips `behind` at index 1, 0b010 tests it alone.
    EXPECT_TRUE(IntersectAABBPlaneBoundsMasked(kUnitBox, planes, 0b101));
    EXPECT_FALSE(IntersectAABBPlaneBoundsMasked(kUnitBox, planes, 0b010));
    // The rejecting plane comes last, so a walk that stopped short of the sixth would fail here.
    const Plane six[6] = {straddling, straddling, straddling, straddling, straddling, behind};
    EXPECT_FALSE(IntersectAABBFrustumFull(kUnitBox, six));

    // The origin lies 3, 1 and 1 behind these planes and the expected answer is 1, not the largest
    // distance. A point in front of them all, or an empty plane list, gives 0.
    const Plane distances[3] = {FacingX(-3), FacingX(-1), FacingX(-1)};
    EXPECT_EQ(DistanceBehindPlanes({0, 0, 0}, distances, 3), 1.0f);
    EXPECT_EQ(DistanceBehindPlanes({5, 0, 0}, distances, 3), 0.0f);
    EXPECT_EQ(DistanceBehindPlanes({0, 0, 0}, distances, 0), 0.0f);
}

TEST(IntersectionTest, RayAndSegmentAgainstPlanes)
{
    const Plane ground{{0, 1, 0}, 0};
    // A false result does not mean `t` is untouched. Only the parallel ray leaves it at 99; a
    // plane at the origin writes 0 and one behind the ray writes -2. A hit needs t above zero,
    // measured in direction lengths: height 4 at speed -2 gives 2.
    float t = 99;
    EXPECT_FALSE(IntersectRayPlane({{0, 1, 0}, {1, 0, 0}}, ground, t)); // parallel
    EXPECT_EQ(t, 99.0f);
    EXPECT_FALSE(IntersectRayPlane({{0, 0, 0}, {0, -1, 0}}, ground, t)); // at the origin
    EXPECT_EQ(t, 0.0f);
    EXPECT_TRUE(IntersectRayPlane({{0, 4, 0}, {0, -2, 0}}, ground, t));
    EXPECT_EQ(t, 2.0f);
    EXPECT_FALSE(IntersectRayPlane({{0, 4, 0}, {0, 2, 0}}, ground, t));
    EXPECT_EQ(t, -2.0f);

    Vector3f point{7, 7, 7};
    // A segment that starts or ends on the plane counts as crossing it.
    EXPECT_TRUE(IntersectSegmentPlane({0, 0, 0}, {0, 2, 0}, ground, point));
    EXPECT_EQ(point, Vector3f(0, 0, 0));
    EXPECT_TRUE(IntersectSegmentPlane({0, 2, 0}, {0, 0, 0}, ground, point));
    // Refilled because the hits above wrote to it; both misses below must leave it alone.
    point = {7, 7, 7};
    EXPECT_FALSE(IntersectSegmentPlane({0, 1, 0}, {0, 2, 0}, ground, point));
    EXPECT_FALSE(IntersectSegmentPlane({0, 1, 0}, {3, 1, 0}, ground, point));
    EXPECT_EQ(point, Vector3f(7, 7, 7));
}

// tNear and tFar are read only when `hit` is set; a miss must leave the caller's values in place.
struct RayBoxCase
{
    Ray ray;
    bool hit;
    float tNear, tFar;
};

TEST(IntersectionTest, RayAgainstBoxTable)
{
    // For the first row the x faces give (-1 + 5) / 1 = 4 and (1 + 5) / 1 = 6. From inside, the
    // near value stays negative instead of being clamped to 0. The grazing ray has x in 1 to 3 and
    // y in -1 to 1, which share just t = 1, and that still counts as a hit.
    const RayBoxCase cases[] = {
        {{{-5, 0, 0}, {1, 0, 0}}, true, 4, 6},
        {{{0, 0, 0}, {0, 1, 0}}, true, -1, 1},          // from inside
        {{{5, 0, 0}, {1, 0, 0}}, false, 0, 0},          // box behind
        {{{-5, 3, 0}, {1, 0, 0}}, false, 0, 0},         // parallel to faces, outside
        {{{-5, 1, 0}, {1, 0, 0}}, true, 4, 6},          // along a face
        {{{-2, 0, 0}, {1, 1, 0}}, true, 1, 1},          // grazes an edge
        {{{-5, 0, 0}, {2, 0, 0}}, true, 2, 3},          // t in direction units
        {{{kNaN, 0, 0}, {1, 1, 1}}, true, -1, 1},       // NaN slab changes nothing
    };
    for (const RayBoxCase& c : cases)
    {
        float tNear = 42, tFar = 42;
        ASSERT_EQ(IntersectRayAABB(c.ray, kUnitBox, tNear, tFar), c.hit) << c.ray.origin.x << " " << c.ray.origin.y;
        EXPECT_EQ(tNear, c.hit ? c.tNear : 42.0f);
        EXPECT_EQ(tFar, c.hit ? c.tFar : 42.0f);
    }
}

TEST(IntersectionTest, RayAgainstTriangle)
{
    const Vector3f a{0, 0, 0}, b{1, 0, 0}, c{0, 1, 0};
    float t = 99;
    EXPECT_TRUE(IntersectRayTriangle({{0.25f, 0.25f, 1}, {0, 0, -1}}, a, b, c, t));
    EXPECT_EQ(t, 1.0f);
    EXPECT_TRUE(IntersectRayTriangle({{0.25f, 0.25f, -2}, {0, 0, 1}}, a, b, c, t)); // back face
    EXPECT_EQ(t, 2.0f);
    EXPECT_TRUE(IntersectRayTriangle({{1, 0, 1}, {0, 0, -1}}, a, b, c)); // through a vertex
    EXPECT_TRUE(IntersectRayTriangle({{0.5f, 0.5f, 1}, {0, 0, -1}}, a, b, c)); // on an edge
    // Reset so the three misses below can show that they do not write `t`.
    t = 99;
    EXPECT_FALSE(IntersectRayTriangle({{0.25f, 0.25f, 1}, {0, 0, 1}}, a, b, c, t)); // behind
    EXPECT_FALSE(IntersectRayTriangle({{0, 0, 1}, {1, 0, 0}}, a, b, c, t));          // parallel
    EXPECT_FALSE(IntersectRayTriangle({{0, 0, 1}, {0, 0, -1}}, a, b, {2, 0, 0}, t)); // degenerate
    EXPECT_EQ(t, 99.0f);
    EXPECT_EQ(TriangleArea3D(a, {2, 0, 0}, {0, 3, 0}), 3.0f);
}

// Random rays and boxes against a double-precision slab test away from the
// boundary, where rounding cannot flip the answer.
TEST(IntersectionTest, RandomRaysMatchDoubleReference)
{
    std::mt19937 rng(40);
    std::uniform_real_distribution<float> u(-4, 4), pos(0.1f, 2);
    int checked = 0;
    for (int n = 0; n < 20000; ++n)
    {
        const AABB box{{u(rng), u(rng), u(rng)}, {pos(rng), pos(rng), pos(rng)}};
        const Ray ray{{u(rng), u(rng), u(rng)}, {u(rng), u(rng), u(rng)}};
        // Each axis narrows this interval to the part of the ray between its two faces; what
        // remains after three axes is inside the box.
        double lo = -1e300, hi = 1e300;
        for (int i = 0; i < 3; ++i)
        {
            const double inv = 1.0 / ray.direction[i];
            double t1 = (double(box.m_Center[i]) - box.m_Extent[i] - ray.origin[i]) * inv;
            double t2 = (double(box.m_Center[i]) + box.m_Extent[i] - ray.origin[i]) * inv;
            // A negative direction component meets the far face first, so the pair is put in
            // order.
            if (t2 < t1)
                std::swap(t1, t2);
            lo = std::max(lo, t1);
            hi = std::min(hi, t2);
        }
        const double margin = 1e-3;
        // The answer flips where the interval shrinks to a point or its end passes the origin, so
        // samples near either are dropped.
        if (std::fabs(hi - lo) < margin || std::fabs(hi) < margin)
            continue;
        const bool expected = lo <= hi && hi >= 0;
        float tNear = 0, tFar = 0;
        ASSERT_EQ(IntersectRayAABB(ray, box, tNear, tFar), expected) << n;
        if (expected)
        {
            // The tolerance grows with the value, since a small direction component makes t, and
            // its float error, large.
            EXPECT_NEAR(tNear, lo, 1e-3 * (1 + std::fabs(lo)));
            EXPECT_NEAR(tFar, hi, 1e-3 * (1 + std::fabs(hi)));
        }
        ++checked;
    }
    // Guards against the skip above quietly discarding most of the samples.
    EXPECT_GT(checked, 10000);
}

// Random rays and triangles against barycentric coordinates in doubles.
TEST(IntersectionTest, RandomTrianglesMatchDoubleReference)
{
    std::mt19937 rng(41);
    std::uniform_real_distribution<float> u(-2, 2);
    for (int n = 0; n < 20000; ++n)
    {
        const Vector3f a{u(rng), u(rng), u(rng)}, b{u(rng), u(rng), u(rng)}, c{u(rng), u(rng), u(rng)};
        const Ray ray{{u(rng), u(rng), u(rng)}, {u(rng), u(rng), u(rng)}};
        auto d = [](const Vector3f& v) { return std::array<double, 3>{v.x, v.y, v.z}; };
        auto sub = [](std::array<double, 3> p, std::array<double, 3> q) {
            return std::array<double, 3>{p[0] - q[0], p[1] - q[1], p[2] - q[2]};
        };
        auto cross = [](std::array<double, 3> p, std::array<double, 3> q) {
            return std::array<double, 3>{p[1] * q[2] - p[2] * q[1], p[2] * q[0] - p[0] * q[2], p[0] * q[1] - p[1] * q[0]};
        };
        auto dot = [](std::array<double, 3> p, std::array<double, 3> q) { return p[0] * q[0] + p[1] * q[1] + p[2] * q[2]; };
        // Solves origin + t * dir = a + uu * e1 + vv * e2 by Cramer's rule, with cross and dot
        // products standing in for the determinants.
        const auto e1 = sub(d(b), d(a)), e2 = sub(d(c), d(a)), dir = d(ray.direction);
        const auto p = cross(dir, e2);
        const double det = dot(e1, p);
        // A small determinant means a ray almost in the triangle's plane or a thin triangle, and
        // dividing by it would magnify rounding errors.
        if (std::fabs(det) < 1e-2)
            continue;
        const auto s = sub(d(ray.origin), d(a));
        const auto q = cross(s, e1);
        const double uu = dot(s, p) / det, vv = dot(dir, q) / det, t = dot(e2, q) / det;
        const double m = 1e-3;
        if (std::fabs(uu) < m || std::fabs(uu - 1) < m || std::fabs(vv) < m || std::fabs(uu + vv - 1) < m ||
            std::fabs(t) < m)
            continue;
        // Dividing by the signed determinant makes this hold for both faces, as the routine
        // accepts back faces too.
        const bool expected = uu >= 0 && uu <= 1 && vv >= 0 && uu + vv <= 1 && t >= 0;
        float hit = 0;
        ASSERT_EQ(IntersectRayTriangle(ray, a, b, c, hit), expected) << n;
        if (expected)
        {
            EXPECT_NEAR(hit, t, 1e-3 * (1 + std::fabs(t)));
        }
    }
}

TEST(AABBUtilityTest, CombineEmptyAndNonEmpty)
{
    MinMaxAABB empty, out, box;
    box.m_Min = {0, 1, 2};
    box.m_Max = {3, 4, 5};
    // A default box is inverted, minimum +infinity and maximum -infinity, and combining two of
    // them must keep it so.
    CombineMinMaxAABBs(empty, empty, out);
    EXPECT_EQ(out.m_Min, Vector3f(kInf, kInf, kInf));
    EXPECT_EQ(out.m_Max, Vector3f(-kInf, -kInf, -kInf));
    CombineMinMaxAABBs(empty, box, out);
    EXPECT_EQ(out.m_Min, box.m_Min);
    EXPECT_EQ(out.m_Max, box.m_Max);
    MinMaxAABB halfEmpty; // minimum +infinity, finite maximum: still empty
    halfEmpty.m_Max = {100, 100, 100};
    // A plain maximum per component would let 100 through; an empty box has to be ignored as a
    // whole.
    CombineMinMaxAABBs(halfEmpty, box, out);
    EXPECT_EQ(out.m_Max, box.m_Max);
    MinMaxAABB other;
    other.m_Min = {-1, 2, 2};
    other.m_Max = {1, 9, 3};
    CombineMinMaxAABBs(box, other, out);
    EXPECT_EQ(out.m_Min, Vector3f(-1, 1, 2));
    EXPECT_EQ(out.m_Max, Vector3f(3, 9, 5));
}

TEST(AABBUtilityTest, TransformsAgreeAndAlias)
{
    Matrix4x4f m;
    m.SetTRS({1, 2, 3}, AxisAngleToQuaternion(Normalize(Vector3f(1, 2, 3)), 0.7f), {2, 1, 0.5f});
    // Set after SetTRS, which would otherwise overwrite it.
    m.Get(3, 0) = 5; // the bottom row is ignored
    const AABB box{{0.5f, -1, 2}, {1, 2, 3}};
    AABB fast, slow;
    TransformAABB(box, m, fast);
    TransformAABBSlow(box, m, slow);
    EXPECT_TRUE(CompareApproximately(fast.m_Center, slow.m_Center, 1e-4f));
    EXPECT_TRUE(CompareApproximately(fast.m_Extent, slow.m_Extent, 1e-4f));
    AABB aliased = box;
    // Input and output are one object here, so the routine must finish reading the box before it
    // writes. The result has to match exactly, not approximately.
    TransformAABB(aliased, m, aliased);
    EXPECT_EQ(aliased, fast);

    const Quaternionf q = AxisAngleToQuaternion(Normalize(Vector3f(0, 1, 1)), 1.1f);
    Matrix4x4f tr;
    tr.SetTR({4, 5, 6}, q);
    AABB rotated, viaMatrix, back;
    TransformAABBWithRotation(box, {4, 5, 6}, q, rotated);
    TransformAABB(box, tr, viaMatrix);
    EXPECT_TRUE(CompareApproximately(rotated.m_Center, viaMatrix.m_Center, 1e-4f));
    EXPECT_TRUE(CompareApproximately(rotated.m_Extent, viaMatrix.m_Extent, 1e-4f));
    InverseTransformAABB(rotated, {4, 5, 6}, q, back);
    EXPECT_TRUE(CompareApproximately(back.m_Center, box.m_Center, 1e-4f));
    // The box around a rotated box has slack and turning it back adds more, so only the centre
    // returns to its old value.
    for (int i = 0; i < 3; ++i)
        EXPECT_GE(back.m_Extent[i], box.m_Extent[i] - 1e-4f); // grows, never shrinks
}
} // namespace

namespace
{
// The plane walk one plane at a time, in the order the sums are written.
bool OnePlaneAtATime(const AABB& box, const Plane* planes, int count)
{
    for (int k = 0; k < count; ++k)
    {
        const Vector3f& n = planes[k].normal;
        // The value at the corner farthest along the normal; if that is behind, the whole box is.
        // Float addition depends on order, so regrouping these terms could change a sign near
        // zero.
        const float s = Dot(n, box.m_Center) + planes[k].distance + std::fabs(n.x) * box.m_Extent.x +
                        std::fabs(n.y) * box.m_Extent.y + std::fabs(n.z) * box.m_Extent.z;
        // A NaN sum is not below zero and so does not reject; writing this as !(s >= 0) would
        // reverse that.
        if (s < 0)
            return false;
    }
    return true;
}

// Random boxes and planes, NaN centres included, over every plane count up to
// 9: the counted and the masked walks answer as the written sums do.
TEST(IntersectionTest, PlaneBoundsMatchesWrittenSums)
{
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> u(-2, 2), e(0, 1);
    Plane planes[9];
    for (int n = 0; n < 20000; ++n)
    {
        for (Plane& p : planes)
            p = {{u(rng), u(rng), u(rng)}, u(rng)};
        AABB box{{u(rng), u(rng), u(rng)}, {e(rng), e(rng), e(rng)}};
        if (n % 97 == 0)
            box.m_Center.y = kNaN;
        const int count = n % 10;
        ASSERT_EQ(IntersectAABBPlaneBounds(box, planes, count), OnePlaneAtATime(box, planes, count)) << n;
        // The mask sets the lowest `count` bits: 3 gives 0b111, and 0 gives no planes.
        ASSERT_EQ(IntersectAABBPlaneBoundsMasked(box, planes, (1u << count) - 1), OnePlaneAtATime(box, planes, count));
    }
}
} // namespace
