#pragma once
// dtCorridor: the polygons from where a member stands to where its target
// lies. Moves of either end and shortcuts are spliced into the path instead
// of searching again.
#include "Runtime/Navigation/Core/NavMeshQuery.h"

struct dtCorridor
{
    static constexpr uint8_t kValid = 1;
    static constexpr uint8_t kPartial = 2;

    float position[3] = {};
    float target[3] = {};
    const dtNavMesh* navMesh = nullptr;
    dtPolyRef* path = nullptr;
    int32_t pathCount = 0;
    int32_t maxPath = 0;
    uint8_t flags = 0;
    int32_t meshVersion = 0;

    dtCorridor() = default;
    dtCorridor(const dtCorridor&) = delete;
    dtCorridor& operator=(const dtCorridor&) = delete;
    // Takes over the path; the source is left empty.
    dtCorridor(dtCorridor&& other) noexcept;
    ~dtCorridor() { release(); }

    bool init(const dtNavMesh* mesh, int maxPathCount);
    void release();
    void reset(dtPolyRef ref, const float* pos);
    void collapseToTarget();
    void setCorridor(const float* targetPos, const dtPolyRef* polys, int count, bool partial,
                     const dtNavMeshQuery* query);
    dtStatusCode findCorners(float* corners, uint8_t* cornerFlags, dtPolyRef* cornerPolys, int* count, int maxCorners,
                             const dtNavMeshQuery* query) const;
    void movePosition(const float* pos, dtNavMeshQuery* query, const dtQueryFilter* filter);
    void moveTargetPosition(const float* pos, dtNavMeshQuery* query, const dtQueryFilter* filter);
    void optimizeVisibility(const float* next, dtNavMeshQuery* query, const dtQueryFilter* filter);
    bool optimizeTopology(dtNavMeshQuery* query, const dtQueryFilter* filter);
    bool moveOverOffMeshConnection(dtPolyRef connection, float* start, float* end, const dtNavMeshQuery* query);

    void setValid(bool on) { flags = on ? (flags | kValid) : (flags & ~kValid); }
    void setPartial(bool on) { flags = on ? (flags | kPartial) : (flags & ~kPartial); }
    bool isValid() const { return flags & kValid; }
    bool isPartial() const { return flags & kPartial; }
    bool isStale() const { return meshVersion == 0 || meshVersion != navMesh->version(); }
    void setStale(bool stale) { meshVersion = stale ? 0 : navMesh->version(); }
};

// The three splices of visited polygons into a path; each returns the new
// path count.
int mergeStartMoved(dtPolyRef* path, int count, int maxPath, const dtPolyRef* visited, int visitedCount);
int mergeEndMoved(dtPolyRef* path, int count, int maxPath, const dtPolyRef* visited, int visitedCount);
int mergeStartShortcut(dtPolyRef* path, int count, int maxPath, const dtPolyRef* visited, int visitedCount);

// Length from pos through the corners to the path's end; +infinity when the
// corners do not reach it.
float pathLength(const float* pos, int cornerCount, const uint8_t* cornerFlags, const float* corners,
                 const dtCorridor& corridor);
