// Straight moves over the surface: the ray casts and the bounded slide.
#include "Runtime/Navigation/Core/NavGeometry.h"
#include "Runtime/Navigation/Core/NavMeshQuery.h"

#include <cmath>

namespace
{
// A broken mesh could make a walk circle; no sound one needs this many steps.
constexpr int kRayMaxSteps = 65536;

// Whether a border link's shared part holds the point at which the ray leaves.
bool RayCrossesBorderLink(const dtPolygonLink& link, const float* v0, const float* v1, const float* at)
{
    // A link inside the tile, or one with the full range 0 to 255, spans its whole edge and needs
    // no test.
    if (link.side == kDtInsideTile || (link.bmin == 0 && link.bmax == 255))
        return true;
    // Borders on sides 0 and 4 run along z, those on sides 2 and 6 along x; the range is measured
    // on that axis. Another side number holds no point.
    const int axis = (link.side == 0 || link.side == 4) ? 2 : ((link.side == 2 || link.side == 6) ? 0 : -1);
    if (axis < 0)
        return false;
    const float s = 1.0f / 255.0f;
    // bmin and bmax are fractions of the edge in steps of 1/255: on an edge from z = 0 to z = 10,
    // a range of 0 to 127 covers 0 to about 4.98.
    float lo = v0[axis] + (v1[axis] - v0[axis]) * (link.bmin * s);
    float hi = v0[axis] + (v1[axis] - v0[axis]) * (link.bmax * s);
    // An edge may run towards smaller coordinates, which turns the two limits round.
    if (lo > hi)
        std::swap(lo, hi);
    return at[axis] >= lo && at[axis] <= hi;
}
} // namespace

// Follows the segment from polygon to polygon in x and z until it ends or no link leads on. t is
// the fraction at which a wall was met, or kDtFloatMax when the end was reached. hitNormal must be
// given, while hitPoint and pathCount may be null. The filter is applied to the polygons being
// entered, not to startRef.
dtStatusCode dtNavMeshQuery::castRay(dtPolyRef startRef, const float* startPos, const float* endPos,
                                     const dtQueryFilter* filter, float* t, float* hitPoint, float* hitNormal,
                                     dtPolyRef* path, int* pathCount, int capacity) const
{
    *t = 0.0f;
    if (pathCount)
        *pathCount = 0;
    if (!m_navMesh->isValidPolyRef(startRef) || !dtFinite3(startPos) || !dtFinite3(endPos))
        return kDtFailure | kDtInvalidParam;
    hitNormal[0] = hitNormal[1] = hitNormal[2] = 0.0f;
    dtStatusCode status = kDtSuccess;
    int n = 0;
    dtPolyRef cur = startRef;
    for (int step = 0; step < kRayMaxSteps && cur != 0; ++step)
    {
        const dtMeshTile* tile;
        const dtPolygon* poly;
        m_navMesh->resolvePolyRefUnchecked(cur, &tile, &poly);
        float verts[kDtMaxPolyVerts * 3];
        const int nv = dtGatherPolyVerts(tile, *poly, verts);
        float tmin, tmax;
        int segMin, segMax;
        if (!intersectSegmentPolygon2D(startPos, endPos, verts, nv, tmin, tmax, segMin, segMax))
            break;
        *t = std::fmax(*t, tmax);
        if (path && n < capacity)
            path[n++] = cur;
        else
            status |= kDtBufferTooSmall;
        // No exit edge means that the segment ends inside this polygon, so nothing was hit.
        if (segMax == -1)
        {
            *t = kDtFloatMax;
            if (hitPoint)
                dtCopy(hitPoint, endPos);
            break;
        }
        // The exit point picks among links that share the edge, as a border edge can have a
        // different neighbour along each part of it.
        float at[3];
        dtLerp(at, startPos, endPos, tmax);
        const float* v0 = &verts[segMax * 3];
        const float* v1 = &verts[((segMax + 1) % nv) * 3];
        dtPolyRef next = 0;
        for (uint32_t i = poly->firstLink; i != kDtNullLink && next == 0; i = tile->links[i].next)
        {
            const dtPolygonLink& link = tile->links[i];
            const dtMeshTile* nextTile;
            const dtPolygon* nextPoly;
            // Off-mesh connections are left out because the ray moves over ground polygons; a
            // neighbour barred by the filter acts as a wall.
            if (link.edge != segMax || dtStatusFailed(m_navMesh->resolvePolyRef(link.ref, &nextTile, &nextPoly)) ||
                nextPoly->type() == kDtPolyTypeOffMesh || !passesFilter(link.ref, filter))
                continue;
            if (RayCrossesBorderLink(link, v0, v1, at))
                next = link.ref;
        }
        if (next == 0)
        {
            // The normal is the edge turned by a right angle in x-z: an edge with dx = 4 and dz =
            // 0 gives (0, 0, -1). An edge of no length leaves it zero.
            const float dx = v1[0] - v0[0], dz = v1[2] - v0[2];
            const float length = std::sqrt(dx * dx + dz * dz);
            if (length > 0.0f)
                hitNormal[0] = dz / length, hitNormal[2] = -dx / length;
            if (hitPoint)
            {
                // x and z come from the segment, but the height comes from the wall edge: halfway
                // along an edge rising from 1 to 3 it is 2.
                dtLerp(hitPoint, startPos, endPos, *t);
                const float lengthSq = dx * dx + dz * dz;
                if (lengthSq > 0.0f)
                    hitPoint[1] =
                        v0[1] + (v1[1] - v0[1]) * ((hitPoint[0] - v0[0]) * dx + (hitPoint[2] - v0[2]) * dz) / lengthSq;
            }
            break;
        }
        cur = next;
    }
    if (pathCount)
        *pathCount = n;
    return status;
}

// Walks like castRay but adds up the area-weighted length and reports t = 1 when the end is
// reached. At a wall lastFlags is 0; at a polygon barred by the filter it holds that polygon's
// flags and the cost is kDtFloatMax. The four outputs after t may be null.
dtStatusCode dtNavMeshQuery::castRayWithCost(dtPolyRef startRef, const float* startPos, const float* endPos,
                                             const dtQueryFilter* filter, float* t, float* hitNormal,
                                             uint32_t* lastFlags, float* cost, float* hitHeight) const
{
    *t = 0.0f;
    if (!m_navMesh->isValidPolyRef(startRef) || !dtFinite3(startPos) || !dtFinite3(endPos))
        return kDtFailure | kDtInvalidParam;
    const float d[3] = {endPos[0] - startPos[0], 0.0f, endPos[2] - startPos[2]};
    const float dLenSq = d[0] * d[0] + d[2] * d[2];
    const float length = std::sqrt(dLenSq);
    float total = 0.0f, normal[3] = {0.0f, 0.0f, 0.0f};
    uint32_t flags = 0;
    dtPolyRef cur = startRef, last = startRef;
    for (int step = 0; step < kRayMaxSteps && cur != 0; ++step)
    {
        const dtMeshTile* tile;
        const dtPolygon* poly;
        m_navMesh->resolvePolyRefUnchecked(cur, &tile, &poly);
        last = cur;
        flags = poly->flags;
        // The filter is applied on arrival, the start polygon included, so links can be followed
        // below without a test. t then still marks the border where the barred polygon begins.
        if ((poly->flags & filter->includeMask) == 0)
        {
            total = kDtFloatMax;
            break;
        }
        float v[kDtMaxPolyVerts * 3], w[kDtMaxPolyVerts];
        const int nv = dtGatherPolyVerts(tile, *poly, v);
        for (int i = 0; i < nv; ++i)
        {
            // With startPos as origin, w tells on which side of the ray's line a corner lies, and
            // 0 means on the line.
            v[i * 3] -= startPos[0], v[i * 3 + 2] -= startPos[2];
            w[i] = -d[2] * v[i * 3] + d[0] * v[i * 3 + 2];
        }
        float te = 1.0f;
        bool exitFound = false;
        dtPolyRef next = 0;
        for (int i = 0, j = nv - 1; i < nv; j = i++)
        {
            // The ray leaves through an edge whose w falls from positive to zero or below. Both
            // cases make w[j] - w[i] greater than 1e-4, so the division below cannot be by zero. A
            // move of no length finds no exit and ends in its own polygon.
            const bool leaves = (w[j] > 1e-4f && w[i] <= 0.0f) || (w[j] >= 0.0f && w[j] <= 1e-4f && w[i] < -1e-4f);
            if (!leaves || dLenSq == 0.0f)
                continue;
            const float* vi = &v[i * 3];
            const float* vj = &v[j * 3];
            const float di = d[0] * vi[0] + d[2] * vi[2], dj = d[0] * vj[0] + d[2] * vj[2];
            // Interpolates the distance along the ray to where w is 0: w of 2 and -2 with di = dj
            // = 50 gives 50, and with dLenSq = 100 edgeT is 0.5.
            const float edgeT = ((w[j] * di - w[i] * dj) / (w[j] - w[i])) / dLenSq;
            // The earliest exit wins. On a tie, as when the ray passes through a corner, an edge
            // with a link replaces one without, so the walk can go on.
            if (exitFound && !(edgeT < te || (edgeT == te && next == 0)))
                continue;
            exitFound = true;
            te = edgeT;
            next = 0;
            for (uint32_t k = poly->firstLink; k != kDtNullLink; k = tile->links[k].next)
                if (tile->links[k].edge == j)
                {
                    next = tile->links[k].ref;
                    break;
                }
            // Kept unscaled and overwritten by each better edge; the end of the method scales it
            // to length 1.
            normal[0] = vi[2] - vj[2], normal[1] = 0.0f, normal[2] = vj[0] - vi[0];
        }
        // The part of the segment inside this polygon, up to its end.
        total += length * (std::fmin(te, 1.0f) - *t) * filter->costOf(poly->area());
        // Stopping just short of 1 keeps rounding from adding another step at the very end. t is
        // set to exactly 1 because the normal is dropped on that value. It changes after the sum
        // above, which needs the previous exit: length 10 from 0.2 to 0.6 at cost 2 adds 8.
        if (te > 0.9999f)
        {
            *t = 1.0f;
            break;
        }
        *t = std::fmax(0.0f, te);
        if (next == 0)
        {
            flags = 0;
            break;
        }
        cur = next;
    }
    if (lastFlags)
        *lastFlags = flags;
    if (hitNormal)
    {
        const float nl = std::sqrt(normal[0] * normal[0] + normal[2] * normal[2]);
        hitNormal[0] = hitNormal[1] = hitNormal[2] = 0.0f;
        if (*t != 1.0f && nl > 0.0f)
            hitNormal[0] = normal[0] / nl, hitNormal[2] = normal[2] / nl;
    }
    if (cost)
        *cost = total;
    // If the last polygon gives no height at the stopping point, the segment's own interpolated
    // height is used.
    if (hitHeight)
    {
        float at[3];
        dtLerp(at, startPos, endPos, *t);
        float h = at[1];
        *hitHeight = dtStatusFailed(getPolyHeightByRef(last, at, &h)) ? at[1] : h;
    }
    return kDtSuccess;
}

// Moves towards endPos within the polygons linked to startRef. It searches breadth first: a
// polygon that holds endPos ends the search there, otherwise the nearest edge point found becomes
// the result. When endPos is inside, its y is returned as given, not fitted to the surface. The
// tiny pool is separate from m_nodePool, so a sliced path search is not disturbed.
dtStatusCode dtNavMeshQuery::slideAlongSurface(dtPolyRef startRef, const float* startPos, const float* endPos,
                                               const dtQueryFilter* filter, float* result, dtPolyRef* visited,
                                               int* visitedCount, int capacity)
{
    *visitedCount = 0;
    if (!m_navMesh->isValidPolyRef(startRef) || !dtFinite3(startPos) || !dtFinite3(endPos))
        return kDtFailure | kDtInvalidParam;
    if (!passesFilter(startRef, filter))
        return kDtFailure;
    // Entries are not reused, so this also caps the polygons visited in one move.
    constexpr int kQueueSize = 48;
    dtSearchNode* queue[kQueueSize];
    int head = 0, tail = 0;
    m_tinyNodePool->clear();
    dtSearchNode* start = m_tinyNodePool->getNode(startRef);
    start->parentAndState = dtSearchNode::kClosed;
    start->cost = start->total = 0.0f;
    queue[tail++] = start;

    float center[3], bestPos[3];
    dtLerp(center, startPos, endPos, 0.5f);
    // The search stays within a circle around the middle of the move: a move of 4 gives a radius
    // of 2.001, the margin covering rounding at its ends.
    const float radius = dtDist(startPos, endPos) * 0.5f + 0.001f;
    const float radiusSq = radius * radius;
    dtCopy(bestPos, startPos);
    float bestDist = kDtFloatMax;
    dtSearchNode* bestNode = nullptr;

    while (head < tail)
    {
        dtSearchNode* cur = queue[head++];
        const dtMeshTile* tile;
        const dtPolygon* poly;
        m_navMesh->resolvePolyRefUnchecked(cur->id, &tile, &poly);
        float verts[kDtMaxPolyVerts * 3];
        const int nv = dtGatherPolyVerts(tile, *poly, verts);
        if (pointInConvexPolygon(endPos, verts, nv))
        {
            bestNode = cur;
            dtCopy(bestPos, endPos);
            break;
        }
        for (int i = 0, j = nv - 1; i < nv; j = i++)
        {
            constexpr int kMaxNeis = 8;
            dtPolyRef neis[kMaxNeis];
            int nneis = 0;
            // A border edge can have several neighbours, so its links are collected, up to
            // kMaxNeis. An inner edge has one at most, stored directly.
            if (poly->neis[j] & kDtExternalLink)
            {
                for (uint32_t k = poly->firstLink; k != kDtNullLink; k = tile->links[k].next)
                {
                    const dtPolygonLink& link = tile->links[k];
                    if (link.edge == j && link.ref != 0 && passesFilter(link.ref, filter) && nneis < kMaxNeis)
                        neis[nneis++] = link.ref;
                }
            }
            else if (poly->neis[j])
            {
                // An inner neighbour is stored as its index plus one, with 0 for a wall: 5 means
                // polygon 4 of the same tile.
                const dtPolyRef ref = m_navMesh->tileRefOf(tile) | dtPolyRef(poly->neis[j] - 1);
                if (passesFilter(ref, filter))
                    neis[nneis++] = ref;
            }
            const float* vj = &verts[j * 3];
            const float* vi = &verts[i * 3];
            float tseg;
            const float distSq = distanceToSegmentSq2D(endPos, vj, vi, tseg);
            // This point is the answer if no visited polygon holds endPos. The strict test keeps
            // the first of equal distances.
            if (distSq < bestDist)
            {
                dtLerp(bestPos, vj, vi, tseg);
                bestDist = distSq;
                bestNode = cur;
            }
            for (int k = 0; k < nneis; ++k)
            {
                dtSearchNode* neighbour = m_tinyNodePool->getNode(neis[k]);
                if (neighbour == nullptr || (neighbour->parentAndState & dtSearchNode::kClosed))
                    continue;
                // A neighbour turned away here is not marked, so it can still be reached over
                // another edge that lies within the circle.
                if (distanceToSegmentSq2D(center, vj, vi, tseg) > radiusSq || tail >= kQueueSize)
                    continue;
                // This assignment wipes the parent bits, so it must come before setParent. Marking
                // on entry keeps a polygon from being queued twice.
                neighbour->parentAndState = dtSearchNode::kClosed;
                neighbour->setParent(m_tinyNodePool->indexOf(cur));
                queue[tail++] = neighbour;
            }
        }
    }

    dtStatusCode status = kDtSuccess;
    if (bestNode != nullptr)
    {
        int length = 0;
        // The parents lead from the last polygon back to the start, so the first walk counts and
        // the second fills visited from the back. When room is short, the polygons nearest the
        // start are kept.
        for (const dtSearchNode* n = bestNode; n; n = m_tinyNodePool->nodeAt(n->parent()))
            ++length;
        int at = length - 1;
        for (const dtSearchNode* n = bestNode; n; n = m_tinyNodePool->nodeAt(n->parent()), --at)
            if (at < capacity)
                visited[at] = n->id;
        *visitedCount = length < capacity ? length : capacity;
        if (length > capacity)
            status |= kDtBufferTooSmall;
    }
    dtCopy(result, bestPos);
    return status;
}
