/*
 * Computes frustum and pyramid corners, clips polygons, and fits bounds, hulls and spheres to
 * points. ProjectPoint accepts a negative w, which would mirror points behind the eye, so the
 * bounds functions clip or test against a plane before projecting. ClipPolygonAgainstPlane is the
 * shared core: projected bounds run it once per polygon, while the focused hull runs it for six
 * box planes in turn, feeding the output of one pass into the next. Nothing is kept between calls.
 */
#include "Runtime/Geometry/FrustumGeometry.h"

#include "Runtime/Geometry/Intersection.h"

#include <cmath>

namespace
{
constexpr float kSigns[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};

// Rows 0-2 applied to (p, 1), over row 3 (divided, or multiplied by its
// reciprocal); the origin when w is about zero.
Vector3f ProjectPoint(const Matrix4x4f& m, const Vector3f& p, bool byReciprocal)
{
    const float w = m.Get(3, 0) * p.x + m.Get(3, 1) * p.y + m.Get(3, 2) * p.z + m.Get(3, 3);
    // The negated comparison sends a NaN w to the origin as well.
    if (!(std::fabs(w) > 1e-7f))
        return {0, 0, 0};
    Vector3f q;
    for (int i = 0; i < 3; ++i)
    {
        const float row = m.Get(i, 0) * p.x + m.Get(i, 1) * p.y + m.Get(i, 2) * p.z + m.Get(i, 3);
        // The two forms can round differently, so flipping the flag at a call may change the last
        // bits of its results.
        q[i] = byReciprocal ? row * (1.0f / w) : row / w;
    }
    return q;
}

// Clips the extrusion p - t * direction, t in [0, 1e30], to the box; true
// with the largest t left.
bool ClipExtrusion(const Vector3f& p, const Vector3f& direction, const MinMaxAABB& box, float& tMax)
{
    float tMin = 0;
    tMax = 1e30f;
    for (int axis = 2; axis >= 0; --axis)
    {
        // Staying above the minimum needs t * d <= below; staying under the maximum needs -t * d
        // <= above. With p = 1, d = 1 and a box from -10 to 10, below is 11 and above is 9, so t
        // runs from -9 to 11 and the exit is at 1 - 11 = -10.
        const float d = direction[axis], below = p[axis] - box.m_Min[axis], above = box.m_Max[axis] - p[axis];
        // A nearly parallel axis sets no limit on t, and dividing by d could overflow; the point
        // just has to lie within the slab.
        if (std::fabs(d) <= 1e-10f)
        {
            if (below < 0 || above < 0)
                return false;
            continue;
        }
        float lower = below / d, upper = above / -d;
        if (d > 0)
            std::swap(lower, upper);
        if (lower > tMax)
            return false;
        if (lower > tMin)
            tMin = lower;
        // Since tMin starts at 0, this also rejects a box that the line meets only at negative t.
        if (upper < tMin)
            return false;
        if (upper < tMax)
            tMax = upper;
    }
    return true;
}
} // namespace

void GetFrustumPoints(const Matrix4x4f& clipToWorld, Vector3f out[8])
{
    for (int k = 0; k < 8; ++k)
        out[k] = ProjectPoint(clipToWorld, {kSigns[k][0], kSigns[k][1], kSigns[k][2]}, true);
}

void GetFrustumSlicePoints(const Vector3f corners[8], float tNear, float tFar, Vector3f out[8])
{
    // Corners i and i + 4 are the two ends of one side edge. The output must be a different array
    // from corners, because out[i] is written before corners[i] is read again.
    for (int i = 0; i < 4; ++i)
    {
        out[i] = (1 - tNear) * corners[i] + tNear * corners[i + 4];
        out[i + 4] = (1 - tFar) * corners[i] + tFar * corners[i + 4];
    }
}

void CalculatePyramidPoints(float distance, float divisor, const Matrix4x4f& m, Vector3f out[5])
{
    // Half the side of the section: distance 4 and divisor 2 put the corners 2 units out along
    // each axis.
    const float h = distance / divisor;
    const Vector3f x = m.GetAxisX(), y = m.GetAxisY(), t = m.GetPosition();
    const Vector3f section = t + distance * m.GetAxisZ();
    out[0] = t;
    out[1] = section - h * x - h * y;
    out[2] = section + h * x - h * y;
    out[3] = section + h * x + h * y;
    out[4] = section - h * x + h * y;
}

bool ClipPolygonAgainstPlane(int vertexCount, const Vector3f* points, const Plane& plane, std::uint8_t& outCount,
                             Vector3f* outPoints, int outCapacity, std::uint8_t& capCount, Vector3f* capPoints,
                             int capCapacity)
{
    // Cleared before the early return, so a rejected polygon leaves no stale count.
    outCount = 0;
    if (vertexCount <= 2)
        return false;
    // The counts are bytes; with a larger capacity they would wrap after 255 and overwrite the
    // first points.
    if (outCapacity > 255)
        outCapacity = 255;
    if (capCapacity > 255)
        capCapacity = 255;
    auto emit = [&](const Vector3f& p) {
        if (outCount < outCapacity)
            outPoints[outCount++] = p;
    };
    // A cut goes to both lists, each with its own limit. An edge nearly parallel to the plane has
    // no intersection and adds nothing.
    auto emitCut = [&](const Vector3f& a, const Vector3f& b) {
        Vector3f cut;
        if (!IntersectSegmentPlane(a, b, plane, cut))
            return;
        emit(cut);
        if (capCount < capCapacity)
            capPoints[capCount++] = cut;
    };
    // Each edge contributes its end vertex, so a polygon wholly in front comes out starting at
    // points[1]. The negated test counts points on the plane, and NaN distances, as in front.
    for (int i = 0; i < vertexCount; ++i)
    {
        const int j = (i + 1) % vertexCount;
        const bool inI = !(plane.GetDistanceToPoint(points[i]) < 0);
        const bool inJ = !(plane.GetDistanceToPoint(points[j]) < 0);
        if (inI && inJ)
            emit(points[j]);
        else if (inI)
            emitCut(points[i], points[j]);
        else if (inJ)
        {
            // On an entering edge the cut comes before the vertex, which keeps the polygon's
            // winding.
            emitCut(points[i], points[j]);
            emit(points[j]);
        }
    }
    return outCount != 0;
}

namespace
{
void GrowByProjectedPoint(const Matrix4x4f& projection, const Vector3f& point, MinMaxAABB& bounds)
{
    const Vector3f q = ProjectPoint(projection, point, false);
    for (int a = 0; a < 3; ++a)
    {
        if (q[a] < bounds.m_Min[a])
            bounds.m_Min[a] = q[a];
        if (q[a] > bounds.m_Max[a])
            bounds.m_Max[a] = q[a];
    }
}

void ClampProjectedBounds(MinMaxAABB& bounds)
{
    // Each side is limited in one direction, so bounds of 3 to 4, right of the screen, end
    // inverted with minimum 3 and maximum 1. Depth stays unclamped.
    for (int a = 0; a < 2; ++a)
    {
        if (bounds.m_Min[a] < -1)
            bounds.m_Min[a] = -1;
        if (bounds.m_Max[a] > 1)
            bounds.m_Max[a] = 1;
    }
}
} // namespace

void CalculateProjectedBounds(const Vector3f* points, const std::uint8_t* vertexCounts, std::uint8_t polygonCount,
                              const Plane& clipPlane, const Matrix4x4f& projection, MinMaxAABB& bounds)
{
    constexpr int kScratch = 128;
    Vector3f clipped[kScratch], caps[kScratch];
    // Vertices are packed without gaps; stepping points in the increment keeps it in line with the
    // polygon index even after a continue.
    for (int polygon = 0; polygon < polygonCount; points += vertexCounts[polygon++])
    {
        std::uint8_t count = 0, capCount = 0;
        // A polygon can have up to 255 vertices, but points beyond the first 128 kept are dropped.
        // The cap list is not used here, so its count restarts for each polygon.
        if (!ClipPolygonAgainstPlane(vertexCounts[polygon], points, clipPlane, count, clipped, kScratch, capCount, caps,
                                     kScratch))
            continue;
        for (int i = 0; i < count; ++i)
            GrowByProjectedPoint(projection, clipped[i], bounds);
    }
    ClampProjectedBounds(bounds);
}

bool CalculateProjectedCornerBounds(const Vector3f* corners, int count, const Plane& clipPlane,
                                    const Matrix4x4f& projection, MinMaxAABB& bounds)
{
    // The clipper keeps a point unless its distance is below zero.
    for (int i = 0; i < count; ++i)
        if (clipPlane.GetDistanceToPoint(corners[i]) < 0)
            return false;
    // Growing starts after all corners have passed; doing both in one loop would leave bounds half
    // changed on a refusal.
    for (int i = 0; i < count; ++i)
        GrowByProjectedPoint(projection, corners[i], bounds);
    ClampProjectedBounds(bounds);
    return true;
}

namespace
{
// Polygons stored end to end in points, with their sizes in counts. The hull alternates two of
// these as input and output of each clipping pass.
struct PolygonList
{
    static constexpr int kPoints = 256, kPolygons = 128;
    Vector3f points[kPoints];
    std::uint8_t counts[kPolygons];
    int pointCount = 0, polygonCount = 0;

    void Clear() { pointCount = polygonCount = 0; }
    // Adds a polygon when both buffers have room for it.
    void Add(const Vector3f* p, int count)
    {
        // A size must fit a byte, and a polygon without room is dropped whole, so points and
        // counts stay in step.
        if (count <= 0 || count > 255 || polygonCount >= kPolygons || pointCount + count > kPoints)
            return;
        for (int i = 0; i < count; ++i)
            points[pointCount + i] = p[i];
        pointCount += count;
        counts[polygonCount++] = std::uint8_t(count);
    }
};
} // namespace

void CalculateFocusedFrustumHull(const Vector3f corners[8], const Vector3f& direction, const MinMaxAABB& box,
                                 std::vector<Vector3f>& out)
{
    // Normals point into the box, so the front side that the clipper keeps is the inside.
    const Plane planes[6] = {{{0, 1, 0}, -box.m_Min.y}, {{0, -1, 0}, box.m_Max.y}, {{1, 0, 0}, -box.m_Min.x},
                             {{-1, 0, 0}, box.m_Max.x}, {{0, 0, 1}, -box.m_Min.z}, {{0, 0, -1}, box.m_Max.z}};
    static constexpr int kQuads[6][4] = {{0, 1, 2, 3}, {7, 6, 5, 4}, {0, 3, 7, 4},
                                         {1, 5, 6, 2}, {4, 5, 1, 0}, {6, 7, 3, 2}};
    PolygonList lists[2];
    PolygonList* current = &lists[0];
    PolygonList* next = &lists[1];
    for (const auto& quad : kQuads)
    {
        const Vector3f face[4] = {corners[quad[0]], corners[quad[1]], corners[quad[2]], corners[quad[3]]};
        current->Add(face, 4);
    }
    Vector3f caps[PolygonList::kPoints];
    for (int k = 0; k < 6; ++k)
    {
        next->Clear();
        std::uint8_t capCount = 0;
        const Vector3f* polygon = current->points;
        for (int i = 0; i < current->polygonCount; polygon += current->counts[i++])
        {
            Vector3f clipped[PolygonList::kPoints];
            std::uint8_t count = 0;
            if (ClipPolygonAgainstPlane(current->counts[i], polygon, planes[k], count, clipped, PolygonList::kPoints,
                                        capCount, caps, 255))
                next->Add(clipped, count);
        }
        // The frustum has no part inside this plane; out keeps its earlier contents.
        if (next->polygonCount == 0)
            return;
        // The cuts form a new face that later planes can clip. Without caps, a box wholly inside
        // the frustum would cut away all six faces and leave nothing. The last plane needs none,
        // since its cuts are already in the clipped faces and no further pass follows.
        if (capCount != 0 && k <= 4)
            next->Add(caps, capCount);
        std::swap(current, next);
    }
    // Each point yields one or two entries. Corners shared between faces repeat: six uncut quads
    // hold 24 points and can yield 48.
    out.reserve(out.size() + 2 * current->pointCount);
    for (int i = 0; i < current->pointCount; ++i)
    {
        const Vector3f& p = current->points[i];
        out.push_back(p);
        float tMax;
        if (ClipExtrusion(p, direction, box, tMax))
            out.push_back(p - tMax * direction);
    }
}

void CalculateBoundingSphereFromFrustumPoints(const Vector3f corners[8], Vector3f& center, float& radius)
{
    // One near edge (0, 3) and one far diagonal (5, 7) stand for all eight corners, which relies
    // on the frustum being symmetric about its axis.
    const Vector3f p0 = corners[0], p1 = corners[3], p2 = corners[5], p3 = corners[7];
    auto enclosing = [&](const Vector3f& a, const Vector3f& b, const Vector3f& c, const Vector3f& d) {
        const Vector3f mid = (a + b) * 0.5f;
        const float r2 = SqrMagnitude(a - mid);
        if (SqrMagnitude(c - mid) <= r2 && SqrMagnitude(d - mid) <= r2)
        {
            center = mid;
            radius = std::sqrt(r2);
            return true;
        }
        return false;
    };
    // The far diagonal is tried first and suffices for a wide frustum: a far half-size of 10 gives
    // r2 = 200, while near corners of half-size 1, five units away, are at 1 + 1 + 25 = 27. When
    // neither pair encloses the rest, the sphere goes through all four points.
    if (enclosing(p2, p3, p0, p1) || enclosing(p0, p1, p2, p3))
        return;
    const Vector3f points[4] = {p0, p1, p2, p3};
    CalculateSphereFrom4Points(points, center, radius);
}

void CalculateSphereFrom4Points(const Vector3f points[4], Vector3f& center, float& radius)
{
    // Columns x, y, z, s and 1 of each point's row.
    auto det = [&](int c0, int c1, int c2, int c3) {
        Matrix4x4f m;
        for (int r = 0; r < 4; ++r)
        {
            const Vector3f& p = points[r];
            const float columns[5] = {p.x, p.y, p.z, p.x * p.x + p.y * p.y + p.z * p.z, 1};
            m.Get(r, 0) = columns[c0];
            m.Get(r, 1) = columns[c1];
            m.Get(r, 2) = columns[c2];
            m.Get(r, 3) = columns[c3];
        }
        return float(m.GetDeterminant());
    };
    // With s the squared length, each point satisfies s = A x + B y + C z + D, solved by Cramer's
    // rule: A = dx / a, B = dy / a, C = dz / a. The center is half of (A, B, C). Listing s first
    // in c flips the sign, so D = -c / a.
    const float a = det(0, 1, 2, 4), dx = det(3, 1, 2, 4), dy = det(0, 3, 2, 4), dz = det(0, 1, 3, 4),
                c = det(3, 0, 1, 2);
    center = {float(0.5 * dx / a), float(0.5 * dy / a), float(0.5 * dz / a)};
    // For (1, 0, 0), (-1, 0, 0), (0, 1, 0) and (0, 0, 1) s is 1 throughout, so dx, dy and dz have
    // two equal columns and vanish, c equals -a, and the radius is 1.
    radius = std::sqrt(center.x * center.x + center.y * center.y + center.z * center.z - c / a);
}
