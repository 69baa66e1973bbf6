#pragma once
// The x-z outlines of a tile's polygons, ready for closest-point tests: each
// corner with the edge to the next corner and its squared length, made once
// when the tile is inserted. They hold the very values a walk over the
// corners computes, so the walks below give the same bits as one.
#include "Runtime/Navigation/Core/NavMeshData.h"

#include <cstdint>
#include <emmintrin.h>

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
};

// Edge j's nearest point to p = (px, pz, 0, 0), as distanceToSegmentSq2D
// finds it, with x and z side by side in the low two lanes: lane by lane the
// same operations in the same order. The clamps are max and min in the
// order that keeps -0 and NaN. Gives t, and e = the point minus p.
[[gnu::always_inline]] inline __m128 dtNearestOnEdge(const dtOutlineEdge& edge, __m128 p, __m128& t)
{
    const __m128 a = _mm_castsi128_ps(_mm_loadu_si64(&edge.x));
    const __m128 d = _mm_castsi128_ps(_mm_loadu_si64(&edge.dx));
    const __m128 lengthSq = _mm_load_ss(&edge.lengthSq);
    t = _mm_setzero_ps();
    if (_mm_comigt_ss(lengthSq, t))
    {
        const __m128 m = _mm_mul_ps(d, _mm_sub_ps(p, a));
        t = _mm_div_ss(_mm_add_ss(m, _mm_shuffle_ps(m, m, 1)), lengthSq);
    }
    t = _mm_min_ss(_mm_set_ss(1.0f), _mm_max_ss(_mm_setzero_ps(), t));
    return _mm_sub_ps(_mm_add_ps(a, _mm_mul_ps(_mm_shuffle_ps(t, t, 0), d)), p);
}

[[gnu::always_inline]] inline dtOutlineNearest dtNearestOnOutline(const dtOutlineEdge* edges, int n, float px,
                                                                  float pz)
{
    const __m128 p = _mm_setr_ps(px, pz, 0.0f, 0.0f);
    __m128 bestT, bestE = dtNearestOnEdge(edges[0], p, bestT);
    __m128 sq = _mm_mul_ps(bestE, bestE);
    __m128 bestDist = _mm_add_ss(sq, _mm_shuffle_ps(sq, sq, 1));
    int best = 0;
    for (int j = 1; j < n; ++j)
    {
        __m128 t;
        const __m128 e = dtNearestOnEdge(edges[j], p, t);
        sq = _mm_mul_ps(e, e);
        const __m128 dist = _mm_add_ss(sq, _mm_shuffle_ps(sq, sq, 1));
        if (_mm_cvtss_f32(dist) < _mm_cvtss_f32(bestDist))
            best = j, bestT = t, bestE = e, bestDist = dist;
    }
    return {best, _mm_cvtss_f32(bestT), _mm_cvtss_f32(bestE), _mm_cvtss_f32(_mm_shuffle_ps(bestE, bestE, 1))};
}
