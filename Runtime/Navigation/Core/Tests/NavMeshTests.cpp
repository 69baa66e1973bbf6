/*
 * Exercises the mesh itself: how references are packed, how tiles enter and leave slots, how
 * border edges are linked, and how polygons and off-mesh connections are found. Tests that insert
 * tiles by hand set up an empty mesh, build tile bytes, keep them in an OwnedTile and pass a
 * pointer to the mesh; the others load finished tiles through LoadMesh. Results are read back from
 * the tile's own link lists and salts as well as through the public calls, so these tests depend
 * on the in-memory layout too.
 */
#include "Runtime/Navigation/Core/NavTileValidation.h"
#include "Runtime/Navigation/Core/Testing/NavTestMeshes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

using namespace navtest;

namespace
{
// Tile and polygon bits are the smallest widths that can number the given maximum, and the salt
// gets the rest of the 32 bits, up to 31. Example: 5 tiles need 3 bits and 9 polygons need 4,
// which leaves 25.
struct ReferenceBitsCase
{
    int maxTiles, maxPolys;
    uint32_t tileBits, polyBits, saltBits;
};

// Owns tile data handed to insertTile without the free flag.
struct OwnedTile
{
    // The mesh works on this buffer in place, and eraseTile hands the same address back. The
    // vector must therefore not be resized or reassigned while its tile is in a mesh.
    std::vector<uint8_t> bytes;
    explicit OwnedTile(std::vector<uint8_t> b) : bytes(std::move(b)) {}
    uint8_t* data() { return bytes.data(); }
    int size() const { return int(bytes.size()); }
};

// The slot count may be smaller than the setup's maximum number of tiles: the bit widths follow
// the setup, while this only limits how many tiles fit.
MeshPtr SetUpMesh(const dtNavMeshSetup& setup, int slots)
{
    MeshPtr mesh(dtNavMesh::create());
    EXPECT_EQ(mesh->setup(setup, slots), kDtSuccess);
    return mesh;
}

// Keeps the size of each batch and the references in the order they were reported. It never clears
// itself, so a second query with the same object adds to the first one's results.
class CountPolygons final : public dtQueryCallback
{
public:
    void process(const dtMeshTile*, const dtPolyRef* refs, const dtPolygon* const*, int count) override
    {
        batches.push_back(count);
        found.insert(found.end(), refs, refs + count);
    }
    std::vector<int> batches;
    std::vector<dtPolyRef> found;
};
} // namespace

TEST(NavMesh, ReferenceBitFieldsFollowTheSetup)
{
    const ReferenceBitsCase cases[] = {
        {1, 1, 0, 0, 31},     {4, 8, 2, 3, 27},      {5, 9, 3, 4, 25},
        {1024, 4096, 10, 12, 10}, {3, 1000, 2, 10, 20},
    };
    for (const ReferenceBitsCase& c : cases)
    {
        dtNavMeshSetup setup = StandardSetup();
        // The other values stay standard. One slot is enough, since only the bit layout is looked
        // at.
        setup.maxTiles = c.maxTiles, setup.maxPolys = c.maxPolys;
        MeshPtr mesh = SetUpMesh(setup, 1);
        EXPECT_EQ(mesh->tileBits(), c.tileBits) << c.maxTiles;
        EXPECT_EQ(mesh->polyBits(), c.polyBits) << c.maxPolys;
        EXPECT_EQ(mesh->saltBits(), c.saltBits) << c.maxTiles << " " << c.maxPolys;
        // The highest polygon index is the one that would spill into the tile bits if the polygon
        // field were a bit too narrow.
        const dtPolyRef ref = mesh->encodePolyId(1, 0, c.maxPolys - 1);
        EXPECT_EQ(mesh->decodePolyIdPoly(ref), uint32_t(c.maxPolys - 1));
        EXPECT_EQ(mesh->decodePolyIdSalt(ref), 1u);
    }
}

TEST(NavMesh, SetupRefusesTooFewSaltBitsAndSlotsBeyondTheTileBits)
{
    dtNavMeshSetup setup = StandardSetup();
    // 2048 tiles take 11 bits and 4096 polygons 12, leaving 9 for the salt, which is refused. The
    // table above accepts 1024 tiles with 10 salt bits, so the limit lies between the two.
    setup.maxTiles = 2048, setup.maxPolys = 4096;
    MeshPtr mesh(dtNavMesh::create());
    EXPECT_EQ(mesh->setup(setup, 1), kDtFailure | kDtInvalidParam);
    // With 4 tiles the layout is valid again, so the next refusal is about the fifth slot, and the
    // one after it about the width alone.
    setup.maxTiles = 4;
    EXPECT_EQ(mesh->setup(setup, 5), kDtFailure | kDtInvalidParam);
    setup.tileWidth = NAN;
    EXPECT_EQ(mesh->setup(setup, 1), kDtFailure | kDtInvalidParam);
}

TEST(NavMesh, EraseAndReinsertRestoresSlotSaltAndReferences)
{
    const dtNavMeshSetup setup = StandardSetup();
    MeshPtr mesh = SetUpMesh(setup, 4);
    OwnedTile tile(NavMeshTileBuilder(setup).buildTile(GridTile(setup, 0, 0, 2)));
    dtPolyRef tileRef = 0;
    ASSERT_EQ(mesh->insertTile(tile.data(), tile.size(), 0, 0, &tileRef), kDtSuccess);
    // A tile reference has polygon index 0, so a polygon of that tile is reached by setting the
    // low bits. Index 3 is the last of the four cells.
    const dtPolyRef poly = tileRef | 3;
    EXPECT_TRUE(mesh->isValidPolyRef(poly));
    EXPECT_FALSE(mesh->isValidPolyRef(tileRef | 4)); // past polyCount

    uint8_t* data = nullptr;
    int size = 0;
    // The tile was inserted without the free flag, so erasing gives the buffer back to its owner
    // instead of releasing it.
    ASSERT_EQ(mesh->eraseTile(tileRef, &data, &size), kDtSuccess);
    EXPECT_EQ(data, tile.data());
    EXPECT_EQ(size, tile.size());
    EXPECT_EQ(mesh->tileCount(), 0);
    EXPECT_FALSE(mesh->isValidPolyRef(poly));
    // Erasing moved the slot's salt on, so the old reference no longer matches.
    EXPECT_EQ(mesh->eraseTile(tileRef, nullptr, nullptr), kDtFailure | kDtInvalidParam);

    dtPolyRef again = 0;
    // Passing the old reference asks for the same slot and salt, which makes polygon references
    // saved before the erase valid again.
    ASSERT_EQ(mesh->insertTile(tile.data(), tile.size(), 0, tileRef, &again), kDtSuccess);
    EXPECT_EQ(again, tileRef);
    EXPECT_TRUE(mesh->isValidPolyRef(poly));
    // The slot is taken now.
    OwnedTile other(NavMeshTileBuilder(setup).buildTile(GridTile(setup, 1, 0, 2)));
    // Three of the four slots are still free, but the reference names one particular slot and the
    // mesh does not fall back to another.
    EXPECT_EQ(mesh->insertTile(other.data(), other.size(), 0, tileRef, nullptr), kDtFailure | kDtOutOfMemory);
}

TEST(NavMesh, SaltWrapsToOneNeverZero)
{
    dtNavMeshSetup setup = StandardSetup();
    setup.maxTiles = 1024, setup.maxPolys = 4096; // 10 salt bits
    MeshPtr mesh = SetUpMesh(setup, 1);
    OwnedTile tile(NavMeshTileBuilder(setup).buildTile(GridTile(setup, 0, 0, 1)));
    // 1023 is the largest value 10 bits can hold. Inserting with it as the wanted reference puts
    // the slot one step before the wrap.
    const dtPolyRef last = mesh->encodePolyId(1023, 0, 0);
    ASSERT_EQ(mesh->insertTile(tile.data(), tile.size(), 0, last, nullptr), kDtSuccess);
    ASSERT_EQ(mesh->eraseTile(last, nullptr, nullptr), kDtSuccess);
    // The next salt would be 1024, which is 0 in 10 bits. Zero is skipped because slot 0 and
    // polygon 0 with salt 0 would make the reference 0, which means no polygon.
    EXPECT_EQ(mesh->tileAt(0)->salt, 1u);
}

TEST(NavMesh, SecondTileAtTheSameCellAndLayerIsRefused)
{
    const dtNavMeshSetup setup = StandardSetup();
    MeshPtr mesh = SetUpMesh(setup, 4);
    OwnedTile a(NavMeshTileBuilder(setup).buildTile(GridTile(setup, 0, 0, 1)));
    // Copied before the first insert, so it is an untouched tile in a buffer of its own. Only the
    // cell and layer clash, and that gives the bare failure status without a detail bit.
    OwnedTile b(a.bytes);
    ASSERT_EQ(mesh->insertTile(a.data(), a.size(), 0, 0, nullptr), kDtSuccess);
    EXPECT_EQ(mesh->insertTile(b.data(), b.size(), 0, 0, nullptr), kDtFailure);
    EXPECT_EQ(mesh->tileCount(), 1);
}

TEST(NavMesh, BadTilesAreRefusedBeforeAnythingChanges)
{
    const dtNavMeshSetup setup = StandardSetup();
    // A neighbour of the tile that is inserted first, with a connection added so that its records
    // can be broken too. The four cells are polygons 0 to 3 and the connection is polygon 4.
    NavBuildTile source = GridTile(setup, 1, 0, 2);
    NavBuildOffMeshLink jump;
    jump.start[0] = 11, jump.start[2] = 1, jump.end[0] = 18, jump.end[2] = 8;
    source.offMeshLinks = {jump};
    const std::vector<uint8_t> good = NavMeshTileBuilder(setup).buildTile(source);
    const auto& h = *reinterpret_cast<const dtTileHeader*>(good.data());
    // Offsets into the good bytes. The bad copies share the layout, so the same offsets hit the
    // same fields in them.
    const dtTileSections s = tileSectionsOf(h);
    const auto at = [&](int64_t offset) { return size_t(offset); };

    // Each case breaks a fresh copy in one place, so the status can be traced to that one fault.
    struct BadCase
    {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> spoil;
        dtStatusCode expected;
    };
    // Fixed offsets are header fields, such as the vertex count at byte 28: 0x10 in its third byte
    // adds 1,048,576. Polygon records are 36 bytes: corners from byte 4, neighbours from 16,
    // corner count at 32, area and type at 33, so 4 * 36 + 33 is the type byte of the connection.
    // A bounds node keeps its index at byte 12, where a negative value is an escape; 0xFF808080
    // would skip 8,355,712 nodes.
    const BadCase cases[] = {
        {"magic", [](std::vector<uint8_t>& b) { b[0] ^= 0xFF; }, kDtFailure | kDtWrongMagic},
        {"version", [](std::vector<uint8_t>& b) { b[4] = 12; }, kDtFailure | kDtWrongVersion},
        {"truncated", [](std::vector<uint8_t>& b) { b.resize(b.size() - 1); }, kDtFailure | kDtInvalidParam},
        {"negative count", [](std::vector<uint8_t>& b) { b[36] = 0xFF, b[37] = 0xFF, b[38] = 0xFF, b[39] = 0xFF; },
         kDtFailure | kDtInvalidParam},
        {"cell out of range", [](std::vector<uint8_t>& b) { b[11] = 0x7F; }, kDtFailure | kDtInvalidParam},
        {"huge vertex count", [](std::vector<uint8_t>& b) { b[30] = 0x10; }, kDtFailure | kDtInvalidParam},
        {"vertex index", [&](std::vector<uint8_t>& b) { b[at(s.polys) + 4] = 200; }, kDtFailure | kDtInvalidParam},
        {"neighbour index", [&](std::vector<uint8_t>& b) { b[at(s.polys) + 16] = 60; }, kDtFailure | kDtInvalidParam},
        {"seven corners", [&](std::vector<uint8_t>& b) { b[at(s.polys) + 32] = 7; }, kDtFailure | kDtInvalidParam},
        {"ground typed as connection",
         [&](std::vector<uint8_t>& b) { b[at(s.polys) + 33] = 0x40; }, kDtFailure | kDtInvalidParam},
        {"connection typed as ground",
         [&](std::vector<uint8_t>& b) { b[at(s.polys) + 4 * 36 + 33] = 0; }, kDtFailure | kDtInvalidParam},
        {"detail triangle index",
         [&](std::vector<uint8_t>& b) { b[at(s.detailTris)] = 9; }, kDtFailure | kDtInvalidParam},
        {"bounds leaf", [&](std::vector<uint8_t>& b) { b[at(s.bvTree) + 12] = 99; }, kDtFailure | kDtInvalidParam},
        {"bounds escape",
         [&](std::vector<uint8_t>& b) { std::memset(&b[at(s.bvTree) + 12], 0x80, 3), b[at(s.bvTree) + 15] = 0xFF; },
         kDtFailure | kDtInvalidParam},
        {"connection polygon",
         [&](std::vector<uint8_t>& b) { b[at(s.offMeshLinks) + 32] = 0; }, kDtFailure | kDtInvalidParam},
        {"nan vertex",
         [&](std::vector<uint8_t>& b) { const float nan = NAN; std::memcpy(&b[at(s.verts) + 4], &nan, 4); },
         kDtFailure | kDtInvalidParam},
        {"infinite quantisation",
         [](std::vector<uint8_t>& b) { const float inf = INFINITY; std::memcpy(&b[100], &inf, 4); },
         kDtFailure | kDtInvalidParam},
    };
    MeshPtr mesh = SetUpMesh(setup, 4);
    OwnedTile first(NavMeshTileBuilder(setup).buildTile(GridTile(setup, 0, 0, 2)));
    ASSERT_EQ(mesh->insertTile(first.data(), first.size(), 0, 0, nullptr), kDtSuccess);
    // A copy of the value, not a pointer, to compare with after all the refusals.
    const dtPolygonLink before = mesh->tileAt(0)->links[0];
    for (const BadCase& c : cases)
    {
        OwnedTile bad(good);
        c.spoil(bad.bytes);
        EXPECT_EQ(mesh->insertTile(bad.data(), bad.size(), 0, 0, nullptr), c.expected) << c.what;
        EXPECT_EQ(mesh->tileCount(), 1) << c.what;
    }
    EXPECT_EQ(std::memcmp(&mesh->tileAt(0)->links[0], &before, sizeof(before)), 0);
    OwnedTile fine(good);
    // The unspoiled bytes still go in, so the faults alone caused the refusals. There are more bad
    // cases than slots, so a refused tile cannot have kept its slot either.
    EXPECT_EQ(mesh->insertTile(fine.data(), fine.size(), 0, 0, nullptr), kDtSuccess);
}

TEST(NavMesh, BorderEdgesLinkOnlyWithinTheirTolerances)
{
    struct BorderCase
    {
        const char* what;
        float shiftX, shiftY;
        bool linked;
    };
    // Height and gap are tried on both sides of their limits: 0.9 and 1.1 around a height
    // difference of 1.0, and 0.005 and 0.02 for the gap across the border.
    const BorderCase cases[] = {
        {"flush", 0.0f, 0.0f, true},
        {"small step up", 0.0f, 0.9f, true},       // within 2 x climb (0.5)
        {"too high", 0.0f, 1.1f, false},
        {"gap across the border", 0.02f, 0.0f, false},
        {"tiny gap", 0.005f, 0.0f, true},
    };
    const dtNavMeshSetup setup = StandardSetup();
    for (const BorderCase& c : cases)
    {
        NavBuildTile a = GridTile(setup, 0, 0, 1);
        NavBuildTile b = GridTile(setup, 1, 0, 1, c.shiftY);
        // Move B's -x edge away from the border after the builder has
        // marked it, keeping its direction.
        std::vector<uint8_t> bytesB = NavMeshTileBuilder(setup).buildTile(b);
        auto* hb = reinterpret_cast<dtTileHeader*>(bytesB.data());
        // The vertices follow the header directly, three floats each.
        auto* verts = reinterpret_cast<float*>(bytesB.data() + sizeof(dtTileHeader));
        for (int i = 0; i < hb->vertCount; ++i)
            if (verts[i * 3] == 10.0f)
                verts[i * 3] += c.shiftX;
        MeshPtr mesh = SetUpMesh(setup, 4);
        OwnedTile ta(NavMeshTileBuilder(setup).buildTile(a)), tb(bytesB);
        ASSERT_EQ(mesh->insertTile(ta.data(), ta.size(), 0, 0, nullptr), kDtSuccess);
        ASSERT_EQ(mesh->insertTile(tb.data(), tb.size(), 0, 0, nullptr), kDtSuccess);
        const dtMeshTile* tileA = mesh->tileAt(0);
        bool linked = false;
        // Side 0 is the +x border, where the second tile lies. The list is followed through next
        // until the null link.
        for (uint32_t i = tileA->polys[0].firstLink; i != kDtNullLink; i = tileA->links[i].next)
            linked |= tileA->links[i].side == 0;
        EXPECT_EQ(linked, c.linked) << c.what;
    }
}

TEST(NavMesh, ErasingATileUnlinksItsNeighbours)
{
    const dtNavMeshSetup setup = StandardSetup();
    MeshPtr mesh = LoadMesh(setup, {GridTile(setup, 0, 0, 1), GridTile(setup, 1, 0, 1)});
    const dtMeshTile* a = mesh->tileAt(0);
    // Walks the list from its head on each call, because erasing the neighbour rewrites it. Links
    // within the tile carry a side value of their own and are not counted.
    const auto borderLinks = [&] {
        int n = 0;
        for (uint32_t i = a->polys[0].firstLink; i != kDtNullLink; i = a->links[i].next)
            n += a->links[i].side != kDtInsideTile;
        return n;
    };
    EXPECT_EQ(borderLinks(), 1);
    // The reference is taken from the slot at this moment, so its salt is current. The pointer to
    // the first tile stays usable, since only the other slot is emptied.
    ASSERT_EQ(mesh->eraseTile(mesh->tileRefOf(mesh->tileAt(1)), nullptr, nullptr), kDtSuccess);
    EXPECT_EQ(borderLinks(), 0);
}

TEST(NavMesh, QueryPolygonsReportsInBatchesAndNothingOutsideTheTiles)
{
    const dtNavMeshSetup setup = StandardSetup();
    MeshPtr mesh = LoadMesh(setup, {GridTile(setup, 0, 0, 7)}); // 49 polygons
    CountPolygons all;
    const float center[3] = {5, 0, 5}, extents[3] = {6, 1, 6};
    EXPECT_EQ(mesh->queryPolygons(center, extents, &all), kDtSuccess);
    // Polygons are handed over in groups of at most 32, and the rest of the 49 follow in a last,
    // shorter group.
    EXPECT_EQ(all.batches, (std::vector<int>{32, 17}));

    CountPolygons none;
    const float far[3] = {50, 0, 50}, small[3] = {1, 1, 1};
    EXPECT_EQ(mesh->queryPolygons(far, small, &none), kDtSuccess);
    EXPECT_TRUE(none.found.empty());

    CountPolygons corner;
    // The cells are 10 / 7 = 1.43 wide, so a box from 0.4 to 0.6 lies wholly in the first one.
    const float nearOrigin[3] = {0.5f, 0, 0.5f}, tiny[3] = {0.1f, 1, 0.1f};
    mesh->queryPolygons(nearOrigin, tiny, &corner);
    EXPECT_EQ(corner.found, (std::vector<dtPolyRef>{GridPoly(*mesh, 0, 7, 0, 0)}));

    const float nan[3] = {NAN, 0, 0};
    EXPECT_EQ(mesh->queryPolygons(nan, tiny, &corner), kDtFailure | kDtInvalidParam);
}

TEST(NavMesh, BoundsTreeAndLinearScanFindTheSamePolygons)
{
    const dtNavMeshSetup setup = StandardSetup();
    NavBuildTile flat = GridTile(setup, 0, 0, 6);
    // Without a tree the tile's polygons are tested one by one, which serves as the reference
    // result.
    flat.boundsTree = false;
    MeshPtr withTree = LoadMesh(setup, {GridTile(setup, 0, 0, 6)});
    MeshPtr without = LoadMesh(setup, {flat});
    // The centers run down the diagonal from (0.3, 9.7) in six steps, with a box of unequal sides
    // so that mixed-up axes would show.
    for (float x = 0.3f; x < 10.0f; x += 1.7f)
    {
        const float center[3] = {x, 0, 10.0f - x}, extents[3] = {0.9f, 0.5f, 1.3f};
        CountPolygons a, b;
        withTree->queryPolygons(center, extents, &a);
        without->queryPolygons(center, extents, &b);
        // The two methods may visit polygons in a different order, so only the sets are compared.
        std::sort(a.found.begin(), a.found.end());
        std::sort(b.found.begin(), b.found.end());
        EXPECT_EQ(a.found, b.found) << x;
        // Two empty lists would be equal as well; this rules out that kind of agreement.
        EXPECT_FALSE(a.found.empty());
    }
}

TEST(NavMesh, NearestPolygonTieGoesToTheFirstReported)
{
    const dtNavMeshSetup setup = StandardSetup();
    MeshPtr mesh = LoadMesh(setup, {GridTile(setup, 0, 0, 2)});
    // Above the shared corner of all four polygons.
    const float center[3] = {5, 1, 5}, extents[3] = {1, 2, 1};
    CountPolygons order;
    mesh->queryPolygonsInTile(mesh->tileAt(0), center, extents, &order);
    ASSERT_EQ(order.found.size(), 4u);
    float nearest[3];
    // All four polygons are equally far from the point. A later one replaces the best only if it
    // is nearer, so the first reported stays, which makes the result repeatable.
    EXPECT_EQ(mesh->findNearestPolyInTile(mesh->tileAt(0), center, extents, nearest), order.found[0]);
    EXPECT_FLOAT_EQ(nearest[1], 0.0f);
}

TEST(NavMesh, StaticConnectionLinksBothEndsAndSwitches)
{
    const dtNavMeshSetup setup = StandardSetup();
    NavBuildTile tile = GridTile(setup, 0, 0, 3);
    NavBuildOffMeshLink jump;
    // The ends float 0.2 above the ground, in cells (0, 0) and (2, 2) of the 3 x 3 grid, to show
    // that linking pulls them down onto the polygons.
    jump.start[0] = 1, jump.start[1] = 0.2f, jump.start[2] = 1;
    jump.end[0] = 9, jump.end[1] = 0.2f, jump.end[2] = 9;
    jump.area = 3, jump.flags = 1u << 3;
    jump.bidirectional = false;
    tile.offMeshLinks = {jump};
    MeshPtr mesh = LoadMesh(setup, {tile});
    const dtPolyRef con = mesh->offMeshRefOf(0, 0);
    const dtPolyRef startPoly = GridPoly(*mesh, 0, 3, 0, 0), endPoly = GridPoly(*mesh, 0, 3, 2, 2);
    EXPECT_EQ(mesh->offMeshIndexOf(con), 0);

    float a[3], b[3];
    ASSERT_EQ(mesh->getOffMeshEndPoints(startPoly, con, a, b), kDtSuccess);
    EXPECT_FLOAT_EQ(a[0], 1); // snapped to the ground
    EXPECT_FLOAT_EQ(a[1], 0);
    EXPECT_FLOAT_EQ(b[0], 9);
    // The first point is the end one arrives at, so coming from the end polygon swaps the two.
    ASSERT_EQ(mesh->getOffMeshEndPoints(endPoly, con, a, b), kDtSuccess);
    EXPECT_FLOAT_EQ(a[0], 9);

    // One-way: the start polygon links to the connection, the end does not.
    const auto linksTo = [&](dtPolyRef from, dtPolyRef to) {
        const dtMeshTile* t;
        const dtPolygon* p;
        mesh->resolvePolyRef(from, &t, &p);
        for (uint32_t i = p->firstLink; i != kDtNullLink; i = t->links[i].next)
            if (t->links[i].ref == to)
                return true;
        return false;
    };
    EXPECT_TRUE(linksTo(startPoly, con));
    EXPECT_FALSE(linksTo(endPoly, con));
    // The connection leads on to its end polygon even when it is one-way; only the way back in
    // from there is missing.
    EXPECT_TRUE(linksTo(con, endPoly));

    // Each of the three successful changes below, off, on and cost, raises the version by one.
    const int32_t version = mesh->version();
    ASSERT_EQ(mesh->setOffMeshActive(con, false), kDtSuccess);
    const dtOffMeshLinkRecord* record;
    const dtPolygon* poly;
    // These pointers lead into the tile itself, so later changes show through them without another
    // lookup.
    ASSERT_TRUE(mesh->findOffMeshRecord(con, &record, &poly));
    EXPECT_EQ(poly->flags, 0u);
    ASSERT_EQ(mesh->setOffMeshActive(con, true), kDtSuccess);
    // The flags were zeroed while the connection was off, so the original value has to be kept
    // apart from the polygon for this to work.
    EXPECT_EQ(poly->flags, 1u << 3);
    ASSERT_EQ(mesh->setOffMeshCostOverride(con, -5.0f), kDtSuccess);
    // The negative cost is not stored as given but as -1.
    EXPECT_EQ(record->costOverride, -1.0f);
    EXPECT_EQ(mesh->version(), version + 3);
    // A ground polygon is a valid reference but not a connection, so it is refused.
    EXPECT_EQ(mesh->setOffMeshActive(startPoly, true), kDtFailure | kDtInvalidParam);
    ASSERT_EQ(mesh->setOffMeshUserId(con, 77), kDtSuccess);
    int32_t id = 0;
    EXPECT_EQ(mesh->getOffMeshUserId(con, &id), kDtSuccess);
    EXPECT_EQ(id, 77);
}

TEST(NavMesh, OutsideDirectionTable)
{
    // Directions count from +x in eighths of a turn towards +z, and 255 means inside. The lower
    // bounds belong to the tile and the upper ones do not: (0, 0) is inside while (10, 5) is
    // already out at +x, so a point on a shared border belongs to one tile only.
    const float bmin[3] = {0, 0, 0}, bmax[3] = {10, 0, 10};
    const struct
    {
        float x, z;
        uint8_t direction;
    } cases[] = {{5, 5, 255}, {10, 5, 0}, {12, 12, 1}, {5, 10, 2}, {-1, 11, 3},
                 {-1, 5, 4},  {-1, -1, 5}, {5, -1, 6}, {11, -1, 7}, {0, 0, 255}};
    for (const auto& c : cases)
    {
        const float p[3] = {c.x, 0, c.z};
        EXPECT_EQ(outsideDirection(p, bmin, bmax), c.direction) << c.x << "," << c.z;
    }
}
