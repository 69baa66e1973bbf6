// The "MSET"/"DNAV" bytes, written field by field, against the builder and
// the loader.
#include "Runtime/Navigation/Core/Testing/NavByteWriter.h"
#include "Runtime/Navigation/Core/Testing/NavTestMeshes.h"

#include <gtest/gtest.h>

using namespace navtest;

namespace
{
// 4 tiles and 8 polygons give 2 and 3 bits, so the salt starts at bit 5. With salt 1, slot 0 has
// the reference 32 and slot 1 has 32 + 8 = 40.
dtNavMeshSetup FixtureSetup()
{
    dtNavMeshSetup setup = StandardSetup();
    setup.maxTiles = 4;
    setup.maxPolys = 8;
    return setup;
}

// One quad tile: corners, border neighbours, link count, bounds.
std::vector<uint8_t> HandTile(int x, const float (&corners)[4][2], const uint16_t (&neis)[4], int links,
                              float bminX, uint16_t bvMaxZ)
{
    // Written field by field without using the structs, so a changed size, order or padding in
    // them shows up as different bytes.
    ByteWriter w;
    w.i32(0x444E4156).i32(13).i32(x).i32(0).i32(0).u32(0);
    // The counts have to match what follows: one polygon, four vertices, the link room, one detail
    // mesh without extra vertices but with two triangles, and one bounds node.
    w.i32(1).i32(4).i32(links).i32(1).i32(0).i32(2).i32(1).i32(0).i32(1);
    w.u8(0).zeros(3).f32(2.0f).f32(0.5f).f32(0.5f);
    w.vec(bminX, 0, 0).vec(bminX + 10, 0, 10).f32(100.0f);
    // Stops a missing or extra header field from being mistaken for an error in the sections after
    // it.
    EXPECT_EQ(w.bytes.size(), 104u);
    for (const auto& c : corners)
        w.vec(c[0], 0, c[1]);
    // No first link yet, then the corners. Corner and neighbour arrays have six places, so a quad
    // leaves two at zero.
    w.u32(0xFFFFFFFF).u16(0).u16(1).u16(2).u16(3).u16(0).u16(0);
    w.u16(neis[0]).u16(neis[1]).u16(neis[2]).u16(neis[3]).u16(0).u16(0);
    w.u32(1).u8(4).u8(0).zeros(2);
    // Room for links at 12 bytes each, left at zero; they are made when the tile is put into a
    // mesh.
    w.zeros(size_t(links) * 12);
    w.u32(0).u32(0).u16(0).u16(2);
    w.u16(0).u16(1).u16(2).u16(0).u16(0).u16(2).u16(3).u16(0);
    // Bounds are relative to the tile's own corner and scaled by 100, so 10 units become 1000 for
    // either tile, and the strip's depth of 5 becomes 500.
    w.u16(0).u16(0).u16(0).u16(1000).u16(0).u16(bvMaxZ).i32(0);
    return w.bytes;
}

// Tile (0, 0) is a 10 x 10 square; tile (1, 0) a 10 x 5 strip along the
// first tile's +x border, so the shared border covers half of it.
std::vector<uint8_t> HandTwoTileSet()
{
    const float a[4][2] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    const float b[4][2] = {{10, 0}, {10, 5}, {20, 5}, {20, 0}};
    // A neighbour value with the top bit set marks a border edge, and its low bits give the side:
    // 4 is -x, 2 is +z, 0 is +x and 6 is -z. The strip's edge at z = 5 lies inside its tile, so it
    // gets 0, and with one border edge fewer it has room for 28 links instead of 32.
    const std::vector<uint8_t> tileA = HandTile(0, a, {0x8004, 0x8002, 0x8000, 0x8006}, 32, 0.0f, 1000);
    const std::vector<uint8_t> tileB = HandTile(1, b, {0x8004, 0, 0x8000, 0x8006}, 28, 10.0f, 500);
    ByteWriter w;
    w.i32(0x4D534554).i32(1).i32(2).vec(0, 0, 0).f32(10).f32(10).i32(4).i32(8);
    w.u32(1u << 5).i32(int32_t(tileA.size())).append(tileA);
    w.u32((1u << 5) | (1u << 3)).i32(int32_t(tileB.size())).append(tileB);
    return w.bytes;
}

// The same two shapes as above, but without neighbours, links or bounds, which the builder has to
// derive by itself.
std::vector<NavBuildTile> BuilderTwoTiles()
{
    NavBuildTile a, b;
    a.verts = {0, 0, 0, 0, 0, 10, 10, 0, 10, 10, 0, 0};
    b.x = 1;
    b.verts = {10, 0, 0, 10, 0, 5, 20, 0, 5, 20, 0, 0};
    NavBuildPolygon quad;
    quad.vertCount = 4;
    quad.verts[0] = 0, quad.verts[1] = 1, quad.verts[2] = 2, quad.verts[3] = 3;
    a.polys = {quad};
    b.polys = {quad};
    return {a, b};
}

// Gives the first link on that edge, or null if it has none. The pointer leads into the tile and
// is only good while the tile stays loaded.
const dtPolygonLink* LinkOnEdge(const dtMeshTile* tile, int poly, int edge)
{
    for (uint32_t i = tile->polys[poly].firstLink; i != kDtNullLink; i = tile->links[i].next)
        if (tile->links[i].edge == edge)
            return &tile->links[i];
    return nullptr;
}
} // namespace

TEST(NavMeshTileSet, BuilderWritesTheHandWrittenBytes)
{
    // The setup must be the one written into the set's header by hand, or the comparison fails
    // there already.
    EXPECT_EQ(NavMeshTileBuilder(FixtureSetup()).buildTileSet(BuilderTwoTiles()), HandTwoTileSet());
}

TEST(NavMeshTileSet, LoadsHandWrittenSetAndLinksThePartialBorder)
{
    const std::vector<uint8_t> set = HandTwoTileSet();
    MeshPtr mesh(dtNavMesh::create());
    ASSERT_EQ(mesh->loadTileSet(set.data(), int(set.size())), kDtSuccess);
    EXPECT_EQ(mesh->tileCount(), 2);
    EXPECT_EQ(mesh->saltBits(), 27u);
    const dtMeshTile* a = mesh->tileAt(0);
    const dtMeshTile* b = mesh->tileAt(1);
    ASSERT_EQ(mesh->tileRefOf(a), 32u);
    ASSERT_EQ(mesh->tileRefOf(b), 40u);

    // A's +x edge runs from z = 10 down to z = 0; B covers z 0..5 of it.
    const dtPolygonLink* ab = LinkOnEdge(a, 0, 2);
    ASSERT_NE(ab, nullptr);
    EXPECT_EQ(ab->ref, 40u);
    EXPECT_EQ(ab->side, 0);
    // The strip begins halfway along this edge: 0.5 * 255 = 127.5, stored as 127. Seen from the
    // strip, the whole edge is shared, so its link runs from 0 to 255.
    EXPECT_EQ(ab->bmin, 127);
    EXPECT_EQ(ab->bmax, 255);
    const dtPolygonLink* ba = LinkOnEdge(b, 0, 0);
    ASSERT_NE(ba, nullptr);
    EXPECT_EQ(ba->ref, 32u);
    EXPECT_EQ(ba->side, 4);
    EXPECT_EQ(ba->bmin, 0);
    EXPECT_EQ(ba->bmax, 255);
    EXPECT_EQ(LinkOnEdge(a, 0, 1), nullptr); // +z has no tile
}

TEST(NavMeshTileSet, EmptySetLoadsWithNoTiles)
{
    ByteWriter w;
    // The 40 header bytes alone form a complete set; a count of zero is not an error.
    w.i32(0x4D534554).i32(1).i32(0).vec(0, 0, 0).f32(10).f32(10).i32(4).i32(8);
    MeshPtr mesh(dtNavMesh::create());
    EXPECT_EQ(mesh->loadTileSet(w.bytes.data(), int(w.bytes.size())), kDtSuccess);
    EXPECT_EQ(mesh->tileCount(), 0);
}

TEST(NavMeshTileSet, RefusesBadHeadersAndKeepsTilesLoadedBeforeABadRecord)
{
    std::vector<uint8_t> set = HandTwoTileSet();
    MeshPtr mesh(dtNavMesh::create());
    std::vector<uint8_t> magic = set;
    magic[0] ^= 1;
    EXPECT_EQ(mesh->loadTileSet(magic.data(), int(magic.size())), kDtFailure | kDtWrongMagic);
    std::vector<uint8_t> version = set;
    version[4] = 2;
    EXPECT_EQ(mesh->loadTileSet(version.data(), int(version.size())), kDtFailure | kDtWrongVersion);
    // Half of the 40-byte header.
    EXPECT_EQ(mesh->loadTileSet(set.data(), 20), kDtFailure | kDtInvalidParam);

    // The second record claims more bytes than the set holds.
    std::vector<uint8_t> truncated(set.begin(), set.end() - 4);
    EXPECT_EQ(mesh->loadTileSet(truncated.data(), int(truncated.size())), kDtFailure | kDtInvalidParam);
    EXPECT_EQ(mesh->tileCount(), 1);
    EXPECT_NE(mesh->tileAt(0)->header, nullptr);
}

TEST(NavMeshTileSet, ReloadTileReplacesOneSlotKeepingItsReference)
{
    const std::vector<uint8_t> set = HandTwoTileSet();
    MeshPtr mesh(dtNavMesh::create());
    ASSERT_EQ(mesh->loadTileSet(set.data(), int(set.size())), kDtSuccess);
    ASSERT_EQ(mesh->reloadTile(set.data(), int(set.size()), 1), kDtSuccess);
    EXPECT_EQ(mesh->tileCount(), 2);
    EXPECT_TRUE(mesh->isValidPolyRef(40u));
    // Replacing the strip drops the links into it, so the first tile's border must have been
    // linked again.
    EXPECT_NE(LinkOnEdge(mesh->tileAt(0), 0, 2), nullptr);
    // The set has records for slots 0 and 1 only.
    EXPECT_EQ(mesh->reloadTile(set.data(), int(set.size()), 2), kDtFailure | kDtInvalidParam);
}
