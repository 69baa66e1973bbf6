/*
 * Checks a baked tile blob in stages, each relying on the one before. The header's counts must
 * hold before section offsets are computed from them, and the offsets must fit the blob before a
 * section is read. Vertices and polygons come next, then detail meshes, bounds tree and off-mesh
 * records, which refer back to polygons. The first failed check ends the work with a failure
 * status, and the blob is never written to.
 */
#include "Runtime/Navigation/Core/NavTileValidation.h"

#include "Runtime/Navigation/Core/NavGeometry.h"
#include "Runtime/Navigation/Core/NavMeshData.h"

#include <cmath>
#include <cstring>

// Sections lie back to back in this order, without padding: 4 vertices of 12 bytes put the
// polygons 48 bytes after the vertices. The sums are 64-bit because a 32-bit count times a record
// size can exceed 32 bits.
dtTileSections tileSectionsOf(const dtTileHeader& h)
{
    dtTileSections s{};
    s.verts = sizeof(dtTileHeader);
    s.polys = s.verts + int64_t(h.vertCount) * 12;
    s.links = s.polys + int64_t(h.polyCount) * int64_t(sizeof(dtPolygon));
    s.detailMeshes = s.links + int64_t(h.maxLinkCount) * int64_t(sizeof(dtPolygonLink));
    s.detailVerts = s.detailMeshes + int64_t(h.detailMeshCount) * int64_t(sizeof(dtDetailSubMesh));
    s.detailTris = s.detailVerts + int64_t(h.detailVertCount) * 12;
    s.bvTree = s.detailTris + int64_t(h.detailTriCount) * int64_t(sizeof(dtDetailTriangle));
    s.offMeshLinks = s.bvTree + int64_t(h.bvNodeCount) * int64_t(sizeof(dtBoundsNode));
    s.end = s.offMeshLinks + int64_t(h.offMeshCount) * int64_t(sizeof(dtOffMeshLinkRecord));
    return s;
}

namespace
{
bool TileFloatsFinite(const float* values, int64_t count)
{
    for (int64_t i = 0; i < count; ++i)
        if (!std::isfinite(values[i]))
            return false;
    return true;
}

bool TileHeaderSound(const dtTileHeader& h, uint32_t maxPolys)
{
    const int32_t counts[] = {h.polyCount,       h.vertCount,      h.maxLinkCount, h.detailMeshCount,
                              h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshCount};
    // Must come first: a negative count would move later sections backwards and turn huge in the
    // unsigned comparison below.
    for (int32_t c : counts)
        if (c < 0)
            return false;
    // Cells stay in the range points map to, so neighbour cells never overflow.
    constexpr int32_t kMaxCell = 16777216;
    if (h.x < -kMaxCell || h.x > kMaxCell || h.y < -kMaxCell || h.y > kMaxCell)
        return false;
    // Polygons store a neighbour as index plus one in 16 bits. With at most 0x7FFF polygons the
    // largest such value is 0x7FFF, which leaves the top bit clear.
    if (uint32_t(h.polyCount) > maxPolys || h.vertCount > 0xFFFF || h.polyCount > 0x7FFF)
        return false;
    // Off-mesh connection polygons come last.
    if (h.offMeshBase < 0 || h.offMeshBase > h.polyCount || h.offMeshCount != h.polyCount - h.offMeshBase)
        return false;
    const float scalars[] = {h.walkableHeight, h.walkableRadius, h.walkableClimb, h.bvQuantFactor};
    return TileFloatsFinite(scalars, 4) && dtFinite3(h.bmin) && dtFinite3(h.bmax) && h.bvQuantFactor >= 0.0f;
}

bool TilePolygonSound(const dtTileHeader& h, const dtPolygon& p, int index)
{
    const bool offMesh = index >= h.offMeshBase && index < h.offMeshBase + h.offMeshCount;
    if (p.type() != (offMesh ? kDtPolyTypeOffMesh : kDtPolyTypeGround))
        return false;
    // Bounds vertCount before the loop below uses it to index verts and neis.
    if (offMesh ? p.vertCount != 2 : (p.vertCount < 3 || p.vertCount > kDtMaxPolyVerts))
        return false;
    for (int j = 0; j < p.vertCount; ++j)
    {
        if (p.verts[j] >= h.vertCount)
            return false;
        const uint16_t nei = p.neis[j];
        // An external edge may hold only 0 to 7 in its low byte, with the seven bits above it
        // clear. Otherwise 0 names no neighbour and n names polygon n - 1: with 4 polygons, 4
        // passes and 5 fails.
        if (nei & kDtExternalLink)
        {
            if ((nei & 0xFF) > 7 || (nei & 0x7F00) != 0)
                return false;
        }
        else if (nei != 0 && nei - 1 >= h.polyCount)
            return false;
    }
    return true;
}

bool TileDetailSound(const dtTileHeader& h, const dtPolygon* polys, const dtDetailSubMesh* meshes,
                     const dtDetailTriangle* tris)
{
    const int groundCount = h.offMeshBase;
    // Detail meshes are either absent or cover at least each ground polygon; entries beyond the
    // ground polygons are not examined.
    if (h.detailMeshCount != 0 && h.detailMeshCount < groundCount)
        return false;
    for (int i = 0; i < h.detailMeshCount && i < groundCount; ++i)
    {
        const dtDetailSubMesh& m = meshes[i];
        if (int64_t(m.vertBase) + m.vertCount > h.detailVertCount || int64_t(m.triBase) + m.triCount > h.detailTriCount)
            return false;
        // Triangle corners index the polygon's vertices and the detail vertices as one range: 4
        // plus 2 allows 0 to 5.
        for (int t = 0; t < m.triCount; ++t)
            for (int k = 0; k < 3; ++k)
                if (tris[m.triBase + t].v[k] >= polys[i].vertCount + m.vertCount)
                    return false;
    }
    return true;
}

// Leaves name ground polygons; escapes stay inside the tree.
bool TileBoundsTreeSound(const dtTileHeader& h, const dtPolygon* polys, const dtBoundsNode* nodes)
{
    for (int i = 0; i < h.bvNodeCount; ++i)
    {
        // A negative index is an escape, the number of nodes to skip: -3 at node 2 leads to 5,
        // allowed when the tree has at least 5 nodes. INT32_MIN is refused since its negation does
        // not fit 32 bits.
        const int32_t index = nodes[i].index;
        if (index >= 0 ? (index >= h.polyCount || polys[index].type() != kDtPolyTypeGround)
                       : (index == INT32_MIN || int64_t(i) - index > h.bvNodeCount))
            return false;
    }
    return true;
}

bool TileOffMeshSound(const dtTileHeader& h, const dtOffMeshLinkRecord* records)
{
    for (int i = 0; i < h.offMeshCount; ++i)
    {
        const dtOffMeshLinkRecord& r = records[i];
        if (r.poly < h.offMeshBase || r.poly >= h.offMeshBase + h.offMeshCount)
            return false;
        if (r.side > 7 && r.side != kDtInsideTile)
            return false;
        if (!dtFinite3(r.start) || !dtFinite3(r.end) || !std::isfinite(r.radius) || !std::isfinite(r.costOverride))
            return false;
    }
    return true;
}
} // namespace

dtStatusCode validateTileData(const uint8_t* data, int size, uint32_t maxPolys)
{
    // The cast to int keeps the comparison signed, so a negative size fails here. Records are read
    // in place, hence the 4-byte alignment.
    if (data == nullptr || size < int(sizeof(dtTileHeader)) || (reinterpret_cast<uintptr_t>(data) & 3) != 0)
        return kDtFailure | kDtInvalidParam;
    const dtTileHeader& h = *reinterpret_cast<const dtTileHeader*>(data);
    if (h.magic != kDtTileMagic)
        return kDtFailure | kDtWrongMagic;
    if (h.version != kDtTileVersion)
        return kDtFailure | kDtWrongVersion;
    if (!TileHeaderSound(h, maxPolys))
        return kDtFailure | kDtInvalidParam;
    const dtTileSections s = tileSectionsOf(h);
    // Only an overrun fails; bytes after the last section are accepted.
    if (s.end > size)
        return kDtFailure | kDtInvalidParam;
    const auto* verts = reinterpret_cast<const float*>(data + s.verts);
    const auto* polys = reinterpret_cast<const dtPolygon*>(data + s.polys);
    if (!TileFloatsFinite(verts, int64_t(h.vertCount) * 3) ||
        !TileFloatsFinite(reinterpret_cast<const float*>(data + s.detailVerts), int64_t(h.detailVertCount) * 3))
        return kDtFailure | kDtInvalidParam;
    // Runs before the detail and tree checks, which read the vertex counts and types of these
    // polygons.
    for (int i = 0; i < h.polyCount; ++i)
        if (!TilePolygonSound(h, polys[i], i))
            return kDtFailure | kDtInvalidParam;
    if (!TileDetailSound(h, polys, reinterpret_cast<const dtDetailSubMesh*>(data + s.detailMeshes),
                         reinterpret_cast<const dtDetailTriangle*>(data + s.detailTris)) ||
        !TileBoundsTreeSound(h, polys, reinterpret_cast<const dtBoundsNode*>(data + s.bvTree)) ||
        !TileOffMeshSound(h, reinterpret_cast<const dtOffMeshLinkRecord*>(data + s.offMeshLinks)))
        return kDtFailure | kDtInvalidParam;
    return kDtSuccess;
}
