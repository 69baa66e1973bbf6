// Box queries over the tiles, nearest polygons and the static off-mesh
// connections of dtNavMesh.
#include "Runtime/Navigation/Core/NavGeometry.h"
#include "Runtime/Navigation/Core/NavMesh.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kNavBatchSize = 32;

// Gathers polygons and hands them to the callback 32 at a time.
struct NavPolyBatch
{
    const dtMeshTile* tile;
    dtQueryCallback* callback;
    dtPolyRef refs[kNavBatchSize];
    const dtPolygon* polys[kNavBatchSize];
    int count = 0;

    void add(dtPolyRef ref, const dtPolygon* poly)
    {
        refs[count] = ref, polys[count] = poly;
        // Flushing as soon as the arrays are full keeps the next write in bounds. A remainder is
        // delivered only by a final flush from the caller: 70 polygons arrive as 32, 32 and 6.
        if (++count == kNavBatchSize)
            flush();
    }
    void flush()
    {
        if (count > 0)
            callback->process(tile, refs, polys, count);
        count = 0;
    }
};

// The comparisons are strict, so boxes that only touch count as overlapping.
bool NavBoxesOverlap(const float* amin, const float* amax, const float* bmin, const float* bmax)
{
    return !(amin[0] > bmax[0] || amax[0] < bmin[0] || amin[1] > bmax[1] || amax[1] < bmin[1] ||
             amin[2] > bmax[2] || amax[2] < bmin[2]);
}

uint16_t NavQuantise(float v)
{
    // The clamp has to come first, because converting a float outside the range of uint16_t is
    // undefined.
    return uint16_t(std::clamp(v, 0.0f, 65535.0f));
}

// Keeps the polygon nearest to the centre across all batches, without any filter. Of two equally
// near polygons, the first delivered wins. The centre is held by pointer and must stay alive
// during the query.
class NavNearestInTile final : public dtQueryCallback
{
public:
    NavNearestInTile(const dtNavMesh& mesh, const float* center) : m_mesh(mesh), m_center(center) {}
    void process(const dtMeshTile* tile, const dtPolyRef* refs, const dtPolygon* const* polys, int count) override
    {
        for (int i = 0; i < count; ++i)
        {
            float closest[3];
            m_mesh.closestPointOnPolyInTile(tile, int(polys[i] - tile->polys), m_center, closest);
            const float d = dtDistSq(m_center, closest);
            if (d < bestDistSq)
                bestDistSq = d, bestRef = refs[i], dtCopy(bestPoint, closest);
        }
    }
    float bestDistSq = kDtFloatMax;
    dtPolyRef bestRef = 0;
    float bestPoint[3] = {};

private:
    const dtNavMesh& m_mesh;
    const float* m_center;
};
} // namespace

// Walks the grid cells under the box and queries each tile found there. Finding no tile is a
// success without a single callback, so callers must look at what the callback gathered and not at
// the status.
dtStatusCode dtNavMesh::queryPolygons(const float* center, const float* extents, dtQueryCallback* callback) const
{
    if (!dtFinite3(center) || !dtFinite3(extents))
        return kDtFailure | kDtInvalidParam;
    float bmin[3], bmax[3];
    for (int i = 0; i < 3; ++i)
        bmin[i] = center[i] - extents[i], bmax[i] = center[i] + extents[i];
    int minx, miny, maxx, maxy;
    cellOfPoint(bmin, minx, miny);
    cellOfPoint(bmax, maxx, maxy);
    // Cutting the range to the stored tile limits bounds the loops below, however large the box
    // is.
    minx = std::max(minx, m_minTileX), maxx = std::min(maxx, m_maxTileX);
    miny = std::max(miny, m_minTileY), maxy = std::min(maxy, m_maxTileY);
    if (miny > maxy || minx > maxx)
        return kDtSuccess;
    dtMeshTile* tiles[kMaxTilesPerCell];
    for (int y = miny; y <= maxy; ++y)
        for (int x = minx; x <= maxx; ++x)
        {
            const int count = tilesAtCell(x, y, tiles, kMaxTilesPerCell);
            for (int i = 0; i < count; ++i)
                queryPolygonsInTile(tiles[i], center, extents, callback);
        }
    return kDtSuccess;
}

void dtNavMesh::queryPolygonsInTile(const dtMeshTile* tile, const float* center, const float* extents,
                                    dtQueryCallback* callback) const
{
    const dtTileHeader& h = *tile->header;
    float bmin[3], bmax[3];
    for (int i = 0; i < 3; ++i)
        bmin[i] = center[i] - extents[i], bmax[i] = center[i] + extents[i];
    const dtPolyRef base = tileRefOf(tile);
    NavPolyBatch batch{tile, callback, {}, {}};
    if (tile->bvTree != nullptr)
    {
        const float q = h.bvQuantFactor;
        uint16_t qmin[3], qmax[3];
        for (int i = 0; i < 3; ++i)
        {
            const float lo = std::clamp(bmin[i], h.bmin[i], h.bmax[i]) - h.bmin[i];
            const float hi = std::clamp(bmax[i], h.bmin[i], h.bmax[i]) - h.bmin[i];
            // Rounding goes outwards, to an even minimum and an odd maximum, so it can only widen
            // the box. A scaled range of 7.9 to 10.2 becomes 6 to 11.
            qmin[i] = uint16_t(NavQuantise(q * lo) & 0xFFFE);
            qmax[i] = uint16_t(NavQuantise(q * hi + 1.0f) | 1);
        }
        // The tree is walked as a flat array, without a stack. An index of 0 or more is the
        // polygon of a leaf; a negative one says how many nodes to jump when a branch is missed.
        // At node 3 with index -6, a miss goes on at node 9 and a hit at node 4.
        int i = 0;
        while (i < h.bvNodeCount)
        {
            const dtBoundsNode& node = tile->bvTree[i];
            const bool overlap = !(qmin[0] > node.bmax[0] || qmax[0] < node.bmin[0] || qmin[1] > node.bmax[1] ||
                                   qmax[1] < node.bmin[1] || qmin[2] > node.bmax[2] || qmax[2] < node.bmin[2]);
            const bool leaf = node.index >= 0;
            if (leaf && overlap)
                batch.add(base | dtPolyRef(node.index), &tile->polys[node.index]);
            i += (overlap || leaf) ? 1 : -node.index;
        }
    }
    else
    {
        // Without a tree, each polygon's box is built from its vertices on the spot. Connections
        // are skipped, so this path does not offer them as ground to land on.
        for (int i = 0; i < h.polyCount; ++i)
        {
            const dtPolygon& poly = tile->polys[i];
            if (poly.type() == kDtPolyTypeOffMesh)
                continue;
            float pmin[3], pmax[3];
            dtCopy(pmin, dtPolyVertex(tile, poly, 0));
            dtCopy(pmax, pmin);
            for (int j = 1; j < poly.vertCount; ++j)
            {
                const float* v = dtPolyVertex(tile, poly, j);
                for (int k = 0; k < 3; ++k)
                    pmin[k] = std::min(pmin[k], v[k]), pmax[k] = std::max(pmax[k], v[k]);
            }
            if (NavBoxesOverlap(bmin, bmax, pmin, pmax))
                batch.add(base | dtPolyRef(i), &poly);
        }
    }
    batch.flush();
}

// nearest is written only when a polygon was found, that is, when the result is not 0. The linking
// code depends on this order and checks the reference before it reads the point.
dtPolyRef dtNavMesh::findNearestPolyInTile(const dtMeshTile* tile, const float* center, const float* extents,
                                           float* nearest) const
{
    NavNearestInTile best(*this, center);
    queryPolygonsInTile(tile, center, extents, &best);
    if (nearest != nullptr && best.bestRef != 0)
        dtCopy(nearest, best.bestPoint);
    return best.bestRef;
}

// Takes the best of the nearest points on the polygon's triangles, so height counts as much as the
// position in plan. If there is no triangle to consider, all three coordinates stay at
// kDtFloatMax.
void dtNavMesh::closestPointOnPolyInTile(const dtMeshTile* tile, int polyIndex, const float* point,
                                         float* closest) const
{
    const dtPolygon& poly = tile->polys[polyIndex];
    float best = kDtFloatMax;
    closest[0] = closest[1] = closest[2] = kDtFloatMax;
    const auto consider = [&](const float* a, const float* b, const float* c) {
        float pt[3];
        closestPointOnTriangle(point, a, b, c, pt);
        const float d = dtDistSq(point, pt);
        if (d < best)
            best = d, dtCopy(closest, pt);
    };
    // Height mesh tiles, and polygons past the end of the detail meshes, use a fan around vertex 0
    // instead. A quad becomes the triangles (0, 1, 2) and (0, 2, 3).
    const bool useFan = (tile->header->flags & kDtTileHeightMesh) || polyIndex >= tile->header->detailMeshCount;
    if (useFan)
    {
        for (int i = 1; i + 1 < poly.vertCount; ++i)
            consider(dtPolyVertex(tile, poly, 0), dtPolyVertex(tile, poly, i),
                     dtPolyVertex(tile, poly, i + 1));
        return;
    }
    const dtDetailSubMesh& sub = tile->detailMeshes[polyIndex];
    for (int t = 0; t < sub.triCount; ++t)
    {
        const dtDetailTriangle& tri = tile->detailTris[sub.triBase + t];
        const float* v[3];
        for (int k = 0; k < 3; ++k)
            v[k] = dtDetailTriVertex(tile, poly, sub, tri, k);
        consider(v[0], v[1], v[2]);
    }
}

// Succeeds only for connections stored in a tile. The outputs are written only on success, and
// poly may be null. The record points into the tile's own data, so it must not be kept beyond the
// life of the tile.
bool dtNavMesh::findOffMeshRecord(dtPolyRef ref, const dtOffMeshLinkRecord** record, const dtPolygon** poly) const
{
    const dtMeshTile* tile;
    const dtPolygon* found;
    if (dtStatusFailed(resolvePolyRef(ref, &tile, &found)) || found->type() != kDtPolyTypeOffMesh)
        return false;
    // The mapping relies on connection polygons lying in record order from offMeshBase onwards:
    // with a base of 40, polygon 42 is record 2. The range check catches polygons outside that
    // block.
    const int index = int(decodePolyIdPoly(ref)) - tile->header->offMeshBase;
    if (index < 0 || index >= tile->header->offMeshCount)
        return false;
    *record = &tile->offMeshLinks[index];
    if (poly != nullptr)
        *poly = found;
    return true;
}

int dtNavMesh::offMeshIndexOf(dtPolyRef ref) const
{
    const dtOffMeshLinkRecord* record;
    if (!findOffMeshRecord(ref, &record, nullptr))
        return -1;
    return int(decodePolyIdPoly(ref)) - tileOfRef(ref)->header->offMeshBase;
}

// Reverses the mapping of findOffMeshRecord, using the tile's current salt. Nothing is checked:
// the slot must hold a tile, and connectionIndex must lie within its records.
dtPolyRef dtNavMesh::offMeshRefOf(int tileIndex, int connectionIndex) const
{
    const dtMeshTile& tile = m_tiles[tileIndex];
    return encodePolyId(tile.salt, uint32_t(tileIndex), uint32_t(tile.header->offMeshBase + connectionIndex));
}

dtStatusCode dtNavMesh::getOffMeshEndPoints(dtPolyRef prevRef, dtPolyRef polyRef, float* start, float* end) const
{
    // Run-time connections have to be tried first, because they have no polygon that could be
    // resolved below.
    if (const dtDynamicOffMeshLink* dynamic = findDynamicOffMeshLink(polyRef))
        return dynamicOffMeshEndPoints(prevRef, *dynamic, int(decodePolyIdTile(polyRef)), start, end);
    const dtMeshTile* tile;
    const dtPolygon* poly;
    if (dtStatusFailed(resolvePolyRef(polyRef, &tile, &poly)) || poly->type() != kDtPolyTypeOffMesh)
        return kDtFailure;
    // The ends are ordered by direction of travel. The link on edge 0 leads to the ground at
    // vertex 0; if that is not prevRef, the connection was entered at vertex 1 and the ends are
    // swapped. With no link on edge 0, the stored order stands.
    int first = 0, second = 1;
    for (uint32_t i = poly->firstLink; i != kDtNullLink; i = tile->links[i].next)
        if (tile->links[i].edge == 0)
        {
            if (tile->links[i].ref != prevRef)
                first = 1, second = 0;
            break;
        }
    dtCopy(start, dtPolyVertex(tile, *poly, first));
    dtCopy(end, dtPolyVertex(tile, *poly, second));
    return kDtSuccess;
}

// Accepts only connections stored in a tile. Unlike the setters for activity and cost, it leaves
// the mesh version alone.
dtStatusCode dtNavMesh::setOffMeshUserId(dtPolyRef ref, int32_t userId)
{
    const dtOffMeshLinkRecord* record;
    if (!findOffMeshRecord(ref, &record, nullptr))
        return kDtFailure | kDtInvalidParam;
    const_cast<dtOffMeshLinkRecord*>(record)->userId = userId;
    return kDtSuccess;
}

dtStatusCode dtNavMesh::getOffMeshUserId(dtPolyRef ref, int32_t* userId) const
{
    if (const dtDynamicOffMeshLink* dynamic = findDynamicOffMeshLink(ref))
    {
        *userId = dynamic->userId;
        return kDtSuccess;
    }
    const dtOffMeshLinkRecord* record;
    if (!findOffMeshRecord(ref, &record, nullptr))
        return kDtFailure | kDtInvalidParam;
    *userId = record->userId;
    return kDtSuccess;
}

dtStatusCode dtNavMesh::setOffMeshActive(dtPolyRef ref, bool active)
{
    const dtOffMeshLinkRecord* record;
    const dtPolygon* poly;
    if (!findOffMeshRecord(ref, &record, &poly))
        return kDtFailure | kDtInvalidParam;
    // The links stay in place. Zero flags fail every includeMask test, which closes the connection
    // to filtered queries. Switching it on derives the flag from the area again, so any other
    // flags it had are not restored.
    const_cast<dtPolygon*>(poly)->flags = active ? dtAreaFlag(poly->area()) : 0u;
    bumpVersion();
    return kDtSuccess;
}

dtStatusCode dtNavMesh::setOffMeshCostOverride(dtPolyRef ref, float cost)
{
    // NaN compares unequal to -1, so the cost queries would take it for a real override.
    if (std::isnan(cost))
        return kDtFailure | kDtInvalidParam;
    if (const dtDynamicOffMeshLink* dynamic = findDynamicOffMeshLink(ref))
    {
        // Exactly -1 marks the absence of an override, and the cost queries test for that value.
        // Folding all negative costs into it keeps the test reliable: -3 is stored as -1, while 0
        // is kept and makes the crossing free.
        const_cast<dtDynamicOffMeshLink*>(dynamic)->costOverride = cost < 0.0f ? -1.0f : cost;
        bumpVersion();
        return kDtSuccess;
    }
    const dtOffMeshLinkRecord* record;
    if (!findOffMeshRecord(ref, &record, nullptr))
        return kDtFailure | kDtInvalidParam;
    const_cast<dtOffMeshLinkRecord*>(record)->costOverride = cost < 0.0f ? -1.0f : cost;
    bumpVersion();
    return kDtSuccess;
}
