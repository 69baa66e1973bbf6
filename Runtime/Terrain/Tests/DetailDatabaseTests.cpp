// Detail meshes: the dither and the generator, patch meshes rebuilt
// identically, render modes kept apart, the vertex cap, prototypes that
// cannot draw, and stored patches that would be read out of bounds.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Graphics/CreateTextureFromCode.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Terrain/DetailDatabase.h"
#include "Runtime/Terrain/Tests/TerrainTestSupport.h"
#include "Runtime/Terrain/Tests/TreeTestSupport.h"

namespace
{
// The terrain is split into 2 x 2 patches, stored as one list indexed x + z * 2. Patch (1, 0) is
// entry 1 and patch (0, 1) is entry 2; tests that reach into the list by number depend on that
// order.
constexpr int kDetailPatches = 2;
// Each patch has 8 x 8 cells, which is where the factor 64 in the expected vertex counts comes
// from.
constexpr int kDetailSamples = 8;

// Builds a small bumpy terrain without prototypes or details; each test sets its prototypes, calls
// UpdatePrototypes where derived vertices or uvs matter, then fills patches and builds meshes from
// them. Objects made by the helpers are also recorded in `objects`.
class DetailDatabaseTest : public TreeTest
{
protected:
    void SetUp() override
    {
        TreeTest::SetUp();
        data = &MakeTerrainData("Meadow");
        objects.push_back(data);
        data->GetHeightmap().Resize(0);
        // Sixteen height intervals of 100 / 16 = 6.25 units make a terrain 100 units a side, so
        // each of the two patches along an axis covers 50 units.
        data->GetHeightmap().m_Scale = Vector3f(100.0f / 16.0f, 20.0f, 100.0f / 16.0f);
        // An uneven but repeatable ground: sample 108 gets 3996 and sample 109 wraps from 4033 to
        // 33. Flat ground would give the bounds and byte tests no height differences to look at.
        for (size_t i = 0; i < data->GetHeightmap().m_Heights.size(); ++i)
            data->GetHeightmap().m_Heights[i] = int16_t(i * 37 % 4000);
        details().m_PatchCount = kDetailPatches;
        details().m_PatchSamples = kDetailSamples;
        // The list must hold patch count squared entries. CheckPatches drops the whole layout when
        // the two disagree, so anything that changes the count has to resize the list too.
        details().EditPatches().resize(kDetailPatches * kDetailPatches);
    }
    DetailDatabase& details() { return data->GetDetailDatabase(); }

    // A texture prototype (the grass quad) in `mode`.
    Texture2D* NewDetailTexture(int size)
    {
        Texture2D* texture = CreateTexture2DFromCode(kInstantiateOrCreateFromCodeAwakeFromLoad);
        objects.push_back(texture);
        // EXPECT rather than ASSERT, because the fatal gtest macros return without a value and so
        // cannot be used in a helper that returns a pointer.
        EXPECT_TRUE(texture->InitTexture(size, size, kTexFormatARGB32, 0, 1));
        return texture;
    }
    // Without a texture argument each call creates another 8 x 8 texture, so two such prototypes
    // do not share one. Pass the same texture to both when the test is about sharing.
    DetailPrototype GrassPrototype(int mode, Texture2D* texture = nullptr)
    {
        if (texture == nullptr)
            texture = NewDetailTexture(8);
        DetailPrototype prototype;
        prototype.prototypeTexture = texture;
        prototype.renderMode = mode;
        return prototype;
    }
    // A triangle mesh with uvs (and colours and normals when asked) shown
    // with `materials` materials, its corners in `triangle`'s order.
    Ruvov::GameObject* NewDetailMesh(bool uvs, int materials = 1, bool filter = true,
                                     std::array<uint32_t, 3> triangle = {0, 1, 2})
    {
        // The mesh is created and recorded even when `filter` is false; it is then just not handed
        // to the prefab. That keeps the missing mesh filter the one difference from a prototype
        // that draws.
        Mesh* mesh = CreateMeshFromCode();
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        objects.push_back(mesh);
        const std::vector<Vector3f> corners = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)};
        mesh->SetVertices(corners.data(), 3);
        if (uvs)
        {
            const std::vector<Vector2f> uv = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(0, 1)};
            mesh->SetUv(0, uv.data(), 3);
        }
        mesh->SetSubMeshCount(1, false);
        EXPECT_TRUE(mesh->SetTriangles(triangle.data(), 3, 0, 0));
        std::vector<Ruvov::Material*> list;
        // With one material the prototype can draw; with two it is expected to contribute nothing,
        // as the test of broken prototypes checks.
        for (int i = 0; i < materials; ++i)
            list.push_back(NewMaterial(plainShader));
        return NewTreePrefab("Flower", filter ? mesh : nullptr, list);
    }
    DetailPrototype MeshPrototype(Ruvov::GameObject* gameObject)
    {
        DetailPrototype prototype;
        prototype.prototype = gameObject;
        // The flag is set even for a null game object, so a prototype can ask for a mesh and have
        // none to take it from. One of the broken cases relies on this.
        prototype.usePrototypeMesh = 1;
        prototype.renderMode = kDetailMeshLit;
        return prototype;
    }
    // Every cell of layer `layer` of patch (x, z) holds `count` objects.
    void Fill(int x, int z, std::vector<uint8_t> layers, uint8_t count)
    {
        DetailPatch& patch = details().EditPatches()[size_t(x + z * kDetailPatches)];
        patch.layerIndices = layers;
        // The counts are stored layer after layer, 64 to a layer, so two layers need 128 entries.
        // A list of any other length counts as a broken patch in CheckPatches.
        patch.numberOfObjects.assign(layers.size() * kDetailSamples * kDetailSamples, count);
    }
    // A copy of a mesh's contents that can be compared after other meshes are built. Equality
    // covers positions, colours and indices, in order; uvs and normals are not part of it.
    struct MeshCopy
    {
        std::vector<Vector3f> positions;
        std::vector<ColorRGBA32> colors;
        std::vector<uint32_t> indices;
        bool operator==(const MeshCopy&) const = default;
    };
    MeshCopy Copy(Mesh& mesh)
    {
        MeshCopy copy;
        // The getters for positions and colours take a bare pointer and so cannot grow the array.
        // Both vectors get their full vertex count first.
        copy.positions.resize(mesh.GetVertexCount());
        mesh.GetVertices(copy.positions.data());
        copy.colors.resize(mesh.GetVertexCount());
        mesh.GetColors32(copy.colors.data());
        mesh.GetTriangles(copy.indices);
        return copy;
    }
    // Builds one patch in one render mode. A null result is a valid outcome, meaning no layer of
    // the patch draws in that mode, so callers check for it; only real meshes are recorded in
    // `objects`.
    Mesh* Build(int x, int z, int mode, float density = 1.0f)
    {
        Mesh* mesh = details().CreatePatchMesh(x, z, data->GetHeightmap().GetSize(), mode, density);
        if (mesh != nullptr)
            objects.push_back(mesh);
        return mesh;
    }

    TerrainData* data = nullptr;
};

// An object is drawn when density is high enough for its cell's threshold. At density 0.5 the
// cells with threshold 33 or more draw, and these must be exactly 32 of the 64.
TEST(DetailDitherTest, DensityZeroNeverDrawsOneAlwaysAndAHalfDrawsTheUpperThresholds)
{
    int half = 0;
    for (int column = 0; column < 8; ++column)
        for (int row = 0; row < 8; ++row)
        {
            EXPECT_EQ(DetailDatabase::DitheredCount(1, 0.0f, column, row), 0) << column << ", " << row;
            EXPECT_EQ(DetailDatabase::DitheredCount(1, 1.0f, column, row), 1) << column << ", " << row;
            const int drawn = DetailDatabase::DitheredCount(1, 0.5f, column, row);
            EXPECT_EQ(drawn, DetailDatabase::DitherThreshold(column, row) >= 33 ? 1 : 0) << column << ", " << row;
            half += drawn;
            // The table repeats every 8 cells.
            EXPECT_EQ(DetailDatabase::DitherThreshold(column + 8, row + 16), DetailDatabase::DitherThreshold(column, row));
        }
    EXPECT_EQ(half, 32);
    // These fixed entries pin the orientation of the table: (0, 1) gives 49 and (1, 0) gives 33,
    // so exchanging column and row would be noticed, which the count of 32 alone would not show.
    EXPECT_EQ(DetailDatabase::DitherThreshold(0, 1), 49);
    EXPECT_EQ(DetailDatabase::DitherThreshold(1, 0), 33);
    EXPECT_EQ(DetailDatabase::DitherThreshold(7, 7), 22);
}

TEST(DetailRandomTest, SeedZeroIsTheStartingStateAndDrawsStayInTheUnitRange)
{
    // One generator is left as constructed and the other is seeded with 0. All four state words
    // must match, so seeding with 0 is the same as not seeding at all.
    DetailDatabase::Random fresh, seeded;
    seeded.Seed(0);
    EXPECT_EQ(seeded.x, fresh.x);
    EXPECT_EQ(seeded.y, fresh.y);
    EXPECT_EQ(seeded.z, fresh.z);
    EXPECT_EQ(seeded.w, fresh.w);
    seeded.Seed(12345);
    float low = 1.0f, high = 0.0f;
    for (int i = 0; i < 10000; ++i)
    {
        const float draw = seeded.DrawUnit();
        low = std::min(low, draw);
        high = std::max(high, draw);
    }
    EXPECT_GE(low, 0.0f);
    EXPECT_LE(high, 1.0f);
    // Staying within 0 and 1 would also hold for a generator stuck at one value. Of 10000 evenly
    // spread draws about 100 fall below 0.01 and as many above 0.99, and the fixed seed makes the
    // outcome the same on each run.
    EXPECT_LT(low, 0.01f);
    EXPECT_GT(high, 0.99f);
}

TEST_F(DetailDatabaseTest, APatchRebuildsIdenticallyWhateverWasBuiltInBetween)
{
    details().m_DetailPrototypes = {GrassPrototype(kDetailGrass)};
    details().UpdatePrototypes();
    Fill(1, 0, {0}, 3);
    Fill(0, 1, {0}, 2);
    Mesh* first = Build(1, 0, kDetailGrass);
    ASSERT_NE(first, nullptr);
    // 64 cells x 3 objects x 4 corners = 768 vertices.
    EXPECT_EQ(first->GetVertexCount(), 64u * 3u * 4u);
    const MeshCopy before = Copy(*first);
    // Another patch with another object count is built in between. If random state carried over
    // from one build to the next, the second build of patch (1, 0) would place its objects
    // differently.
    ASSERT_NE(Build(0, 1, kDetailGrass), nullptr);
    Mesh* again = Build(1, 0, kDetailGrass);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(Copy(*again) == before);
    // Every instance lies in its patch: x from 50 to 100, z from 0 to 50.
    for (const Vector3f& p : before.positions)
    {
        // The two sides checked are the ones patch (1, 0) shares with its neighbours, x = 50 and z
        // = 50. The one unit of slack is for quad corners that reach past the point where the
        // object stands.
        EXPECT_GE(p.x, 50.0f - 1.0f);
        EXPECT_LE(p.z, 50.0f + 1.0f);
    }
}

TEST_F(DetailDatabaseTest, LayersDrawOnlyInTheirOwnModeAndBillboardBoundsRiseByHalfTheTallest)
{
    DetailPrototype tall = GrassPrototype(kDetailBillboard);
    // Equal minimum and maximum leave no room for random size, so half the tallest billboard is
    // exactly 1.5 and the bounds below can be compared with a tight tolerance.
    tall.minHeight = tall.maxHeight = 3.0f;
    tall.minWidth = tall.maxWidth = 1.0f;
    details().m_DetailPrototypes = {tall, MeshPrototype(NewDetailMesh(true))};
    details().UpdatePrototypes();
    // Patch (0, 0) holds both layers, one per mode, while patch (1, 1) holds just the mesh layer.
    // A build must pick out the layers of the requested mode and return null when there are none.
    Fill(0, 0, {0, 1}, 1);
    Fill(1, 1, {1}, 1);

    Mesh* billboards = Build(0, 0, kDetailBillboard);
    ASSERT_NE(billboards, nullptr);
    EXPECT_EQ(billboards->GetVertexCount(), 64u * 4u);
    // Bit 5 is the four-float channel. The quad's corners are stored there as offsets, while the
    // position channel holds the base points that the bounds check below reads.
    EXPECT_NE(billboards->GetAvailableChannels() & (1u << 5), 0u); // corner offsets
    Mesh* meshes = Build(0, 0, kDetailMeshLit);
    ASSERT_NE(meshes, nullptr);
    EXPECT_EQ(meshes->GetVertexCount(), 64u * 3u);
    EXPECT_EQ(Build(0, 0, kDetailGrass), nullptr);
    EXPECT_EQ(Build(1, 1, kDetailBillboard), nullptr);

    // The base points' box, widened: up by 1.5, out by 3 on the sides.
    std::vector<Vector3f> points(billboards->GetVertexCount());
    billboards->GetVertices(points.data());
    float low = 1e9f, high = -1e9f;
    for (const Vector3f& p : points)
    {
        low = std::min(low, p.y);
        high = std::max(high, p.y);
    }
    const AABB bounds = billboards->GetBounds();
    // Centre and half-height both grow by 1.5, so the bottom stays put and the top rises by 3.
    // With base points from 2 to 6, the centre is 4 + 1.5 = 5.5 and the extent 2 + 1.5 = 3.5, a
    // box from 2 to 9.
    EXPECT_NEAR(bounds.m_Center.y, (low + high) / 2 + 1.5f, 1e-4f);
    EXPECT_NEAR(bounds.m_Extent.y, (high - low) / 2 + 1.5f, 1e-4f);
}

TEST_F(DetailDatabaseTest, APatchNeverHoldsMoreThan50000Vertices)
{
    details().m_DetailPrototypes = {GrassPrototype(kDetailGrass), GrassPrototype(kDetailGrass)};
    details().UpdatePrototypes();
    // Two layers x 64 cells x 255 objects x 4 corners ask for 130560 vertices, far beyond the cap,
    // so both the count and the build have to stop early.
    Fill(0, 0, {0, 1}, 255);
    int vertices = 0, indices = 0;
    details().CountPatchGeometry(details().GetPatches()[0], kDetailGrass, 1.0f, vertices, indices);
    EXPECT_EQ(vertices, DetailDatabase::kMaxPatchVertices);
    // Six indices for each quad of four vertices: 50000 / 4 * 6 = 75000. The cap is a multiple of
    // four, so it can be reached without cutting a quad in half.
    EXPECT_EQ(indices, vertices / 4 * 6);
    Mesh* mesh = Build(0, 0, kDetailGrass);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetVertexCount(), uint32_t(DetailDatabase::kMaxPatchVertices));
    std::vector<uint32_t> triangles;
    mesh->GetTriangles(triangles);
    ASSERT_EQ(triangles.size(), size_t(indices));
    // Counting and building must stop at the same object. The highest index being the last vertex
    // shows that no index points past the vertices and that the tail of the vertex buffer is in
    // use.
    EXPECT_EQ(*std::max_element(triangles.begin(), triangles.end()), uint32_t(vertices - 1));
}

TEST_F(DetailDatabaseTest, PrototypesThatCannotDrawContributeNothingWhileOthersDraw)
{
    const struct
    {
        const char* what;
        DetailPrototype prototype;
    } broken[] = {
        {"no uvs", MeshPrototype(NewDetailMesh(false))},
        {"two materials", MeshPrototype(NewDetailMesh(true, 2))},
        {"no mesh filter", MeshPrototype(NewDetailMesh(true, 1, false))},
        {"no game object", MeshPrototype(nullptr)},
        {"no texture", DetailPrototype{}},
    };
    for (const auto& c : broken)
    {
        DetailPrototype prototype = c.prototype;
        // The default prototype in the table may have another mode. Giving all of them the mode
        // that is built makes sure a broken prototype is left out because it cannot draw, not
        // because its mode differs.
        prototype.renderMode = kDetailMeshLit;
        details().m_DetailPrototypes = {prototype, MeshPrototype(NewDetailMesh(true))};
        details().UpdatePrototypes();
        EXPECT_TRUE(details().m_DetailPrototypes[0].vertices.empty()) << c.what;
        EXPECT_EQ(details().m_DetailPrototypes[1].vertices.size(), 3u) << c.what;
        // Both layers are filled, so anything the broken prototype added would push the count over
        // the 64 x 3 = 192 vertices of the good one. The working prototype comes second, which
        // also shows that layer numbers do not shift.
        Fill(0, 0, {0, 1}, 1);
        Mesh* mesh = Build(0, 0, kDetailMeshLit);
        ASSERT_NE(mesh, nullptr) << c.what;
        EXPECT_EQ(mesh->GetVertexCount(), 64u * 3u) << c.what;
    }
}

TEST_F(DetailDatabaseTest, AnAtlasPackedOnTheLoadingThreadIsRegisteredAndMapsUvsLikeTheMainThreadsPacking)
{
    Texture2D* small = NewDetailTexture(16);
    Texture2D* large = NewDetailTexture(32);
    details().m_DetailPrototypes = {GrassPrototype(kDetailGrass, small), GrassPrototype(kDetailBillboard, large)};
    details().UpdatePrototypes();
    // A PPtr holds the instance ID and not the address, so it can still be asked about the texture
    // after that texture is destroyed; a raw pointer would dangle by then.
    const PPtr<Texture2D> mainThreadAtlas(details().GetAtlasTexture());
    // The uvs are copied, because the second UpdatePrototypes pass rewrites them in the
    // prototypes.
    const std::vector<Vector2f> expected[] = {details().m_DetailPrototypes[0].uvs, details().m_DetailPrototypes[1].uvs};

    // The preload list has one entry per prototype, in the prototypes' order. Packing from it
    // keeps the result aside, and the atlas in use is not replaced until the prototypes are
    // updated.
    details().m_PreloadTextureAtlasData = {PPtr<Texture2D>(small), PPtr<Texture2D>(large)};
    details().PackPreloadedAtlas();
    ASSERT_TRUE(details().HasPreloadedAtlas());
    EXPECT_EQ(details().GetAtlasTexture()->GetInstanceID(), mainThreadAtlas.GetInstanceID())
        << "nothing registered on the loading thread";
    // The earlier update left the prototypes clean, so they are marked dirty for the conditional
    // update to run. That update takes over the waiting atlas, after which HasPreloadedAtlas is
    // false.
    details().MarkPrototypesDirty();
    details().UpdatePrototypesIfDirty();

    Texture2D* atlas = details().GetAtlasTexture();
    ASSERT_NE(atlas, nullptr);
    EXPECT_FALSE(details().HasPreloadedAtlas());
    EXPECT_NE(atlas->GetInstanceID(), 0);
    EXPECT_NE(atlas->GetInstanceID(), mainThreadAtlas.GetInstanceID());
    EXPECT_EQ(static_cast<Texture2D*>(mainThreadAtlas), nullptr) << "the replaced atlas is destroyed";
    EXPECT_EQ(atlas->GetHideFlags(), 13);
    EXPECT_EQ(details().m_DetailPrototypes[0].uvs, expected[0]);
    EXPECT_EQ(details().m_DetailPrototypes[1].uvs, expected[1]);
}

TEST_F(DetailDatabaseTest, APreloadListThatCannotServeEveryPrototypePacksNothingAhead)
{
    Texture2D* texture = NewDetailTexture(16);
    // Both prototypes use one texture, yet the list must still have two entries: {good} is refused
    // as too short. The length is matched against prototypes, not distinct textures.
    details().m_DetailPrototypes = {GrassPrototype(kDetailGrass, texture), GrassPrototype(kDetailGrass, texture)};
    const PPtr<Texture2D> good(texture);
    // The ID of an existing object that is not a texture, here the terrain data. It differs from
    // the null entry in that the ID does belong to something.
    const PPtr<Texture2D> notATexture(PPtr<Texture2D>(data->GetInstanceID()));
    const std::vector<PPtr<Texture2D>> lists[] = {
        {good, PPtr<Texture2D>()}, {good, notATexture}, {good}, {good, good, good}};
    for (const std::vector<PPtr<Texture2D>>& list : lists)
    {
        details().m_PreloadTextureAtlasData = list;
        details().PackPreloadedAtlas();
        EXPECT_FALSE(details().HasPreloadedAtlas()) << list.size();
    }
    details().UpdatePrototypes();
    ASSERT_NE(details().GetAtlasTexture(), nullptr) << "the main thread packs instead";
    EXPECT_EQ(details().m_DetailPrototypes[0].uvs, details().m_DetailPrototypes[1].uvs);
}

TEST_F(DetailDatabaseTest, TextureUvsMoveIntoTheirAtlasRectangleAndASharedTextureSharesOne)
{
    Texture2D* shared = NewDetailTexture(16);
    // The first and third prototypes share a texture but differ in mode, so sharing a rectangle
    // must depend on the texture alone.
    details().m_DetailPrototypes = {GrassPrototype(kDetailGrass, shared), GrassPrototype(kDetailGrass, NewDetailTexture(32)),
                                    GrassPrototype(kDetailBillboard, shared)};
    details().UpdatePrototypes();
    ASSERT_NE(details().GetAtlasTexture(), nullptr);
    EXPECT_EQ(details().GetAtlasTexture()->GetHideFlags(), 13);
    EXPECT_FALSE(details().ArePrototypesDirty());
    auto box = [](const DetailPrototype& prototype) {
        Vector2f low(1e9f, 1e9f), high(-1e9f, -1e9f);
        for (const Vector2f& uv : prototype.uvs)
        {
            low = Vector2f(std::min(low.x, uv.x), std::min(low.y, uv.y));
            high = Vector2f(std::max(high.x, uv.x), std::max(high.y, uv.y));
        }
        return std::pair(low, high);
    };
    const auto first = box(details().m_DetailPrototypes[0]);
    const auto second = box(details().m_DetailPrototypes[1]);
    const auto third = box(details().m_DetailPrototypes[2]);
    EXPECT_EQ(first, third);
    for (const auto& [low, high] : {first, second})
    {
        EXPECT_GE(low.x, 0.0f);
        EXPECT_GE(low.y, 0.0f);
        EXPECT_LE(high.x, 1.0f);
        EXPECT_LE(high.y, 1.0f);
        EXPECT_LT(high.x - low.x, 1.0f); // two textures share the atlas
    }
    // The larger texture takes the larger rectangle and they do not overlap.
    EXPECT_GT(second.second.x - second.first.x, first.second.x - first.first.x);
    // Two rectangles are apart when one ends at or before the start of the other along x or along
    // y. Touching edges pass: x ranges 0 to 0.5 and 0.5 to 1 count as apart.
    const bool apart = first.second.x <= second.first.x || second.second.x <= first.first.x ||
                       first.second.y <= second.first.y || second.second.y <= first.first.y;
    EXPECT_TRUE(apart);
}

// The sub-mesh's vertex range follows the prototype's triangles when the
// prototype's mesh is swapped for one whose triangle skips its first corner.
TEST_F(DetailDatabaseTest, PatchVertexRangeFollowsThePrototypesCurrentTriangles)
{
    Mesh* skipping = CreateMeshFromCode();
    skipping->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    objects.push_back(skipping);
    // Corner 0 is far from the others and unused by the triangle {1, 2, 3}, so the lowest index is
    // 1 and the vertex range cannot simply start at 0.
    const std::vector<Vector3f> corners = {Vector3f(5, 5, 5), Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)};
    const std::vector<Vector2f> uv(4, Vector2f(0.5f, 0.5f));
    skipping->SetVertices(corners.data(), 4);
    skipping->SetUv(0, uv.data(), 4);
    skipping->SetSubMeshCount(1, false);
    const uint32_t triangle[] = {1, 2, 3};
    ASSERT_TRUE(skipping->SetTriangles(triangle, 3, 0, 0));
    Ruvov::GameObject* skippingObject = NewTreePrefab("Flower", skipping, {NewMaterial(plainShader)});

    Ruvov::GameObject* plain = NewDetailMesh(true);
    details().m_DetailPrototypes = {MeshPrototype(plain)};
    Fill(0, 0, {0}, 2);
    for (Ruvov::GameObject* shown : {plain, skippingObject})
    {
        // The prototype is swapped in place and the patch keeps its counts, so UpdatePrototypes
        // alone has to refresh everything derived from the old mesh.
        details().m_DetailPrototypes[0].prototype = shown;
        details().UpdatePrototypes();
        Mesh* mesh = Build(0, 0, kDetailMeshLit);
        ASSERT_NE(mesh, nullptr);
        std::vector<uint32_t> indices;
        mesh->GetTriangles(indices);
        const auto [low, high] = std::minmax_element(indices.begin(), indices.end());
        // The range is derived from the indices in use. The plain mesh gives 128 instances x 3
        // corners, indices 0 to 383, so first 0 and count 384. If four corners are copied per
        // instance of the other, its indices run 1 to 511: first 1, count 511.
        EXPECT_EQ(mesh->GetSubMesh(0).firstVertex, *low) << mesh->GetVertexCount();
        EXPECT_EQ(mesh->GetSubMesh(0).vertexCount, *high - *low + 1) << mesh->GetVertexCount();
    }
}

TEST_F(DetailDatabaseTest, StoredPatchesThatWouldBeReadOutOfBoundsLoseTheirDetails)
{
    details().m_DetailPrototypes = {GrassPrototype(kDetailGrass)};
    Fill(0, 0, {0}, 1);
    Fill(1, 0, {3}, 1);                                      // no such prototype
    Fill(0, 1, {0}, 1);
    details().EditPatches()[2].numberOfObjects.resize(10);        // not 8 x 8
    Fill(1, 1, {0}, 1);
    {
        // The capture lives in its own block, so it ends before the later checks start captures of
        // their own.
        LogCapture log;
        details().CheckPatches("Meadow");
        EXPECT_TRUE(Logged(log, "Terrain data Meadow has 2 broken detail patches"));
    }
    // A broken patch is emptied on its own: the two good patches keep their details and the patch
    // count stays as it was.
    EXPECT_FALSE(details().IsPatchEmpty(0, 0));
    EXPECT_TRUE(details().IsPatchEmpty(1, 0));
    EXPECT_TRUE(details().IsPatchEmpty(0, 1));
    EXPECT_FALSE(details().IsPatchEmpty(1, 1));

    // One value below and one above what is accepted. Unlike a single broken patch, a bad sample
    // count invalidates the whole layout, so the patch count drops to 0 and the list is emptied.
    for (int samples : {0, 65})
    {
        Fill(0, 0, {0}, 1);
        details().m_PatchSamples = samples;
        LogCapture log;
        details().CheckPatches("Meadow");
        EXPECT_TRUE(Logged(log, "Terrain data Meadow has a broken detail layout")) << samples;
        EXPECT_EQ(details().m_PatchCount, 0) << samples;
        EXPECT_TRUE(details().GetPatches().empty()) << samples;
        // The check has just cleared the layout. It is restored here because the next pass fills
        // patch 0 again, and the case after the loop needs a patch count of 2 to disagree with.
        details().m_PatchSamples = kDetailSamples;
        details().m_PatchCount = kDetailPatches;
        details().EditPatches().resize(kDetailPatches * kDetailPatches);
    }

    details().EditPatches().resize(3); // not 2 x 2
    LogCapture log;
    details().CheckPatches("Meadow");
    EXPECT_TRUE(Logged(log, "patch list does not match the patch count"));
    EXPECT_EQ(details().m_PatchCount, 0);
}
} // namespace

namespace
{
// FNV-1a over every vertex's channel bytes (padding left out), the index
// buffer and the mesh's and sub-mesh's bounds.
std::uint64_t MeshBytesHash(const Mesh& mesh)
{
    // The running hash is shared by all calls of `add`, so the order of channels, indices and
    // bounds is part of the result. The multiplication wraps modulo 2^64, which is well defined
    // for unsigned integers.
    std::uint64_t hash = 14695981039346656037ull;
    auto add = [&](const void* bytes, size_t size) {
        for (size_t i = 0; i < size; ++i)
            hash = (hash ^ static_cast<const std::uint8_t*>(bytes)[i]) * 1099511628211ull;
    };
    const VertexData& data = mesh.GetVertexData();
    // The payload size of each channel in channel order. Stepping uses the buffer's own stride
    // while hashing uses these sizes, so bytes between elements do not affect the result.
    const size_t sizes[6] = {sizeof(Vector3f), sizeof(Vector3f), sizeof(ColorRGBA32), sizeof(Vector2f),
                             sizeof(Vector2f), sizeof(Vector4f)};
    for (uint32_t channel = 0; channel < 6; ++channel)
    {
        // A missing channel adds nothing to the hash.
        if (!data.HasChannel(int(channel)))
            continue;
        const StrideIterator<std::uint8_t> it = data.MakeStrideIterator<std::uint8_t>(int(channel));
        for (uint32_t i = 0; i < mesh.GetVertexCount(); ++i)
            add(&it[i], sizes[channel]);
    }
    std::vector<uint32_t> indices;
    mesh.GetTriangles(indices);
    add(indices.data(), indices.size() * sizeof(uint32_t));
    add(&mesh.GetBounds(), sizeof(AABB));
    add(&mesh.GetSubMesh(0).localAABB, sizeof(AABB));
    return hash;
}
} // namespace

// Patch meshes of each mode, a thinned density and the vertex cap, pinned
// by the bytes they are built with.
TEST_F(DetailDatabaseTest, PatchMeshesKeepTheirBytes)
{
    DetailPrototype grass = GrassPrototype(kDetailGrass);
    grass.healthyColor = ColorRGBAf{0.2f, 0.9f, 0.1f, 1.0f};
    DetailPrototype billboard = GrassPrototype(kDetailBillboard);
    billboard.minHeight = 0.5f;
    billboard.maxHeight = 2.5f;
    // A mesh drawn as grass: three corners and one triangle an instance.
    DetailPrototype meshGrass = MeshPrototype(NewDetailMesh(true));
    meshGrass.renderMode = kDetailGrass;
    meshGrass.noiseSpread = 0.37f;
    // The position in this list is the layer number used by the fills below: 0 and 3 are grass
    // quads, 1 billboards, 2 and 4 lit meshes, and 5 a mesh drawn in grass mode. Inserting a
    // prototype would shift them and change the hashes.
    details().m_DetailPrototypes = {grass, billboard, MeshPrototype(NewDetailMesh(true)), GrassPrototype(kDetailGrass),
                                    MeshPrototype(NewDetailMesh(true, 1, true, {0, 2, 1})), meshGrass};
    details().UpdatePrototypes();
    Fill(0, 0, {0, 1, 2}, 3);
    // Two grass layers of 255 ask for 130560 vertices, so this patch exercises the cap.
    Fill(1, 1, {0, 3}, 255);
    Fill(1, 0, {2, 4}, 2); // the second names its corners out of order
    // At full density the patch has 448 instances per layer: 448 x 3 + 448 x 4 = 3136 vertices,
    // mixing three-corner and four-corner objects in one mesh.
    Fill(0, 1, {5, 0}, 7); // cells of 7, and of 1 to 5 when thinned
    const struct
    {
        int x, z, mode;
        float density;
        std::uint64_t hash;
    } cases[] = {
        {0, 0, kDetailGrass, 1.0f, 2717868740630042901ull},
        {0, 0, kDetailGrass, 0.6f, 18263809399603809979ull},
        {0, 0, kDetailBillboard, 1.0f, 5361066981782596185ull},
        {0, 0, kDetailMeshLit, 1.0f, 8249885569343873279ull},
        {1, 1, kDetailGrass, 1.0f, 602827738750497033ull},
        {1, 1, kDetailGrass, 0.6f, 666024235288675725ull}, // fewer vertices than counted ahead
        {1, 0, kDetailMeshLit, 1.0f, 16302593907325988569ull},
        {0, 1, kDetailGrass, 1.0f, 5369822200273088579ull},
        {0, 1, kDetailGrass, 0.6f, 15022722329657187730ull},
        {0, 1, kDetailGrass, 0.3f, 9658726226981180243ull},
    };
    for (const auto& c : cases)
    {
        Mesh* mesh = Build(c.x, c.z, c.mode, c.density);
        ASSERT_NE(mesh, nullptr);
        // The hash works on the stored bits, so a change in the order of random draws, in the
        // order of vertices or in float rounding can fail here even when the mesh looks the same.
        EXPECT_EQ(MeshBytesHash(*mesh), c.hash) << c.x << ", " << c.z << " mode " << c.mode << " density " << c.density;
    }
}
