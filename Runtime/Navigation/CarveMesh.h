#pragma once
// The working copy of one tile while carving boxes out of it: polygons and
// vertices relative to the tile centre on a fine grid, vertices shared
// through an exact-match hash. Carving cuts each convex region out of the
// ground polygons and re-forms the rest into convex polygons of at most 6
// corners; BuildTileData writes the result as a tile.
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Navigation/Core/NavMeshData.h"

#include <cstdint>
#include <vector>

struct dtMeshTile;

struct CarvePlane
{
    Vector3f normal;
    float offset; // p is inside when normal . p - offset <= 0
};

// A convex region: at most 12 planes, relative to the tile centre.
struct ConvexCarveShape
{
    static constexpr int kMaxPlanes = 12;
    std::vector<CarvePlane> planes;
};

struct CarvePolygon
{
    uint16_t neighbours[kDtMaxPolyVerts] = {}; // 0 none, otherwise index + 1
    uint16_t vertices[kDtMaxPolyVerts] = {};
    uint8_t vertexCount = 0;
    uint8_t carved = 0; // 1 when made by carving
};

// A corner of an outline being cut: its point and where it came from, the
// corner index in the polygon (0..5) or 0x80 | the plane that made it.
struct CarveOutlineVertex
{
    Vector3f point;
    uint8_t tag;
};
using CarveOutline = std::vector<CarveOutlineVertex>;
using CarvePiece = std::vector<Vector3f>;

class CarveMesh
{
public:
    static constexpr int kMaxPolygons = 4096;
    static constexpr int kHashBuckets = 4096;
    static constexpr uint16_t kNoVertex = 0xFFFF;
    static constexpr int kMaxVertices = 0xFFFF; // indices 0..65534; 0xFFFF ends a chain
    static constexpr uint8_t kPlaneTag = 0x80;

    void LoadTile(const dtMeshTile& tile, const Vector3f& centre);
    // Whether any polygon was cut.
    bool Carve(const std::vector<ConvexCarveShape>& shapes);
    // The part of the outline inside the shape; empty when none is.
    CarveOutline ClipToShape(const CarveOutline& outline, const ConvexCarveShape& shape) const;
    // Triangles covering the polygon outside the clipped outline.
    std::vector<CarvePiece> SubtractRegion(const CarvePiece& polygon, const CarveOutline& clipped,
                                           const ConvexCarveShape& shape) const;
    // Joins pieces into convex outlines of at most 6 corners.
    static void MergePieces(std::vector<CarvePiece>& pieces);
    // The welded vertex index, or -1 once the 16-bit index space is used up.
    int AddVertex(const Vector3f& v);
    // Drops unused vertices and links polygons through their shared edges.
    void CompactAndLink();
    // The rebuilt tile's data (navAlloc'd, for the mesh to own), or null
    // with an error when a limit is exceeded.
    uint8_t* BuildTileData(const dtMeshTile& tile, const Vector3f& centre, int& size) const;

    Vector3f Snap(const Vector3f& v) const;
    bool Overflowed() const { return m_Overflowed; }

    std::vector<CarvePolygon> polygons;
    std::vector<Vector3f> vertices;
    std::vector<int> sourcePolygons;
    float cellSize = 1.0f;

private:
    uint32_t BucketOf(const Vector3f& snapped) const;
    void AppendVertex(const Vector3f& snapped);
    bool AppendPiece(const CarvePiece& piece, int source);

    uint16_t m_Heads[kHashBuckets];
    std::vector<uint16_t> m_Chain;
    bool m_Overflowed = false;
    bool m_Invalid = false; // a non-finite point came up
};

// The region a box (transform, half extents, world bounds) takes from an
// agent of radius r and height h, relative to the tile centre. False when an
// axis of the transform is degenerate: the box carves nothing.
bool BuildConvexCarveShape(const float* transform, const Vector3f& halfExtents, const Vector3f& boundsMin,
                           const Vector3f& boundsMax, const Vector3f& centre, float r, float h, ConvexCarveShape& out);
