/*
 * Checks the corridor's path handling, first with its three merge functions on plain numbers and
 * then with real moves on a small grid mesh. The merge cases need no mesh: a table of paths and
 * visited lists goes through one runner. The fixture tests share a corridor which setDetour()
 * loads with a needless five-cell detour, so that moves and shortcuts have something to change.
 * The last test builds its own mesh with a jump over a wall and follows it from the path search to
 * the landing.
 */
#include "Runtime/Navigation/Core/NavCorridor.h"
#include "Runtime/Navigation/Core/NavGeometry.h"
#include "Runtime/Navigation/Core/Testing/NavTestMeshes.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace navtest;

namespace
{
struct MergeCase
{
    std::vector<dtPolyRef> path, visited;
    int maxPath;
    std::vector<dtPolyRef> expected;
};

using MergeFunction = int (*)(dtPolyRef*, int, int, const dtPolyRef*, int);

// The merge functions work in place on a raw buffer and return the new length, so each case hands
// over a copy and cuts it to that length before comparing. The sizes in the failure message tell
// the rows of a table apart.
void RunMergeCases(MergeFunction merge, const std::vector<MergeCase>& cases)
{
    for (const MergeCase& c : cases)
    {
        std::vector<dtPolyRef> path = c.path;
        path.resize(size_t(c.maxPath));
        const int count = merge(path.data(), int(c.path.size()), c.maxPath, c.visited.data(), int(c.visited.size()));
        path.resize(size_t(count));
        EXPECT_EQ(path, c.expected) << "path " << c.path.size() << " visited " << c.visited.size();
    }
}

// A 5 x 5 open grid of 2 x 2 squares.
struct CorridorFixture : ::testing::Test
{
    // Members are built in this order and destroyed in reverse: the mesh needs the setup, and the
    // query and the corridor hold the raw mesh pointer, so both must go before the mesh does.
    dtNavMeshSetup setup = StandardSetup();
    MeshPtr mesh = LoadMesh(setup, {GridTile(setup, 0, 0, 5)});
    QueryPtr query{dtNavMeshQuery::create(mesh.get(), 256)};
    dtQueryFilter filter;
    dtCorridor corridor;

    // A failed init here keeps the test body from running on an unusable corridor.
    void SetUp() override { ASSERT_TRUE(corridor.init(mesh.get(), 32)); }
    dtPolyRef cell(int cx, int cz) const { return GridPoly(*mesh, 0, 5, cx, cz); }
    std::vector<dtPolyRef> path() const { return {corridor.path, corridor.path + corridor.pathCount}; }
    // A detour from (0, 0) up and back down to (2, 0).
    void setDetour()
    {
        // Cells are 2 wide, so x = 5 lies in cell (2, 0). The straight way is 4 long and crosses
        // three cells; the detour below uses five.
        const float start[3] = {1, 0, 1}, goal[3] = {5, 0, 1};
        // reset() sets the position and the one-polygon path first; setCorridor() then replaces
        // the path, which starts in that same cell, and sets the target.
        corridor.reset(cell(0, 0), start);
        const dtPolyRef detour[] = {cell(0, 0), cell(0, 1), cell(1, 1), cell(1, 0), cell(2, 0)};
        corridor.setCorridor(goal, detour, 5, false, query.get());
    }
};
} // namespace

TEST(NavCorridorMerge, StartMoved)
{
    // The path is kept from the furthest polygon both lists share, with what was visited after it
    // put in front in reverse. {1, 9} shares 1 and gives 9, 1, 2, 3; with {1, 9, 8} and room for 4
    // the tail 3 is dropped. Lists that share nothing leave the path alone. A polygon visited
    // twice counts from its first visit, so 2, 5, 2 stays whole.
    RunMergeCases(mergeStartMoved, {
                                       {{1, 2, 3}, {1, 2}, 8, {2, 3}},
                                       {{1, 2, 3}, {1, 9}, 8, {9, 1, 2, 3}},
                                       {{1, 2, 3}, {7, 8}, 8, {1, 2, 3}},
                                       {{1, 2, 3}, {1, 9, 8}, 4, {8, 9, 1, 2}},
                                       {{1, 2, 3}, {2, 5, 2}, 8, {2, 5, 2, 3}},
                                   });
}

TEST(NavCorridorMerge, EndMoved)
{
    // The mirror case: the path is kept up to the shared polygon and the later visits follow it.
    // {2, 5} cuts off 3 and appends 5. When room runs out it is the new end that is lost, here 5
    // and 6.
    RunMergeCases(mergeEndMoved, {
                                     {{1, 2, 3}, {3, 4}, 8, {1, 2, 3, 4}},
                                     {{1, 2, 3}, {2, 5}, 8, {1, 2, 5}},
                                     {{1, 2, 3}, {9}, 8, {1, 2, 3}},
                                     {{1, 2, 3}, {3, 4, 5, 6}, 4, {1, 2, 3, 4}},
                                 });
}

TEST(NavCorridorMerge, StartShortcut)
{
    // The visited list replaces the path up to the last polygon they share: 1, 7, 3 takes the
    // place of 1, 2, 3 and 4 stays. In the second row the shared 3 is the first one visited, so
    // there is no shortcut to take and the path stays.
    RunMergeCases(mergeStartShortcut, {
                                          {{1, 2, 3, 4}, {1, 7, 3}, 8, {1, 7, 3, 4}},
                                          {{1, 2, 3}, {3, 5}, 8, {1, 2, 3}},
                                          {{1, 2, 3}, {8, 9}, 8, {1, 2, 3}},
                                          {{1, 2, 3, 4, 5}, {1, 6, 7, 5}, 4, {1, 6, 7, 5}},
                                      });
}

TEST_F(CorridorFixture, FindCornersDropsThePositionAndEndsAtTheTarget)
{
    setDetour();
    float corners[3 * 3];
    uint8_t flags[3];
    dtPolyRef polys[3];
    int count = 0;
    ASSERT_EQ(corridor.findCorners(corners, flags, polys, &count, 3, query.get()), kDtSuccess);
    ASSERT_GE(count, 1);
    // The distance is squared, so the first corner must be more than 0.01 away from the position.
    EXPECT_GT(dtDistSq2D(corners, corridor.position), 1e-4f);
    EXPECT_EQ(flags[count - 1] & kDtStraightPathEnd, kDtStraightPathEnd);
    // The shortest line through the detour bends round (2, 0, 2), so the length is that of the
    // legs between corners, not the direct 4.
    EXPECT_FLOAT_EQ(pathLength(corridor.position, count, flags, corners, corridor),
                    dtDist(corridor.position, corners) +
                        (count > 1 ? dtDist(corners, &corners[3]) : 0.0f) +
                        (count > 2 ? dtDist(&corners[3], &corners[6]) : 0.0f));
}

TEST_F(CorridorFixture, MovesSpliceTheVisitedPolygons)
{
    setDetour();
    const std::vector<dtPolyRef> before = path();
    // A move to where it already stands must not change the path.
    corridor.movePosition(corridor.position, query.get(), &filter);
    EXPECT_EQ(path(), before);

    const float up[3] = {1, 5, 3}; // into (0, 1), along the path
    // The move visits (0, 0) and (0, 1); the merge drops the cell left behind, and the path now
    // starts under the new position.
    corridor.movePosition(up, query.get(), &filter);
    EXPECT_EQ(path(), (std::vector<dtPolyRef>{cell(0, 1), cell(1, 1), cell(1, 0), cell(2, 0)}));
    EXPECT_FLOAT_EQ(corridor.position[1], 0.0f); // the surface height, not the asked one
    EXPECT_FLOAT_EQ(corridor.position[2], 3.0f);

    const float further[3] = {7, 0, 1}; // target into (3, 0)
    corridor.moveTargetPosition(further, query.get(), &filter);
    EXPECT_EQ(corridor.path[corridor.pathCount - 1], cell(3, 0));
    EXPECT_FLOAT_EQ(corridor.target[0], 7.0f);
    EXPECT_TRUE(corridor.isValid());
}

TEST_F(CorridorFixture, VisibilityShortcutOnlyWhenTheRayGetsThrough)
{
    setDetour();
    const float blocked[3] = {1, 0, -5}; // out of the mesh: the ray stops
    corridor.optimizeVisibility(blocked, query.get(), &filter);
    EXPECT_EQ(corridor.pathCount, 5);
    const float goal[3] = {5, 0, 1};
    // The ray crosses (0, 0), (1, 0) and (2, 0), and that list replaces all five cells.
    corridor.optimizeVisibility(goal, query.get(), &filter);
    EXPECT_EQ(path(), (std::vector<dtPolyRef>{cell(0, 0), cell(1, 0), cell(2, 0)}));
}

TEST_F(CorridorFixture, TopologyShortcutWithinEightIterations)
{
    setDetour();
    ASSERT_TRUE(corridor.optimizeTopology(query.get(), &filter));
    EXPECT_EQ(path(), (std::vector<dtPolyRef>{cell(0, 0), cell(1, 0), cell(2, 0)}));
    const float p[3] = {1, 0, 1};
    // A path of one polygon leaves nothing to shorten, so the call reports false.
    corridor.reset(cell(0, 0), p);
    EXPECT_FALSE(corridor.optimizeTopology(query.get(), &filter));
}

TEST_F(CorridorFixture, StalenessFollowsTheMeshVersionAndPathLengthRules)
{
    EXPECT_FALSE(corridor.isStale());
    corridor.setStale(true);
    EXPECT_TRUE(corridor.isStale());
    corridor.setStale(false);
    EXPECT_FALSE(corridor.isStale());

    const float p[3] = {1, 0, 1};
    corridor.reset(cell(0, 0), p);
    corridor.target[0] = 4;
    // Without corners and with a single polygon the length is the direct distance to the target,
    // from x = 1 to x = 4.
    EXPECT_FLOAT_EQ(pathLength(p, 0, nullptr, nullptr, corridor), 3.0f);
    const uint8_t notEnd[1] = {0};
    const float corner[3] = {2, 0, 1};
    // A last corner without the end flag means the rest of the way is unknown, which is reported
    // as infinity instead of a length too short.
    EXPECT_TRUE(std::isinf(pathLength(p, 1, notEnd, corner, corridor)));
    setDetour();
    // No corners but five polygons: the direct distance would ignore the path, so this is infinite
    // too.
    EXPECT_TRUE(std::isinf(pathLength(p, 0, nullptr, nullptr, corridor)));
}

TEST(NavCorridorOffMesh, MovingOverAConnectionLandsAtItsFarEnd)
{
    const dtNavMeshSetup setup = StandardSetup();
    MeshPtr mesh = LoadMesh(setup, {WallTile(setup, true)});
    QueryPtr query(dtNavMeshQuery::create(mesh.get(), 256));
    dtQueryFilter filter;
    const float s[3] = {1, 0, 1}, e[3] = {1, 0, 9};
    // Leaves the reference at 0 when no polygon lies within the search box.
    const auto nearest = [&](const float* p) {
        const float ext[3] = {0.5f, 1, 0.5f};
        dtPolyRef ref = 0;
        query->findNearestPoly(p, ext, &filter, &ref, nullptr);
        return ref;
    };
    // The search is sliced: begin, continue while in progress, then finish to copy the polygons
    // out.
    dtStatusCode status = query->beginPathSearch(nearest(s), nearest(e), s, e, &filter);
    while (dtStatusInProgress(status))
        status = query->continuePathSearch(100, nullptr);
    dtPolyRef polys[32];
    int count = 0;
    ASSERT_EQ(query->finishPathSearch(polys, &count, 32), kDtSuccess);

    dtCorridor corridor;
    ASSERT_TRUE(corridor.init(mesh.get(), 32));
    corridor.reset(nearest(s), s);
    corridor.setCorridor(e, polys, count, false, query.get());
    float corners[9];
    uint8_t flags[3];
    dtPolyRef refs[3];
    int n = 0;
    corridor.findCorners(corners, flags, refs, &n, 3, query.get());
    ASSERT_GE(n, 1);
    ASSERT_EQ(flags[n - 1], kDtStraightPathOffMesh); // cut after the connection's entry
    const dtPolyRef jump = refs[n - 1];

    float start[3], end[3];
    // A reference that is not on the path is refused. This comes first because the successful call
    // below moves the corridor past the connection.
    EXPECT_FALSE(corridor.moveOverOffMeshConnection(jump + 1000, start, end, query.get()));
    ASSERT_TRUE(corridor.moveOverOffMeshConnection(jump, start, end, query.get()));
    EXPECT_FLOAT_EQ(start[2], 3.0f);
    EXPECT_FLOAT_EQ(end[2], 7.0f);
    EXPECT_FLOAT_EQ(corridor.position[2], 7.0f);
    // The path now begins with the ground polygon at the landing, with the connection itself
    // dropped.
    EXPECT_EQ(corridor.path[0], nearest(end));
}
