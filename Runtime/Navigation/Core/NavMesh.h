#pragma once
// dtNavMesh: the walkable surface as a grid of baked tiles, addressed through
// 32-bit polygon references (polygon index, tile slot and salt). Inserting a
// tile links its polygons inside the tile, across tile borders and along its
// off-mesh connections; erasing bumps the slot's salt so that old references
// stop resolving.
#include "Runtime/Navigation/Core/NavMeshData.h"
#include "Runtime/Navigation/Core/NavPolyOutline.h"
#include "Runtime/Navigation/Core/NavStatus.h"

#include <cstdint>

struct dtMeshTile
{
    uint32_t salt;
    uint32_t linksFreeList;
    dtTileHeader* header;
    dtPolygon* polys;
    float* verts;
    dtPolygonLink* links;
    dtDetailSubMesh* detailMeshes;
    float* detailVerts;
    dtDetailTriangle* detailTris;
    dtBoundsNode* bvTree;
    dtOffMeshLinkRecord* offMeshLinks;
    dtPolyOutline* outlines; // per polygon, made on insertion
    dtOutlineEdge* outlineEdges;
    uint8_t* data;
    int32_t dataSize;
    int32_t flags;
    dtMeshTile* next;
};

// The position of a polygon's j-th corner in its tile.
inline const float* dtPolyVertex(const dtMeshTile* tile, const dtPolygon& poly, int j)
{
    return &tile->verts[poly.verts[j] * 3];
}

// The corner k of a polygon's detail triangle: a polygon corner or one of
// the detail mesh's own vertices.
inline const float* dtDetailTriVertex(const dtMeshTile* tile, const dtPolygon& poly, const dtDetailSubMesh& sub,
                                      const dtDetailTriangle& tri, int k)
{
    return tri.v[k] < poly.vertCount ? dtPolyVertex(tile, poly, tri.v[k])
                                     : &tile->detailVerts[(sub.vertBase + tri.v[k] - poly.vertCount) * 3];
}

// Copies a polygon's corners into verts (3 floats each); returns their count.
inline int dtGatherPolyVerts(const dtMeshTile* tile, const dtPolygon& poly, float* verts)
{
    for (int i = 0; i < poly.vertCount; ++i)
    {
        const float* v = dtPolyVertex(tile, poly, i);
        verts[i * 3] = v[0], verts[i * 3 + 1] = v[1], verts[i * 3 + 2] = v[2];
    }
    return poly.vertCount;
}

// A run-time off-mesh connection; it lives in the pools of its start tile.
struct dtDynamicOffMeshLink
{
    float start[3];
    float end[3];
    float radius;
    float costOverride;
    uint16_t poly;
    uint8_t bidirectional;
    uint8_t side;
    int32_t userId;
    int32_t firstLink;
    float snappedStart[3];
    float snappedEnd[3];
    uint16_t reserved;
    uint32_t polyFlags;
    uint8_t area;
    int32_t next;
};

// The dynamic links of one tile slot: per-polygon heads, a link pool and a
// connection pool, each with a free list through `next`.
struct dtTileLinkPools
{
    int32_t polyCount;
    int32_t* polyHeads;
    int32_t linkFree;
    int32_t linkCapacity;
    dtPolygonLink* links;
    int32_t offMeshFree;
    int32_t offMeshCapacity;
    dtDynamicOffMeshLink* offMeshLinks;
    int32_t offMeshLive;
};

// Receives the polygons a box query finds, at most 32 of one tile per call.
class dtQueryCallback
{
public:
    virtual ~dtQueryCallback() = default;
    virtual void process(const dtMeshTile* tile, const dtPolyRef* refs, const dtPolygon* const* polys, int count) = 0;
};

class dtNavMesh
{
public:
    static constexpr int kMaxTilesPerCell = 32;

    static dtNavMesh* create();
    static void destroy(dtNavMesh* mesh);

    dtStatusCode setup(const dtNavMeshSetup& params, int slotCount);
    dtStatusCode loadTileSet(const uint8_t* data, int size);
    dtStatusCode reloadTile(const uint8_t* data, int size, int tileIndex);
    dtStatusCode insertTile(uint8_t* data, int size, int flags, dtPolyRef lastRef, dtPolyRef* result);
    dtStatusCode eraseTile(dtPolyRef ref, uint8_t** data, int* size);

    // References.
    dtPolyRef encodePolyId(uint32_t salt, uint32_t tile, uint32_t poly) const
    {
        return (salt << m_saltShift) | (tile << m_polyBits) | poly;
    }
    uint32_t decodePolyIdSalt(dtPolyRef ref) const { return (ref >> m_saltShift) & m_saltMask; }
    uint32_t decodePolyIdTile(dtPolyRef ref) const { return (ref >> m_polyBits) & m_tileMask; }
    uint32_t decodePolyIdPoly(dtPolyRef ref) const { return ref & m_polyMask; }
    uint32_t saltBits() const { return m_saltBits; }
    uint32_t tileBits() const { return m_tileBits; }
    uint32_t polyBits() const { return m_polyBits; }

    dtMeshTile* tileAt(int index) const { return &m_tiles[index]; }
    int maxTiles() const { return m_maxTiles; }
    int tileCount() const { return m_tileCount; }
    int32_t version() const { return m_version; }
    const float* origin() const { return m_origin; }
    float tileWidth() const { return m_tileWidth; }
    float tileHeight() const { return m_tileHeight; }
    dtPolyRef tileRefOf(const dtMeshTile* tile) const;
    // Searches resolve references at every step: these stay inline.
    dtMeshTile* tileOfRef(dtPolyRef ref) const
    {
        const uint32_t index = decodePolyIdTile(ref);
        if (ref == 0 || index >= uint32_t(m_maxTiles) || m_tiles[index].salt != decodePolyIdSalt(ref) ||
            m_tiles[index].header == nullptr)
            return nullptr;
        return &m_tiles[index];
    }
    dtStatusCode resolvePolyRef(dtPolyRef ref, const dtMeshTile** tile, const dtPolygon** poly) const
    {
        if (ref == 0)
            return kDtFailure;
        const dtMeshTile* found = tileOfRef(ref);
        const uint32_t ip = decodePolyIdPoly(ref);
        if (found == nullptr || ip >= uint32_t(found->header->polyCount))
            return kDtFailure | kDtInvalidParam;
        *tile = found;
        *poly = &found->polys[ip];
        return kDtSuccess;
    }
    void resolvePolyRefUnchecked(dtPolyRef ref, const dtMeshTile** tile, const dtPolygon** poly) const
    {
        const dtMeshTile* found = &m_tiles[decodePolyIdTile(ref)];
        *tile = found;
        *poly = &found->polys[decodePolyIdPoly(ref)];
    }
    bool isValidPolyRef(dtPolyRef ref) const
    {
        const dtMeshTile* tile;
        const dtPolygon* poly;
        return !dtStatusFailed(resolvePolyRef(ref, &tile, &poly));
    }

    // Cells.
    void cellOfPoint(const float* p, int& x, int& y) const;
    int tilesAtCell(int x, int y, dtMeshTile** tiles, int capacity) const;
    dtMeshTile* tileAtCell(int x, int y, int layer) const;
    int neighbourTilesAtCell(int x, int y, int direction, dtMeshTile** tiles, int capacity) const;

    // Polygons in a box, nearest polygons and closest points.
    dtStatusCode queryPolygons(const float* center, const float* extents, dtQueryCallback* callback) const;
    void queryPolygonsInTile(const dtMeshTile* tile, const float* center, const float* extents,
                             dtQueryCallback* callback) const;
    dtPolyRef findNearestPolyInTile(const dtMeshTile* tile, const float* center, const float* extents,
                                    float* nearest) const;
    void closestPointOnPolyInTile(const dtMeshTile* tile, int polyIndex, const float* point, float* closest) const;

    // Static off-mesh connections.
    dtStatusCode getOffMeshEndPoints(dtPolyRef prevRef, dtPolyRef polyRef, float* start, float* end) const;
    bool findOffMeshRecord(dtPolyRef ref, const dtOffMeshLinkRecord** record, const dtPolygon** poly) const;
    int offMeshIndexOf(dtPolyRef ref) const;
    dtPolyRef offMeshRefOf(int tileIndex, int connectionIndex) const;
    dtStatusCode setOffMeshUserId(dtPolyRef ref, int32_t userId);
    dtStatusCode getOffMeshUserId(dtPolyRef ref, int32_t* userId) const;
    dtStatusCode setOffMeshActive(dtPolyRef ref, bool active);
    dtStatusCode setOffMeshCostOverride(dtPolyRef ref, float cost);

    // Dynamic off-mesh connections.
    dtPolyRef addDynamicOffMeshLink(const float* start, const float* end, int32_t userId, bool bidirectional,
                                    uint8_t area);
    void removeDynamicOffMeshLink(dtPolyRef ref);
    const dtDynamicOffMeshLink* findDynamicOffMeshLink(dtPolyRef ref) const;
    void resetDynamicOffMeshLinks();
    bool hasDynamicLinkTo(dtPolyRef from, dtPolyRef to) const;
    const dtPolygonLink* firstLinkOf(const dtMeshTile* tile, dtPolyRef ref) const;
    const dtPolygonLink* nextLinkOf(const dtMeshTile* tile, const dtPolygonLink* link) const;
    dtStatusCode dynamicOffMeshEndPoints(dtPolyRef prevRef, const dtDynamicOffMeshLink& connection, int tileIndex,
                                         float* start, float* end) const;

    int minTileX() const { return m_minTileX; }
    int minTileY() const { return m_minTileY; }
    int maxTileX() const { return m_maxTileX; }
    int maxTileY() const { return m_maxTileY; }

private:
    dtNavMesh() = default;
    ~dtNavMesh();
    void releaseAll();

    uint32_t takeLink(dtMeshTile* tile);
    void pushLink(dtMeshTile* tile, dtPolygon& poly, dtPolyRef ref, uint8_t edge, uint8_t side);
    void linkInterior(dtMeshTile* tile);
    void linkOffMeshStarts(dtMeshTile* tile);
    void linkTileEdges(dtMeshTile* tile, const dtMeshTile* target, int side);
    void linkOffMeshLandings(dtMeshTile* tile, dtMeshTile* target, int side);
    void unlinkFrom(dtMeshTile* tile, uint32_t erasedSlot);
    int findEdgePolys(const float* va, const float* vb, const dtMeshTile* target, int direction, dtPolyRef* refs,
                      float* spans, int capacity) const;
    void bumpVersion();
    void resetLinkPools(int slot, int polyCount);
    void freeLinkPools(int slot);
    int32_t takeDynamicLink(dtTileLinkPools& pools);
    void pushDynamicLink(int slot, int32_t* head, dtPolyRef ref, uint8_t edge, uint8_t side);
    void dropDynamicLinks(dtTileLinkPools& pools, int32_t* head, dtPolyRef ref, int side);
    int32_t dynamicIndexOf(dtPolyRef ref, const dtMeshTile** tile) const;

    dtTileLinkPools* m_linkPools = nullptr;

    float m_origin[3] = {};
    float m_tileWidth = 0.0f;
    float m_tileHeight = 0.0f;
    int32_t m_maxTiles = 0;
    int32_t m_lutSize = 0;
    int32_t m_lutMask = 0;
    int32_t m_tileCount = 0;
    dtMeshTile** m_posLookup = nullptr;
    dtMeshTile* m_nextFree = nullptr;
    dtMeshTile* m_tiles = nullptr;
    uint32_t m_saltBits = 0;
    uint32_t m_tileBits = 0;
    uint32_t m_polyBits = 0;
    // From the bit counts: references are decoded at every search step.
    uint32_t m_saltShift = 0;
    uint32_t m_saltMask = 0;
    uint32_t m_tileMask = 0;
    uint32_t m_polyMask = 0;
    int32_t m_version = 1;
    int32_t m_minTileX = INT32_MAX;
    int32_t m_minTileY = INT32_MAX;
    int32_t m_maxTileX = INT32_MIN;
    int32_t m_maxTileY = INT32_MIN;
};

// Inline: the path search walks a polygon's dynamic links at every step.
inline const dtPolygonLink* dtNavMesh::firstLinkOf(const dtMeshTile* tile, dtPolyRef ref) const
{
    if (tile == nullptr || m_linkPools == nullptr)
        return nullptr;
    const dtTileLinkPools& pools = m_linkPools[tile - m_tiles];
    const int32_t ip = int32_t(decodePolyIdPoly(ref));
    int32_t head = -1;
    if (ip < pools.polyCount)
        head = pools.polyHeads[ip];
    else if (ip - pools.polyCount < pools.offMeshCapacity)
        head = pools.offMeshLinks[ip - pools.polyCount].firstLink;
    return head >= 0 ? &pools.links[head] : nullptr;
}

inline const dtPolygonLink* dtNavMesh::nextLinkOf(const dtMeshTile* tile, const dtPolygonLink* link) const
{
    const dtTileLinkPools& pools = m_linkPools[tile - m_tiles];
    return link->next != kDtNullLink ? &pools.links[link->next] : nullptr;
}

// Direction 0..7 of p outside the box in x-z, 255 inside.
uint8_t outsideDirection(const float* p, const float* bmin, const float* bmax);

// The tile reference a mesh set up with these parameters gives slot `slot` at
// salt `salt`: how baked tile sets name their tiles' slots.
dtPolyRef dtTileRefFor(const dtNavMeshSetup& params, uint32_t slot, uint32_t salt);
