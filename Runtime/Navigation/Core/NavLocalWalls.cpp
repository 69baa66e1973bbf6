/*
 * Keeps a short list of nearby walls, sorted by squared distance. update gathers polygons around a
 * point through the query, drops edges that lead on to a passable polygon, and hands the rest to
 * insert, which holds the order and the size limit.
 */
#include "Runtime/Navigation/Core/NavLocalWalls.h"

#include "Runtime/Navigation/Core/NavGeometry.h"

#include <cstring>

void dtLocalWalls::reset()
{
    // The largest finite float stands for no position, so a distance measured from center to a
    // real point comes out huge.
    center[0] = center[1] = center[2] = 3.4028235e38f;
    segmentCount = 0;
}

void dtLocalWalls::insert(const float* p, const float* q, float distSq)
{
    int at = segmentCount;
    if (segmentCount == 0 || distSq >= segments[segmentCount - 1].distSq)
    {
        // The list is full and this wall is no nearer than the last.
        if (segmentCount >= kMaxSegments)
            return;
    }
    else
    {
        at = 0;
        while (at < segmentCount && segments[at].distSq < distSq)
            ++at;
        // A full list loses its last entry: with 8 held and at = 2, five entries move from 2..6 to
        // 3..7.
        const int moved = (segmentCount < kMaxSegments ? segmentCount : kMaxSegments - 1) - at;
        if (moved > 0)
            std::memmove(&segments[at + 1], &segments[at], sizeof(Segment) * size_t(moved));
    }
    Segment& s = segments[at];
    dtCopy(s.p, p);
    dtCopy(s.q, q);
    s.distSq = distSq;
    if (segmentCount < kMaxSegments)
        ++segmentCount;
}

void dtLocalWalls::update(dtPolyRef ref, const float* point, float range, dtNavMeshQuery* query,
                          const dtQueryFilter* filter)
{
    if (ref == 0)
    {
        reset();
        return;
    }
    dtCopy(center, point);
    segmentCount = 0;

    constexpr int kMaxPolys = 16;
    constexpr int kMaxPolySegments = 18;
    dtPolyRef polys[kMaxPolys];
    int polyCount = 0;
    query->collectNeighbourhood(ref, point, range, filter, polys, nullptr, &polyCount, kMaxPolys);

    const float rangeSq = range * range;
    for (int i = 0; i < polyCount; ++i)
    {
        float segs[kMaxPolySegments * 6];
        dtPolyRef neighbours[kMaxPolySegments];
        int count = 0;
        query->collectWallSegments(polys[i], filter, segs, neighbours, &count, kMaxPolySegments);
        for (int k = 0; k < count; ++k)
        {
            // An edge with a neighbour the filter lets through is an opening, not a wall.
            if (neighbours[k] != 0 && query->passesFilter(neighbours[k], filter))
                continue;
            const float* p = &segs[k * 6];
            const float* q = &segs[k * 6 + 3];
            float t = 0.0f;
            const float distSq = distanceToSegmentSq2D(point, p, q, t);
            if (distSq <= rangeSq)
                insert(p, q, distSq);
        }
    }
}
