#pragma once
// Small vector helpers on float[3] and the polygon geometry the mesh, the
// queries and the paths share. "2D" means the x-z plane.

#include <cmath>

inline void dtCopy(float* out, const float* a) { out[0] = a[0], out[1] = a[1], out[2] = a[2]; }
inline float dtDistSq(const float* a, const float* b)
{
    const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
    return dx * dx + dy * dy + dz * dz;
}
inline float dtDist(const float* a, const float* b) { return std::sqrt(dtDistSq(a, b)); }
inline float dtDistSq2D(const float* a, const float* b)
{
    const float dx = b[0] - a[0], dz = b[2] - a[2];
    return dx * dx + dz * dz;
}
// out = a + (b - a) * t
inline void dtLerp(float* out, const float* a, const float* b, float t)
{
    out[0] = a[0] + (b[0] - a[0]) * t;
    out[1] = a[1] + (b[1] - a[1]) * t;
    out[2] = a[2] + (b[2] - a[2]) * t;
}
inline float dtTriArea2D(const float* a, const float* b, const float* c)
{
    return (c[0] - a[0]) * (b[2] - a[2]) - (b[0] - a[0]) * (c[2] - a[2]);
}
bool dtFinite3(const float* v);

void closestPointOnTriangle(const float* p, const float* a, const float* b, const float* c, float* out);
bool intersectSegmentPolygon2D(const float* p0, const float* p1, const float* verts, int count, float& tmin,
                               float& tmax, int& enteringEdge, int& leavingEdge);
// Squared x-z distance from point to segment p-q; t is the nearest point's
// parameter on the segment.
inline float distanceToSegmentSq2D(const float* point, const float* p, const float* q, float& t)
{
    const float pqx = q[0] - p[0], pqz = q[2] - p[2];
    float dx = point[0] - p[0], dz = point[2] - p[2];
    const float d = pqx * pqx + pqz * pqz;
    t = 0.0f;
    if (d > 0.0f)
        t = (pqx * dx + pqz * dz) / d;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    dx = p[0] + t * pqx - point[0];
    dz = p[2] + t * pqz - point[2];
    return dx * dx + dz * dz;
}
bool heightOnTriangle(const float* point, const float* a, const float* b, const float* c, float& height);
bool pointInConvexPolygon(const float* point, const float* verts, int count);
bool polygonsOverlap2D(const float* a, int countA, const float* b, int countB);
