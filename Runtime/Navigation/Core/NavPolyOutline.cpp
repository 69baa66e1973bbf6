/*
 * Precomputes the x-z outlines of a tile's polygons so that closest-point tests need not gather
 * corners. dtBuildTileOutlines puts the polygon records and then all edges into one block, and
 * NavFlatSurface decides which polygons may use the flat shortcut in distance tests.
 * dtFreeTileOutlines returns the block.
 */
#include "Runtime/Navigation/Core/NavPolyOutline.h"

#include "Runtime/Navigation/Core/NavMemory.h"
#include "Runtime/Navigation/Core/NavMesh.h"

#include <algorithm>
#include <bit>

namespace
{
// Every surface height of such a polygon is its corners' height, and so is
// the height of any point of its outline.
bool NavFlatSurface(const dtMeshTile& tile, int ip)
{
    const dtPolygon& poly = tile.polys[ip];
    const uint32_t height = std::bit_cast<uint32_t>(dtPolyVertex(&tile, poly, 0)[1]);
    // 0x80000000 is -0.0, which equals 0.0 as a float but has other bits; comparing bits keeps the
    // two apart.
    if (height == 0x80000000u)
        return false;
    for (int j = 1; j < poly.vertCount; ++j)
        if (std::bit_cast<uint32_t>(dtPolyVertex(&tile, poly, j)[1]) != height)
            return false;
    if (ip >= tile.header->detailMeshCount)
        return true;
    const dtDetailSubMesh& sub = tile.detailMeshes[ip];
    for (int i = 0; i < sub.vertCount; ++i)
        if (std::bit_cast<uint32_t>(tile.detailVerts[(sub.vertBase + i) * 3 + 1]) != height)
            return false;
    return true;
}
} // namespace

bool dtBuildTileOutlines(dtMeshTile& tile)
{
    const int polyCount = tile.header->polyCount;
    size_t edgeCount = 0;
    for (int i = 0; i < polyCount; ++i)
        edgeCount += tile.polys[i].vertCount;
    const size_t outlineBytes = sizeof(dtPolyOutline) * size_t(polyCount);
    const size_t bytes = outlineBytes + sizeof(dtOutlineEdge) * edgeCount;
    // Asking for at least one byte keeps a tile without polygons from requesting a block of size
    // zero.
    auto* block = static_cast<uint8_t*>(navAlloc(std::max<size_t>(bytes, 1)));
    if (block == nullptr)
        return false;
    tile.outlines = reinterpret_cast<dtPolyOutline*>(block);
    tile.outlineEdges = reinterpret_cast<dtOutlineEdge*>(block + outlineBytes);
    // Polygons of 4 and 3 corners get firstEdge 0 and 4, and at ends on 7, the edgeCount.
    uint32_t at = 0;
    for (int i = 0; i < polyCount; ++i)
    {
        const dtPolygon& poly = tile.polys[i];
        dtPolyOutline& outline = tile.outlines[i];
        // The z limits start reversed so that the first corner sets both.
        outline = {at, NavFlatSurface(tile, i) ? 1u : 0u, kDtFloatMax, -kDtFloatMax};
        for (int j = 0; j < poly.vertCount; ++j)
        {
            const float* p = dtPolyVertex(&tile, poly, j);
            outline.minZ = std::min(outline.minZ, p[2]);
            outline.maxZ = std::max(outline.maxZ, p[2]);
            const float* q = dtPolyVertex(&tile, poly, j + 1 < poly.vertCount ? j + 1 : 0);
            const float dx = q[0] - p[0], dz = q[2] - p[2];
            tile.outlineEdges[at++] = {p[0], p[2], dx, dz, dx * dx + dz * dz};
        }
    }
    return true;
}

void dtFreeTileOutlines(dtMeshTile& tile)
{
    // outlineEdges points into the same block, so it is cleared but not freed.
    navFree(tile.outlines);
    tile.outlines = nullptr;
    tile.outlineEdges = nullptr;
}
