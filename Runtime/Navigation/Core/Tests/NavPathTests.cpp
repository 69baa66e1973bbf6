/*
 * Checks path search, straight paths, ray casts and surface slides on small grid meshes whose
 * answers can be worked out by hand. Most cases use 5 by 5 cells, 2 units wide, with a wall over x
 * 0 to 8 and z 4 to 6, so the way from (1, 1) to (1, 9) leads through the gap cell (4, 2). A test
 * first loads its mesh, which also creates the query, then turns points into polygon references
 * and runs begin, continue and finish.
 */
#include "Runtime/Navigation/Core/Testing/NavTestMeshes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace navtest;

namespace
{
struct PathFixture : ::testing::Test
{
    dtNavMeshSetup setup = StandardSetup();
    MeshPtr mesh;
    QueryPtr query;
    dtQueryFilter filter;

    void load(std::vector<NavBuildTile> tiles, int nodes = 256)
    {
        mesh = LoadMesh(setup, tiles);
        // The query is bound to one mesh, so a second load needs a new one, and references taken
        // before it must not be used again.
        query.reset(dtNavMeshQuery::create(mesh.get(), nodes));
    }
    dtPolyRef nearest(float x, float z) const
    {
        // The box reaches at most 0.5 sideways, less than the 1 unit from the centre of a 2 unit
        // cell to its edge, so a cell centre matches just its own cell.
        const float p[3] = {x, 0, z}, e[3] = {0.5f, 1, 0.5f};
        dtPolyRef ref = 0;
        query->findNearestPoly(p, e, &filter, &ref, nullptr);
        return ref;
    }
    dtStatusCode search(float sx, float sz, float ex, float ez, std::vector<dtPolyRef>& path, int budget = 100000)
    {
        const float s[3] = {sx, 0, sz}, e[3] = {ex, 0, ez};
        // When both ends lie in one polygon, begin reports success at once; the loop is then
        // skipped and finish still delivers the path.
        dtStatusCode status = query->beginPathSearch(nearest(sx, sz), nearest(ex, ez), s, e, &filter);
        while (dtStatusInProgress(status))
            status = query->continuePathSearch(budget, nullptr);
        if (dtStatusFailed(status))
            return status;
        path.resize(64);
        int count = 0;
        status = query->finishPathSearch(path.data(), &count, 64);
        path.resize(size_t(count));
        return status;
    }
};

void ExpectNear3(const float* p, float x, float y, float z)
{
    EXPECT_NEAR(p[0], x, 1e-3f);
    EXPECT_NEAR(p[1], y, 1e-3f);
    EXPECT_NEAR(p[2], z, 1e-3f);
}
} // namespace

TEST_F(PathFixture, SearchGoesAroundTheWallAndStraightPathTurnsAtItsEnd)
{
    load({WallTile(setup, false)});
    std::vector<dtPolyRef> path;
    ASSERT_EQ(search(1, 1, 1, 9, path), kDtSuccess);
    EXPECT_EQ(path.front(), nearest(1, 1));
    EXPECT_EQ(path.back(), nearest(1, 9));
    EXPECT_NE(std::find(path.begin(), path.end(), nearest(9, 5)), path.end());

    float points[3 * 8];
    uint8_t flags[8];
    dtPolyRef refs[8];
    int count = 0;
    const float s[3] = {1, 0, 1}, e[3] = {1, 0, 9};
    ASSERT_EQ(query->buildStraightPath(s, e, path.data(), int(path.size()), points, flags, refs, &count, 8),
              kDtSuccess);
    // Whatever cells the search chose, the path turns round the wall's end.
    ASSERT_GE(count, 4);
    ExpectNear3(&points[0], 1, 0, 1);
    ExpectNear3(&points[(count - 1) * 3], 1, 0, 9);
    // Points are counted from the back, because the cells the search picks may add corners before
    // the wall; the last three are the wall's corners (8, 4) and (8, 6) and the end.
    ExpectNear3(&points[(count - 3) * 3], 8, 0, 4);
    ExpectNear3(&points[(count - 2) * 3], 8, 0, 6);
    EXPECT_EQ(flags[0], kDtStraightPathStart);
    for (int i = 1; i + 1 < count; ++i)
        EXPECT_EQ(flags[i], 0);
    EXPECT_EQ(flags[count - 1], kDtStraightPathEnd);
    EXPECT_EQ(refs[count - 1], 0u);

    // A short buffer keeps the first corners and says so.
    ASSERT_EQ(query->buildStraightPath(s, e, path.data(), int(path.size()), points, flags, refs, &count, 2),
              kDtSuccess | kDtBufferTooSmall);
    EXPECT_EQ(count, 2);
}

// The same wall made of polygons whose flags the filter leaves out: the
// search never opens one, so it goes round by the gap; a filter that takes
// them walks straight through.
TEST_F(PathFixture, SearchNeverEntersPolygonsTheFilterLeavesOut)
{
    NavBuildTile tile = GridTile(setup, 0, 0, 5);
    // Cells are numbered row by row: indices 10 to 13 are row 2, columns 0 to 3, while index 14,
    // the gap (4, 2), keeps its flags.
    for (int i = 0; i < 25; ++i)
        if (i / 5 == 2 && i % 5 < 4)
            tile.polys[size_t(i)].flags = 2;
    load({tile});
    std::vector<dtPolyRef> wall;
    for (int cx = 0; cx < 4; ++cx)
        wall.push_back(GridPoly(*mesh, 0, 5, cx, 2));
    const auto inWall = [&wall](dtPolyRef ref) { return std::find(wall.begin(), wall.end(), ref) != wall.end(); };

    filter.includeMask = 1;
    std::vector<dtPolyRef> path;
    ASSERT_EQ(search(1, 1, 1, 9, path), kDtSuccess);
    EXPECT_EQ(path.back(), nearest(1, 9));
    EXPECT_NE(std::find(path.begin(), path.end(), GridPoly(*mesh, 0, 5, 4, 2)), path.end());
    // The nodes outlive the search, so the pool shows the polygons it opened and not just those on
    // the path; node indices start at 1.
    const dtSearchNodePool* pool = query->nodePool();
    for (int i = 1; i <= pool->nodeCount(); ++i)
        EXPECT_FALSE(inWall(pool->nodeAt(uint32_t(i))->id)) << "node " << i;

    filter.includeMask = 3;
    ASSERT_EQ(search(1, 1, 1, 9, path), kDtSuccess);
    EXPECT_EQ(path.size(), 5u);
    EXPECT_TRUE(inWall(path[2]));
}

TEST_F(PathFixture, SlicedSearchMatchesOneUnboundedRun)
{
    load({WallTile(setup, false)});
    std::vector<dtPolyRef> whole, sliced;
    ASSERT_EQ(search(1, 9, 3, 1, whole), kDtSuccess);
    int slices = 0;
    const float s[3] = {1, 0, 9}, e[3] = {3, 0, 1};
    dtStatusCode status = query->beginPathSearch(nearest(1, 9), nearest(3, 1), s, e, &filter);
    int done = 0;
    while (status == kDtInProgress)
    {
        status = query->continuePathSearch(1, &done);
        EXPECT_LE(done, 1);
        ++slices;
    }
    ASSERT_EQ(status, kDtSuccess);
    sliced.resize(64);
    int count = 0;
    ASSERT_EQ(query->finishPathSearch(sliced.data(), &count, 64), kDtSuccess);
    sliced.resize(size_t(count));
    EXPECT_EQ(sliced, whole);
    EXPECT_GT(slices, int(whole.size()));
}

// A buffer shorter than the path keeps the polygons nearest the start and
// says so; one that fits exactly, or has room, gets the whole path.
TEST_F(PathFixture, FinishFillsTheBufferFromTheStart)
{
    load({WallTile(setup, false)});
    std::vector<dtPolyRef> whole;
    ASSERT_EQ(search(1, 1, 1, 9, whole), kDtSuccess);
    const int length = int(whole.size());
    ASSERT_GT(length, 4);
    const float s[3] = {1, 0, 1}, e[3] = {1, 0, 9};
    // For a path of 13 polygons these are 1, 3, 12, 13 and 18: too short, one short, exact and
    // roomy. Each capacity runs a new search, so finish is called once per search.
    for (const int capacity : {1, 3, length - 1, length, length + 5})
    {
        SCOPED_TRACE(capacity);
        dtStatusCode status = query->beginPathSearch(nearest(1, 1), nearest(1, 9), s, e, &filter);
        while (dtStatusInProgress(status))
            status = query->continuePathSearch(100000, nullptr);
        // The extra entries hold a mark; the one at index capacity must survive, which shows that
        // finish does not write past the buffer when more polygons remain.
        std::vector<dtPolyRef> path(size_t(capacity) + 2, 0xDEADu);
        int count = 0;
        status = query->finishPathSearch(path.data(), &count, capacity);
        const int kept = std::min(capacity, length);
        EXPECT_EQ(status, kDtSuccess | (capacity < length ? kDtBufferTooSmall : 0));
        ASSERT_EQ(count, kept);
        EXPECT_TRUE(std::equal(path.begin(), path.begin() + kept, whole.begin()));
        EXPECT_EQ(path[size_t(capacity)], 0xDEADu);
    }
}

TEST_F(PathFixture, SamePolygonUnreachableEndAndTooFewNodes)
{
    NavBuildTile island = GridTile(setup, 1, 1, 1); // no shared border with tile (0, 0)
    load({WallTile(setup, false), island});
    std::vector<dtPolyRef> path;
    const float p[3] = {1, 0, 1};
    EXPECT_EQ(query->beginPathSearch(nearest(1, 1), nearest(1, 1), p, p, &filter), kDtSuccess);
    int count = 0;
    path.resize(4);
    ASSERT_EQ(query->finishPathSearch(path.data(), &count, 4), kDtSuccess);
    EXPECT_EQ(count, 1);

    // The island's nearest ground is the tile's corner cell (4, 4).
    const dtStatusCode partial = search(1, 1, 15, 15, path);
    EXPECT_EQ(partial, kDtSuccess | kDtPartialResult);
    EXPECT_EQ(path.back(), nearest(9, 9));

    // A way round the wall takes more than four polygons, so four nodes run out. The search still
    // succeeds with a partial path, and both detail bits tell the caller.
    load({WallTile(setup, false)}, 4);
    const dtStatusCode starved = search(1, 1, 1, 9, path);
    EXPECT_TRUE(dtStatusSucceeded(starved));
    EXPECT_TRUE(dtStatusDetail(starved, kDtOutOfNodes));
    EXPECT_TRUE(dtStatusDetail(starved, kDtPartialResult));
}

TEST_F(PathFixture, SearchRefusesBadEndsAndFailsWhenTheEndTileGoes)
{
    load({WallTile(setup, false)});
    const float s[3] = {1, 0, 1}, e[3] = {1, 0, 9}, nan[3] = {NAN, 0, 0};
    EXPECT_EQ(query->beginPathSearch(0, nearest(1, 9), s, e, &filter), kDtFailure | kDtInvalidParam);
    EXPECT_EQ(query->beginPathSearch(nearest(1, 1), nearest(1, 9), nan, e, &filter), kDtFailure | kDtInvalidParam);
    // nearest() uses the fixture's filter, so a separate one keeps both end references valid and
    // the refusal comes from the filter alone, without the invalid parameter bit.
    dtQueryFilter none;
    none.includeMask = 0;
    EXPECT_EQ(query->beginPathSearch(nearest(1, 1), nearest(1, 9), s, e, &none), kDtFailure);

    ASSERT_EQ(query->beginPathSearch(nearest(1, 1), nearest(1, 9), s, e, &filter), kDtInProgress);
    query->continuePathSearch(2, nullptr);
    // The search holds references into this tile, so once it is erased the next continue fails,
    // and finish after it fails too.
    mesh->eraseTile(mesh->tileRefOf(mesh->tileAt(0)), nullptr, nullptr);
    EXPECT_EQ(query->continuePathSearch(100, nullptr), kDtFailure);
    dtPolyRef path[4];
    int count = 0;
    EXPECT_EQ(query->finishPathSearch(path, &count, 4), kDtFailure);
}

TEST_F(PathFixture, PartialFinishAgainstAnExistingPath)
{
    load({WallTile(setup, false)});
    std::vector<dtPolyRef> full;
    ASSERT_EQ(search(1, 1, 1, 9, full), kDtSuccess);
    const float s[3] = {1, 0, 1}, e[3] = {1, 0, 9};
    ASSERT_EQ(query->beginPathSearch(nearest(1, 1), nearest(1, 9), s, e, &filter), kDtInProgress);
    // Three iterations leave the search unfinished. Just the success bit is checked below, as
    // detail bits may come with it.
    query->continuePathSearch(3, nullptr);
    dtPolyRef out[64];
    int count = 0;
    ASSERT_TRUE(dtStatusSucceeded(query->finishPathSearchPartial(full.data(), int(full.size()), out, &count, 64)));
    ASSERT_GE(count, 1);
    EXPECT_EQ(out[0], full[0]);
    // The result ends at a polygon of the existing path that the search reached.
    EXPECT_NE(std::find(full.begin(), full.end(), out[count - 1]), full.end());
    EXPECT_EQ(query->finishPathSearchPartial(full.data(), 0, out, &count, 64), kDtFailure | kDtInvalidParam);
}

TEST_F(PathFixture, StraightPathOfOnePolygonAndThroughAConnection)
{
    load({WallTile(setup, true)});
    float points[3 * 8];
    uint8_t flags[8];
    int count = 0;
    const dtPolyRef one = nearest(1, 1);
    const float a[3] = {0.5f, 0, 0.5f}, b[3] = {1.5f, 0, 1.5f};
    ASSERT_EQ(query->buildStraightPath(a, b, &one, 1, points, flags, nullptr, &count, 8), kDtSuccess);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(flags[0], kDtStraightPathStart);
    EXPECT_EQ(flags[1], kDtStraightPathEnd);
    // Start and end coincide, so one point is left, and it carries the end flag, not the start
    // flag.
    ASSERT_EQ(query->buildStraightPath(a, a, &one, 1, points, flags, nullptr, &count, 8), kDtSuccess);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(flags[0], kDtStraightPathEnd);
    const dtPolyRef none = 0;
    EXPECT_EQ(query->buildStraightPath(a, b, &none, 1, points, flags, nullptr, &count, 8),
              kDtFailure | kDtInvalidParam);

    std::vector<dtPolyRef> path;
    ASSERT_EQ(search(1, 1, 1, 9, path), kDtSuccess);
    const dtPolyRef jump = mesh->offMeshRefOf(0, 0);
    ASSERT_NE(std::find(path.begin(), path.end(), jump), path.end());
    dtPolyRef refs[8];
    const float s[3] = {1, 0, 1}, e[3] = {1, 0, 9};
    ASSERT_EQ(query->buildStraightPath(s, e, path.data(), int(path.size()), points, flags, refs, &count, 8),
              kDtSuccess);
    ASSERT_GE(count, 3);
    // Point 0 is the start, so point 1 is where the connection is entered, at (1, 3); its flag and
    // reference mark that the path leaves the ground there.
    ExpectNear3(&points[3], 1, 0, 3);
    EXPECT_EQ(flags[1], kDtStraightPathOffMesh);
    EXPECT_EQ(refs[1], jump);
    ExpectNear3(&points[(count - 1) * 3], 1, 0, 9);
    EXPECT_EQ(flags[count - 1], kDtStraightPathEnd);
}

TEST_F(PathFixture, RayHitsTheWallOrEndsInsideAPolygon)
{
    load({WallTile(setup, false)});
    const float s[3] = {1, 0, 1}, e[3] = {1, 0, 9};
    float t = -1, hit[3], normal[3];
    dtPolyRef path[8];
    int count = 0;
    ASSERT_EQ(query->castRay(nearest(1, 1), s, e, &filter, &t, hit, normal, path, &count, 8), kDtSuccess);
    // The ray is 8 long and meets the wall's near side at z = 4, after 3 units: 3 / 8 = 0.375. The
    // normal points back towards the start.
    EXPECT_NEAR(t, 3.0f / 8.0f, 1e-5f);
    ExpectNear3(hit, 1, 0, 4);
    ExpectNear3(normal, 0, 0, -1);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(path[0], nearest(1, 1));
    EXPECT_EQ(path[1], nearest(1, 3));

    const float inside[3] = {3, 0, 1.5f};
    ASSERT_EQ(query->castRay(nearest(1, 1), s, inside, &filter, &t, hit, normal, path, &count, 8), kDtSuccess);
    // No wall was met, so t is the largest float and not 1, which tells a free ray from a hit.
    EXPECT_EQ(t, kDtFloatMax);
    EXPECT_EQ(count, 2);
    ASSERT_EQ(query->castRay(nearest(1, 1), s, inside, &filter, &t, hit, normal, path, &count, 1),
              kDtSuccess | kDtBufferTooSmall);
    EXPECT_EQ(count, 1);
    const float nan[3] = {1, NAN, 1};
    EXPECT_EQ(query->castRay(nearest(1, 1), s, nan, &filter, &t, hit, normal, path, &count, 8),
              kDtFailure | kDtInvalidParam);
}

TEST_F(PathFixture, RayCostSumsAreaCostsAlongTheSegment)
{
    NavBuildTile tile = GridTile(setup, 0, 0, 2);
    tile.polys[1].area = 1; // cell (1, 0)
    load({tile});
    filter.areaCost[1] = 3.0f;
    const float s[3] = {1, 0, 1}, e[3] = {9, 0, 1};
    float t = 0, cost = 0, normal[3], height = 0;
    uint32_t flags = 0;
    ASSERT_EQ(query->castRayWithCost(nearest(1, 1), s, e, &filter, &t, normal, &flags, &cost, &height), kDtSuccess);
    // Unlike castRay, a ray that reaches its end gives t = 1 here.
    EXPECT_FLOAT_EQ(t, 1.0f);
    // 4 units in cell (0, 0) at cost 1 and 4 units in cell (1, 0) at cost 3 give 4 + 12 = 16, or 2
    // per unit over 8.
    EXPECT_NEAR(cost, 2.0f * 8.0f, 1e-4f);
    ExpectNear3(normal, 0, 0, 0);
    EXPECT_EQ(flags, 1u);

    // Out through the tile's open side: a wall stop.
    const float out[3] = {1, 0, -3};
    ASSERT_EQ(query->castRayWithCost(nearest(1, 1), s, out, &filter, &t, normal, &flags, &cost, &height), kDtSuccess);
    // The tile ends at z = 0, 1 unit into a ray of 4, hence 1 / 4. flags was 1 for the ray that
    // got through and is 0 for this one.
    EXPECT_NEAR(t, 0.25f, 1e-5f);
    EXPECT_EQ(flags, 0u);
    EXPECT_NEAR(std::fabs(normal[2]), 1.0f, 1e-5f);
}

TEST_F(PathFixture, SlideStopsAtTheWallBetweenStartAndTarget)
{
    load({WallTile(setup, false)});
    const float s[3] = {1, 0, 3}, e[3] = {1, 0, 5};
    float result[3];
    dtPolyRef visited[16];
    int count = 0;
    ASSERT_EQ(query->slideAlongSurface(nearest(1, 3), s, e, &filter, result, visited, &count, 16), kDtSuccess);
    // The target (1, 5) lies inside the wall, so the slide ends on the wall's edge z = 4, still in
    // the start cell, which is thus both first and last in visited.
    ExpectNear3(result, 1, 0, 4);
    ASSERT_GE(count, 1);
    EXPECT_EQ(visited[0], nearest(1, 3));
    EXPECT_EQ(visited[count - 1], nearest(1, 3));

    const float across[3] = {4, 0, 3};
    ASSERT_EQ(query->slideAlongSurface(nearest(1, 3), s, across, &filter, result, visited, &count, 16), kDtSuccess);
    ExpectNear3(result, 4, 0, 3);
    // x = 4 is the edge between cells (1, 1) and (2, 1), so this holds only while the slide and
    // nearest() settle on the same one of the two.
    EXPECT_EQ(visited[count - 1], nearest(4, 3));
}
