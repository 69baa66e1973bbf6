// The polygons around a point that a member may steer over: reached through
// portals within the radius, never overlapping one another in x-z.
#include "Runtime/Navigation/Core/NavGeometry.h"
#include "Runtime/Navigation/Core/NavLinkPortal.h"
#include "Runtime/Navigation/Core/NavMeshQuery.h"

#include <cmath>

dtStatusCode dtNavMeshQuery::collectNeighbourhood(dtPolyRef startRef, const float* center, float radius,
                                                  const dtQueryFilter* filter, dtPolyRef* refs, dtPolyRef* parents,
                                                  int* count, int capacity)
{
    *count = 0;
    // count is already zero when bad input is turned away. The start polygon is not tested against
    // the filter.
    if (!m_navMesh->isValidPolyRef(startRef) || !dtFinite3(center) || !std::isfinite(radius))
        return kDtFailure | kDtInvalidParam;
    // The queue does not wrap, so at most 48 polygons are ever expanded.
    constexpr int kQueueSize = 48;
    dtSearchNode* queue[kQueueSize];
    int head = 0, tail = 0;
    m_tinyNodePool->clear();
    dtSearchNode* start = m_tinyNodePool->getNode(startRef);
    start->parentAndState = dtSearchNode::kClosed;
    queue[tail++] = start;

    // Stands only when capacity is below 1; refs is then never written, and the result is a
    // success with the buffer flag and a count of 0.
    dtStatusCode status = kDtSuccess | kDtBufferTooSmall;
    int n = 0;
    if (capacity >= 1)
    {
        refs[0] = startRef;
        if (parents)
            parents[0] = 0;
        n = 1;
        status = kDtSuccess;
    }
    // Distances are compared squared: with radius 2, a portal 2.5 away gives 6.25 > 4 and is not
    // crossed.
    const float radiusSq = radius * radius;
    while (head < tail)
    {
        const dtSearchNode* cur = queue[head++];
        const dtMeshTile* curTile;
        const dtPolygon* curPoly;
        m_navMesh->resolvePolyRefUnchecked(cur->id, &curTile, &curPoly);
        for (uint32_t l = curPoly->firstLink; l != kDtNullLink; l = curTile->links[l].next)
        {
            const dtPolyRef nr = curTile->links[l].ref;
            if (nr == 0)
                continue;
            dtSearchNode* neighbour = m_tinyNodePool->getNode(nr);
            // A null node means the pool is full; a closed one has already been decided.
            if (neighbour == nullptr || (neighbour->parentAndState & dtSearchNode::kClosed))
                continue;
            const dtMeshTile* tile;
            const dtPolygon* poly;
            if (dtStatusFailed(m_navMesh->resolvePolyRef(nr, &tile, &poly)) || poly->type() == kDtPolyTypeOffMesh ||
                (poly->flags & filter->includeMask) == 0)
                continue;
            float va[3], vb[3], t;
            // A neighbour turned down here stays open to another try, since a different polygon
            // may reach it through a nearer portal.
            if (dtStatusFailed(getPortalPoints(cur->id, nr, va, vb, nullptr, nullptr)) ||
                distanceToSegmentSq2D(center, va, vb, t) > radiusSq)
                continue;
            // Closed before the overlap test, so an overlapping polygon is not tried again by
            // another route. The assignment wipes the parent bits, so setParent must come second.
            neighbour->parentAndState = dtSearchNode::kClosed;
            neighbour->setParent(m_tinyNodePool->indexOf(cur));

            float verts[kDtMaxPolyVerts * 3], other[kDtMaxPolyVerts * 3];
            const int nv = dtGatherPolyVerts(tile, *poly, verts);
            bool overlap = false;
            for (int k = 0; k < n && !overlap; ++k)
            {
                // Polygons that the current one links to directly are taken as not overlapping the
                // neighbour and skip the costly test.
                if (dtLinkTo(curTile, *curPoly, refs[k]) != nullptr)
                    continue;
                const dtMeshTile* pastTile;
                const dtPolygon* pastPoly;
                m_navMesh->resolvePolyRefUnchecked(refs[k], &pastTile, &pastPoly);
                const int no = dtGatherPolyVerts(pastTile, *pastPoly, other);
                overlap = polygonsOverlap2D(verts, nv, other, no);
            }
            // Its links are not followed either, so nothing is reached through it.
            if (overlap)
                continue;
            if (n < capacity)
            {
                refs[n] = nr;
                // The parent was stored before its child, so it always stands earlier in refs.
                if (parents)
                    parents[n] = cur->id;
                ++n;
            }
            else
                status |= kDtBufferTooSmall;
            // With the queue full, the polygon stays in the result but is not expanded.
            if (tail < kQueueSize)
                queue[tail++] = neighbour;
        }
    }
    *count = n;
    return status;
}
