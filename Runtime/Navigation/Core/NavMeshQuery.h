#pragma once
// dtNavMeshQuery: the read-only worker over one dtNavMesh. It answers
// nearest-polygon, closest-point, height and portal questions, and owns the
// node memory of the time-sliced path search, the straight-path funnel, the
// surface slide and the ray casts. One thread uses a query at a time.
#include "Runtime/Navigation/Core/NavMesh.h"
#include "Runtime/Navigation/Core/NavNodePool.h"

// Which polygons may be used (flags AND includeMask nonzero) and what each
// area costs per unit of distance.
struct dtQueryFilter
{
    static constexpr int kAreaCount = 32;
    float areaCost[kAreaCount];
    uint32_t includeMask = 0xFFFFFFFFu;

    dtQueryFilter()
    {
        for (float& cost : areaCost)
            cost = 1.0f;
    }
    // Areas without a cost entry walk at the plain cost.
    float costOf(uint32_t area) const { return area < uint32_t(kAreaCount) ? areaCost[area] : 1.0f; }
};

// Surface heights from outside the mesh's own detail triangles.
class dtHeightQuery
{
public:
    virtual ~dtHeightQuery() = default;
    virtual dtStatusCode getHeight(const dtMeshTile* tile, const dtPolygon* poly, const float* point,
                                   float* height) const = 0;
};

// Straight-path point flags.
constexpr uint8_t kDtStraightPathStart = 1;
constexpr uint8_t kDtStraightPathEnd = 2;
constexpr uint8_t kDtStraightPathOffMesh = 4;

class dtNavMeshQuery
{
public:
    static constexpr int kTinyPoolNodes = 64;
    static constexpr int kTinyPoolBuckets = 64;

    // Null when an allocation fails or maxNodes is 1..3 or above 65535.
    static dtNavMeshQuery* create(const dtNavMesh* mesh, int maxNodes);
    static void destroy(dtNavMeshQuery* query);

    const dtNavMesh* navMesh() const { return m_navMesh; }
    void setHeightQuery(const dtHeightQuery* heightQuery) { m_heightQuery = heightQuery; }
    const dtSearchNodePool* nodePool() const { return m_nodePool; }

    // Polygons and points.
    dtStatusCode findNearestPoly(const float* center, const float* extents, const dtQueryFilter* filter,
                                 dtPolyRef* nearestRef, float* nearestPoint) const;
    void closestPointOnPoly(const dtMeshTile* tile, const dtPolygon* poly, dtPolyRef ref, const float* point,
                            float* closest) const;
    dtStatusCode closestPointOnPolyByRef(dtPolyRef ref, const float* point, float* closest) const;
    dtStatusCode closestPointOnPolyOutline(dtPolyRef ref, const float* point, float* closest) const;
    dtStatusCode getPolyHeightByRef(dtPolyRef ref, const float* point, float* height) const;
    dtStatusCode getPolyHeight(const dtMeshTile* tile, const dtPolygon* poly, const float* point,
                               float* height) const;
    bool passesFilter(dtPolyRef ref, const dtQueryFilter* filter) const;
    float getCost(const dtQueryFilter* filter, dtPolyRef ref) const;
    // The same for a polygon already resolved from ref.
    float getPolyCost(const dtQueryFilter* filter, dtPolyRef ref, const dtPolygon* poly) const
    {
        return poly->type() == kDtPolyTypeOffMesh ? offMeshCost(filter, ref, poly) : filter->costOf(poly->area());
    }
    dtStatusCode getPortalPoints(dtPolyRef from, dtPolyRef to, float* left, float* right, uint8_t* fromType,
                                 uint8_t* toType) const;
    dtStatusCode collectWallSegments(dtPolyRef ref, const dtQueryFilter* filter, float* segments,
                                     dtPolyRef* neighbours, int* count, int capacity) const;
    dtStatusCode collectNeighbourhood(dtPolyRef startRef, const float* center, float radius,
                                      const dtQueryFilter* filter, dtPolyRef* refs, dtPolyRef* parents, int* count,
                                      int capacity);

    // Time-sliced A* over polygons.
    dtStatusCode beginPathSearch(dtPolyRef startRef, dtPolyRef endRef, const float* startPos, const float* endPos,
                                 const dtQueryFilter* filter);
    dtStatusCode continuePathSearch(int budget, int* iterationsDone);
    dtStatusCode finishPathSearch(dtPolyRef* path, int* count, int capacity);
    dtStatusCode finishPathSearchPartial(const dtPolyRef* existing, int existingCount, dtPolyRef* path, int* count,
                                         int capacity);

    // Corner points of a polygon path, and straight moves over the surface.
    dtStatusCode buildStraightPath(const float* startPos, const float* endPos, const dtPolyRef* path, int pathCount,
                                   float* points, uint8_t* flags, dtPolyRef* refs, int* count, int capacity) const;
    dtStatusCode slideAlongSurface(dtPolyRef startRef, const float* startPos, const float* endPos,
                                   const dtQueryFilter* filter, float* result, dtPolyRef* visited,
                                   int* visitedCount, int capacity);
    dtStatusCode castRay(dtPolyRef startRef, const float* startPos, const float* endPos, const dtQueryFilter* filter,
                         float* t, float* hitPoint, float* hitNormal, dtPolyRef* path, int* pathCount,
                         int capacity) const;
    dtStatusCode castRayWithCost(dtPolyRef startRef, const float* startPos, const float* endPos,
                                 const dtQueryFilter* filter, float* t, float* hitNormal, uint32_t* lastFlags,
                                 float* cost, float* hitHeight) const;

private:
    dtNavMeshQuery() = default;
    ~dtNavMeshQuery();
    void clearSearch();
    // The node being expanded, its tile and its polygon (null for a run-time
    // connection).
    struct SearchStep
    {
        dtSearchNode* best;
        const dtMeshTile* tile;
        const dtPolygon* poly;
        uint32_t polyMask;    // the mesh's
        uint32_t includeMask; // the filter's
    };
    // link: the static link followed to the neighbour, null for a dynamic one.
    // Inlined into the search loop: it runs for every link.
    [[gnu::always_inline]] inline void expandLink(const SearchStep& step, dtPolyRef neighbourRef,
                                                  const dtPolygonLink* link);
    // dtDist(point, the closest point on the polygon), found without making
    // the point where it lies on a flat outline. Inlined into the search.
    [[gnu::always_inline]] inline float distanceToPoly(const dtMeshTile* tile, const dtPolygon* poly, dtPolyRef ref,
                                                       const float* point) const;
    // getPortalPoints for references already resolved; a null polygon is a
    // reference that does not resolve.
    dtStatusCode portalPoints(dtPolyRef from, const dtMeshTile* fromTile, const dtPolygon* fromPoly, dtPolyRef to,
                              const dtMeshTile* toTile, const dtPolygon* toPoly, float* left, float* right,
                              uint8_t* fromType, uint8_t* toType) const;
    dtStatusCode writeReversedPath(dtSearchNode* last, dtPolyRef* path, int* count, int capacity) const;
    float offMeshCost(const dtQueryFilter* filter, dtPolyRef ref, const dtPolygon* poly) const;
    bool fanHeight(const dtMeshTile* tile, const dtPolygon* poly, const float* point, float* height) const;

    const dtNavMesh* m_navMesh = nullptr;
    const dtHeightQuery* m_heightQuery = nullptr;
    dtStatusCode m_status = kDtFailure;
    dtSearchNode* m_lastBestNode = nullptr;
    float m_lastBestNodeCost = 0.0f;
    dtPolyRef m_startRef = 0;
    dtPolyRef m_endRef = 0;
    float m_startPos[3] = {};
    float m_endPos[3] = {};
    const dtQueryFilter* m_filter = nullptr;
    dtSearchNodePool* m_tinyNodePool = nullptr;
    dtSearchNodePool* m_nodePool = nullptr;
    dtSearchNodeHeap* m_openList = nullptr;
};
