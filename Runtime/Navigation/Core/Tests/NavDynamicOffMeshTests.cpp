/*
 * Exercises off-mesh links added to a loaded mesh at run time: adding, finding, searching over,
 * removing and resetting them. The fixture joins nothing between its two tiles, so a path from one
 * to the other can exist only through such a link. Each successful add or removal raises the mesh
 * version, which the tests count. The last test uses a setup with very small references to reach
 * the point where a tile can take no more links.
 */
#include "Runtime/Navigation/Core/Testing/NavTestMeshes.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace navtest;

namespace
{
// Tiles (0, 0) and (1, 1) touch only at a corner: no border joins them.
struct DiagonalFixture : ::testing::Test
{
    dtNavMeshSetup setup = StandardSetup();
    MeshPtr mesh = LoadMesh(setup, {GridTile(setup, 0, 0, 2), GridTile(setup, 1, 1, 2)});
    QueryPtr query{dtNavMeshQuery::create(mesh.get(), 256)};
    dtQueryFilter filter;
    // One unit from the shared corner (10, 0, 10) on each axis, so a lies in tile (0, 0) and b in
    // tile (1, 1).
    const float a[3] = {9, 0, 9};
    const float b[3] = {11, 0, 11};

    dtPolyRef nearest(const float* p) const
    {
        const float e[3] = {0.5f, 1, 0.5f};
        dtPolyRef ref = 0;
        query->findNearestPoly(p, e, &filter, &ref, nullptr);
        return ref;
    }
    // The path is sized to the buffer for the raw call, then cut to what was found. The status
    // returned is that of the finish step, which also tells whether the path is partial.
    dtStatusCode search(const float* s, const float* e, std::vector<dtPolyRef>& path)
    {
        dtStatusCode status = query->beginPathSearch(nearest(s), nearest(e), s, e, &filter);
        while (dtStatusInProgress(status))
            status = query->continuePathSearch(1000, nullptr);
        path.resize(32);
        int count = 0;
        status = query->finishPathSearch(path.data(), &count, 32);
        path.resize(size_t(count));
        return status;
    }
};
} // namespace

TEST_F(DiagonalFixture, ConnectionIntoTheDiagonalTileCarriesAPath)
{
    const int32_t version = mesh->version();
    const dtPolyRef con = mesh->addDynamicOffMeshLink(a, b, 42, true, 2);
    ASSERT_NE(con, 0u);
    EXPECT_EQ(mesh->version(), version + 1);
    const dtDynamicOffMeshLink* link = mesh->findDynamicOffMeshLink(con);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->side, 1); // +x+z
    // The last argument of the add, 2, comes back as bit 2 of the flags, which is 4.
    EXPECT_EQ(link->polyFlags, 1u << 2);
    int32_t id = 0;
    EXPECT_EQ(mesh->getOffMeshUserId(con, &id), kDtSuccess);
    EXPECT_EQ(id, 42);
    EXPECT_TRUE(query->passesFilter(con, &filter));
    // A link passes the filter but is not a polygon of a tile, so code that checks references must
    // ask for links separately.
    EXPECT_FALSE(mesh->isValidPolyRef(con));
    EXPECT_TRUE(mesh->hasDynamicLinkTo(nearest(a), con));
    EXPECT_TRUE(mesh->hasDynamicLinkTo(nearest(b), con)); // two-way

    float start[3], end[3];
    // The end points are ordered by the polygon one comes from: entered from b, the link starts at
    // x = 11 and ends at x = 9.
    ASSERT_EQ(mesh->getOffMeshEndPoints(nearest(b), con, start, end), kDtSuccess);
    EXPECT_FLOAT_EQ(start[0], 11.0f);
    EXPECT_FLOAT_EQ(end[0], 9.0f);

    const float s[3] = {1, 0, 1}, e[3] = {19, 0, 19};
    std::vector<dtPolyRef> path;
    ASSERT_EQ(search(s, e, path), kDtSuccess);
    ASSERT_NE(std::find(path.begin(), path.end(), con), path.end());
    float points[3 * 8];
    uint8_t flags[8];
    int count = 0;
    ASSERT_TRUE(dtStatusSucceeded(
        query->buildStraightPath(s, e, path.data(), int(path.size()), points, flags, nullptr, &count, 8)));
    EXPECT_NE(std::find(flags, flags + count, kDtStraightPathOffMesh), flags + count);

    mesh->removeDynamicOffMeshLink(con);
    EXPECT_EQ(mesh->findDynamicOffMeshLink(con), nullptr);
    EXPECT_FALSE(query->passesFilter(con, &filter));
    EXPECT_EQ(mesh->version(), version + 2);
    // With the link gone the goal tile cannot be reached; the search still succeeds, but with a
    // path that only leads toward the goal.
    EXPECT_EQ(search(s, e, path), kDtSuccess | kDtPartialResult);
}

TEST_F(DiagonalFixture, RefusedWithoutADiagonalTileOrGround)
{
    const float off[3] = {11, 0, -1}; // diagonal cell (1, -1) has no tile
    EXPECT_EQ(mesh->addDynamicOffMeshLink(a, off, 0, true, 0), 0u);
    const float air[3] = {11, 5, 11}; // above the ground by more than the climb
    EXPECT_EQ(mesh->addDynamicOffMeshLink(a, air, 0, true, 0), 0u);
    // Read after the two refusals, so only the nine links below count toward the difference.
    const int32_t version = mesh->version();

    // The pools grow past their first capacity, then reset to empty.
    std::vector<dtPolyRef> refs;
    for (int i = 0; i < 9; ++i)
        refs.push_back(mesh->addDynamicOffMeshLink(a, b, i, i % 2 == 0, 0));
    // Looked up after all nine were added, so references handed out before the pools grew must
    // still lead to their links.
    for (dtPolyRef r : refs)
        ASSERT_NE(mesh->findDynamicOffMeshLink(r), nullptr);
    EXPECT_EQ(mesh->version(), version + 9);
    mesh->resetDynamicOffMeshLinks();
    for (dtPolyRef r : refs)
        EXPECT_EQ(mesh->findDynamicOffMeshLink(r), nullptr);
    EXPECT_NE(mesh->addDynamicOffMeshLink(a, b, 0, true, 0), 0u);
}

// Connections are numbered after the tile's polygons; a tile whose
// references have no room left refuses them rather than naming another tile.
TEST(NavDynamicOffMesh, RefusedWhenTheReferencesOfTheTileAreUsedUp)
{
    dtNavMeshSetup setup = StandardSetup();
    setup.maxPolys = 4;
    MeshPtr mesh = LoadMesh(setup, {GridTile(setup, 0, 0, 1), GridTile(setup, 1, 0, 1)});
    // Both ends lie in tile (0, 0), whose single polygon covers it whole, so the links all draw on
    // that tile's few indices.
    const float from[3] = {2, 0, 2}, to[3] = {8, 0, 8};
    std::vector<dtPolyRef> made;
    for (int i = 0; i < 5; ++i)
        made.push_back(mesh->addDynamicOffMeshLink(from, to, i + 1, true, 0));
    // One polygon: indices 1 to 3 are free for connections.
    EXPECT_NE(made[2], 0u);
    EXPECT_EQ(made[3], 0u);
    EXPECT_EQ(made[4], 0u);
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_NE(mesh->findDynamicOffMeshLink(made[size_t(i)]), nullptr);
        // The two refusals must not have overwritten a link: the three accepted ones still carry
        // their ids 1 to 3.
        EXPECT_EQ(mesh->findDynamicOffMeshLink(made[size_t(i)])->userId, i + 1);
        EXPECT_EQ(mesh->decodePolyIdTile(made[size_t(i)]), mesh->decodePolyIdTile(mesh->tileRefOf(mesh->tileAt(0))));
    }
}
