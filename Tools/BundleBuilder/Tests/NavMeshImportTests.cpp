/*
 * Imports navigation meshes from JSON, brings them to life and asks the path finder about them.
 * Each test makes an empty asset, imports an entry into it and calls Create before it takes the
 * mesh or the query. The checks go through polygon lookups and a path search, so they cover the
 * links between polygons as well as the stored data.
 */
#include "Runtime/Navigation/Core/NavMesh.h"
#include "Runtime/Navigation/Core/NavMeshQuery.h"
#include "Runtime/Navigation/NavMesh.h"
#include "Tools/BundleBuilder/NavMeshImport.h"

#include <gtest/gtest.h>

namespace
{
// Two tiles of 10: the first a square wound either way round, the second a
// hexagon reached over the shared edge, and a one-way link between them.
const char* kTwoTiles = R"({
  "origin": [0, 0, 0], "tileSize": 10, "walkableHeight": 1.8, "walkableRadius": 0.4, "walkableClimb": 0.3,
  "tiles": [
    {"x": 0, "y": 0, "vertices": [[0, 0, 0], [10, 0, 0], [10, 0, 10], [0, 0, 10]],
     "polygons": [{"corners": [0, 1, 2, 3], "area": 0}],
     "links": [{"start": [5, 0, 5], "end": [15, 0, 5], "bidirectional": false, "area": 2}]},
    {"x": 1, "y": 0, "vertices": [[10, 0, 0], [10, 0, 10], [15, 0, 10], [20, 0, 6], [20, 0, 4], [15, 0, 0]],
     "polygons": [{"corners": [0, 1, 2, 3, 4, 5], "area": 3}]}
  ]})";

NavMesh& MakeNavMesh()
{
    return *static_cast<NavMesh*>(Object::Produce(NavMesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}
} // namespace

TEST(NavMeshImport, TilesOfPolygonsBecomeALiveMeshAcrossTheirBorders)
{
    NavMesh& asset = MakeNavMesh();
    FieldContext context;
    context.where = {"Scenes/Test.json", "nav", ""};
    ImportNavMesh(asset, nlohmann::json::parse(kTwoTiles), context);
    asset.Create();
    const dtNavMesh* mesh = asset.GetNavMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->tileCount(), 2);
    EXPECT_FLOAT_EQ(mesh->tileAt(0)->header->walkableClimb, 0.3f);

    dtNavMeshQuery* query = asset.GetNavMeshQuery();
    dtQueryFilter filter;
    // The start lies in the square of the first tile, the end near the far side of the hexagon,
    // which reaches from x = 10 to 20. A reference left at 0 means that no polygon was found.
    const float start[3] = {1, 0, 1}, end[3] = {19, 0, 5}, extents[3] = {1, 1, 1};
    dtPolyRef startRef = 0, endRef = 0;
    query->findNearestPoly(start, extents, &filter, &startRef, nullptr);
    query->findNearestPoly(end, extents, &filter, &endRef, nullptr);
    ASSERT_NE(startRef, 0u);
    ASSERT_NE(endRef, 0u);
    EXPECT_EQ(mesh->tileAt(1)->polys[0].area(), 3);
    // The search runs in slices: begin sets it up, continue does the work within a budget of 100,
    // and finish copies out at most 8 polygons.
    ASSERT_TRUE(dtStatusInProgress(query->beginPathSearch(startRef, endRef, start, end, &filter)));
    query->continuePathSearch(100, nullptr);
    dtPolyRef path[8];
    int count = 0;
    ASSERT_TRUE(dtStatusSucceeded(query->finishPathSearch(path, &count, 8)));
    // A search can succeed with a partial path, so the last polygon is compared with the goal.
    // Reaching it means that the tile border was crossed.
    EXPECT_EQ(path[count - 1], endRef);
}

TEST(NavMeshImport, ClockwiseCornersAreTurnedRound)
{
    NavMesh& asset = MakeNavMesh();
    FieldContext context;
    context.where = {"Scenes/Test.json", "nav", ""};
    // Corners are indices into the vertex list, not positions. Origin, tile size, walkable sizes
    // and area are left out, so the import must also manage without them.
    ImportNavMesh(asset, nlohmann::json::parse(R"({"tiles": [{"x": 0, "y": 0,
        "vertices": [[0, 0, 0], [0, 0, 10], [10, 0, 10], [10, 0, 0]], "polygons": [{"corners": [3, 2, 1, 0]}]}]})"),
                  context);
    asset.Create();
    ASSERT_NE(asset.GetNavMesh(), nullptr);
    // The box around the square's centre stays well clear of its edges, so only a polygon that
    // covers the middle can be found.
    const float inside[3] = {5, 0, 5}, extents[3] = {0.5f, 1, 0.5f};
    dtQueryFilter filter;
    dtPolyRef ref = 0;
    asset.GetNavMeshQuery()->findNearestPoly(inside, extents, &filter, &ref, nullptr);
    EXPECT_NE(ref, 0u);
}
