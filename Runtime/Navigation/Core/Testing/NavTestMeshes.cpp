/*
 * Makes small tiles for tests and loads them into a mesh. Tiles are square grids whose polygons
 * are stored row by row along x, and the reference helper depends on that order.
 */
#include "Runtime/Navigation/Core/Testing/NavTestMeshes.h"

#include <gtest/gtest.h>

namespace navtest
{
dtNavMeshSetup StandardSetup()
{
    dtNavMeshSetup setup{};
    setup.tileWidth = 10.0f;
    setup.tileHeight = 10.0f;
    setup.maxTiles = 4;
    setup.maxPolys = 64;
    return setup;
}

NavBuildTile GridTile(const dtNavMeshSetup& setup, int x, int y, int cells, float h)
{
    NavBuildTile tile;
    tile.x = x, tile.y = y;
    const float x0 = setup.origin[0] + float(x) * setup.tileWidth;
    const float z0 = setup.origin[2] + float(y) * setup.tileHeight;
    const float sx = setup.tileWidth / float(cells), sz = setup.tileHeight / float(cells);
    for (int iz = 0; iz <= cells; ++iz)
        for (int ix = 0; ix <= cells; ++ix)
            tile.verts.insert(tile.verts.end(), {x0 + float(ix) * sx, h, z0 + float(iz) * sz});
    // Rows hold cells + 1 vertices: with 2 cells, (1, 2) is vertex 7.
    const auto vertex = [cells](int ix, int iz) { return uint16_t(iz * (cells + 1) + ix); };
    for (int cz = 0; cz < cells; ++cz)
        for (int cx = 0; cx < cells; ++cx)
        {
            NavBuildPolygon poly;
            poly.vertCount = 4;
            // The same winding for each cell; with 2 cells, the first uses vertices 0, 3, 4, 1.
            poly.verts[0] = vertex(cx, cz);
            poly.verts[1] = vertex(cx, cz + 1);
            poly.verts[2] = vertex(cx + 1, cz + 1);
            poly.verts[3] = vertex(cx + 1, cz);
            tile.polys.push_back(poly);
        }
    return tile;
}

NavBuildTile WallTile(const dtNavMeshSetup& setup, bool jump)
{
    NavBuildTile tile = GridTile(setup, 0, 0, 5);
    std::vector<NavBuildPolygon> kept;
    // Drops polygons 10 to 13, a wall across the middle row that leaves one cell open at the high
    // x end. Later polygons move down by four, so GridPoly's formula fits only the first two rows.
    for (int i = 0; i < 25; ++i)
        if (!(i / 5 == 2 && i % 5 < 4))
            kept.push_back(tile.polys[size_t(i)]);
    tile.polys = kept;
    if (jump)
    {
        // Cells are 2 units wide, so with a zero origin the wall covers z 4 to 6 and the link
        // jumps it.
        NavBuildOffMeshLink link;
        link.start[0] = 1, link.start[2] = 3;
        link.end[0] = 1, link.end[2] = 7;
        tile.offMeshLinks = {link};
    }
    return tile;
}

MeshPtr LoadMesh(const dtNavMeshSetup& setup, const std::vector<NavBuildTile>& tiles)
{
    const std::vector<uint8_t> set = NavMeshTileBuilder(setup).buildTileSet(tiles);
    MeshPtr mesh(dtNavMesh::create());
    const dtStatusCode status = mesh->loadTileSet(set.data(), int(set.size()));
    // A failed load is recorded without stopping the test, and the mesh is still returned.
    EXPECT_TRUE(dtStatusSucceeded(status)) << std::hex << status;
    return mesh;
}

dtPolyRef GridPoly(const dtNavMesh& mesh, int slot, int cells, int cx, int cz)
{
    return mesh.tileRefOf(mesh.tileAt(slot)) | dtPolyRef(cz * cells + cx);
}
} // namespace navtest
