// How an inserted tile is joined to its own polygons, its neighbours and its
// off-mesh connections, and how those links go when a tile is erased.
#include "Runtime/Navigation/Core/NavGeometry.h"
#include "Runtime/Navigation/Core/NavMesh.h"

#include <algorithm>
#include <cmath>

namespace
{
// Slab of a border edge: (coordinate along the border, height) of both ends,
// ordered along the border.
bool NavEdgeSlabEnds(const float* va, const float* vb, int direction, float* lo, float* hi)
{
    // Clearing bit 4 folds opposite sides together: 0 and 4 run along z, 2 and 6 along x. Odd
    // directions get no axis and return false, so findEdgePolys yields nothing for them.
    const int axis = (direction & ~4) == 0 ? 2 : ((direction & ~4) == 2 ? 0 : -1);
    if (axis < 0)
        return false;
    lo[0] = va[axis], lo[1] = va[1];
    hi[0] = vb[axis], hi[1] = vb[1];
    // Sorting by the border coordinate makes edges walked in opposite senses comparable; each
    // height moves along with its end.
    if (lo[0] > hi[0])
        std::swap(lo[0], hi[0]), std::swap(lo[1], hi[1]);
    return true;
}

float NavEdgePerpendicular(const float* v, int direction) { return (direction & ~4) == 0 ? v[0] : v[2]; }

bool NavSlabsOverlap(const float* amin, const float* amax, const float* bmin, const float* bmax, float climb)
{
    // Both slabs are shrunk by 0.01 at each end, so edges that merely meet at a corner do not
    // count: 0 to 5 and 5 to 9 give 5.01 > 4.99. Slabs of zero width are rejected here too, before
    // the slope divisions below.
    const float px = 0.01f;
    const float minx = std::max(amin[0] + px, bmin[0] + px);
    const float maxx = std::min(amax[0] - px, bmax[0] - px);
    if (minx > maxx)
        return false;
    const float ad = (amax[1] - amin[1]) / (amax[0] - amin[0]);
    const float ak = amin[1] - ad * amin[0];
    const float bd = (bmax[1] - bmin[1]) / (bmax[0] - bmin[0]);
    const float bk = bmin[1] - bd * bmin[0];
    // Height differences of the two lines at both ends of the overlap. Opposite signs mean the
    // lines cross, which matches whatever the climb. Otherwise one end within twice the climb is
    // enough: with a climb of 0.4, differences of 0.7 and 3 still match, as 0.49 <= 0.64.
    const float dmin = (bd * minx + bk) - (ad * minx + ak);
    const float dmax = (bd * maxx + bk) - (ad * maxx + ak);
    if (dmin * dmax < 0.0f)
        return true;
    const float threshold = (climb * 2.0f) * (climb * 2.0f);
    return dmin * dmin <= threshold || dmax * dmax <= threshold;
}

// Stores an edge parameter as a byte, rounding down: 0.5 gives 127.5 and so 127. The negated test
// also sends NaN to 0, since the cast could not represent it.
uint8_t NavQuantiseEdgeParam(float t)
{
    if (!(t >= 0.0f))
        return 0;
    if (t > 1.0f)
        return 255;
    return uint8_t(t * 255.0f);
}
} // namespace

// Pops the head of the tile's free list, which is threaded through the links' own next fields. An
// empty list yields kDtNullLink and stays as it is.
uint32_t dtNavMesh::takeLink(dtMeshTile* tile)
{
    const uint32_t index = tile->linksFreeList;
    if (index != kDtNullLink)
        tile->linksFreeList = tile->links[index].next;
    return index;
}

// Puts the new link at the head of the polygon's list, where linkTileEdges expects to find it.
// With no link free, nothing changes and the caller is not told. The zero span is a default that
// linkTileEdges overwrites for border edges.
void dtNavMesh::pushLink(dtMeshTile* tile, dtPolygon& poly, dtPolyRef ref, uint8_t edge, uint8_t side)
{
    const uint32_t index = takeLink(tile);
    if (index == kDtNullLink)
        return;
    dtPolygonLink& link = tile->links[index];
    link.ref = ref, link.edge = edge, link.side = side, link.bmin = 0, link.bmax = 0;
    link.next = poly.firstLink;
    poly.firstLink = index;
}

// Resets the list head of every polygon, so it has to run before the other linking steps of the
// same tile. Links pushed earlier would drop out of their lists without returning to the free
// list.
void dtNavMesh::linkInterior(dtMeshTile* tile)
{
    const dtPolyRef base = tileRefOf(tile);
    for (int i = 0; i < tile->header->polyCount; ++i)
    {
        dtPolygon& poly = tile->polys[i];
        poly.firstLink = kDtNullLink;
        if (poly.type() == kDtPolyTypeOffMesh)
            continue;
        // Since pushLink prepends, walking backwards leaves the list in ascending edge order.
        for (int j = poly.vertCount - 1; j >= 0; --j)
        {
            const uint16_t nei = poly.neis[j];
            if (nei == 0 || (nei & kDtExternalLink))
                continue;
            // Neighbour values are one-based because 0 means no neighbour: a value of 5 links to
            // polygon 4.
            pushLink(tile, poly, base | dtPolyRef(nei - 1), uint8_t(j), kDtInsideTile);
        }
    }
}

void dtNavMesh::linkOffMeshStarts(dtMeshTile* tile)
{
    const dtPolyRef base = tileRefOf(tile);
    for (int i = 0; i < tile->header->offMeshCount; ++i)
    {
        const dtOffMeshLinkRecord& con = tile->offMeshLinks[i];
        dtPolygon& conPoly = tile->polys[con.poly];
        const float extents[3] = {con.radius, tile->header->walkableClimb, con.radius};
        for (int j = 0; j < 2; ++j)
        {
            // An end that lies in another tile is left to linkOffMeshLandings.
            if (j == 1 && con.side != kDtInsideTile)
                break;
            const float* p = j == 0 ? con.start : con.end;
            float nearest[3];
            const dtPolyRef ref = findNearestPolyInTile(tile, p, extents, nearest);
            // The reference is tested first, as nearest stays unwritten when nothing was found.
            // The search box reaches beyond the radius at its corners, hence the extra distance
            // test.
            if (ref == 0 || dtDistSq2D(nearest, p) > con.radius * con.radius)
                continue;
            // The connection's own vertex moves onto the ground that was found, so later end point
            // and height queries read the snapped position and not the one in the record.
            dtCopy(&tile->verts[conPoly.verts[j] * 3], nearest);
            pushLink(tile, conPoly, ref, uint8_t(j), kDtInsideTile);
            // The ground at the start always gets a link into the connection. The ground at the
            // end gets one only with flag bit 1, which opens the connection from that side as
            // well.
            if (j == 0 || (con.flags & 1))
                pushLink(tile, tile->polys[decodePolyIdPoly(ref)], base | con.poly, 255, kDtInsideTile);
        }
    }
}

// direction is the border as the target sees it, so linkTileEdges turns its own side round first,
// 0 becoming 4. Each polygon contributes at most one hit, and hits beyond capacity are dropped
// silently.
int dtNavMesh::findEdgePolys(const float* va, const float* vb, const dtMeshTile* target, int direction,
                             dtPolyRef* refs, float* spans, int capacity) const
{
    float amin[2], amax[2];
    if (!NavEdgeSlabEnds(va, vb, direction, amin, amax))
        return 0;
    const float apos = NavEdgePerpendicular(va, direction);
    const uint16_t match = uint16_t(kDtExternalLink | direction);
    const dtPolyRef base = tileRefOf(target);
    int n = 0;
    for (int i = 0; i < target->header->polyCount; ++i)
    {
        const dtPolygon& poly = target->polys[i];
        for (int j = 0; j < poly.vertCount; ++j)
        {
            if (poly.neis[j] != match)
                continue;
            const float* vc = dtPolyVertex(target, poly, j);
            const float* vd = dtPolyVertex(target, poly, (j + 1) % poly.vertCount);
            if (std::fabs(apos - NavEdgePerpendicular(vc, direction)) > 0.01f)
                continue;
            float bmin[2], bmax[2];
            NavEdgeSlabEnds(vc, vd, direction, bmin, bmax);
            if (!NavSlabsOverlap(amin, amax, bmin, bmax, target->header->walkableClimb))
                continue;
            if (n < capacity)
            {
                refs[n] = base | dtPolyRef(i);
                spans[n * 2] = std::max(amin[0], bmin[0]);
                spans[n * 2 + 1] = std::min(amax[0], bmax[0]);
                ++n;
            }
            break;
        }
    }
    return n;
}

void dtNavMesh::linkTileEdges(dtMeshTile* tile, const dtMeshTile* target, int side)
{
    for (int i = 0; i < tile->header->polyCount; ++i)
    {
        dtPolygon& poly = tile->polys[i];
        for (int j = 0; j < poly.vertCount; ++j)
        {
            if (!(poly.neis[j] & kDtExternalLink))
                continue;
            const int d = poly.neis[j] & 0xFF;
            if (side != -1 && d != side)
                continue;
            const float* va = dtPolyVertex(tile, poly, j);
            const float* vb = dtPolyVertex(tile, poly, (j + 1) % poly.vertCount);
            dtPolyRef refs[4];
            float spans[8];
            const int found = findEdgePolys(va, vb, target, (d + 4) & 7, refs, spans, 4);
            for (int k = 0; k < found; ++k)
            {
                // An unchanged head is the only sign that pushLink ran out of links. Without this
                // check the span would be written over an older link, or through kDtNullLink.
                const uint32_t before = poly.firstLink;
                pushLink(tile, poly, refs[k], uint8_t(j), uint8_t(d));
                if (poly.firstLink == before)
                    continue;
                dtPolygonLink& link = tile->links[poly.firstLink];
                const int axis = (d == 0 || d == 4) ? 2 : ((d == 2 || d == 6) ? 0 : -1);
                if (axis < 0)
                    continue;
                const float length = vb[axis] - va[axis];
                if (length == 0.0f)
                {
                    link.bmin = 0, link.bmax = 255;
                    continue;
                }
                // Turns the shared stretch into fractions of this edge. For an edge from 10 to 0
                // and a stretch of 0 to 5, length is -10 and the fractions are 1 and 0.5; the swap
                // orders them, and 127 and 255 are stored.
                float tmin = (spans[k * 2] - va[axis]) / length;
                float tmax = (spans[k * 2 + 1] - va[axis]) / length;
                if (tmin > tmax)
                    std::swap(tmin, tmax);
                link.bmin = NavQuantiseEdgeParam(tmin);
                link.bmax = NavQuantiseEdgeParam(tmax);
            }
        }
    }
}

// Here target owns the connections and tile is where they land. side points from tile to target,
// so only connections whose own side is the opposite one are taken.
void dtNavMesh::linkOffMeshLandings(dtMeshTile* tile, dtMeshTile* target, int side)
{
    const uint8_t opposite = uint8_t((side + 4) & 7);
    for (int i = 0; i < target->header->offMeshCount; ++i)
    {
        const dtOffMeshLinkRecord& con = target->offMeshLinks[i];
        if (con.side != opposite)
            continue;
        const float extents[3] = {con.radius, target->header->walkableClimb, con.radius};
        float nearest[3];
        const dtPolyRef ref = findNearestPolyInTile(tile, con.end, extents, nearest);
        if (ref == 0 || dtDistSq2D(nearest, con.end) > con.radius * con.radius)
            continue;
        dtPolygon& conPoly = target->polys[con.poly];
        dtCopy(&target->verts[conPoly.verts[1] * 3], nearest);
        pushLink(target, conPoly, ref, 1, opposite);
        if (con.flags & 1)
            pushLink(tile, tile->polys[decodePolyIdPoly(ref)], tileRefOf(target) | con.poly, 255, uint8_t(side));
    }
}

// Removes the links that lead from this tile into the erased slot and returns them to the free
// list. Links inside the tile are left alone.
void dtNavMesh::unlinkFrom(dtMeshTile* tile, uint32_t erasedSlot)
{
    for (int i = 0; i < tile->header->polyCount; ++i)
    {
        dtPolygon& poly = tile->polys[i];
        // slot points at the field that holds the current index, either the list head or the
        // previous link's next, so removing the first link is no special case. After a removal it
        // stays put, because that field already holds the following index.
        uint32_t* slot = &poly.firstLink;
        while (*slot != kDtNullLink)
        {
            const uint32_t index = *slot;
            dtPolygonLink& link = tile->links[index];
            if (link.side != kDtInsideTile && decodePolyIdTile(link.ref) == erasedSlot)
            {
                *slot = link.next;
                // next now serves the free list, so the polygon's list must already bypass this
                // link before the value is overwritten.
                link.next = tile->linksFreeList;
                tile->linksFreeList = index;
            }
            else
                slot = &link.next;
        }
    }
}
