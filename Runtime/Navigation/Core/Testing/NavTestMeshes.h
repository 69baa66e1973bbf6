#pragma once
// Small meshes for the navigation tests, built with the tile builder.
#include "Runtime/Navigation/Core/NavMesh.h"
#include "Runtime/Navigation/Core/NavMeshQuery.h"
#include "Runtime/Navigation/Core/NavMeshTileBuilder.h"

#include <memory>
#include <vector>

namespace navtest
{
struct MeshDeleter
{
    void operator()(dtNavMesh* mesh) const { dtNavMesh::destroy(mesh); }
};
struct QueryDeleter
{
    void operator()(dtNavMeshQuery* query) const { dtNavMeshQuery::destroy(query); }
};
using MeshPtr = std::unique_ptr<dtNavMesh, MeshDeleter>;
using QueryPtr = std::unique_ptr<dtNavMeshQuery, QueryDeleter>;

// Origin 0, tiles of 10 x 10, references for 4 tiles of 64 polygons.
dtNavMeshSetup StandardSetup();

// cells x cells square polygons covering tile (x, y) of the setup, at height h.
NavBuildTile GridTile(const dtNavMeshSetup& setup, int x, int y, int cells, float h = 0.0f);

// A 5 x 5 grid of 2 x 2 squares in tile (0, 0) with a wall along z 4..6 from
// x = 0 to 8; the only way past it is the gap at x 8..10. With `jump` a
// two-way connection crosses the wall from (1, 0, 3) to (1, 0, 7).
NavBuildTile WallTile(const dtNavMeshSetup& setup, bool jump);

// A mesh loaded from a tile set of the given tiles; fails the test when it
// does not load.
MeshPtr LoadMesh(const dtNavMeshSetup& setup, const std::vector<NavBuildTile>& tiles);

// The reference of the grid cell (cx, cz) of tile slot `slot` of a mesh
// loaded from GridTile tiles.
dtPolyRef GridPoly(const dtNavMesh& mesh, int slot, int cells, int cx, int cz);
} // namespace navtest
