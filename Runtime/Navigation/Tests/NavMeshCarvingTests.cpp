// Carving boxes out of baked tiles: what the rebuilt tile covers (by area
// and by nearest-polygon probes), its polygons' shape, border markers and
// off-mesh connections, the order of shapes, restoring, and the limits.
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Geometry/AABBUtility.h"
#include "Runtime/Navigation/CarveMesh.h"
#include "Runtime/Navigation/Core/NavMeshQuery.h"
#include "Runtime/Navigation/Core/Testing/NavTestMeshes.h"
#include "Runtime/Navigation/NavMeshCarving.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace navtest;

namespace
{
// halfExtents are measured before scaling, and position is the box's centre.
struct CarveBox
{
    Vector3f position;
    Vector3f halfExtents;
    float yaw = 0.0f;         // radians about y
    Vector3f scale{1, 1, 1};
};

CarveEntry EntryFor(const CarveBox& box)
{
    CarveEntry entry;
    Matrix4x4f& m = entry.transform;
    const float c = std::cos(box.yaw), s = std::sin(box.yaw);
    // Each group of three is one local axis, scaled and then turned; elements 12 to 14 hold the
    // position. With a yaw of pi / 2 the local x axis points along -z and the local z axis along
    // +x.
    m[0] = c * box.scale.x, m[1] = 0, m[2] = -s * box.scale.x;
    m[4] = 0, m[5] = box.scale.y, m[6] = 0;
    m[8] = s * box.scale.z, m[9] = 0, m[10] = c * box.scale.z;
    m[12] = box.position.x, m[13] = box.position.y, m[14] = box.position.z;
    entry.halfExtents = box.halfExtents;
    // The entry also needs the axis-aligned bounds of the turned box in world space. Half extents
    // of (1, 1, 0.2) at a yaw of 0.7 give bounds of about 0.89 in x and 0.80 in z.
    AABB local;
    local.m_Center = Vector3f(0, 0, 0);
    local.m_Extent = box.halfExtents;
    AABB world;
    TransformAABBSlow(local, m, world);
    entry.boundsMin = world.m_Center - world.m_Extent;
    entry.boundsMax = world.m_Center + world.m_Extent;
    return entry;
}

// Calls CarveTile directly, without the entry list and the restoring that NavMeshCarving adds. The
// three arrays run in parallel: index i in each describes the same box. Carving can replace the
// tile's data, so pointers into it from before the call must not be used afterwards.
void Carve(dtNavMesh& mesh, int tileIndex, const std::vector<CarveBox>& boxes)
{
    std::vector<Matrix4x4f> transforms;
    std::vector<Vector3f> halfExtents;
    std::vector<CarveBounds> bounds;
    for (const CarveBox& box : boxes)
    {
        const CarveEntry entry = EntryFor(box);
        transforms.push_back(entry.transform);
        halfExtents.push_back(entry.halfExtents);
        bounds.push_back({entry.boundsMin, entry.boundsMax});
    }
    CarveTile(mesh, *mesh.tileAt(tileIndex), int(boxes.size()), transforms.data(), halfExtents.data(), bounds.data());
}

// The cross product of the two edges at corner b, in the x-z plane. It is positive for a convex
// corner in the mesh's winding and 0 for a straight one: (0, 0), (0, 1), (1, 1) in x and z gives 1
// x 1 - 1 x 0 = 1.
float CornerValue(const float* a, const float* b, const float* c)
{
    return (c[0] - a[0]) * (b[2] - a[2]) - (c[2] - a[2]) * (b[0] - a[0]);
}

// The x-z area of the tile's ground polygons; every one must be convex.
float GroundArea(const dtMeshTile& tile)
{
    float area = 0.0f;
    for (int i = 0; i < tile.header->polyCount; ++i)
    {
        const dtPolygon& poly = tile.polys[i];
        // An off-mesh connection is a polygon with just its two ends. It has no area and would
        // fail the corner checks.
        if (poly.type() != kDtPolyTypeGround)
            continue;
        const int n = poly.vertCount;
        EXPECT_GE(n, 3);
        EXPECT_LE(n, kDtMaxPolyVerts);
        for (int k = 0; k < n; ++k)
        {
            // Adding n before the remainder keeps the index from going negative at k = 0.
            const float* a = dtPolyVertex(&tile, poly, (k + n - 1) % n);
            const float* b = dtPolyVertex(&tile, poly, k);
            const float* c = dtPolyVertex(&tile, poly, (k + 1) % n);
            // Strictly greater, so a straight corner fails as well as a reflex one.
            EXPECT_GT(CornerValue(a, b, c), 0.0f) << "polygon " << i << " corner " << k;
            // The shoelace sum, one edge at a time. It is signed, and the mesh's winding makes it
            // negative: a whole 10 x 10 tile adds up to -100, hence the absolute value at the end.
            area += 0.5f * (b[0] * c[2] - c[0] * b[2]);
        }
    }
    return std::fabs(area);
}

// True when the ground lies exactly at x and z. The search box is 1 cm to each side, so close to a
// hole it can still find the polygon next to it; the nearest point must therefore match the
// requested one to within a millimetre.
bool Walkable(const dtNavMesh& mesh, float x, float z)
{
    QueryPtr query(dtNavMeshQuery::create(&mesh, 256));
    const float point[3] = {x, 0, z};
    const float extents[3] = {0.01f, 1.0f, 0.01f};
    dtQueryFilter filter;
    dtPolyRef ref = 0;
    float nearest[3];
    query->findNearestPoly(point, extents, &filter, &ref, nearest);
    // The reference is tested first, because nearest has no value when no polygon was found.
    return ref != 0 && std::fabs(nearest[0] - x) < 1e-3f && std::fabs(nearest[2] - z) < 1e-3f;
}

// Returns a copy, so the bytes can still be compared after the tile has been carved or restored.
std::vector<uint8_t> TileBytes(const dtMeshTile& tile)
{
    return std::vector<uint8_t>(tile.data, tile.data + tile.dataSize);
}

// Room for the polygons carving makes.
dtNavMeshSetup RoomySetup()
{
    dtNavMeshSetup setup = StandardSetup();
    // StandardSetup allows 64 polygons a tile, the limit that
    // TooManyPolygonsLeaveTheTileAsRestored runs into.
    setup.maxPolys = 1024;
    return setup;
}
} // namespace

TEST(NavMeshCarving, WhatABoxTakesOutOfTheGrid)
{
    struct Case
    {
        const char* what;
        CarveBox box;
        // The ground that is left of the 10 x 10 tile. For "cell inside" the hole reaches 0.5 +
        // 0.5 = 1 each way, 2 x 2 in all, which leaves 96. At the border half of the same hole
        // falls outside the tile, so only 1 x 2 is lost. "Scaled" gets its 0.5 from 0.25 x 2.
        float area;
        std::vector<std::pair<float, float>> holes, ground;
    };
    // The agent radius is 0.5: the region is the box grown by it in x and z.
    const Case cases[] = {
        {"cell inside", {{5, 0, 5}, {0.5f, 1, 0.5f}}, 96.0f, {{5, 5}, {4.1f, 5.9f}}, {{6.1f, 5}, {3.9f, 3.9f}, {1, 1}}},
        {"across cells", {{3, 0, 3}, {0.3f, 1, 0.3f}}, 100.0f - 1.6f * 1.6f, {{3, 3}, {2.3f, 3.7f}}, {{2.1f, 3}, {3.9f, 3.9f}}},
        {"at the border", {{10, 0, 5}, {0.5f, 1, 0.5f}}, 98.0f, {{9.5f, 5}}, {{8.9f, 5}, {9.5f, 6.1f}}},
        {"scaled", {{5, 0, 5}, {0.25f, 1, 0.25f}, 0, {2, 1, 2}}, 96.0f, {{5, 5}}, {{6.1f, 5}}},
        {"far above", {{5, 6, 5}, {0.5f, 1, 0.5f}}, 100.0f, {}, {{5, 5}}},
    };
    for (const Case& c : cases)
    {
        // Every case starts from a newly baked tile, since Carve works on the tile as it stands
        // and holes would add up.
        MeshPtr mesh = LoadMesh(RoomySetup(), {GridTile(RoomySetup(), 0, 0, 5)});
        Carve(*mesh, 0, {c.box});
        EXPECT_NEAR(GroundArea(*mesh->tileAt(0)), c.area, 1e-2f) << c.what;
        for (auto [x, z] : c.holes)
            EXPECT_FALSE(Walkable(*mesh, x, z)) << c.what << " at " << x << ", " << z;
        for (auto [x, z] : c.ground)
            EXPECT_TRUE(Walkable(*mesh, x, z)) << c.what << " at " << x << ", " << z;
    }
}

TEST(NavMeshCarving, ARotatedBoxLeavesConvexPolygonsRoundItsHole)
{
    MeshPtr mesh = LoadMesh(RoomySetup(), {GridTile(RoomySetup(), 0, 0, 5)});
    Carve(*mesh, 0, {{{5, 0, 5}, {1.0f, 1, 0.2f}, 0.7f}});
    const float area = GroundArea(*mesh->tileAt(0));
    // The hole must be larger than the box's own footprint of 2 x 0.4, because it is grown by the
    // agent radius. Even the box's whole bounds, grown by 0.5, are about 2.8 x 2.6 = 7.2, so more
    // than 90 must remain.
    EXPECT_LT(area, 100.0f - 2.0f * 0.4f);
    EXPECT_GT(area, 90.0f);
    EXPECT_FALSE(Walkable(*mesh, 5, 5));
    EXPECT_TRUE(Walkable(*mesh, 1, 9));
    EXPECT_TRUE(Walkable(*mesh, 9, 1));
}

TEST(NavMeshCarving, CarvedPolygonsTakeTheWalkBitOfTheirArea)
{
    // Areas 32..63 have no bit in the 32-bit walk mask: no filter passes them.
    const struct
    {
        uint8_t area;
        uint32_t flags;
    } cases[] = {{0, 1u}, {8, 1u << 8}, {31, 1u << 31}, {40, 0u}, {63, 0u}};
    for (const auto& c : cases)
    {
        NavBuildTile tile = GridTile(RoomySetup(), 0, 0, 5);
        // The area is set before baking, and the box then forces the tile to be rebuilt. What is
        // checked below are the area and flags that carving wrote, not the baked ones.
        for (NavBuildPolygon& poly : tile.polys)
            poly.area = c.area;
        MeshPtr mesh = LoadMesh(RoomySetup(), {tile});
        Carve(*mesh, 0, {{{5, 0, 5}, {0.5f, 1, 0.5f}}});
        const dtMeshTile& carved = *mesh->tileAt(0);
        // Without any polygons the loop would check nothing and still pass.
        ASSERT_GT(carved.header->polyCount, 0);
        for (int i = 0; i < carved.header->polyCount; ++i)
        {
            EXPECT_EQ(carved.polys[i].area(), c.area) << "polygon " << i;
            EXPECT_EQ(carved.polys[i].flags, c.flags) << "area " << int(c.area) << ", polygon " << i;
        }
        EXPECT_EQ(Walkable(*mesh, 1, 1), c.flags != 0) << "area " << int(c.area);
    }
}

TEST(NavMeshCarving, EdgesOnTheTileBorderGetTheirMarkers)
{
    MeshPtr mesh = LoadMesh(RoomySetup(), {GridTile(RoomySetup(), 0, 0, 5)});
    // The hole reaches from 8.2 to 9.8 in both directions, inside the corner cell from 8 to 10.
    // Strips 0.2 wide are left along two borders, and their edges need markers too.
    Carve(*mesh, 0, {{{9, 0, 9}, {0.3f, 1, 0.3f}}});
    const dtMeshTile& tile = *mesh->tileAt(0);
    int markers[4] = {};
    for (int i = 0; i < tile.header->polyCount; ++i)
    {
        const dtPolygon& poly = tile.polys[i];
        for (int e = 0; e < poly.vertCount; ++e)
        {
            const float* a = dtPolyVertex(&tile, poly, e);
            const float* b = dtPolyVertex(&tile, poly, (e + 1) % poly.vertCount);
            // The marker is worked out from the geometry alone: both ends on one border and the
            // edge running in the winding's direction. It is 0x8000 plus 0 for x = 10, 2 for z =
            // 10, 4 for x = 0 and 6 for z = 0. The comparisons are exact, so carving must leave
            // border vertices precisely on the border.
            uint16_t expected = 0;
            if (a[0] == 10 && b[0] == 10)
                expected = b[2] < a[2] ? 0x8000 : 0;
            else if (a[2] == 10 && b[2] == 10)
                expected = b[0] > a[0] ? 0x8002 : 0;
            else if (a[0] == 0 && b[0] == 0)
                expected = b[2] > a[2] ? 0x8004 : 0;
            else if (a[2] == 0 && b[2] == 0)
                expected = b[0] < a[0] ? 0x8006 : 0;
            if (expected != 0)
            {
                EXPECT_EQ(poly.neis[e], expected) << "polygon " << i << " edge " << e;
                // Turns the side number 0, 2, 4 or 6 into an index: 0x8004 & 7 is 4, which counts
                // for side 2.
                ++markers[(expected & 7) / 2];
            }
            else
                EXPECT_EQ(poly.neis[e] & 0x8000, 0) << "polygon " << i << " edge " << e;
        }
    }
    // Five border cells a side; the hole's corner cell is cut into more
    // pieces along two of the sides.
    for (int side = 0; side < 4; ++side)
        EXPECT_GE(markers[side], 5) << side;
}

TEST(NavMeshCarving, OffMeshConnectionsSurviveWithTheirEnds)
{
    NavBuildTile wall = WallTile(RoomySetup(), true);
    // A copy of the tile's own link, moved to x = 9 and running from z = 1 to z = 9. With two
    // links, a mix-up of their order or their ends would show.
    NavBuildOffMeshLink second = wall.offMeshLinks[0];
    second.start[0] = second.end[0] = 9;
    second.start[2] = 1, second.end[2] = 9;
    wall.offMeshLinks.push_back(second);
    MeshPtr mesh = LoadMesh(RoomySetup(), {wall});
    const dtMeshTile& before = *mesh->tileAt(0);
    const int offMesh = before.header->offMeshCount;
    ASSERT_EQ(offMesh, 2);
    // The ends are copied out before carving, because before refers to tile data that the carving
    // replaces.
    std::vector<float> ends;
    for (int i = 0; i < offMesh; ++i)
        for (int k = 0; k < 2; ++k)
        {
            const float* v = dtPolyVertex(&before, before.polys[before.header->offMeshBase + i], k);
            ends.insert(ends.end(), v, v + 3);
        }
    Carve(*mesh, 0, {{{5, 0, 1}, {0.5f, 1, 0.5f}}});
    const dtMeshTile& after = *mesh->tileAt(0);
    ASSERT_EQ(after.header->offMeshCount, offMesh);
    const int base = after.header->offMeshBase;
    // Off-mesh polygons stay at the end of the polygon array. Carving changes the number of ground
    // polygons, so their base moves and each link's poly index has to move with it.
    EXPECT_EQ(base, after.header->polyCount - offMesh);
    for (int i = 0; i < offMesh; ++i)
    {
        const dtPolygon& poly = after.polys[base + i];
        EXPECT_EQ(poly.type(), kDtPolyTypeOffMesh);
        EXPECT_EQ(after.offMeshLinks[i].poly, base + i);
        // Exact equality: the ends must be carried over as they were, not snapped to the carving
        // grid. The z of the second link's far end is at (1 x 2 + 1) x 3 + 2 = 11, the last of the
        // 12 stored values.
        for (int k = 0; k < 2; ++k)
            for (int j = 0; j < 3; ++j)
                EXPECT_EQ(dtPolyVertex(&after, poly, k)[j], ends[size_t((i * 2 + k) * 3 + j)]);
    }
    EXPECT_FALSE(Walkable(*mesh, 5, 1));
    // The connection still leads over the wall.
    float start[3], end[3];
    EXPECT_TRUE(dtStatusSucceeded(mesh->getOffMeshEndPoints(0, mesh->offMeshRefOf(0, 0), start, end)));
}

TEST(NavMeshCarving, ADegenerateBoxCarvesNothing)
{
    // Each axis is flattened in turn, the last one to almost but not quite zero, so a test for
    // exactly 0 would not be enough.
    for (const Vector3f scale : {Vector3f(0, 1, 1), Vector3f(1, 0, 1), Vector3f(1, 1, 1e-5f)})
    {
        MeshPtr mesh = LoadMesh(RoomySetup(), {GridTile(RoomySetup(), 0, 0, 5)});
        const uint8_t* before = mesh->tileAt(0)->data;
        Carve(*mesh, 0, {{{5, 0, 5}, {1, 1, 1}, 0, scale}});
        // The pointers are compared, not the bytes: the tile must not be rebuilt at all, even with
        // equal contents.
        EXPECT_EQ(mesh->tileAt(0)->data, before);
    }
}

TEST(NavMeshCarving, TooManyPolygonsLeaveTheTileAsRestored)
{
    MeshPtr mesh = LoadMesh(StandardSetup(), {GridTile(StandardSetup(), 0, 0, 5)});
    const std::vector<uint8_t> before = TileBytes(*mesh->tileAt(0));
    std::vector<CarveBox> boxes;
    // One small turned box in the middle of each of the 25 cells. Each hole stays within its cell
    // and forces the ground around it into several convex pieces; at only three a cell that is 75,
    // past the limit of 64.
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            boxes.push_back({{1.0f + 2.0f * float(i), 0, 1.0f + 2.0f * float(j)}, {0.05f, 1, 0.05f}, 0.3f});
    LogCapture capture;
    Carve(*mesh, 0, boxes);
    const std::vector<CapturedPrint> prints = capture.Prints();
    ASSERT_EQ(prints.size(), 1u);
    const std::string text = prints[0].text;
    // The number of polygons made is left out of the comparison; only the text before it and the
    // maximum after it are fixed.
    EXPECT_EQ(text.rfind("NavMesh carving failed. Too many polygons created (", 0), 0u) << text;
    EXPECT_NE(text.find(" where maximum is 64)"), std::string::npos) << text;
    EXPECT_EQ(TileBytes(*mesh->tileAt(0)), before);
}

TEST(NavMeshCarving, OverlappingShapesGiveOneResultWhateverTheirRegistrationOrder)
{
    const CarveBox a{{4, 0, 4}, {1, 1, 0.3f}, 0.4f}, b{{5, 0, 4.5f}, {0.4f, 1, 1.2f}};
    std::vector<std::vector<uint8_t>> results;
    for (bool swap : {false, true})
    {
        // The baked bytes are kept beside the mesh, because CarveTiles takes them too: they are
        // the source from which a tile is restored.
        const std::vector<uint8_t> set = NavMeshTileBuilder(RoomySetup()).buildTileSet({GridTile(RoomySetup(), 0, 0, 5)});
        MeshPtr mesh(dtNavMesh::create());
        ASSERT_TRUE(dtStatusSucceeded(mesh->loadTileSet(set.data(), int(set.size()))));
        NavMeshCarving carving;
        // The entries are put straight into the list, in either order, without any obstacle
        // component behind them.
        carving.GetEntries() = swap ? std::vector<CarveEntry>{EntryFor(b), EntryFor(a)}
                                    : std::vector<CarveEntry>{EntryFor(a), EntryFor(b)};
        EXPECT_TRUE(carving.CarveTiles(*mesh, set, {0, 1}));
        results.push_back(TileBytes(*mesh->tileAt(0)));
        EXPECT_FALSE(Walkable(*mesh, 4, 4));
        EXPECT_FALSE(Walkable(*mesh, 5, 5.5f));

        // Removing both queues their boxes: the next pass restores the baked tile.
        // (last first: these entries have no obstacle to renumber)
        int index = 1;
        carving.RemoveObstacle(index);
        // RemoveObstacle takes the index by reference and sets it to -1. That is why a variable is
        // passed, and why the next call assigns 0 to it first.
        EXPECT_EQ(index, -1);
        carving.RemoveObstacle(index = 0);
        EXPECT_TRUE(carving.GetEntries().empty());
        // No entry is left, yet this pass still has work because of the queued bounds. It empties
        // the queue, so the same call a moment later returns false.
        EXPECT_TRUE(carving.CarveTiles(*mesh, set, {}));
        EXPECT_NEAR(GroundArea(*mesh->tileAt(0)), 100.0f, 1e-3f);
        EXPECT_TRUE(carving.GetDirtyBounds().empty());
        EXPECT_FALSE(carving.CarveTiles(*mesh, set, {}));
    }
    // Cutting in a different order could split the ground differently, so equal bytes mean that
    // the shapes are sorted by something other than their place in the list.
    EXPECT_EQ(results[0], results[1]);
}

TEST(CarveMeshMerge, PiecesMergeOnlyIntoConvexOutlinesOfAtMostSixCorners)
{
    struct Case
    {
        const char* what;
        std::vector<CarvePiece> pieces;
        // The corner counts of the pieces that remain, in their order after merging.
        std::vector<size_t> sizes;
    };
    const Vector3f o(0, 0, 0), z(0, 0, 1), xz(1, 0, 1), x(1, 0, 0), x2(2, 0, 0), zx2(2, 0, 1);
    // Two pieces can join only where one runs along the shared edge in the opposite direction to
    // the other, as neighbours with the same winding do. "Square" shares o to xz that way and
    // gives four corners. In "no shared edge" the triangles meet in a single point, and in "same
    // direction edge" both run from o to z.
    const Case cases[] = {
        {"square", {{o, z, xz}, {o, xz, x}}, {4}},
        {"no shared edge", {{o, z, xz}, {x, xz, zx2}}, {3, 3}},
        // Joining would leave a straight corner (value 0) at (1, 0, 0).
        {"straight corner", {{o, z, x}, {x, z, xz}, {x, xz, x2}}, {4, 3}},
        {"same direction edge", {{o, z, xz}, {o, z, Vector3f(-1, 0, 1)}}, {3, 3}},
    };
    for (const Case& c : cases)
    {
        // MergePieces works in place and shortens the list, so it gets a copy of the constant
        // case.
        std::vector<CarvePiece> pieces = c.pieces;
        CarveMesh::MergePieces(pieces);
        std::vector<size_t> sizes;
        for (const CarvePiece& piece : pieces)
            sizes.push_back(piece.size());
        EXPECT_EQ(sizes, c.sizes) << c.what;
    }
}

TEST(CarveMeshVertices, WeldingReusesExactPointsAndRefusesPastSixteenBits)
{
    MeshPtr mesh = LoadMesh(RoomySetup(), {GridTile(RoomySetup(), 0, 0, 1)});
    const dtMeshTile& tile = *mesh->tileAt(0);
    CarveMesh carve;
    // The second argument is the origin of the carving coordinates, here the tile's centre. The
    // tile's corner at (0, 0, 0) is therefore (-5, 0, -5) below.
    carve.LoadTile(tile, Vector3f(5, 0, 5));
    EXPECT_FLOAT_EQ(carve.cellSize, 1.0f / 1638.0f); // 1 / int(1 / (10 / 16384))
    const int corner = carve.AddVertex(Vector3f(-5, 0, -5));
    EXPECT_EQ(corner, 0); // the tile's first corner, welded
    EXPECT_EQ(carve.AddVertex(Vector3f(-5 + carve.cellSize * 0.4f, 0, -5)), corner); // snaps onto it
    // A full cell away is a different grid point, while 0.4 of a cell rounds back to the corner.
    EXPECT_NE(carve.AddVertex(Vector3f(-5 + carve.cellSize, 0, -5)), corner);
    EXPECT_EQ(carve.AddVertex(Vector3f(NAN, 0, 0)), -1);

    CarveMesh full;
    full.LoadTile(tile, Vector3f(5, 0, 5));
    int last = 0;
    // The points are 0.01 apart, about 16 cells, so no two weld and each adds a vertex. Even 70000
    // of them need just 274 rows, under 2.8 units, which stays inside the tile. The loop ends at
    // the first refusal.
    for (int i = 0; last >= 0 && i < 70000; ++i)
        last = full.AddVertex(Vector3f(float(i % 256) * 0.01f, 0, float(i / 256) * 0.01f + 0.001f));
    EXPECT_EQ(last, -1);
    // A refused point adds nothing, so the list stops exactly at its maximum.
    EXPECT_EQ(int(full.vertices.size()), CarveMesh::kMaxVertices);
    LogCapture capture;
    int size = 0;
    // The list may hold 65536 vertices but a tile only 65535, so a full list is always turned down
    // here, with a message and no data.
    EXPECT_EQ(full.BuildTileData(tile, Vector3f(5, 0, 5), size), nullptr);
    const std::vector<CapturedPrint> prints = capture.Prints();
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].text.rfind("NavMesh carving failed. Too many vertices created (65536 where maximum is 65535)", 0), 0u)
        << prints[0].text;
}
