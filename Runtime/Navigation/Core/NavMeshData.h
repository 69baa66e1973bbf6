#pragma once
// The baked tile formats. A "DNAV" tile is used in place: these records are
// the blob's own little-endian, 4-byte aligned layout, so the mesh only sets
// pointers into it. A "MSET" tile set holds a mesh setup and tile records.
#include <bit>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "tiles are read in place as little-endian");

using dtPolyRef = uint32_t;

constexpr int32_t kDtTileMagic = 0x444E4156;    // bytes "VAND"
constexpr int32_t kDtTileVersion = 13;
constexpr int32_t kDtTileSetMagic = 0x4D534554; // bytes "TESM"
constexpr int32_t kDtTileSetVersion = 1;
constexpr int kDtMaxPolyVerts = 6;
constexpr uint32_t kDtNullLink = 0xFFFFFFFFu;
constexpr uint16_t kDtExternalLink = 0x8000;
constexpr uint8_t kDtInsideTile = 255;
constexpr uint8_t kDtPolyTypeGround = 0;
constexpr uint8_t kDtPolyTypeOffMesh = 1;
constexpr uint8_t kDtTileHeightMesh = 1; // dtTileHeader::flags bit 0
constexpr int32_t kDtTileFreeData = 1;   // dtMeshTile::flags bit 0: the mesh owns the data
constexpr float kDtFloatMax = 3.4028235e38f;

// The walk-mask bit of an area: a 32-bit mask has none for areas 32..63,
// so a polygon of such an area passes no filter.
constexpr uint32_t dtAreaFlag(uint32_t area) { return area < 32 ? 1u << area : 0u; }

struct dtNavMeshSetup
{
    float origin[3];
    float tileWidth;
    float tileHeight;
    int32_t maxTiles;
    int32_t maxPolys;
};

struct dtTileSetHeader
{
    int32_t magic;
    int32_t version;
    int32_t tileCount;
    dtNavMeshSetup setup;
};

struct dtTileSetRecord
{
    uint32_t tileRef;
    int32_t dataSize;
};

struct dtTileHeader
{
    int32_t magic;
    int32_t version;
    int32_t x;
    int32_t y;
    int32_t layer;
    uint32_t reserved;
    int32_t polyCount;
    int32_t vertCount;
    int32_t maxLinkCount;
    int32_t detailMeshCount;
    int32_t detailVertCount;
    int32_t detailTriCount;
    int32_t bvNodeCount;
    int32_t offMeshCount;
    int32_t offMeshBase;
    uint8_t flags;
    uint8_t padding[3];
    float walkableHeight;
    float walkableRadius;
    float walkableClimb;
    float bmin[3];
    float bmax[3];
    float bvQuantFactor;
};

struct dtPolygon
{
    uint32_t firstLink;
    uint16_t verts[kDtMaxPolyVerts];
    uint16_t neis[kDtMaxPolyVerts];
    uint32_t flags;
    uint8_t vertCount;
    uint8_t areaAndType;
    uint8_t padding[2];

    uint8_t area() const { return areaAndType & 0x3F; }
    uint8_t type() const { return areaAndType >> 6; }
};

struct dtPolygonLink
{
    dtPolyRef ref;
    uint32_t next;
    uint8_t edge;
    uint8_t side;
    uint8_t bmin;
    uint8_t bmax;
};

struct dtDetailSubMesh
{
    uint32_t vertBase;
    uint32_t triBase;
    uint16_t vertCount;
    uint16_t triCount;
};

// Three vertex indices and edge flags.
struct dtDetailTriangle
{
    uint16_t v[3];
    uint16_t edgeFlags;
};

struct dtBoundsNode
{
    uint16_t bmin[3];
    uint16_t bmax[3];
    int32_t index;
};

struct dtOffMeshLinkRecord
{
    float start[3];
    float end[3];
    float radius;
    float costOverride;
    uint16_t poly;
    uint8_t flags; // bit 0 bidirectional
    uint8_t side;
    int32_t userId;
};

static_assert(sizeof(dtTileSetHeader) == 40);
static_assert(sizeof(dtTileSetRecord) == 8);
static_assert(sizeof(dtTileHeader) == 104);
static_assert(sizeof(dtPolygon) == 36);
static_assert(sizeof(dtPolygonLink) == 12);
static_assert(sizeof(dtDetailSubMesh) == 12);
static_assert(sizeof(dtDetailTriangle) == 8);
static_assert(sizeof(dtBoundsNode) == 16);
static_assert(sizeof(dtOffMeshLinkRecord) == 40);
