/*
 * Runs navigation queries over small flat meshes whose answers can be worked out by hand. The
 * shared fixture loads one tile and builds a query on it; tests that need another shape load their
 * own mesh first and create a query from its raw pointer, so the mesh is declared first and
 * destroyed last. Polygon references come from GridPoly and go into the query together with a
 * filter. Statuses are compared exactly, detail bits included, so a call that fails for another
 * reason than the expected one also breaks the test.
 */
#include "Runtime/Navigation/Core/NavTileValidation.h"
#include "Runtime/Navigation/Core/Testing/NavTestMeshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace navtest;

namespace
{
// A 2 x 2 grid of 5 x 5 squares in tile (0, 0).
struct QueryFixture : ::testing::Test
{
    // The order of these members matters: they are built top to bottom, so the mesh exists when
    // the query is created from it, and destroyed bottom to top, so the query goes first.
    dtNavMeshSetup setup = StandardSetup();
    MeshPtr mesh = LoadMesh(setup, {GridTile(setup, 0, 0, 2)});
    QueryPtr query{dtNavMeshQuery::create(mesh.get(), 64)};
    dtQueryFilter filter;
    dtPolyRef poly(int cx, int cz) const { return GridPoly(*mesh, 0, 2, cx, cz); }
};

// Answers 7 without looking at the tile or the point. The fixture's mesh lies at height 0, so a
// result of 7 can only have come through this callback.
class FixedHeight final : public dtHeightQuery
{
public:
    dtStatusCode getHeight(const dtMeshTile*, const dtPolygon*, const float*, float* height) const override
    {
        *height = 7.0f;
        return kDtSuccess;
    }
};

// The tolerance absorbs float rounding only. Portal ends that were rounded to a byte fraction of
// an edge are off by far more, so tests on them compare against the rounded value instead.
void ExpectPoint(const float* p, float x, float y, float z)
{
    EXPECT_NEAR(p[0], x, 1e-4f);
    EXPECT_NEAR(p[1], y, 1e-4f);
    EXPECT_NEAR(p[2], z, 1e-4f);
}
} // namespace

// Counts 1 to 3, 65536 and -1 give no query at all, while 4 is accepted. Zero is a case of its
// own: it gives a query without search nodes.
TEST(NavMeshQueryCreate, RefusesNodeCountsThePoolCannotHash)
{
    const dtNavMeshSetup setup = StandardSetup();
    MeshPtr mesh = LoadMesh(setup, {GridTile(setup, 0, 0, 1)});
    for (int bad : {1, 2, 3, 65536, -1})
        EXPECT_EQ(dtNavMeshQuery::create(mesh.get(), bad), nullptr) << bad;
    QueryPtr noPool(dtNavMeshQuery::create(mesh.get(), 0));
    ASSERT_NE(noPool, nullptr);
    const float p[3] = {1, 0, 1};
    dtQueryFilter filter;
    const dtPolyRef ref = GridPoly(*mesh, 0, 1, 0, 0);
    // Both references and both points are valid here, so the refusal comes from the missing node
    // pool.
    EXPECT_EQ(noPool->beginPathSearch(ref, ref, p, p, &filter), kDtFailure | kDtInvalidParam);
    QueryPtr four(dtNavMeshQuery::create(mesh.get(), 4));
    EXPECT_NE(four, nullptr);
}

TEST_F(QueryFixture, FindNearestPolyOnTheSurfaceOverEmptySpaceAndForBadInput)
{
    // Extents are half sizes: around the first point (7, 1, 2) the box spans x 6..8, y -1..3 and z
    // 1..3, which reaches the ground at height 0.
    const float extents[3] = {1, 2, 1};
    dtPolyRef ref = 0;
    float nearest[3];
    const float above[3] = {7, 1, 2};
    ASSERT_EQ(query->findNearestPoly(above, extents, &filter, &ref, nearest), kDtSuccess);
    EXPECT_EQ(ref, poly(1, 0));
    ExpectPoint(nearest, 7, 0, 2);

    // Half a unit off the mesh, but the box reaches x = 0.5. With z = 8 it meets cell (0, 1), and
    // the nearest point is clamped to the border at x = 0.
    const float beside[3] = {-0.5f, 0, 8};
    ASSERT_EQ(query->findNearestPoly(beside, extents, &filter, &ref, nearest), kDtSuccess);
    EXPECT_EQ(ref, poly(0, 1));
    ExpectPoint(nearest, 0, 0, 8);

    const float far[3] = {50, 0, 50};
    // Finding nothing is a success with reference 0. The 123 makes sure that the zero was written
    // by the call and is not left over.
    ref = 123;
    EXPECT_EQ(query->findNearestPoly(far, extents, &filter, &ref, nearest), kDtSuccess);
    EXPECT_EQ(ref, 0u);

    dtQueryFilter none;
    none.includeMask = 0;
    query->findNearestPoly(above, extents, &none, &ref, nearest);
    EXPECT_EQ(ref, 0u);

    // One bad component is enough, in the center as well as in the extents; both are refused as
    // parameters rather than reported as an empty result.
    const float nan[3] = {NAN, 0, 0}, inf[3] = {1, INFINITY, 1};
    EXPECT_EQ(query->findNearestPoly(nan, extents, &filter, &ref, nearest), kDtFailure | kDtInvalidParam);
    EXPECT_EQ(query->findNearestPoly(above, inf, &filter, &ref, nearest), kDtFailure | kDtInvalidParam);
}

TEST_F(QueryFixture, ClosestPointsAndHeights)
{
    float out[3];
    // Cell (0, 0) covers 0..5 on both axes, so only x is clamped, from -3 to 0. The height 4 is
    // replaced by the polygon's own.
    const float outside[3] = {-3, 4, 2};
    ASSERT_EQ(query->closestPointOnPolyByRef(poly(0, 0), outside, out), kDtSuccess);
    ExpectPoint(out, 0, 0, 2);
    ASSERT_EQ(query->closestPointOnPolyOutline(poly(0, 0), outside, out), kDtSuccess);
    ExpectPoint(out, 0, 0, 2); // the edge's own height
    const float above[3] = {2, 4, 3};
    ASSERT_EQ(query->closestPointOnPolyOutline(poly(0, 0), above, out), kDtSuccess);
    ExpectPoint(out, 2, 4, 3); // inside: no height lookup

    float h = -1;
    const float inside[3] = {2, 9, 3};
    ASSERT_EQ(query->getPolyHeightByRef(poly(0, 0), inside, &h), kDtSuccess);
    EXPECT_FLOAT_EQ(h, 0.0f);
    // This point lies in cell (1, 1). The mesh's own height lookup refuses a point outside the
    // polygon it was asked about, but the installed height query below answers for the same point,
    // so no footprint test stands in its way.
    const float elsewhere[3] = {8, 0, 8};
    EXPECT_EQ(query->getPolyHeightByRef(poly(0, 0), elsewhere, &h), kDtFailure | kDtInvalidParam);

    FixedHeight heights;
    query->setHeightQuery(&heights);
    ASSERT_EQ(query->getPolyHeightByRef(poly(0, 0), elsewhere, &h), kDtSuccess);
    EXPECT_FLOAT_EQ(h, 7.0f);
    // The height query is a local of this test while the query belongs to the fixture and lives
    // longer, so the pointer is taken back before it dangles.
    query->setHeightQuery(nullptr);

    // A reference holds the polygon in its low bits, then the tile, then the salt. Flipping the
    // lowest salt bit leaves a real slot and polygon but the wrong generation, which has to be
    // refused.
    const dtPolyRef stale = poly(0, 0) ^ (1u << (mesh->polyBits() + mesh->tileBits()));
    EXPECT_EQ(query->closestPointOnPolyByRef(stale, inside, out), kDtFailure | kDtInvalidParam);
    EXPECT_EQ(query->getPolyHeightByRef(stale, inside, &h), kDtFailure | kDtInvalidParam);
}

namespace
{
// One 10 x 10 square at height 0 whose detail mesh raises the middle of its
// edge along z = 0 (from (10, 0) to (0, 0)) to `rise`.
MeshPtr SquareWithRaisedEdge(float rise)
{
    // Builds a normal one-polygon tile, then splices in a detail mesh of its own: the bytes before
    // the detail section and those from the bounds tree on are kept, and the part between is
    // replaced.
    dtNavMeshSetup setup = StandardSetup();
    const std::vector<uint8_t> built = NavMeshTileBuilder(setup).buildTile(GridTile(setup, 0, 0, 1));
    dtTileHeader header;
    std::memcpy(&header, built.data(), sizeof(header));
    // Taken before the counts change, because these offsets have to describe the bytes the builder
    // wrote. Computed from the edited header, the bounds tree would be cut out at the wrong place.
    const dtTileSections s = tileSectionsOf(header);
    header.detailMeshCount = 1;
    header.detailVertCount = 1;
    header.detailTriCount = 3;
    // One extra vertex and three triangles, both starting at index 0 of their arrays. Triangle
    // indices below the corner count mean polygon corners, so the extra vertex is index 4.
    const dtDetailSubMesh sub{0, 0, 1, 3};
    const float middle[3] = {5, rise, 0};
    // Corners 0..3 are (0, 0), (0, 10), (10, 10), (10, 0); 4 is the middle.
    const dtDetailTriangle tris[3] = {{{0, 1, 4}, 0}, {{1, 2, 4}, 0}, {{2, 3, 4}, 0}};
    std::vector<uint8_t> tile(built.begin(), built.begin() + s.detailMeshes);
    std::memcpy(tile.data(), &header, sizeof(header));
    const auto append = [](std::vector<uint8_t>& out, const void* p, size_t n) {
        out.insert(out.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
    };
    append(tile, &sub, sizeof(sub));
    append(tile, middle, sizeof(middle));
    append(tile, tris, sizeof(tris));
    tile.insert(tile.end(), built.begin() + s.bvTree, built.end());

    std::vector<uint8_t> set;
    // Wraps the tile as a set of one: header, then a record with the reference for slot 0 and salt
    // 1 and the tile's size, then the tile bytes.
    const dtTileSetHeader setHeader{kDtTileSetMagic, kDtTileSetVersion, 1, setup};
    const dtTileSetRecord record{dtTileRefFor(setup, 0, 1), int32_t(tile.size())};
    append(set, &setHeader, sizeof(setHeader));
    append(set, &record, sizeof(record));
    append(set, tile.data(), tile.size());
    MeshPtr mesh(dtNavMesh::create());
    // An ASSERT would return without a value, which does not compile in a function that returns a
    // mesh, so a failed load is only recorded here.
    EXPECT_EQ(mesh->loadTileSet(set.data(), int(set.size())), kDtSuccess);
    return mesh;
}
} // namespace

// The corners are level, so only the detail mesh knows the edge rises: the
// closest point on the outline takes the detail height there, and a level
// detail mesh gives the corners' height.
TEST(NavMeshQueryClosest, OutlinePointTakesTheDetailHeightOfALevelCorneredPolygon)
{
    // The level case runs the same calls as a control: every expected height is a multiple of the
    // rise, so it becomes 0.
    for (const float rise : {1.0f, 0.0f})
    {
        MeshPtr mesh = SquareWithRaisedEdge(rise);
        QueryPtr query(dtNavMeshQuery::create(mesh.get(), 16));
        const dtPolyRef ref = GridPoly(*mesh, 0, 1, 0, 0);
        float out[3];
        // The first point faces the raised vertex and gets the full rise. The second faces x =
        // 2.5, halfway between corner (0, 0) and the middle, so half the rise. The third is
        // inside, one tenth of the way from the raised vertex towards the level edge at z = 10, so
        // 0.9 of it.
        const float facingMiddle[3] = {5, 0, -3}, facingQuarter[3] = {2.5f, 3, -3}, inside[3] = {5, 4, 1};
        ASSERT_EQ(query->closestPointOnPolyByRef(ref, facingMiddle, out), kDtSuccess);
        ExpectPoint(out, 5, rise, 0);
        ASSERT_EQ(query->closestPointOnPolyByRef(ref, facingQuarter, out), kDtSuccess);
        ExpectPoint(out, 2.5f, rise * 0.5f, 0);
        ASSERT_EQ(query->closestPointOnPolyByRef(ref, inside, out), kDtSuccess);
        ExpectPoint(out, 5, rise * 0.9f, 1);
        dtQueryFilter filter;
        // From z = -3 a half size of 4 reaches z = 1, just enough for the box to overlap the
        // polygon.
        const float extents[3] = {1, 4, 4};
        dtPolyRef nearestRef = 0;
        ASSERT_EQ(query->findNearestPoly(facingMiddle, extents, &filter, &nearestRef, out), kDtSuccess);
        EXPECT_EQ(nearestRef, ref);
        ExpectPoint(out, 5, rise, 0);
    }
}

// Grid polygons have area 0, so the changed cost applies to them, and their flags do not meet mask
// 2. Reference 0 fails the filter and costs the largest float, so it can never look cheap.
TEST_F(QueryFixture, FilterAndCost)
{
    dtQueryFilter costly;
    costly.areaCost[0] = 4.0f;
    EXPECT_TRUE(query->passesFilter(poly(1, 1), &filter));
    EXPECT_FLOAT_EQ(query->getCost(&costly, poly(1, 1)), 4.0f);
    EXPECT_FLOAT_EQ(query->getCost(&costly, 0), kDtFloatMax);
    dtQueryFilter other;
    other.includeMask = 2;
    EXPECT_FALSE(query->passesFilter(poly(1, 1), &other));
    EXPECT_FALSE(query->passesFilter(0, &filter));
}

TEST_F(QueryFixture, PortalOfTwoGroundPolygonsIsTheWholeSharedEdge)
{
    float left[3], right[3];
    // Preset to 9 so that the zeros expected below must have been written by the call.
    uint8_t fromType = 9, toType = 9;
    ASSERT_EQ(query->getPortalPoints(poly(0, 0), poly(1, 0), left, right, &fromType, &toType), kDtSuccess);
    ExpectPoint(left, 5, 0, 5);
    ExpectPoint(right, 5, 0, 0);
    EXPECT_EQ(fromType, 0);
    EXPECT_EQ(toType, 0);
    // These two cells touch only at the corner (5, 5). Without a shared edge there is no link, and
    // so no portal.
    EXPECT_EQ(query->getPortalPoints(poly(0, 0), poly(1, 1), left, right, nullptr, nullptr),
              kDtFailure | kDtInvalidParam);
}

TEST(NavMeshQueryPortal, BorderPortalCoversOnlyTheSharedPart)
{
    const dtNavMeshSetup setup = StandardSetup();
    NavBuildTile strip = GridTile(setup, 1, 0, 1);
    strip.verts = {10, 0, 0, 10, 0, 5, 20, 0, 5, 20, 0, 0};
    MeshPtr mesh = LoadMesh(setup, {GridTile(setup, 0, 0, 1), strip});
    QueryPtr query(dtNavMeshQuery::create(mesh.get(), 16));
    float left[3], right[3];
    ASSERT_EQ(query->getPortalPoints(GridPoly(*mesh, 0, 1, 0, 0), GridPoly(*mesh, 1, 1, 0, 0), left, right, nullptr,
                                     nullptr),
              kDtSuccess);
    // Link limits are stored as bytes along the edge, which runs from z = 10 to z = 0. The strip
    // begins halfway, at 127.5 of 255, stored as 127, so the portal starts at z = 5.02 instead of
    // 5.
    EXPECT_NEAR(left[2], 10.0f - 10.0f * 127.0f / 255.0f, 1e-3f);
    ExpectPoint(right, 10, 0, 0);
}

TEST_F(QueryFixture, WallSegmentsWithAndWithoutNeighbours)
{
    // Six floats for a segment, start point then end point, with room for eight segments.
    float segs[6 * 8];
    dtPolyRef neis[8];
    int count = 0;
    ASSERT_EQ(query->collectWallSegments(poly(0, 0), &filter, segs, nullptr, &count, 8), kDtSuccess);
    ASSERT_EQ(count, 2);
    ExpectPoint(&segs[0], 5, 0, 0); // last edge first: along z = 0
    ExpectPoint(&segs[3], 0, 0, 0);
    ExpectPoint(&segs[6], 0, 0, 0); // then x = 0
    ExpectPoint(&segs[9], 0, 0, 5);

    // With a neighbour array, passable edges are reported too, each with the polygon behind it,
    // and walls get 0. The order is edge 3, 0, 1, 2.
    ASSERT_EQ(query->collectWallSegments(poly(0, 0), &filter, segs, neis, &count, 8), kDtSuccess);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(neis[0], 0u);
    EXPECT_EQ(neis[1], 0u);
    EXPECT_EQ(neis[2], poly(0, 1));
    EXPECT_EQ(neis[3], poly(1, 0));

    dtQueryFilter blocked;
    blocked.includeMask = 2; // neighbours fail: every edge is a wall
    ASSERT_EQ(query->collectWallSegments(poly(0, 0), &blocked, segs, nullptr, &count, 8), kDtSuccess);
    EXPECT_EQ(count, 4);
    // Four walls into room for three: the first three are kept and the status stays a success,
    // with the buffer bit telling that the list is incomplete.
    EXPECT_EQ(query->collectWallSegments(poly(0, 0), &blocked, segs, nullptr, &count, 3),
              kDtSuccess | kDtBufferTooSmall);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(query->collectWallSegments(0, &filter, segs, nullptr, &count, 8), kDtFailure | kDtInvalidParam);
}

TEST(NavMeshQueryWalls, BorderEdgeSplitsIntoPortalAndWall)
{
    const dtNavMeshSetup setup = StandardSetup();
    NavBuildTile strip = GridTile(setup, 1, 0, 1);
    strip.verts = {10, 0, 0, 10, 0, 5, 20, 0, 5, 20, 0, 0};
    MeshPtr mesh = LoadMesh(setup, {GridTile(setup, 0, 0, 1), strip});
    QueryPtr query(dtNavMeshQuery::create(mesh.get(), 16));
    dtQueryFilter filter;
    float segs[6 * 8];
    dtPolyRef neis[8];
    int count = 0;
    ASSERT_EQ(query->collectWallSegments(GridPoly(*mesh, 0, 1, 0, 0), &filter, segs, neis, &count, 8), kDtSuccess);
    // Three plain border walls, then the +x edge (z 10 down to 0): the
    // portal over z 5..0 and the wall over z 10..5.
    ASSERT_EQ(count, 5);
    // The same byte rounding as in the portal test, 5.02. Portal and wall meet at exactly this z,
    // so the edge is covered without a gap.
    const float shared = 10.0f - 10.0f * 127.0f / 255.0f;
    EXPECT_EQ(neis[3], GridPoly(*mesh, 1, 1, 0, 0));
    EXPECT_NEAR(segs[3 * 6 + 2], shared, 1e-3f);
    EXPECT_NEAR(segs[3 * 6 + 5], 0.0f, 1e-4f);
    EXPECT_EQ(neis[4], 0u);
    EXPECT_NEAR(segs[4 * 6 + 2], 10.0f, 1e-4f);
    EXPECT_NEAR(segs[4 * 6 + 5], shared, 1e-3f);
}

TEST_F(QueryFixture, NeighbourhoodStopsAtPortalsBeyondTheRadius)
{
    // The center of cell (0, 0), 2.5 from both of its inner edges. Radius 3 reaches those two
    // portals but not the ones into cell (1, 1), whose nearest point is the corner (5, 5).
    const float center[3] = {2.5f, 0, 2.5f};
    dtPolyRef refs[8], parents[8];
    int count = 0;
    ASSERT_EQ(query->collectNeighbourhood(poly(0, 0), center, 3.0f, &filter, refs, parents, &count, 8), kDtSuccess);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(refs[0], poly(0, 0));
    EXPECT_EQ(parents[0], 0u);
    EXPECT_EQ(std::vector<dtPolyRef>(refs + 1, refs + 3), (std::vector<dtPolyRef>{poly(0, 1), poly(1, 0)}));
    EXPECT_EQ(parents[1], poly(0, 0));
    EXPECT_EQ(parents[2], poly(0, 0));

    // The far corner's portals are 3.54 from the center.
    ASSERT_EQ(query->collectNeighbourhood(poly(0, 0), center, 4.0f, &filter, refs, parents, &count, 8), kDtSuccess);
    EXPECT_EQ(count, 4);
    // A full buffer ends the walk with a success and the buffer bit, even at capacity 0. The
    // parents array may be null.
    EXPECT_EQ(query->collectNeighbourhood(poly(0, 0), center, 4.0f, &filter, refs, parents, &count, 2),
              kDtSuccess | kDtBufferTooSmall);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(query->collectNeighbourhood(poly(0, 0), center, 4.0f, &filter, refs, nullptr, &count, 0),
              kDtSuccess | kDtBufferTooSmall);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(query->collectNeighbourhood(0, center, 4.0f, &filter, refs, nullptr, &count, 8),
              kDtFailure | kDtInvalidParam);
}
