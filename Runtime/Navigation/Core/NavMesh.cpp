/*
 * Owns the tile slots of a navigation mesh and the links between them. setup sizes the slots and
 * splits 32-bit references into salt, tile and polygon bits; loadTileSet and reloadTile copy tile
 * data and pass it to insertTile, which claims a slot and links it to its neighbours. eraseTile
 * undoes that and changes the slot's salt so old references stop matching. A slot sits either on
 * the free list or in a hash bucket, and both chains run through its next field.
 */
#include "Runtime/Navigation/Core/NavMesh.h"

#include "Runtime/Base/Log.h"

#include "Runtime/Navigation/Core/NavGeometry.h"
#include "Runtime/Navigation/Core/NavMemory.h"
#include "Runtime/Navigation/Core/NavTileValidation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <new>

namespace
{
// Number of bits needed to index v items: 1 gives 0, and 5 rounds up to 8 and gives 3.
uint32_t NavLog2OfNextPow2(int32_t v) { return v <= 1 ? 0u : uint32_t(std::countr_zero(std::bit_ceil(uint32_t(v)))); }

int NavTileHash(int x, int y, int mask)
{
    // Unsigned arithmetic lets negative cells wrap instead of overflowing. mask must be a power of
    // two less one.
    const uint32_t n = 0x8DA6B343u * uint32_t(x) + 0xD8163841u * uint32_t(y);
    return int(n & uint32_t(mask));
}

// Indexed by direction, with opposites four apart: 1 is (1, 1) and 5 is (-1, -1). outsideDirection
// uses the same numbering.
constexpr int kNavNeighbourDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int kNavNeighbourDy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
} // namespace

dtNavMesh* dtNavMesh::create()
{
    void* memory = navAlloc(sizeof(dtNavMesh));
    return memory ? new (memory) dtNavMesh() : nullptr;
}

// Runs the destructor by hand because create built the object in navAlloc memory, which must go
// back through navFree.
void dtNavMesh::destroy(dtNavMesh* mesh)
{
    if (mesh == nullptr)
        return;
    mesh->~dtNavMesh();
    navFree(mesh);
}

dtNavMesh::~dtNavMesh() { releaseAll(); }

// Tile data is freed only where the mesh owns it. The fields end up null or zero, so setup can
// start afresh and the destructor can run after an earlier release.
void dtNavMesh::releaseAll()
{
    for (int i = 0; i < m_maxTiles; ++i)
    {
        if (m_tiles[i].header != nullptr && (m_tiles[i].flags & kDtTileFreeData))
            navFree(m_tiles[i].data);
        dtFreeTileOutlines(m_tiles[i]);
        freeLinkPools(i);
        navFree(m_linkPools[i].links);
        navFree(m_linkPools[i].offMeshLinks);
    }
    navFree(m_linkPools);
    m_linkPools = nullptr;
    navFree(m_tiles);
    navFree(m_posLookup);
    m_tiles = nullptr, m_posLookup = nullptr, m_nextFree = nullptr;
    m_maxTiles = m_tileCount = 0;
}

// Parameters are checked before releaseAll, so a refused call leaves the current mesh alone, while
// running out of memory leaves it empty.
dtStatusCode dtNavMesh::setup(const dtNavMeshSetup& params, int slotCount)
{
    // Writing the size tests as !(x > 0) also rejects NaN.
    if (slotCount <= 0 || params.maxTiles <= 0 || params.maxPolys <= 0 || !dtFinite3(params.origin) ||
        !(params.tileWidth > 0.0f) || !(params.tileHeight > 0.0f) || !std::isfinite(params.tileWidth) ||
        !std::isfinite(params.tileHeight))
        return kDtFailure | kDtInvalidParam;
    // 100 tiles and 1000 polygons take 7 and 10 bits, which leaves 15 for the salt. The limit of
    // 22 below keeps at least 10 salt bits.
    const uint32_t tileBits = NavLog2OfNextPow2(params.maxTiles);
    const uint32_t polyBits = NavLog2OfNextPow2(params.maxPolys);
    // Slot indices must fit the tile bits, or two slots would share references.
    if (tileBits + polyBits > 22 || uint32_t(slotCount) > (1u << tileBits))
        return kDtFailure | kDtInvalidParam;
    releaseAll();
    dtCopy(m_origin, params.origin);
    m_tileWidth = params.tileWidth;
    m_tileHeight = params.tileHeight;
    // A power of two, so that m_lutMask can pick the bucket: 100 slots give 25, rounded up to 32.
    m_lutSize = int32_t(std::bit_ceil(uint32_t(std::max(slotCount / 4, 1))));
    m_lutMask = m_lutSize - 1;
    m_tiles = static_cast<dtMeshTile*>(navAlloc(sizeof(dtMeshTile) * size_t(slotCount)));
    m_posLookup = static_cast<dtMeshTile**>(navAlloc(sizeof(dtMeshTile*) * size_t(m_lutSize)));
    m_linkPools = static_cast<dtTileLinkPools*>(navAlloc(sizeof(dtTileLinkPools) * size_t(slotCount)));
    if (m_tiles == nullptr || m_posLookup == nullptr || m_linkPools == nullptr)
    {
        // m_maxTiles is still 0 here, so releaseAll skips its loop over the slots and just frees
        // the arrays.
        navFree(m_linkPools);
        m_linkPools = nullptr;
        releaseAll();
        return kDtFailure | kDtOutOfMemory;
    }
    m_maxTiles = slotCount;
    std::memset(m_tiles, 0, sizeof(dtMeshTile) * size_t(slotCount));
    std::memset(m_posLookup, 0, sizeof(dtMeshTile*) * size_t(m_lutSize));
    std::memset(m_linkPools, 0, sizeof(dtTileLinkPools) * size_t(slotCount));
    // Index 0 is a real entry, so the zeroed list heads need -1 to read as empty.
    for (int i = 0; i < slotCount; ++i)
        m_linkPools[i].linkFree = m_linkPools[i].offMeshFree = m_linkPools[i].offMeshLive = -1;
    // Filled from the back so that slot 0 is handed out first. Salts start at 1 because slot 0
    // with salt 0 would encode to the null reference 0.
    for (int i = slotCount - 1; i >= 0; --i)
    {
        m_tiles[i].salt = 1;
        m_tiles[i].next = m_nextFree;
        m_nextFree = &m_tiles[i];
    }
    m_tileBits = tileBits;
    m_polyBits = polyBits;
    // With one tile and one polygon no index bits are used, and a 32-bit shift in the mask below
    // would be undefined, hence the cap at 31.
    m_saltBits = std::min(31u, 32u - tileBits - polyBits);
    m_saltShift = polyBits + tileBits;
    m_saltMask = (1u << m_saltBits) - 1u;
    m_tileMask = (1u << tileBits) - 1u;
    m_polyMask = (1u << polyBits) - 1u;
    return kDtSuccess;
}

// Walks the records behind the header, checking every size against the bytes left before reading.
// A failure partway returns with the tiles inserted so far still in place.
dtStatusCode dtNavMesh::loadTileSet(const uint8_t* data, int size)
{
    dtTileSetHeader header;
    if (data == nullptr || size < int(sizeof(header)))
        return kDtFailure | kDtInvalidParam;
    std::memcpy(&header, data, sizeof(header));
    if (header.magic != kDtTileSetMagic)
        return kDtFailure | kDtWrongMagic;
    if (header.version != kDtTileSetVersion)
        return kDtFailure | kDtWrongVersion;
    if (header.tileCount < 0)
        return kDtFailure | kDtInvalidParam;
    if (header.tileCount == 0)
    {
        m_tileCount = 0;
        return kDtSuccess;
    }
    const dtStatusCode status = setup(header.setup, header.tileCount);
    if (dtStatusFailed(status))
        return status;
    // 64 bits wide, so adding a large dataSize cannot overflow before it is compared with size.
    int64_t offset = sizeof(header);
    for (int i = 0; i < header.tileCount; ++i)
    {
        dtTileSetRecord record;
        if (offset + int64_t(sizeof(record)) > size)
            return kDtFailure | kDtInvalidParam;
        std::memcpy(&record, data + offset, sizeof(record));
        offset += sizeof(record);
        if (record.dataSize < 0 || offset + record.dataSize > size)
            return kDtFailure | kDtInvalidParam;
        // A record without a reference or data leaves its slot free.
        if (record.tileRef != 0 && record.dataSize != 0)
        {
            // The tile points into this memory and its links are written there, so it needs a
            // writable copy that outlives the caller's buffer.
            auto* copy = static_cast<uint8_t*>(navAlloc(size_t(record.dataSize)));
            if (copy == nullptr)
                return kDtFailure | kDtOutOfMemory;
            std::memcpy(copy, data + offset, size_t(record.dataSize));
            const dtStatusCode inserted = insertTile(copy, record.dataSize, kDtTileFreeData, record.tileRef, nullptr);
            if (dtStatusFailed(inserted))
            {
                // insertTile takes ownership only on success, so the copy is still ours to free.
                navFree(copy);
                return inserted;
            }
        }
        offset += record.dataSize;
    }
    return kDtSuccess;
}

// Replaces one slot's tile from a whole tile set. The set must carry a non-empty record at
// tileIndex.
dtStatusCode dtNavMesh::reloadTile(const uint8_t* data, int size, int tileIndex)
{
    dtTileSetHeader header;
    if (data == nullptr || size < int(sizeof(header)) || tileIndex < 0 || tileIndex >= m_maxTiles)
        return kDtFailure | kDtInvalidParam;
    std::memcpy(&header, data, sizeof(header));
    if (header.magic != kDtTileSetMagic)
        return kDtFailure | kDtWrongMagic;
    if (header.version != kDtTileSetVersion)
        return kDtFailure | kDtWrongVersion;
    if (tileIndex >= header.tileCount)
        return kDtFailure | kDtInvalidParam;
    int64_t offset = sizeof(header);
    dtTileSetRecord record{};
    // Records vary in length, so the earlier ones have to be stepped over. The last pass leaves
    // offset at the start of the wanted data.
    for (int i = 0; i <= tileIndex; ++i)
    {
        if (offset + int64_t(sizeof(record)) > size)
            return kDtFailure | kDtInvalidParam;
        std::memcpy(&record, data + offset, sizeof(record));
        offset += sizeof(record);
        if (record.dataSize < 0 || offset + record.dataSize > size)
            return kDtFailure | kDtInvalidParam;
        if (i < tileIndex)
            offset += record.dataSize;
    }
    if (record.tileRef == 0 || record.dataSize == 0)
        return kDtFailure | kDtInvalidParam;
    // Check the replacement before the old tile goes.
    auto* copy = static_cast<uint8_t*>(navAlloc(size_t(record.dataSize)));
    if (copy == nullptr)
        return kDtFailure | kDtOutOfMemory;
    std::memcpy(copy, data + offset, size_t(record.dataSize));
    const dtStatusCode valid = validateTileData(copy, record.dataSize, 1u << m_polyBits);
    if (dtStatusFailed(valid))
    {
        ErrorString("A navigation mesh tile is damaged or does not fit the mesh; it is not reloaded");
        navFree(copy);
        return valid;
    }
    dtMeshTile* old = tileAt(tileIndex);
    // Erasing puts the slot back on the free list, where insertTile searches for the one named by
    // tileRef. The salt that erasing advanced is then overwritten by the record's.
    if (old->header != nullptr)
        eraseTile(tileRefOf(old), nullptr, nullptr);
    const dtStatusCode inserted = insertTile(copy, record.dataSize, kDtTileFreeData, record.tileRef, nullptr);
    if (dtStatusFailed(inserted))
        navFree(copy);
    return inserted;
}

// Everything that can fail comes before the tile enters its bucket, so a failed call leaves the
// lists unchanged and data with the caller. A non-zero lastRef asks for that exact slot and salt,
// which keeps stored references valid.
dtStatusCode dtNavMesh::insertTile(uint8_t* data, int size, int flags, dtPolyRef lastRef, dtPolyRef* result)
{
    if (m_tiles == nullptr)
        return kDtFailure | kDtInvalidParam;
    const dtStatusCode valid = validateTileData(data, size, 1u << m_polyBits);
    if (dtStatusFailed(valid))
    {
        ErrorString("A navigation mesh tile is damaged or does not fit the mesh; it is not loaded");
        return valid;
    }
    auto* header = reinterpret_cast<dtTileHeader*>(data);
    // A cell can hold several tiles, but just one per layer.
    if (tileAtCell(header->x, header->y, header->layer) != nullptr)
        return kDtFailure;
    const dtTileSections s = tileSectionsOf(*header);
    // The outlines are built on a local view so that running out of memory here has not yet cost a
    // slot.
    dtMeshTile view{};
    view.header = header;
    view.verts = reinterpret_cast<float*>(data + s.verts);
    view.polys = reinterpret_cast<dtPolygon*>(data + s.polys);
    view.detailMeshes = reinterpret_cast<dtDetailSubMesh*>(data + s.detailMeshes);
    view.detailVerts = reinterpret_cast<float*>(data + s.detailVerts);
    if (!dtBuildTileOutlines(view))
        return kDtFailure | kDtOutOfMemory;
    const auto refuse = [&view](dtStatusCode status) {
        dtFreeTileOutlines(view);
        return status;
    };

    dtMeshTile* tile = nullptr;
    if (lastRef != 0)
    {
        const uint32_t index = decodePolyIdTile(lastRef);
        const uint32_t salt = decodePolyIdSalt(lastRef);
        if (index >= uint32_t(m_maxTiles))
            return refuse(kDtFailure | kDtOutOfMemory);
        if (salt == 0)
            return refuse(kDtFailure | kDtInvalidParam);
        dtMeshTile* target = &m_tiles[index];
        dtMeshTile* prev = nullptr;
        dtMeshTile* cur = m_nextFree;
        // A slot in use is not on the free list, so the walk ends at null and the insert is
        // refused. prev stays null when the target is the head.
        while (cur != nullptr && cur != target)
            prev = cur, cur = cur->next;
        if (cur == nullptr)
            return refuse(kDtFailure | kDtOutOfMemory);
        (prev ? prev->next : m_nextFree) = cur->next;
        tile = cur;
        tile->salt = salt;
    }
    else
    {
        if (m_nextFree == nullptr)
            return refuse(kDtFailure | kDtOutOfMemory);
        tile = m_nextFree;
        m_nextFree = tile->next;
    }
    // The slot has left the free list by now, so next can be reused for the bucket chain.
    const int bucket = NavTileHash(header->x, header->y, m_lutMask);
    tile->next = m_posLookup[bucket];
    m_posLookup[bucket] = tile;

    tile->verts = view.verts;
    tile->polys = view.polys;
    tile->links = reinterpret_cast<dtPolygonLink*>(data + s.links);
    tile->detailMeshes = view.detailMeshes;
    tile->detailVerts = view.detailVerts;
    tile->detailTris = reinterpret_cast<dtDetailTriangle*>(data + s.detailTris);
    tile->bvTree = header->bvNodeCount ? reinterpret_cast<dtBoundsNode*>(data + s.bvTree) : nullptr;
    tile->offMeshLinks = reinterpret_cast<dtOffMeshLinkRecord*>(data + s.offMeshLinks);
    tile->outlines = view.outlines;
    tile->outlineEdges = view.outlineEdges;
    tile->linksFreeList = header->maxLinkCount ? 0u : kDtNullLink;
    // Chains the link records into a free list; three records give 0, 1, 2, then kDtNullLink.
    for (int i = 0; i < header->maxLinkCount; ++i)
        tile->links[i].next = i + 1 < header->maxLinkCount ? uint32_t(i + 1) : kDtNullLink;
    tile->header = header;
    tile->data = data;
    tile->dataSize = size;
    tile->flags = flags;

    linkInterior(tile);
    linkOffMeshStarts(tile);
    dtMeshTile* neighbours[kMaxTilesPerCell];
    // Other layers of the same cell link with side -1. The new tile is already in the bucket, so
    // it finds itself and must be skipped.
    int count = tilesAtCell(header->x, header->y, neighbours, kMaxTilesPerCell);
    for (int i = 0; i < count; ++i)
    {
        if (neighbours[i] == tile)
            continue;
        linkTileEdges(tile, neighbours[i], -1);
        linkTileEdges(neighbours[i], tile, -1);
    }
    for (int d = 0; d < 8; ++d)
    {
        count = neighbourTilesAtCell(header->x, header->y, d, neighbours, kMaxTilesPerCell);
        for (int i = 0; i < count; ++i)
        {
            linkTileEdges(tile, neighbours[i], d);
            // Links are kept by the tile they leave, so both directions are made. The neighbour
            // sees this tile on the opposite side: d = 6 gives 10 & 7 = 2.
            linkTileEdges(neighbours[i], tile, (d + 4) & 7);
            linkOffMeshLandings(tile, neighbours[i], d);
            linkOffMeshLandings(neighbours[i], tile, (d + 4) & 7);
        }
    }
    if (result != nullptr)
        *result = tileRefOf(tile);
    resetLinkPools(int(tile - m_tiles), header->polyCount);
    ++m_tileCount;
    // The bounds only widen here; eraseTile leaves them as they are.
    m_minTileX = std::min(m_minTileX, header->x);
    m_minTileY = std::min(m_minTileY, header->y);
    m_maxTileX = std::max(m_maxTileX, header->x);
    m_maxTileY = std::max(m_maxTileY, header->y);
    return kDtSuccess;
}

// Cuts the links that neighbours hold to the tile before clearing the slot. Data the mesh owns is
// freed and reported as null and 0; otherwise the pointer and size go back to the caller.
dtStatusCode dtNavMesh::eraseTile(dtPolyRef ref, uint8_t** data, int* size)
{
    if (ref == 0 || m_tiles == nullptr)
        return kDtFailure | kDtInvalidParam;
    const uint32_t index = decodePolyIdTile(ref);
    if (index >= uint32_t(m_maxTiles))
        return kDtFailure | kDtInvalidParam;
    dtMeshTile* tile = &m_tiles[index];
    // A different salt means ref was made for an earlier tile in this slot.
    if (tile->salt != decodePolyIdSalt(ref) || tile->header == nullptr)
        return kDtFailure | kDtInvalidParam;

    const int x = tile->header->x, y = tile->header->y;
    for (int d = 0; d < 8; ++d)
    {
        dtMeshTile* neighbours[kMaxTilesPerCell];
        const int count = neighbourTilesAtCell(x, y, d, neighbours, kMaxTilesPerCell);
        for (int i = 0; i < count; ++i)
        {
            // Link pools share the index of their tile, so the pointer difference finds them.
            dtTileLinkPools& pools = m_linkPools[neighbours[i] - m_tiles];
            for (int p = 0; p < pools.polyCount; ++p)
                dropDynamicLinks(pools, &pools.polyHeads[p], 0, (d + 4) & 7);
        }
    }
    freeLinkPools(int(index));
    // Holding the address of the pointer lets the head and a middle entry be unhooked the same
    // way.
    dtMeshTile** bucket = &m_posLookup[NavTileHash(x, y, m_lutMask)];
    while (*bucket != nullptr && *bucket != tile)
        bucket = &(*bucket)->next;
    if (*bucket == tile)
        *bucket = tile->next;

    dtMeshTile* others[kMaxTilesPerCell];
    // The tile has left its bucket, so this returns just the other layers.
    int count = tilesAtCell(x, y, others, kMaxTilesPerCell);
    for (int i = 0; i < count; ++i)
        unlinkFrom(others[i], index);
    for (int d = 0; d < 8; ++d)
    {
        count = neighbourTilesAtCell(x, y, d, others, kMaxTilesPerCell);
        for (int i = 0; i < count; ++i)
            unlinkFrom(others[i], index);
    }

    if (tile->flags & kDtTileFreeData)
    {
        navFree(tile->data);
        if (data)
            *data = nullptr;
        if (size)
            *size = 0;
    }
    else
    {
        if (data)
            *data = tile->data;
        if (size)
            *size = tile->dataSize;
    }
    dtFreeTileOutlines(*tile);
    // Saved because the memset wipes it; the same memset nulls header, which marks the slot empty.
    const uint32_t salt = tile->salt;
    std::memset(tile, 0, sizeof(*tile));
    // The salt wraps within its bits and skips 0: with 10 bits, 1023 is followed by 1.
    tile->salt = (salt + 1) & m_saltMask;
    if (tile->salt == 0)
        tile->salt = 1;
    tile->next = m_nextFree;
    m_nextFree = tile;
    --m_tileCount;
    return kDtSuccess;
}

// tile must be an element of m_tiles, since its slot is found by pointer difference. The polygon
// part is 0.
dtPolyRef dtNavMesh::tileRefOf(const dtMeshTile* tile) const
{
    if (tile == nullptr)
        return 0;
    return encodePolyId(tile->salt, uint32_t(tile - m_tiles), 0);
}

void dtNavMesh::cellOfPoint(const float* p, int& x, int& y) const
{
    // floor sends -0.5 to cell -1, where a plain cast would give 0. The clamp comes first because
    // converting a float beyond the int range is undefined.
    const auto cell = [](float q) { return int(std::floor(std::clamp(q, -16777216.0f, 16777216.0f))); };
    x = cell((p[0] - m_origin[0]) / m_tileWidth);
    y = cell((p[2] - m_origin[2]) / m_tileHeight);
}

int dtNavMesh::tilesAtCell(int x, int y, dtMeshTile** tiles, int capacity) const
{
    if (m_posLookup == nullptr)
        return 0;
    int n = 0;
    // Different cells can share a bucket, so the coordinates are compared too. Tiles beyond
    // capacity are left out without notice.
    for (dtMeshTile* t = m_posLookup[NavTileHash(x, y, m_lutMask)]; t != nullptr; t = t->next)
        if (t->header->x == x && t->header->y == y && n < capacity)
            tiles[n++] = t;
    return n;
}

dtMeshTile* dtNavMesh::tileAtCell(int x, int y, int layer) const
{
    if (m_posLookup == nullptr)
        return nullptr;
    for (dtMeshTile* t = m_posLookup[NavTileHash(x, y, m_lutMask)]; t != nullptr; t = t->next)
        if (t->header->x == x && t->header->y == y && t->header->layer == layer)
            return t;
    return nullptr;
}

int dtNavMesh::neighbourTilesAtCell(int x, int y, int direction, dtMeshTile** tiles, int capacity) const
{
    return tilesAtCell(x + kNavNeighbourDx[direction & 7], y + kNavNeighbourDy[direction & 7], tiles, capacity);
}

void dtNavMesh::bumpVersion()
{
    // Counts in unsigned, where wrapping is defined, and steps over 0, so the version is never 0
    // after a bump.
    uint32_t next = uint32_t(m_version) + 1u;
    if (next == 0)
        next = 1;
    m_version = int32_t(next);
}

// Gives the direction in which p lies outside the box in x-z, or 255 when inside. The upper bound
// counts as outside and the lower as inside.
uint8_t outsideDirection(const float* p, const float* bmin, const float* bmax)
{
    // One bit per crossed side. For a box from 0 to 10, x = 12 and z = -3 set 1 and 8, and code 9
    // maps to direction 7, which is (1, -1).
    const int code = (p[0] >= bmax[0] ? 1 : 0) | (p[2] >= bmax[2] ? 2 : 0) | (p[0] < bmin[0] ? 4 : 0) |
                     (p[2] < bmin[2] ? 8 : 0);
    switch (code)
    {
    case 1: return 0;
    case 3: return 1;
    case 2: return 2;
    case 6: return 3;
    case 4: return 4;
    case 12: return 5;
    case 8: return 6;
    case 9: return 7;
    default: return 255;
    }
}

// Builds a tile reference from the parameters alone, with the same bit split as setup. For 100
// tiles and 1000 polygons, slot 3 with salt 1 is (1 << 17) | (3 << 10) = 134144. slot must fit the
// tile bits or it spills into the salt.
dtPolyRef dtTileRefFor(const dtNavMeshSetup& params, uint32_t slot, uint32_t salt)
{
    const uint32_t tileBits = NavLog2OfNextPow2(params.maxTiles);
    const uint32_t polyBits = NavLog2OfNextPow2(params.maxPolys);
    return (salt << (polyBits + tileBits)) | (slot << polyBits);
}
