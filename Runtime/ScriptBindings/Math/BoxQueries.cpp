/*
 * Answers point and ray queries on a box held as centre and half-size, taking x, y and z as three
 * separate intervals. The axes are walked through a pointer to the first float, so the three
 * coordinates must lie side by side.
 */
#include "Runtime/ScriptBindings/Math/BoxQueries.h"
#include <limits>

bool IsInside(const AABB& box, const Vector3f& point)
{
    const float* c = &box.m_Center.x;
    const float* e = &box.m_Extent.x;
    const float* p = &point.x;
    for (int i = 0; i < 3; ++i)
        if (p[i] < c[i] - e[i] || p[i] > c[i] + e[i])
            return false;
    return true;
}

float CalculateSqrDistance(const Vector3f& point, const AABB& box)
{
    Vector3f d = point - box.m_Center;
    const float* dv = &d.x;
    const float* e = &box.m_Extent.x;
    float sum = 0;
    for (int i = 0; i < 3; ++i)
    {
        if (dv[i] < -e[i])
            sum += (dv[i] + e[i]) * (dv[i] + e[i]);
        else if (dv[i] > e[i])
            sum += (dv[i] - e[i]) * (dv[i] - e[i]);
    }
    return sum;
}

bool IntersectRayAABB(const Ray3f& ray, const AABB& box, float* tNear, float* tFar)
{
    float nearT = -std::numeric_limits<float>::infinity();
    float farT = std::numeric_limits<float>::infinity();
    const float* c = &box.m_Center.x;
    const float* e = &box.m_Extent.x;
    const float* o = &ray.origin.x;
    const float* dir = &ray.direction.x;
    for (int i = 0; i < 3; ++i)
    {
        // A zero component makes this infinite. With the origin strictly between the two faces,
        // the axis then gives minus and plus infinity and limits nothing; outside them both have
        // the same sign and the ray misses.
        float inv = 1.0f / dir[i];
        float t1 = (c[i] - o[i] - e[i]) * inv;
        float t2 = (c[i] - o[i] + e[i]) * inv;
        if (t2 < t1)
        {
            if (t1 < farT)
                farT = t1;
            if (t2 > nearT)
                nearT = t2;
        }
        else
        {
            if (t2 < farT)
                farT = t2;
            if (t1 > nearT)
                nearT = t1;
        }
        if (nearT > farT || farT < 0)
            return false;
    }
    *tNear = nearT;
    if (tFar)
        *tFar = farT;
    return true;
}
