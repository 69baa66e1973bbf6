// Run-time off-mesh connections of dtNavMesh and the per-slot pools their
// links live in.
#include "Runtime/Navigation/Core/NavGeometry.h"
#include "Runtime/Navigation/Core/NavMemory.h"
#include "Runtime/Navigation/Core/NavMesh.h"

#include <cmath>

namespace
{
// Doubles a pool (4 when empty), chaining the new entries into its free list
// in index order. False when memory runs out; the pool is unchanged then.
template <class T>
bool DynamicGrow(T*& items, int32_t& capacity, int32_t& freeHead)
{
    const int32_t grown = capacity ? capacity * 2 : 4;
    auto* fresh = static_cast<T*>(navRealloc(items, sizeof(T) * size_t(grown)));
    if (fresh == nullptr)
        return false;
    // The old pointer is dead once the array has moved, so a reference into a pool must not be
    // kept across a call that may grow it.
    items = fresh;
    // Growing from 4 to 8 chains 4, 5, 6, 7 and then the old free head, so entries that were still
    // free stay in the list. A head of -1 becomes 0xFFFFFFFF, which is kDtNullLink and reads as -1
    // again once cast back to int32_t.
    for (int32_t i = capacity; i < grown; ++i)
        items[i].next = i + 1 < grown ? uint32_t(i + 1) : uint32_t(freeHead);
    freeHead = capacity;
    capacity = grown;
    return true;
}

// Puts every entry on the free list whatever list it was in: capacity 3 gives 0, 1, 2, end. The
// cast follows the type of `next`, unsigned in links and signed in connections.
template <class T>
void DynamicRechain(T* items, int32_t capacity, int32_t& freeHead)
{
    for (int32_t i = 0; i < capacity; ++i)
        items[i].next = i + 1 < capacity ? decltype(items[i].next)(i + 1) : decltype(items[i].next)(-1);
    freeHead = capacity ? 0 : -1;
}
} // namespace

// A connection is addressed as polyCount plus its index, so a new polygon count renumbers all of
// them; the slot therefore starts with no links and no connections. Both arrays keep their
// capacity for reuse.
void dtNavMesh::resetLinkPools(int slot, int polyCount)
{
    dtTileLinkPools& pools = m_linkPools[slot];
    navFree(pools.polyHeads);
    // At least one entry is requested, so a tile without polygons still gets a heads array.
    pools.polyHeads = static_cast<int32_t*>(navAlloc(sizeof(int32_t) * size_t(polyCount > 0 ? polyCount : 1)));
    pools.polyCount = pools.polyHeads ? polyCount : 0;
    for (int i = 0; i < pools.polyCount; ++i)
        pools.polyHeads[i] = -1;
    DynamicRechain(pools.links, pools.linkCapacity, pools.linkFree);
    DynamicRechain(pools.offMeshLinks, pools.offMeshCapacity, pools.offMeshFree);
    pools.offMeshLive = -1;
}

// Only the heads are freed. The link and connection arrays stay allocated, and resetLinkPools
// chains them afresh.
void dtNavMesh::freeLinkPools(int slot)
{
    dtTileLinkPools& pools = m_linkPools[slot];
    navFree(pools.polyHeads);
    pools.polyHeads = nullptr;
    pools.polyCount = 0;
    pools.offMeshLive = -1;
}

int32_t dtNavMesh::takeDynamicLink(dtTileLinkPools& pools)
{
    if (pools.linkFree < 0 && !DynamicGrow(pools.links, pools.linkCapacity, pools.linkFree))
        return -1;
    const int32_t index = pools.linkFree;
    pools.linkFree = int32_t(pools.links[index].next);
    return index;
}

void dtNavMesh::pushDynamicLink(int slot, int32_t* head, dtPolyRef ref, uint8_t edge, uint8_t side)
{
    // Growing the link pool moves neither the heads nor the connections.
    dtTileLinkPools& pools = m_linkPools[slot];
    const int32_t index = takeDynamicLink(pools);
    if (index < 0)
        return;
    // Taken only after takeDynamicLink, which may have moved the array.
    dtPolygonLink& link = pools.links[index];
    link.ref = ref, link.edge = edge, link.side = side, link.bmin = 0, link.bmax = 0;
    // The new link goes in front. An empty list's -1 is stored as kDtNullLink, the end mark
    // nextLinkOf tests for.
    link.next = uint32_t(*head);
    *head = index;
}

// Unlinks the links that lead to ref or carry the given side; ref 0 and side -1 switch off their
// test. head points at whichever index names the current link, the list head or a previous `next`,
// so first and later links are removed alike. Dropping 2 from 5, 2, 7 writes 7 into link 5.
void dtNavMesh::dropDynamicLinks(dtTileLinkPools& pools, int32_t* head, dtPolyRef ref, int side)
{
    while (*head >= 0)
    {
        dtPolygonLink& link = pools.links[*head];
        const int32_t index = *head;
        if ((ref != 0 && link.ref == ref) || (side >= 0 && link.side == side))
        {
            *head = int32_t(link.next);
            // The successor is already saved in *head; from here `next` belongs to the free list.
            link.next = uint32_t(pools.linkFree);
            pools.linkFree = index;
        }
        else
            head = reinterpret_cast<int32_t*>(&link.next);
    }
}

int32_t dtNavMesh::dynamicIndexOf(dtPolyRef ref, const dtMeshTile** tile) const
{
    const dtMeshTile* found = tileOfRef(ref);
    if (found == nullptr)
        return -1;
    const dtTileLinkPools& pools = m_linkPools[found - m_tiles];
    // With 100 polygons, polygon number 103 is connection 3; a number below 100 is a baked polygon
    // and gives a negative index.
    const int32_t index = int32_t(decodePolyIdPoly(ref)) - pools.polyCount;
    if (index < 0 || index >= pools.offMeshCapacity)
        return -1;
    // An index within capacity may be a free entry, so only membership of the live list counts.
    for (int32_t live = pools.offMeshLive; live >= 0; live = pools.offMeshLinks[live].next)
        if (live == index)
        {
            if (tile)
                *tile = found;
            return index;
        }
    return -1;
}

// The pointer leads into the slot's connection array and is good only until an add grows that
// array.
const dtDynamicOffMeshLink* dtNavMesh::findDynamicOffMeshLink(dtPolyRef ref) const
{
    const dtMeshTile* tile;
    const int32_t index = dynamicIndexOf(ref, &tile);
    return index < 0 ? nullptr : &m_linkPools[tile - m_tiles].offMeshLinks[index];
}

dtPolyRef dtNavMesh::addDynamicOffMeshLink(const float* start, const float* end, int32_t userId, bool bidirectional,
                                           uint8_t area)
{
    if (m_tileCount == 0 || !dtFinite3(start) || !dtFinite3(end))
        return 0;
    int cx, cy;
    cellOfPoint(start, cx, cy);
    dtMeshTile* startTile = tileAtCell(cx, cy, 0);
    if (startTile == nullptr)
        return 0;
    // The end may lie in the start tile or in a neighbour on this side; only layer 0 is considered
    // at both ends.
    const uint8_t side = outsideDirection(end, startTile->header->bmin, startTile->header->bmax);
    dtMeshTile* endTile = startTile;
    if (side != kDtInsideTile)
    {
        dtMeshTile* neighbours[kMaxTilesPerCell];
        const int count = neighbourTilesAtCell(cx, cy, side, neighbours, kMaxTilesPerCell);
        endTile = nullptr;
        for (int i = 0; i < count && endTile == nullptr; ++i)
            if (neighbours[i]->header->layer == 0)
                endTile = neighbours[i];
        if (endTile == nullptr)
            return 0;
    }
    const float r = startTile->header->walkableRadius, c = startTile->header->walkableClimb;
    const float extents[3] = {r, c, r};
    float snappedStart[3] = {}, snappedEnd[3] = {};
    const dtPolyRef startPoly = findNearestPolyInTile(startTile, start, extents, snappedStart);
    const dtPolyRef endPoly = findNearestPolyInTile(endTile, end, extents, snappedEnd);
    // A polygon found through the box can still be too far away: with radius 0.5, an offset of 0.4
    // in both x and z has squared distance 0.32, above 0.25, and is refused.
    const auto near = [r, c](const float* a, const float* b) {
        return dtDistSq2D(a, b) <= r * r && std::fabs(a[1] - b[1]) <= c;
    };
    if (startPoly == 0 || endPoly == 0 || !near(snappedStart, start) || !near(snappedEnd, end))
        return 0;

    const int startSlot = int(startTile - m_tiles), endSlot = int(endTile - m_tiles);
    dtTileLinkPools& pools = m_linkPools[startSlot];
    // Links for the connection come from the pools too: make room for all
    // of them first, so that nothing is added half.
    const int linksNeeded = 3;
    // Counting stops at three. If fewer are free, one growth is enough, as it adds at least four.
    int32_t freeLinks = 0;
    for (int32_t i = pools.linkFree; i >= 0 && freeLinks < linksNeeded; i = int32_t(pools.links[i].next))
        ++freeLinks;
    if ((freeLinks < linksNeeded && !DynamicGrow(pools.links, pools.linkCapacity, pools.linkFree)) ||
        (pools.offMeshFree < 0 && !DynamicGrow(pools.offMeshLinks, pools.offMeshCapacity, pools.offMeshFree)))
        return 0;
    // Only looked at here; the entry leaves the free list after the range check, so a refusal
    // leaves the list intact. With 8 polygon bits and 250 polygons, index 5 gives 255 and fits,
    // index 6 gives 256 and does not.
    const int32_t index = pools.offMeshFree;
    // The connection is numbered after the tile's polygons; past what a
    // reference addresses it would name another tile.
    if (uint32_t(pools.polyCount + index) >= (1u << m_polyBits))
        return 0;
    dtDynamicOffMeshLink& con = pools.offMeshLinks[index];
    pools.offMeshFree = con.next;
    // `next` serves both lists, so the free head had to advance before this overwrites it.
    con.next = pools.offMeshLive;
    pools.offMeshLive = index;
    dtCopy(con.start, start);
    dtCopy(con.end, end);
    con.radius = r;
    con.costOverride = -1.0f;
    con.poly = 0;
    con.bidirectional = bidirectional ? 1 : 0;
    con.side = side;
    con.userId = userId;
    con.firstLink = -1;
    dtCopy(con.snappedStart, snappedStart);
    dtCopy(con.snappedEnd, snappedEnd);
    con.reserved = 0;
    con.polyFlags = dtAreaFlag(area);
    con.area = area;
    const dtPolyRef ref = tileRefOf(startTile) | dtPolyRef(pools.polyCount + index);

    // The connection's own links sit in the start slot even when the end polygon is in another
    // tile. Edge 0 marks the start polygon and edge 1 the end polygon, which
    // dynamicOffMeshEndPoints relies on.
    pushDynamicLink(startSlot, &pools.offMeshLinks[index].firstLink, startPoly, 0, kDtInsideTile);
    pushDynamicLink(startSlot, &pools.offMeshLinks[index].firstLink, endPoly, 1, kDtInsideTile);
    pushDynamicLink(startSlot, &pools.polyHeads[decodePolyIdPoly(startPoly)], ref, 0, kDtInsideTile);
    // Without this link the connection cannot be entered from its end polygon. It lives in the end
    // tile's pool and carries the opposite side: 2 becomes 6, 5 becomes 1.
    if (bidirectional)
        pushDynamicLink(endSlot, &m_linkPools[endSlot].polyHeads[decodePolyIdPoly(endPoly)], ref, 1,
                        side == kDtInsideTile ? kDtInsideTile : uint8_t((side + 4) & 7));
    bumpVersion();
    return ref;
}

void dtNavMesh::removeDynamicOffMeshLink(dtPolyRef ref)
{
    const dtMeshTile* tile;
    const int32_t index = dynamicIndexOf(ref, &tile);
    if (index < 0)
        return;
    dtTileLinkPools& pools = m_linkPools[tile - m_tiles];
    dtDynamicOffMeshLink& con = pools.offMeshLinks[index];
    // The connection's own links name the polygons that may link back to it, so they are followed
    // before being returned. For a one-way connection the end polygon has no such link and nothing
    // is dropped there.
    for (int32_t l = con.firstLink; l >= 0; l = int32_t(pools.links[l].next))
    {
        const dtMeshTile* target = tileOfRef(pools.links[l].ref);
        // The end tile may have been erased since; its salt then no longer matches.
        if (target == nullptr)
            continue;
        dtTileLinkPools& targetPools = m_linkPools[target - m_tiles];
        const uint32_t ip = decodePolyIdPoly(pools.links[l].ref);
        if (int32_t(ip) < targetPools.polyCount)
            dropDynamicLinks(targetPools, &targetPools.polyHeads[ip], ref, -1);
    }
    // Return the connection's own links.
    while (con.firstLink >= 0)
    {
        const int32_t l = con.firstLink;
        con.firstLink = int32_t(pools.links[l].next);
        pools.links[l].next = uint32_t(pools.linkFree);
        pools.linkFree = l;
    }
    // Walks by pointer to the index, so removing the newest connection updates offMeshLive itself.
    int32_t* live = &pools.offMeshLive;
    while (*live >= 0 && *live != index)
        live = &pools.offMeshLinks[*live].next;
    if (*live == index)
        *live = con.next;
    con.next = pools.offMeshFree;
    pools.offMeshFree = index;
    bumpVersion();
}

// Rebuilds the free lists of all slots in one pass instead of unlinking each connection. Earlier
// references stop resolving because the live lists are empty.
void dtNavMesh::resetDynamicOffMeshLinks()
{
    for (int i = 0; i < m_maxTiles; ++i)
    {
        dtTileLinkPools& pools = m_linkPools[i];
        DynamicRechain(pools.links, pools.linkCapacity, pools.linkFree);
        DynamicRechain(pools.offMeshLinks, pools.offMeshCapacity, pools.offMeshFree);
        pools.offMeshLive = -1;
        for (int p = 0; p < pools.polyCount; ++p)
            pools.polyHeads[p] = -1;
    }
}

// Searches only from a polygon to a live dynamic connection. Any other pair, where `to` is not
// such a connection or `from` is one, gives true without a search.
bool dtNavMesh::hasDynamicLinkTo(dtPolyRef from, dtPolyRef to) const
{
    if (findDynamicOffMeshLink(to) == nullptr || findDynamicOffMeshLink(from) != nullptr)
        return true;
    const dtMeshTile* tile = tileOfRef(from);
    for (const dtPolygonLink* l = firstLinkOf(tile, from); l != nullptr; l = nextLinkOf(tile, l))
        if (l->ref == to)
            return true;
    return false;
}

// prevRef is the polygon the connection is entered from: entering at the end polygon swaps the two
// points. tileIndex must be the start tile's slot, whose pool holds these links. On failure start
// and end are not written.
dtStatusCode dtNavMesh::dynamicOffMeshEndPoints(dtPolyRef prevRef, const dtDynamicOffMeshLink& con, int tileIndex,
                                                float* start, float* end) const
{
    const dtTileLinkPools& pools = m_linkPools[tileIndex];
    for (int32_t l = con.firstLink; l >= 0; l = int32_t(pools.links[l].next))
        if (pools.links[l].ref == prevRef)
        {
            const bool fromEnd = pools.links[l].edge == 1;
            dtCopy(start, fromEnd ? con.snappedEnd : con.snappedStart);
            dtCopy(end, fromEnd ? con.snappedStart : con.snappedEnd);
            return kDtSuccess;
        }
    return kDtFailure;
}
