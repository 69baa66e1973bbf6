// The time-sliced A* search of dtNavMeshQuery over polygon links.
#include "Runtime/Navigation/Core/NavGeometry.h"
#include "Runtime/Navigation/Core/NavLinkPortal.h"
#include "Runtime/Navigation/Core/NavMeshQuery.h"

#include <algorithm>
#include <cmath>

namespace
{
// The point of segment a-b nearest p, kept off the segment's very ends.
[[gnu::always_inline]] inline void SearchPortalEntry(const float* a, const float* b, const float* p, float* out)
{
    float ab[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const float lengthSq = ab[0] * ab[0] + ab[1] * ab[1] + ab[2] * ab[2];
    // Dividing by lengthSq needs a segment of some length, which expandLink checks first. The
    // clamp then keeps the entry off the corners: on a portal 10 long, a nearest point at its
    // start moves to 0.5.
    float t = ((p[0] - a[0]) * ab[0] + (p[1] - a[1]) * ab[1] + (p[2] - a[2]) * ab[2]) / lengthSq;
    t = std::clamp(t, 0.05f, 0.95f);
    dtLerp(out, a, b, t);
}

// The parent of a node must still be a polygon or a run-time connection when
// the node is expanded: the mesh may change between slices. A parent in the
// tile of the best polygon (tile, poly) needs only its index checked.
bool SearchParentStands(const dtNavMesh& mesh, dtPolyRef bestRef, const dtMeshTile* tile, const dtPolygon* poly,
                        dtPolyRef parentRef)
{
    const uint32_t polyMask = (1u << mesh.polyBits()) - 1u;
    // If the bits above the polygon index match those of bestRef, which has just resolved, the
    // tile is known to be current and an index check replaces the full one.
    const bool valid = poly != nullptr && (parentRef & ~polyMask) == (bestRef & ~polyMask)
                           ? (parentRef & polyMask) < uint32_t(tile->header->polyCount)
                           : mesh.isValidPolyRef(parentRef);
    return valid || mesh.findDynamicOffMeshLink(parentRef) != nullptr;
}
} // namespace

float dtNavMeshQuery::distanceToPoly(const dtMeshTile* tile, const dtPolygon* poly, dtPolyRef ref,
                                     const float* point) const
{
    const int n = poly->vertCount;
    // Outlines run parallel to the polygons, so the pointer difference is the index.
    const dtPolyOutline& outline = tile->outlines[poly - tile->polys];
    const dtOutlineEdge* edges = tile->outlineEdges + outline.firstEdge;
    // The shortcut needs a point outside a flat polygon and no height query installed; a point
    // over the polygon, or a surface with relief, takes the full closest-point route below.
    if (outline.flatSurface && m_heightQuery == nullptr && !dtInsideOutline(outline, edges, n, point[0], point[2]))
    {
        // The closest point is on the outline at the corners' height: the
        // walk's offsets are its x and z offsets from the point.
        const dtOutlineNearest best = dtNearestOnOutline(edges, n, point[0], point[2]);
        // On a flat polygon corner 0 gives the height of them all: ex = 3, ez = 0 and dy = 4 give
        // a distance of 5.
        const float dy = dtPolyVertex(tile, *poly, 0)[1] - point[1];
        return std::sqrt(best.ex * best.ex + dy * dy + best.ez * best.ez);
    }
    float closest[3];
    closestPointOnPoly(tile, poly, ref, point, closest);
    return dtDist(point, closest);
}

// Leaves m_status failed, so continuePathSearch returns at once and both finish methods refuse
// until beginPathSearch runs again. The node pool is left as it is; beginPathSearch empties it.
void dtNavMeshQuery::clearSearch()
{
    m_status = kDtFailure;
    m_lastBestNode = nullptr;
    m_lastBestNodeCost = 0.0f;
    m_startRef = m_endRef = 0;
    m_startPos[0] = m_startPos[1] = m_startPos[2] = 0.0f;
    m_endPos[0] = m_endPos[1] = m_endPos[2] = 0.0f;
    m_filter = nullptr;
}

// Sets up a search that continuePathSearch advances and a finish method ends. The query keeps the
// filter pointer rather than a copy, so the filter must outlive the search. Errors return with
// m_status still failed from clearSearch.
dtStatusCode dtNavMeshQuery::beginPathSearch(dtPolyRef startRef, dtPolyRef endRef, const float* startPos,
                                             const float* endPos, const dtQueryFilter* filter)
{
    clearSearch();
    if (m_nodePool == nullptr || !dtFinite3(startPos) || !dtFinite3(endPos) || filter == nullptr)
        return kDtFailure | kDtInvalidParam;
    m_startRef = startRef, m_endRef = endRef;
    dtCopy(m_startPos, startPos);
    dtCopy(m_endPos, endPos);
    m_filter = filter;
    if (!m_navMesh->isValidPolyRef(startRef) || !m_navMesh->isValidPolyRef(endRef))
        return kDtFailure | kDtInvalidParam;
    // Here the filter is applied to the start alone. An end polygon that the filter bars is turned
    // away later by expandLink, so such a search runs out of nodes to expand and ends in a partial
    // path.
    if (!passesFilter(startRef, filter))
        return kDtFailure;
    // No nodes are made for this case; the finish methods spot equal refs before they touch
    // m_lastBestNode, which is null here.
    if (startRef == endRef)
    {
        m_status = kDtSuccess;
        return kDtSuccess;
    }
    m_nodePool->clear();
    m_openList->clear();
    float closest[3];
    closestPointOnPolyByRef(startRef, endPos, closest);
    // The factor holds the estimate just under the straight distance: 100 becomes 99.9.
    const float h0 = dtDist(endPos, closest) * 0.999f;
    dtSearchNode* start = m_nodePool->getNode(startRef);
    dtCopy(start->pos, startPos);
    start->cost = 0.0f;
    start->total = h0;
    start->heuristic = h0;
    start->parentAndState = dtSearchNode::kOpen;
    m_openList->push(start);
    // With the start as best node, a search that gets no nearer still yields a path of one
    // polygon.
    m_lastBestNode = start;
    m_lastBestNodeCost = h0;
    m_status = kDtInProgress;
    return m_status;
}

// Tries to reach neighbourRef from step.best: resolves and filters it, fixes its entry point,
// prices the leg, then stores the route if it is new or cheaper. link is null for run-time links,
// and poly stays null when the ref does not resolve to a polygon.
void dtNavMeshQuery::expandLink(const SearchStep& step, dtPolyRef neighbourRef, const dtPolygonLink* link)
{
    dtSearchNode* best = step.best;
    const dtMeshTile* tile = nullptr;
    const dtPolygon* poly = nullptr;
    if (link != nullptr && link->side == kDtInsideTile)
    {
        // A static link inside a tile joins two polygons of that tile.
        tile = step.tile;
        poly = &tile->polys[neighbourRef & step.polyMask];
    }
    else if (dtStatusFailed(m_navMesh->resolvePolyRef(neighbourRef, &tile, &poly)))
        poly = nullptr;
    if (poly != nullptr ? (poly->flags & step.includeMask) == 0 : !passesFilter(neighbourRef, m_filter))
        return;
    dtSearchNode* node = m_nodePool->getNode(neighbourRef);
    if (node == nullptr)
    {
        // A full pool does not stop the search: the flag is noted and the nodes already made go on
        // being expanded.
        m_status |= kDtOutOfNodes;
        return;
    }
    // No state bit means the node has not been queued yet. If its portal cannot be found it stays
    // that way, and another link may try again.
    const uint32_t state = node->parentAndState & (dtSearchNode::kOpen | dtSearchNode::kClosed);
    if (state == 0)
    {
        // A link between two ground polygons is their portal; it is the
        // first link to this neighbour, as a second one finds the node open.
        float leftPart[3], rightPart[3];
        const float *left = leftPart, *right = rightPart;
        if (link != nullptr && poly != nullptr && poly->type() == kDtPolyTypeGround &&
            step.poly->type() == kDtPolyTypeGround)
            dtLinkPortal(step.tile, *step.poly, *link, left, right, leftPart, rightPart);
        else if (dtStatusFailed(portalPoints(best->id, step.tile, step.poly, neighbourRef, tile, poly, leftPart, rightPart,
                                               nullptr, nullptr)))
            return;
        // A portal shorter than 0.01 is treated as a point, which also keeps the division in
        // SearchPortalEntry off zero. Cheaper routes found later reuse the entry point set here.
        if (dtDistSq(left, right) > 1e-4f)
            SearchPortalEntry(left, right, best->pos, node->pos);
        else
            dtCopy(node->pos, left);
    }
    const float areaCost = poly != nullptr ? getPolyCost(m_filter, neighbourRef, poly) : getCost(m_filter, neighbourRef);
    // The leg is priced at the neighbour's area cost: 10 so far plus 4 units at cost 2 makes 18.
    // The end polygon also pays for the last stretch to m_endPos, which is why its heuristic is 0.
    float cost = best->cost + dtDist(best->pos, node->pos) * areaCost;
    if (neighbourRef == m_endRef)
        cost += dtDist(node->pos, m_endPos) * areaCost;
    // The heuristic depends on the polygon alone, so a node already reached
    // has been measured against the best one; and as it is never negative, a
    // cost at or above the node's total cannot improve it.
    if (state != 0 && cost >= node->total)
        return;
    float h = 0.0f;
    if (neighbourRef != m_endRef)
    {
        if (poly == nullptr)
        {
            // A run-time connection: the nearer of its two points.
            const dtDynamicOffMeshLink* con = m_navMesh->findDynamicOffMeshLink(neighbourRef);
            h = con ? std::min(dtDist(m_endPos, con->start), dtDist(m_endPos, con->end)) : 0.0f;
        }
        else if (state != 0)
            h = node->heuristic; // a polygon's estimate depends on it alone
        else
        {
            if (poly->type() == kDtPolyTypeOffMesh)
            {
                float closest[3];
                closestPointOnPolyByRef(neighbourRef, m_endPos, closest);
                h = dtDist(m_endPos, closest) * 0.999f;
            }
            else
                h = distanceToPoly(tile, poly, neighbourRef, m_endPos) * 0.999f;
        }
    }
    node->heuristic = h;
    // Remembers the node nearest the goal in case the end is not reached. The strict test keeps
    // the earlier node on a tie.
    if (h < m_lastBestNodeCost)
        m_lastBestNodeCost = h, m_lastBestNode = node;
    const float total = cost + h;
    if (state != 0 && total >= node->total)
        return;
    node->setParent(m_nodePool->indexOf(best));
    // A closed node that gets cheaper is opened again, because nodes expanded from it carry a cost
    // that is now too high. The choice below uses the state read before this change.
    node->parentAndState &= ~dtSearchNode::kClosed;
    node->id = neighbourRef;
    node->cost = cost;
    node->total = total;
    // An open node is already in the list, so it is re-sorted by its new total; pushing it again
    // would list it twice.
    if (state & dtSearchNode::kOpen)
        m_openList->modify(node);
    else
    {
        node->parentAndState |= dtSearchNode::kOpen;
        m_openList->push(node);
    }
}

// Expands up to budget nodes, one per iteration, and can be called again while the status is in
// progress. The two end refs are checked on each call because the mesh may have changed since the
// last one.
dtStatusCode dtNavMeshQuery::continuePathSearch(int budget, int* iterationsDone)
{
    int iterations = 0;
    if (iterationsDone)
        *iterationsDone = 0;
    if (!dtStatusInProgress(m_status))
        return m_status;
    if (!m_navMesh->isValidPolyRef(m_startRef) || !m_navMesh->isValidPolyRef(m_endRef))
    {
        m_status = kDtFailure;
        return m_status;
    }
    const uint32_t polyMask = m_navMesh->decodePolyIdPoly(~0u), includeMask = m_filter->includeMask;
    while (iterations < budget && !m_openList->empty())
    {
        dtSearchNode* best = m_openList->pop();
        best->parentAndState = (best->parentAndState & ~dtSearchNode::kOpen) | dtSearchNode::kClosed;
        ++iterations;
        // Success waits until the end polygon is popped, not merely reached, since a cheaper way
        // into it may still be in the open list.
        if (best->id == m_endRef)
        {
            m_lastBestNode = best;
            m_status = kDtSuccess | (m_status & kDtDetailMask);
            break;
        }
        // The best polygon may be a run-time connection: only its tile resolves.
        const dtMeshTile* tile = nullptr;
        const dtPolygon* poly = nullptr;
        if (dtStatusFailed(m_navMesh->resolvePolyRef(best->id, &tile, &poly)))
        {
            poly = nullptr;
            tile = m_navMesh->tileOfRef(best->id);
            if (tile == nullptr)
            {
                m_status = kDtFailure;
                break;
            }
        }
        const dtSearchNode* parent = m_nodePool->nodeAt(best->parent());
        const dtPolyRef parentRef = parent ? parent->id : 0;
        // A lost parent breaks the chain from which the path is read back, so the whole search
        // fails.
        if (parent != nullptr && !SearchParentStands(*m_navMesh, best->id, tile, poly, parentRef))
        {
            m_status = kDtFailure;
            break;
        }
        const SearchStep step{best, tile, poly, polyMask, includeMask};
        // Run-time links come first, then the polygon's own list. Both skip the parent, as
        // stepping straight back cannot give a cheaper route.
        for (const dtPolygonLink* l = m_navMesh->firstLinkOf(tile, best->id); l; l = m_navMesh->nextLinkOf(tile, l))
            if (l->ref != 0 && l->ref != parentRef)
                expandLink(step, l->ref, nullptr);
        if (poly != nullptr)
            for (uint32_t i = poly->firstLink; i != kDtNullLink; i = tile->links[i].next)
                if (tile->links[i].ref != 0 && tile->links[i].ref != parentRef)
                    expandLink(step, tile->links[i].ref, &tile->links[i]);
    }
    // An emptied list also counts as success; finishPathSearch sees that the best node is not the
    // end and adds kDtPartialResult.
    if (dtStatusInProgress(m_status) && m_openList->empty())
        m_status = kDtSuccess | (m_status & kDtDetailMask);
    if (iterationsDone)
        *iterationsDone = iterations;
    return m_status;
}

dtStatusCode dtNavMeshQuery::writeReversedPath(dtSearchNode* last, dtPolyRef* path, int* count, int capacity) const
{
    // One walk up the parents when the path fits, its ids then reversed in
    // place; a longer one keeps its first `capacity` polygons from a second walk.
    int length = 0;
    // The bound on length stops the walk if the parents ever form a loop.
    for (const dtSearchNode* n = last; n != nullptr && length <= m_nodePool->nodeCount();
         n = m_nodePool->nodeAt(n->parent()))
    {
        if (length < capacity)
            path[length] = n->id;
        ++length;
    }
    if (length <= capacity)
    {
        std::reverse(path, path + length);
        *count = length;
        return 0;
    }
    // With 5 polygons and room for 3, at runs 4, 3, 2, 1, 0; the last three steps fill the buffer
    // and overwrite what the first walk left there.
    int at = length - 1;
    for (const dtSearchNode* n = last; n != nullptr && at >= 0; n = m_nodePool->nodeAt(n->parent()), --at)
        if (at < capacity)
            path[at] = n->id;
    *count = std::min(length, capacity);
    return length > capacity ? kDtBufferTooSmall : 0;
}

// Also accepts a search still in progress and then gives the path to the best node so far.
dtStatusCode dtNavMeshQuery::finishPathSearch(dtPolyRef* path, int* count, int capacity)
{
    *count = 0;
    // The status must be tested before the refs are compared: after clearSearch both refs are 0
    // and would look like a finished one-polygon search.
    if (dtStatusFailed(m_status) || capacity <= 0)
    {
        clearSearch();
        return kDtFailure | (capacity <= 0 ? kDtInvalidParam : 0);
    }
    if (m_startRef == m_endRef)
    {
        path[0] = m_startRef;
        *count = 1;
        clearSearch();
        return kDtSuccess;
    }
    // The detail bits are read now because clearSearch overwrites m_status.
    dtStatusCode detail = m_status & kDtDetailMask;
    if (m_lastBestNode->id != m_endRef)
        detail |= kDtPartialResult;
    detail |= writeReversedPath(m_lastBestNode, path, count, capacity);
    clearSearch();
    return kDtSuccess | detail;
}

// Ends the new path at the furthest polygon of the existing one that the search has a node for:
// with A, B, C, D given and nodes for A to C, it leads to C.
dtStatusCode dtNavMeshQuery::finishPathSearchPartial(const dtPolyRef* existing, int existingCount, dtPolyRef* path,
                                                     int* count, int capacity)
{
    *count = 0;
    if (existingCount <= 0 || capacity <= 0)
        return kDtFailure | kDtInvalidParam;
    if (dtStatusFailed(m_status))
    {
        clearSearch();
        return kDtFailure;
    }
    if (m_startRef == m_endRef)
    {
        path[0] = m_startRef;
        *count = 1;
        clearSearch();
        return kDtSuccess;
    }
    dtSearchNode* node = nullptr;
    for (int i = existingCount - 1; i >= 0 && node == nullptr; --i)
        node = m_nodePool->findNode(existing[i]);
    if (node == nullptr)
        return kDtFailure;
    dtStatusCode detail = m_status & kDtDetailMask;
    if (node->id != m_endRef)
        detail |= kDtPartialResult;
    detail |= writeReversedPath(node, path, count, capacity);
    clearSearch();
    return kDtSuccess | detail;
}
