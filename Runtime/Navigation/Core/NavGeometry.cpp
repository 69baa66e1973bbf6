/*
 * Answers the point, segment, triangle and polygon questions that are too long for an inline
 * helper. The polygon tests work in x-z and read the sign of NavPerp2D along an edge, where zero
 * or more means inside. That fixes the winding pointInConvexPolygon and intersectSegmentPolygon2D
 * expect, for example (0,0), (0,1), (1,1), (1,0) in x-z. The functions keep no state between
 * calls.
 */
#include "Runtime/Navigation/Core/NavGeometry.h"

#include <cmath>

namespace
{
float NavDot3(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
void NavSub3(float* out, const float* a, const float* b)
{
    out[0] = a[0] - b[0], out[1] = a[1] - b[1], out[2] = a[2] - b[2];
}
// z-x cross product of two x-z vectors.
float NavPerp2D(const float* u, const float* v) { return u[2] * v[0] - u[0] * v[2]; }
} // namespace

bool dtFinite3(const float* v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

// Tests the corner and edge regions in turn and returns at the first that holds p, so the interior
// case at the end relies on the earlier ones having failed.
void closestPointOnTriangle(const float* p, const float* a, const float* b, const float* c, float* out)
{
    float ab[3], ac[3], ap[3];
    NavSub3(ab, b, a), NavSub3(ac, c, a), NavSub3(ap, p, a);
    const float d1 = NavDot3(ab, ap), d2 = NavDot3(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f)
        return dtCopy(out, a);
    float bp[3];
    NavSub3(bp, p, b);
    const float d3 = NavDot3(ab, bp), d4 = NavDot3(ac, bp);
    if (d3 >= 0.0f && d4 <= d3)
        return dtCopy(out, b);
    // d1 - d3 is the squared length of ab. With a (0,0,0), b (4,0,0), c (0,0,4) and p (1,5,-2), d1
    // is 4, d3 is -12 and vc is -128, so t is 4 / 16 and out is (1,0,0).
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f)
        return dtLerp(out, a, b, d1 / (d1 - d3));
    float cp[3];
    NavSub3(cp, p, c);
    const float d5 = NavDot3(ab, cp), d6 = NavDot3(ac, cp);
    if (d6 >= 0.0f && d5 <= d6)
        return dtCopy(out, c);
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f)
        return dtLerp(out, a, c, d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return dtLerp(out, b, c, (d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1.0f / (va + vb + vc);
    const float v = vb * denom, w = vc * denom;
    for (int i = 0; i < 3; ++i)
        out[i] = a[i] + ab[i] * v + ac[i] * w;
}

// Narrows [tmin, tmax] edge by edge. For the unit square and a segment from x -1 to 3 at z 0.5, it
// gives tmin 0.25 and tmax 0.5. An edge index stays -1 when the segment starts or ends inside.
bool intersectSegmentPolygon2D(const float* p0, const float* p1, const float* verts, int count, float& tmin,
                               float& tmax, int& enteringEdge, int& leavingEdge)
{
    tmin = 0.0f, tmax = 1.0f;
    enteringEdge = leavingEdge = -1;
    float dir[3];
    NavSub3(dir, p1, p0);
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        float edge[3], diff[3];
        NavSub3(edge, &verts[i * 3], &verts[j * 3]);
        NavSub3(diff, p0, &verts[j * 3]);
        const float n = NavPerp2D(edge, diff);
        const float d = NavPerp2D(dir, edge);
        // A parallel segment never crosses this edge, so it is either outside it altogether or not
        // limited by it.
        if (std::fabs(d) < 1e-8f)
        {
            if (n < 0.0f)
                return false;
            continue;
        }
        const float t = n / d;
        if (d < 0.0f)
        {
            if (t > tmin)
            {
                tmin = t, enteringEdge = j;
                if (tmin > tmax)
                    return false;
            }
        }
        else if (t < tmax)
        {
            tmax = t, leavingEdge = j;
            if (tmax < tmin)
                return false;
        }
    }
    return true;
}

// Solves for the x-z weights u of c and v of b, then applies them to y. height is left untouched
// on false.
bool heightOnTriangle(const float* point, const float* a, const float* b, const float* c, float& height)
{
    float v0[3], v1[3], v2[3];
    NavSub3(v0, c, a), NavSub3(v1, b, a), NavSub3(v2, point, a);
    const float dot00 = v0[0] * v0[0] + v0[2] * v0[2];
    const float dot01 = v0[0] * v1[0] + v0[2] * v1[2];
    const float dot02 = v0[0] * v2[0] + v0[2] * v2[2];
    const float dot11 = v1[0] * v1[0] + v1[2] * v1[2];
    const float dot12 = v1[0] * v2[0] + v1[2] * v2[2];
    const float denom = dot00 * dot11 - dot01 * dot01;
    // Zero means the triangle has no area in x-z, as when it stands upright.
    if (denom == 0.0f)
        return false;
    const float inv = 1.0f / denom;
    const float u = (dot11 * dot02 - dot01 * dot12) * inv;
    const float v = (dot00 * dot12 - dot01 * dot02) * inv;
    const float eps = 1e-4f;
    if (u >= -eps && v >= -eps && (u + v) <= 1.0f + eps)
    {
        height = a[1] + v0[1] * u + v1[1] * v;
        return true;
    }
    return false;
}

bool pointInConvexPolygon(const float* point, const float* verts, int count)
{
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        float edge[3], diff[3];
        NavSub3(edge, &verts[i * 3], &verts[j * 3]);
        NavSub3(diff, point, &verts[j * 3]);
        if (NavPerp2D(edge, diff) < 0.0f)
            return false;
    }
    return true;
}

namespace
{
void NavProjectPolygon(const float* axis, const float* verts, int count, float& lo, float& hi)
{
    lo = hi = axis[0] * verts[0] + axis[2] * verts[2];
    for (int i = 1; i < count; ++i)
    {
        const float d = axis[0] * verts[i * 3] + axis[2] * verts[i * 3 + 2];
        lo = d < lo ? d : lo;
        hi = d > hi ? d : hi;
    }
}

// Tries the normals of a's edges only, hence the two calls in polygonsOverlap2D. Touching counts
// as separated: squares meeting at x = 1 have amax - eps below bmin.
bool NavSeparatedOnEdges(const float* a, int countA, const float* b, int countB)
{
    const float eps = 1e-4f;
    for (int i = 0, j = countA - 1; i < countA; j = i++)
    {
        const float* va = &a[j * 3];
        const float* vb = &a[i * 3];
        const float axis[3] = {vb[2] - va[2], 0.0f, -(vb[0] - va[0])};
        float amin, amax, bmin, bmax;
        NavProjectPolygon(axis, a, countA, amin, amax);
        NavProjectPolygon(axis, b, countB, bmin, bmax);
        if ((amin + eps) > bmax || (amax - eps) < bmin)
            return true;
    }
    return false;
}
} // namespace

bool polygonsOverlap2D(const float* a, int countA, const float* b, int countB)
{
    return !NavSeparatedOnEdges(a, countA, b, countB) && !NavSeparatedOnEdges(b, countB, a, countA);
}
