#pragma once
// The x-z outlines of a tile's polygons, ready for closest-point tests: each
// corner with the edge to the next corner and its squared length, made once
// when the tile is inserted. They hold the very values a walk over the
// corners computes, so the walks below give the same bits as one.
#include "Runtime/Navigation/Core/NavMeshData.h"

#include <cstdint>
#include <xmmintrin.h>

struct dtMeshTile;

struct dtOutlineEdge
{
    float x, z;     // corner j
    float dx, dz;   // corner j + 1 minus corner j
    float lengthSq; // dx * dx + dz * dz
};

struct dtPolyOutline
{
    uint32_t firstEdge; // the polygon's edges are firstEdge .. firstEdge + vertCount - 1
    // Every corner and detail vertex has one height, bit for bit, and it is not -0.
    uint32_t flatSurface;
    float minZ, maxZ; // of the corners
};

// Fills tile.outlines and tile.outlineEdges from the tile's polygons, in one
// allocation; false when memory runs out.
bool dtBuildTileOutlines(dtMeshTile& tile);
void dtFreeTileOutlines(dtMeshTile& tile);

// Whether (px, pz) is inside the outline by the crossing rule.
[[gnu::always_inline]] inline bool dtInsideOutline(const dtPolyOutline& outline, const dtOutlineEdge* edges, int n,
                                                   float px, float pz)
{
    // No edge straddles a line outside the corners' z range.
    if (!(pz >= outline.minZ && pz < outline.maxZ))
        return false;
    bool inside = false;
    for (int j = 0; j < n; ++j)
    {
        const dtOutlineEdge& a = edges[j];
        const dtOutlineEdge& b = edges[j + 1 < n ? j + 1 : 0];
        if (((b.z > pz) != (a.z > pz)) && (px < (a.x - b.x) * (pz - b.z) / (a.z - b.z) + b.x))
            inside = !inside;
    }
    return inside;
}

// The nearest point of an outline's first nearest edge to (px, pz).
struct dtOutlineNearest
{
    int edge;
    float t;      // the point's parameter on the edge
    float ex, ez; // the point minus (px, pz)
    float distSq; // ex * ex + ez * ez
};

// One edge's parameter of its nearest point, as distanceToSegmentSq2D finds
// it; the clamps are max and min in the order that keeps -0 and NaN.
[[gnu::always_inline]] inline float dtNearestOnEdgeT(const dtOutlineEdge& e, float px, float pz)
{
    float t = 0.0f;
    if (e.lengthSq > 0.0f)
        t = (e.dx * (px - e.x) + e.dz * (pz - e.z)) / e.lengthSq;
    t = _mm_cvtss_f32(_mm_max_ss(_mm_setzero_ps(), _mm_set_ss(t)));
    return _mm_cvtss_f32(_mm_min_ss(_mm_set_ss(1.0f), _mm_set_ss(t)));
}

[[gnu::always_inline]] inline dtOutlineNearest dtNearestOnOutline(const dtOutlineEdge* edges, int n, float px,
                                                                  float pz)
{
    dtOutlineNearest best{};
    for (int j = 0; j < n; ++j)
    {
        const dtOutlineEdge& e = edges[j];
        const float t = dtNearestOnEdgeT(e, px, pz);
        const float ex = e.x + t * e.dx - px, ez = e.z + t * e.dz - pz;
        const float d = ex * ex + ez * ez;
        if (j == 0 || d < best.distSq)
            best.edge = j, best.t = t, best.ex = ex, best.ez = ez, best.distSq = d;
    }
    return best;
}
