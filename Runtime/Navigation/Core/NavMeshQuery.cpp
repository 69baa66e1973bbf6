/*
 * Answers read-only questions about a navigation mesh, such as the nearest polygon, surface
 * heights, costs, portals and wall segments. A reference is first resolved to its tile and
 * polygon; where that fails, the filter, cost and portal methods look for a run-time connection
 * instead. Nearest-polygon searches hand a callback to the mesh, which comes back here for the
 * closest point, made up of an outline pass and a height pass. The mesh is borrowed and must
 * outlive the query object, which is made by create and released by destroy.
 */
#include "Runtime/Navigation/Core/NavMeshQuery.h"

#include "Runtime/Navigation/Core/NavGeometry.h"
#include "Runtime/Navigation/Core/NavLinkPortal.h"
#include "Runtime/Navigation/Core/NavMemory.h"

#include <cmath>
#include <new>

namespace
{
// Differs from the search used for linking in that a polygon must share a flag with includeMask.
// Connections that were switched off have zero flags and never pass. Equal distances keep the
// first polygon delivered.
class QueryNearestPoly final : public dtQueryCallback
{
public:
    QueryNearestPoly(const dtNavMeshQuery& query, const dtQueryFilter* filter, const float* center)
        : m_query(query), m_filter(filter), m_center(center)
    {
    }
    void process(const dtMeshTile* tile, const dtPolyRef* refs, const dtPolygon* const* polys, int count) override
    {
        for (int i = 0; i < count; ++i)
        {
            if ((polys[i]->flags & m_filter->includeMask) == 0)
                continue;
            float closest[3];
            m_query.closestPointOnPoly(tile, polys[i], refs[i], m_center, closest);
            const float d = dtDistSq(m_center, closest);
            if (d < bestDistSq)
                bestDistSq = d, bestRef = refs[i], dtCopy(bestPoint, closest);
        }
    }
    float bestDistSq = kDtFloatMax;
    dtPolyRef bestRef = 0;
    float bestPoint[3] = {};

private:
    const dtNavMeshQuery& m_query;
    const dtQueryFilter* m_filter;
    const float* m_center;
};

// Steps 1-2 of the closest point: the point itself when inside (by the
// crossing rule), else the nearest point of the first nearest edge. True
// when the point is inside.
[[gnu::always_inline]] inline bool QueryClosestOnOutline(const dtMeshTile* tile, const dtPolygon* poly,
                                                          const float* point, float* closest)
{
    const int n = poly->vertCount;
    // Outlines run parallel to the polygon array, so poly must point into this very tile for the
    // subtraction to give its index.
    const dtPolyOutline& outline = tile->outlines[poly - tile->polys];
    const dtOutlineEdge* edges = tile->outlineEdges + outline.firstEdge;
    if (dtInsideOutline(outline, edges, n, point[0], point[2]))
    {
        // The point is returned with its own height, which may lie above or below the surface.
        // closestPointOnPoly corrects that afterwards; closestPointOnPolyOutline hands it out as
        // it is.
        dtCopy(closest, point);
        return true;
    }
    const dtOutlineNearest best = dtNearestOnOutline(edges, n, point[0], point[2]);
    // The last edge closes the loop: with five vertices, edge 4 runs from vertex 4 back to vertex
    // 0.
    const int next = best.edge + 1 < n ? best.edge + 1 : 0;
    dtLerp(closest, dtPolyVertex(tile, *poly, best.edge), dtPolyVertex(tile, *poly, next), best.t);
    return false;
}
} // namespace

dtNavMeshQuery* dtNavMeshQuery::create(const dtNavMesh* mesh, int maxNodes)
{
    // A size of 0 is valid and gives a query with the tiny pool alone, without a node pool or an
    // open list. Sizes 1 to 3 are refused, as are negative ones and those above the pool's limit.
    if (mesh == nullptr || maxNodes < 0 || (maxNodes > 0 && maxNodes < 4) || maxNodes > dtSearchNodePool::kMaxNodes)
        return nullptr;
    void* memory = navAlloc(sizeof(dtNavMeshQuery));
    if (memory == nullptr)
        return nullptr;
    auto* query = new (memory) dtNavMeshQuery();
    query->m_navMesh = mesh;
    query->m_tinyNodePool = dtSearchNodePool::create(kTinyPoolNodes, kTinyPoolBuckets);
    bool ok = query->m_tinyNodePool != nullptr;
    if (ok && maxNodes > 0)
    {
        // The second argument is the node count rounded up to a power of two: 1000 gives 1024,
        // while 1024 stays.
        query->m_nodePool = dtSearchNodePool::create(maxNodes, int(std::bit_ceil(uint32_t(maxNodes))));
        query->m_openList = dtSearchNodeHeap::create(maxNodes);
        ok = query->m_nodePool && query->m_openList;
    }
    // A half-built query is undone by the ordinary destroy, so the destructor must cope with pools
    // that were never made.
    if (!ok)
    {
        destroy(query);
        return nullptr;
    }
    return query;
}

void dtNavMeshQuery::destroy(dtNavMeshQuery* query)
{
    if (query == nullptr)
        return;
    // The object was built by placement new in navAlloc memory, so the destructor is called by
    // hand and the memory goes back through navFree. A plain delete would use the wrong allocator.
    query->~dtNavMeshQuery();
    navFree(query);
}

dtNavMeshQuery::~dtNavMeshQuery()
{
    dtSearchNodePool::destroy(m_tinyNodePool);
    dtSearchNodePool::destroy(m_nodePool);
    dtSearchNodeHeap::destroy(m_openList);
}

dtStatusCode dtNavMeshQuery::findNearestPoly(const float* center, const float* extents, const dtQueryFilter* filter,
                                             dtPolyRef* nearestRef, float* nearestPoint) const
{
    if (!dtFinite3(center) || !dtFinite3(extents))
        return kDtFailure | kDtInvalidParam;
    QueryNearestPoly best(*this, filter, center);
    m_navMesh->queryPolygons(center, extents, &best);
    if (nearestRef)
        *nearestRef = best.bestRef;
    if (nearestPoint)
        dtCopy(nearestPoint, best.bestPoint);
    // Finding nothing is a success too. The reference is then 0 and the point is all zeros, so
    // callers have to test the reference before using the point.
    return kDtSuccess;
}

// The outline pass fixes x and z, then the height pass replaces y. Height mesh tiles fall back on
// the polygon's own fan when no height is available. If that fails as well, y stays as the outline
// pass left it, which for a point inside is the caller's own height.
void dtNavMeshQuery::closestPointOnPoly(const dtMeshTile* tile, const dtPolygon* poly, dtPolyRef, const float* point,
                                        float* closest) const
{
    // On a flat surface the detail pass cannot change a point of the outline.
    const bool inside = QueryClosestOnOutline(tile, poly, point, closest);
    // A point inside needs the height pass even on a flat polygon, as its y came from the caller.
    // An installed height query may answer with another surface, so it rules out the shortcut as
    // well.
    if (!inside && tile->outlines[poly - tile->polys].flatSurface && m_heightQuery == nullptr)
        return;
    float h = closest[1];
    if (!dtStatusFailed(getPolyHeight(tile, poly, closest, &h)))
        closest[1] = h;
    else if ((tile->header->flags & kDtTileHeightMesh) && fanHeight(tile, poly, closest, &h))
        closest[1] = h;
}

dtStatusCode dtNavMeshQuery::closestPointOnPolyByRef(dtPolyRef ref, const float* point, float* closest) const
{
    const dtMeshTile* tile;
    const dtPolygon* poly;
    if (dtStatusFailed(m_navMesh->resolvePolyRef(ref, &tile, &poly)))
        return kDtFailure | kDtInvalidParam;
    if (poly->type() == kDtPolyTypeOffMesh)
    {
        const float* a = dtPolyVertex(tile, *poly, 0);
        const float* b = dtPolyVertex(tile, *poly, 1);
        // Snaps to the nearer end of the connection, not to a point along it. A tie gives the
        // second end.
        dtCopy(closest, dtDistSq(point, a) < dtDistSq(point, b) ? a : b);
        return kDtSuccess;
    }
    closestPointOnPoly(tile, poly, ref, point, closest);
    return kDtSuccess;
}

dtStatusCode dtNavMeshQuery::closestPointOnPolyOutline(dtPolyRef ref, const float* point, float* closest) const
{
    const dtMeshTile* tile;
    const dtPolygon* poly;
    if (dtStatusFailed(m_navMesh->resolvePolyRef(ref, &tile, &poly)))
        return kDtFailure | kDtInvalidParam;
    QueryClosestOnOutline(tile, poly, point, closest);
    return kDtSuccess;
}

dtStatusCode dtNavMeshQuery::getPolyHeightByRef(dtPolyRef ref, const float* point, float* height) const
{
    const dtMeshTile* tile;
    const dtPolygon* poly;
    if (dtStatusFailed(m_navMesh->resolvePolyRef(ref, &tile, &poly)))
        return kDtFailure | kDtInvalidParam;
    return getPolyHeight(tile, poly, point, height);
}

dtStatusCode dtNavMeshQuery::getPolyHeight(const dtMeshTile* tile, const dtPolygon* poly, const float* point,
                                           float* height) const
{
    if (poly->type() == kDtPolyTypeOffMesh)
    {
        const float* a = dtPolyVertex(tile, *poly, 0);
        const float* b = dtPolyVertex(tile, *poly, 1);
        const float da = dtDist(point, a), db = dtDist(point, b);
        // Blends the end heights by distance. With heights 2 and 6 and distances 1 and 3, the
        // result is 2 + 4 * 1 / 4 = 3. The test avoids dividing by zero when both ends coincide
        // with the point.
        if (height)
            *height = da + db > 0.0f ? a[1] + (b[1] - a[1]) * da / (da + db) : a[1];
        return kDtSuccess;
    }
    // An installed height query decides alone for ground polygons; its failure is passed on
    // without trying the detail triangles.
    if (m_heightQuery != nullptr)
        return m_heightQuery->getHeight(tile, poly, point, height);
    // Without a height query, such tiles fail here, and closestPointOnPoly takes that as its cue
    // to try fanHeight.
    if (tile->header->flags & kDtTileHeightMesh)
        return kDtFailure;
    const int ip = int(poly - tile->polys);
    if (ip >= tile->header->detailMeshCount || tile->detailMeshes[ip].triCount == 0)
        return kDtFailure | kDtInvalidParam;
    const dtDetailSubMesh& sub = tile->detailMeshes[ip];
    // The first triangle that accepts the point wins, so order matters where triangles overlap.
    // height may be null, which turns the call into a mere test of whether the point is covered.
    for (int t = 0; t < sub.triCount; ++t)
    {
        const dtDetailTriangle& tri = tile->detailTris[sub.triBase + t];
        const float* v[3];
        for (int k = 0; k < 3; ++k)
            v[k] = dtDetailTriVertex(tile, *poly, sub, tri, k);
        float h;
        if (heightOnTriangle(point, v[0], v[1], v[2], h))
        {
            if (height)
                *height = h;
            return kDtSuccess;
        }
    }
    return kDtFailure | kDtInvalidParam;
}

// Uses only the polygon's corners, in the same fan around vertex 0 as the mesh's own closest point
// search. height must not be null here and is left untouched when no triangle accepts the point.
bool dtNavMeshQuery::fanHeight(const dtMeshTile* tile, const dtPolygon* poly, const float* point, float* height) const
{
    for (int i = 2; i < poly->vertCount; ++i)
    {
        float h;
        if (heightOnTriangle(point, dtPolyVertex(tile, *poly, 0), dtPolyVertex(tile, *poly, i - 1),
                             dtPolyVertex(tile, *poly, i), h))
        {
            *height = h;
            return true;
        }
    }
    return false;
}

bool dtNavMeshQuery::passesFilter(dtPolyRef ref, const dtQueryFilter* filter) const
{
    // Run-time connections never resolve as polygons, so resolve first.
    const dtMeshTile* tile;
    const dtPolygon* poly;
    if (!dtStatusFailed(m_navMesh->resolvePolyRef(ref, &tile, &poly)))
        return (poly->flags & filter->includeMask) != 0;
    const dtDynamicOffMeshLink* dynamic = m_navMesh->findDynamicOffMeshLink(ref);
    // The mask is tested against the flag of the connection's area. A firstLink of -1 fails the
    // connection whatever the mask says.
    return dynamic && (filter->includeMask & dtAreaFlag(dynamic->area)) && dynamic->firstLink != -1;
}

float dtNavMeshQuery::getCost(const dtQueryFilter* filter, dtPolyRef ref) const
{
    const dtMeshTile* tile;
    const dtPolygon* poly;
    if (dtStatusFailed(m_navMesh->resolvePolyRef(ref, &tile, &poly)))
    {
        const dtDynamicOffMeshLink* dynamic = m_navMesh->findDynamicOffMeshLink(ref);
        // A reference that is neither a polygon nor a run-time connection is priced at
        // kDtFloatMax; the caller gets no other sign of it.
        if (dynamic == nullptr)
            return kDtFloatMax;
        return dynamic->costOverride != -1.0f ? dynamic->costOverride : filter->costOf(dynamic->area);
    }
    return getPolyCost(filter, ref, poly);
}

// An override in the record beats the filter. Without one, or without a record, the cost of the
// polygon's area applies.
float dtNavMeshQuery::offMeshCost(const dtQueryFilter* filter, dtPolyRef ref, const dtPolygon* poly) const
{
    const dtOffMeshLinkRecord* record;
    if (m_navMesh->findOffMeshRecord(ref, &record, nullptr) && record->costOverride != -1.0f)
        return record->costOverride;
    return filter->costOf(poly->area());
}

dtStatusCode dtNavMeshQuery::getPortalPoints(dtPolyRef from, dtPolyRef to, float* left, float* right,
                                             uint8_t* fromType, uint8_t* toType) const
{
    // The pointers start as null because portalPoints reads a null polygon as a run-time
    // connection. The status of both lookups is ignored for the same reason.
    const dtMeshTile *fromTile = nullptr, *toTile = nullptr;
    const dtPolygon *fromPoly = nullptr, *toPoly = nullptr;
    m_navMesh->resolvePolyRef(from, &fromTile, &fromPoly);
    m_navMesh->resolvePolyRef(to, &toTile, &toPoly);
    return portalPoints(from, fromTile, fromPoly, to, toTile, toPoly, left, right, fromType, toType);
}

dtStatusCode dtNavMeshQuery::portalPoints(dtPolyRef from, const dtMeshTile* fromTile, const dtPolygon* fromPoly,
                                          dtPolyRef to, const dtMeshTile* toTile, const dtPolygon* toPoly, float* left,
                                          float* right, uint8_t* fromType, uint8_t* toType) const
{
    const bool fromResolves = fromPoly != nullptr, toResolves = toPoly != nullptr;
    if (!fromResolves || !toResolves)
    {
        // A reference that does not resolve is a run-time connection.
        const dtMeshTile* fromOwner = m_navMesh->tileOfRef(from);
        if (fromOwner == nullptr || m_navMesh->tileOfRef(to) == nullptr)
            return kDtFailure | kDtInvalidParam;
        // The types are written before the link is looked up, so they can be set even though the
        // call goes on to fail.
        if (fromType)
            *fromType = fromResolves ? fromPoly->type() : kDtPolyTypeOffMesh;
        if (toType)
            *toType = toResolves ? toPoly->type() : kDtPolyTypeOffMesh;
        // If from resolved, then to is the run-time side. If neither did, from is taken as the
        // connection.
        const dtDynamicOffMeshLink* con = m_navMesh->findDynamicOffMeshLink(fromResolves ? to : from);
        if (con == nullptr)
            return kDtFailure;
        for (const dtPolygonLink* l = m_navMesh->firstLinkOf(fromOwner, from); l; l = m_navMesh->nextLinkOf(fromOwner, l))
            if (l->ref == to)
            {
                // A connection is entered or left at a single point, so both sides of the portal
                // coincide. Edge 0 selects the start, any other edge the end.
                dtCopy(left, l->edge == 0 ? con->start : con->end);
                dtCopy(right, left);
                return kDtSuccess;
            }
        return kDtFailure;
    }
    if (fromType)
        *fromType = fromPoly->type();
    if (toType)
        *toType = toPoly->type();
    if (fromPoly->type() == kDtPolyTypeOffMesh || toPoly->type() == kDtPolyTypeOffMesh)
    {
        // The connection end that joins the two.
        const bool fromIsConnection = fromPoly->type() == kDtPolyTypeOffMesh;
        const dtMeshTile* conTile = fromIsConnection ? fromTile : toTile;
        const dtPolygon* conPoly = fromIsConnection ? fromPoly : toPoly;
        // The link is read from the connection's side in both directions of travel, because its
        // edge, 0 or 1, names the vertex to use. The matching link on the ground polygon carries
        // 255 and could not tell the ends apart.
        const dtPolygonLink* link = dtLinkTo(conTile, *conPoly, fromIsConnection ? to : from);
        if (link == nullptr || link->edge > 1)
            return kDtFailure | kDtInvalidParam;
        dtCopy(left, dtPolyVertex(conTile, *conPoly, link->edge));
        dtCopy(right, left);
        return kDtSuccess;
    }
    return dtGroundPortal(fromTile, *fromPoly, to, left, right) ? kDtSuccess : kDtFailure | kDtInvalidParam;
}

namespace
{
struct QueryWallInterval
{
    // Kept as int because the end marks -1 and 256 set by collectWallSegments do not fit in a
    // byte.
    int bmin, bmax;
    dtPolyRef ref;
};

struct QueryWallOutput
{
    float* segments;
    dtPolyRef* neighbours;
    int count;
    int capacity;
    dtStatusCode status;

    void add(const float* va, const float* vb, float tmin, float tmax, dtPolyRef ref)
    {
        // Segments that no longer fit are dropped and the flag is added to the status. Those
        // already written stay valid, and count never exceeds capacity.
        if (count >= capacity)
        {
            status |= kDtBufferTooSmall;
            return;
        }
        dtLerp(&segments[count * 6], va, vb, tmin);
        dtLerp(&segments[count * 6 + 3], va, vb, tmax);
        if (neighbours)
            neighbours[count] = ref;
        ++count;
    }
};
} // namespace

// Without a neighbours array, only stretches that cannot be crossed are reported. With one,
// passages are listed too, each with its reference, and 0 marks a wall. Each segment takes six
// floats, so segments needs room for six times capacity.
dtStatusCode dtNavMeshQuery::collectWallSegments(dtPolyRef ref, const dtQueryFilter* filter, float* segments,
                                                 dtPolyRef* neighbours, int* count, int capacity) const
{
    const dtMeshTile* tile;
    const dtPolygon* poly;
    *count = 0;
    if (dtStatusFailed(m_navMesh->resolvePolyRef(ref, &tile, &poly)))
        return kDtFailure | kDtInvalidParam;
    QueryWallOutput out{segments, neighbours, 0, capacity, kDtSuccess};
    const dtPolyRef base = m_navMesh->tileRefOf(tile);
    const int n = poly->vertCount;
    // j trails i, so edge j runs from vertex j to vertex i and the closing edge comes first: a
    // quad is visited as 3, 0, 1, 2.
    for (int i = 0, j = n - 1; i < n; j = i++)
    {
        const float* va = dtPolyVertex(tile, *poly, j);
        const float* vb = dtPolyVertex(tile, *poly, i);
        const uint16_t nei = poly->neis[j];
        if (!(nei & kDtExternalLink))
        {
            const dtPolyRef neiRef = nei ? base | dtPolyRef(nei - 1) : 0;
            if (neighbours)
                out.add(va, vb, 0.0f, 1.0f, neiRef);
            else if (!(neiRef && passesFilter(neiRef, filter)))
                out.add(va, vb, 0.0f, 1.0f, 0);
            continue;
        }
        constexpr int kMaxIntervals = 16;
        // The two extra places are for the end marks added after the links are gathered.
        QueryWallInterval ints[kMaxIntervals + 2];
        int nints = 0;
        for (uint32_t k = poly->firstLink; k != kDtNullLink; k = tile->links[k].next)
        {
            const dtPolygonLink& link = tile->links[k];
            if (link.edge != j || link.ref == 0 || !passesFilter(link.ref, filter) || nints >= kMaxIntervals)
                continue;
            // Keeps the intervals in order along the edge by inserting before the first one that
            // starts at or after the new end. With 0 to 80 and 160 to 255 stored, 80 to 160 goes
            // between them.
            int at = 0;
            while (at < nints && ints[at].bmin < link.bmax)
                ++at;
            for (int m = nints; m > at; --m)
                ints[m] = ints[m - 1];
            ints[at] = {link.bmin, link.bmax, link.ref};
            ++nints;
        }
        // Everything moves up one place to make room for a mark at the front. The two marks turn
        // the stretches before the first link and after the last one into ordinary gaps.
        for (int m = nints; m > 0; --m)
            ints[m] = ints[m - 1];
        ints[0] = {-1, 0, 0};
        ints[nints + 1] = {255, 256, 0};
        nints += 2;
        for (int k = 1; k < nints; ++k)
        {
            if (neighbours && ints[k].ref)
                out.add(va, vb, ints[k].bmin * kDtLinkSpanUnit, ints[k].bmax * kDtLinkSpanUnit, ints[k].ref);
            // What lies between two neighbouring intervals is wall. A single link over 64 to 191
            // leaves walls at 0 to 64 and 191 to 255, a link over 0 to 255 leaves none, and an
            // edge without links is one wall from 0 to 255.
            const int gapStart = ints[k - 1].bmax, gapEnd = ints[k].bmin;
            if (gapStart != gapEnd)
                out.add(va, vb, gapStart * kDtLinkSpanUnit, gapEnd * kDtLinkSpanUnit, 0);
        }
    }
    *count = out.count;
    return out.status;
}
