#pragma once
// dtLocalWalls: the up to eight nearest wall segments around a member,
// gathered again only when it has moved a quarter of the range away.
#include "Runtime/Navigation/Core/NavMeshQuery.h"

struct dtLocalWalls
{
    static constexpr int kMaxSegments = 8;
    struct Segment
    {
        float p[3];
        float q[3];
        float distSq;
    };

    float center[3];
    Segment segments[kMaxSegments];
    int32_t segmentCount = 0;

    dtLocalWalls() { reset(); }
    void reset();
    // Walls of the polygons within `range` of `point`, nearest first.
    void update(dtPolyRef ref, const float* point, float range, dtNavMeshQuery* query, const dtQueryFilter* filter);

private:
    void insert(const float* p, const float* q, float distSq);
};
