/*
 * Tests boxes, planes, rays, segments and triangles against one another, and measures point
 * distances and triangle area. The plane-list tests reduce a box to one number per plane, the
 * signed distance of its farthest corner, and stop at the first negative one. Ray and segment
 * tests solve for a parameter along the direction as given, without normalizing it, so the
 * near-parallel threshold also depends on its length.
 */
#include "Runtime/Geometry/Intersection.h"

#include <cmath>
#include <limits>

namespace
{
constexpr float kParallelEpsilon = 1e-6f;

// Signed distance of the box's farthest corner in front of the plane.
float MaxPlaneDistance(const AABB& box, const Plane& p)
{
    const Vector3f& n = p.normal;
    const Vector3f& e = box.m_Extent;
    // The center's distance plus the box's reach along the normal: a center 3 behind with a reach
    // of 1 gives -2, so the whole box is behind.
    return Dot(n, box.m_Center) + p.distance + std::fabs(n.x) * e.x + std::fabs(n.y) * e.y + std::fabs(n.z) * e.z;
}
} // namespace

float CalculateSqrDistance(const Vector3f& point, const AABB& box)
{
    const Vector3f d = point - box.m_Center;
    float sum = 0;
    // Adds the squared overshoot on each axis: an offset of (3, 0, -2) with extents of 1 gives 4 +
    // 0 + 1 = 5.
    for (int i = 0; i < 3; ++i)
    {
        const float e = box.m_Extent[i];
        if (d[i] < -e)
            sum += (d[i] + e) * (d[i] + e);
        else if (d[i] > e)
            sum += (d[i] - e) * (d[i] - e);
    }
    return sum;
}

bool IntersectAABBAABB(const AABB& a, const AABB& b)
{
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(a.m_Center[i] - b.m_Center[i]) < a.m_Extent[i] + b.m_Extent[i]))
            return false;
    return true;
}

bool IntersectAABBAABBInclusive(const AABB& a, const AABB& b)
{
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(a.m_Center[i] - b.m_Center[i]) <= a.m_Extent[i] + b.m_Extent[i]))
            return false;
    return true;
}

bool IntersectAABBSphere(const AABB& box, const float sphere[4])
{
    // Comparing squares avoids a root. Being strict, it makes a sphere of radius 0 miss even with
    // its center inside the box.
    return CalculateSqrDistance({sphere[0], sphere[1], sphere[2]}, box) < sphere[3] * sphere[3];
}

bool IntersectAABBPlaneBounds(const AABB& box, const Plane* planes, int count)
{
    for (int k = 0; k < count; ++k)
        if (MaxPlaneDistance(box, planes[k]) < 0)
            return false;
    return true;
}

bool IntersectAABBFrustumFull(const AABB& box, const Plane planes[6]) { return IntersectAABBPlaneBounds(box, planes, 6); }

bool IntersectAABBPlaneBoundsMasked(const AABB& box, const Plane* planes, unsigned mask)
{
    // The loop ends after the highest set bit: mask 5 tests planes 0 and 2 and reads nothing
    // beyond them, and mask 0 gives true.
    for (; mask != 0; mask >>= 1, ++planes)
        if ((mask & 1) && MaxPlaneDistance(box, *planes) < 0)
            return false;
    return true;
}

float DistanceBehindPlanes(const Vector3f& point, const Plane* planes, int count)
{
    bool behind = false;
    float nearest = 0;
    for (int k = 0; k < count; ++k)
    {
        const float s = planes[k].GetDistanceToPoint(point);
        // Among negative distances the greatest belongs to the nearest plane, so -1 and -4 give 1.
        // The flag lets the first one in, as no negative value exceeds the initial 0.
        if (s < 0 && (!behind || s > nearest))
        {
            nearest = s;
            behind = true;
        }
    }
    return behind ? -nearest : 0.0f;
}

bool IntersectRayPlane(const Ray& ray, const Plane& plane, float& t)
{
    const float denom = Dot(plane.normal, ray.direction);
    if (std::fabs(denom) < kParallelEpsilon)
        return false;
    t = (-Dot(plane.normal, ray.origin) - plane.distance) / denom;
    return t > 0;
}

bool IntersectSegmentPlane(const Vector3f& p0, const Vector3f& p1, const Plane& plane, Vector3f& point)
{
    const Vector3f v = p1 - p0;
    const float denom = Dot(v, plane.normal);
    if (std::fabs(denom) < kParallelEpsilon)
        return false;
    const float t = (-Dot(plane.normal, p0) - plane.distance) / denom;
    // The vector v spans the whole segment, so 0 and 1 are its two ends.
    if (t < 0 || t > 1)
        return false;
    point = p0 + v * t;
    return true;
}

bool IntersectRayAABB(const Ray& ray, const AABB& box, float& tNear, float& tFar)
{
    float nearT = -std::numeric_limits<float>::infinity();
    float farT = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i)
    {
        // A zero component makes this infinite. An origin inside the slab then leaves the interval
        // alone; one outside gets two infinities of the same sign, which cannot overlap the finite
        // limits of another axis.
        const float inv = 1.0f / ray.direction[i];
        const float t1 = (box.m_Center[i] - ray.origin[i] - box.m_Extent[i]) * inv;
        const float t2 = (box.m_Center[i] - ray.origin[i] + box.m_Extent[i]) * inv;
        // Written so that a slab whose values are NaN changes nothing.
        const float lo = t2 < t1 ? t2 : t1;
        const float hi = t2 < t1 ? t1 : t2;
        if (hi < farT)
            farT = hi;
        if (lo > nearT)
            nearT = lo;
        // A negative far value means the box lies entirely behind the origin.
        if (nearT > farT || farT < 0)
            return false;
    }
    tNear = nearT;
    tFar = farT;
    return true;
}

bool IntersectRayAABB(const Ray& ray, const AABB& box, float& tNear)
{
    float tFar;
    return IntersectRayAABB(ray, box, tNear, tFar);
}

bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c, float& t)
{
    const Vector3f e1 = b - a, e2 = c - a;
    const Vector3f p = Cross(ray.direction, e2);
    const float det = Dot(e1, p);
    if (std::fabs(det) < kParallelEpsilon)
        return false;
    const float inv = 1.0f / det;
    const Vector3f s = ray.origin - a;
    // The weights of b and c at the hit point are u and v; the point is inside when both are at
    // least 0 and their sum is at most 1.
    const float u = inv * Dot(s, p);
    if (u < 0 || u > 1)
        return false;
    const Vector3f q = Cross(s, e1);
    const float v = inv * Dot(ray.direction, q);
    if (v < 0 || u + v > 1)
        return false;
    const float hit = inv * Dot(e2, q);
    // The negated comparison turns a NaN into a miss, before t is written.
    if (!(hit >= 0))
        return false;
    t = hit;
    return true;
}

bool IntersectRayTriangle(const Ray& ray, const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    float t;
    return IntersectRayTriangle(ray, a, b, c, t);
}

float TriangleArea3D(const Vector3f& a, const Vector3f& b, const Vector3f& c)
{
    return 0.5f * Magnitude(Cross(b - a, c - a));
}
