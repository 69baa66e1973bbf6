// A canvas's batched meshes: runs packed into "BatchedMesh" assets with
// their sub-meshes, indices and bounds, the per-sub-mesh materials, texture
// blocks and nested-canvas flags, and the ownership of meshes and blocks
// over rebuilds.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/UI/BatchedMesh.h"

using UI::BatchElement;
using UI::BatchMeshEntry;
using UI::BatchMeshMap;
using UI::UIVertex;

namespace
{
// Quads in a row along x, 10 units apart, so that neighbours do not overlap.
class BatchedMeshTest : public ::testing::Test
{
protected:
    // Entries go before the objects, so no entry is left when the textures and materials it was
    // built from are destroyed. A test that destroys an owned object itself must also take it out
    // of owned, or it would be destroyed twice here.
    void TearDown() override
    {
        entries.clear();
        for (Object* object : owned)
            DestroySingleObject(object);
    }

    // An element of `vertexCount` white vertices at x = 20 * slot.
    BatchElement& Add(int material, int vertexCount, int texture = 0)
    {
        const int slot = int(elements.size());
        // Elements keep pointers into these inner vectors. Growing the outer vector moves the
        // inner ones without moving their heap buffers, so earlier pointers stay valid.
        auto& vertices = vertexStore.emplace_back(size_t(vertexCount));
        for (int v = 0; v < vertexCount; ++v)
        {
            UIVertex& out = vertices[size_t(v)];
            // The four corners (0, 0), (4, 0), (0, 4), (4, 4) repeat every four vertices, so an
            // element of any size from four up covers the same 4 by 4 square.
            out.position = Vector3f(float(v % 2) * 4, float((v / 2) % 2) * 4, 0);
            out.normal = Vector3f(0, 0, -1);
            out.color = {255, 255, 255, 255};
            out.tangent = {1, 0, 0, -1};
        }
        BatchElement& e = elements.emplace_back();
        e.material = material;
        e.texture = texture;
        e.ownerIndex = slot;
        // The matrix and the rect put the element in the same place. Slots are 20 apart and 4
        // wide, so no two elements overlap. The returned reference is good until the next Add,
        // which may move the elements.
        e.matrix.SetTranslate(Vector3f(float(slot) * 20, 0, 0));
        e.rect = {float(slot) * 20, 0, 4, 4};
        e.vertices = vertices.data();
        e.vertexCount = vertexCount;
        return e;
    }
    void AddPlaceholder()
    {
        // Takes the next slot as Add does, but has no vertices, material or texture. The size is
        // read after the element was added, hence the minus one.
        BatchElement& e = elements.emplace_back();
        e.isNestedCanvas = true;
        e.ownerIndex = int(elements.size()) - 1;
        e.rect = {float(elements.size() - 1) * 20, 0, 4, 4};
    }

    // Uses the same entries every time, so a second call in a test is a rebuild over the meshes
    // and blocks of the first.
    void Build(float canvasAlpha = 1)
    {
        UI::BuildBatches(elements.data(), int(elements.size()), canvasAlpha, entries);
    }

    Texture2D* NewTexture()
    {
        auto* texture =
            static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
        // Registered at once, so the texture is destroyed in TearDown even when an assertion ends
        // the test early.
        owned.push_back(texture);
        return texture;
    }

    // The indices of one sub-mesh, copied out as the mesh holds them, counted from the mesh's
    // first vertex and not the run's. A sub-mesh without a buffer gives an empty vector.
    std::vector<uint16_t> Indices(const Mesh& mesh, int subMesh) const
    {
        const SubMesh& run = mesh.GetSubMesh(subMesh);
        const uint16_t* first = mesh.GetSubMeshBuffer(uint32_t(subMesh));
        return first == nullptr ? std::vector<uint16_t>() : std::vector<uint16_t>(first, first + run.indexCount);
    }

    std::vector<std::vector<UIVertex>> vertexStore;
    std::vector<BatchElement> elements;
    std::vector<Object*> owned;
    // Lives across the builds of one test, which is what makes the tests of kept meshes possible.
    BatchMeshMap entries;
};

// The block of a run whose texture does not resolve: the built-in white
// texture once it exists (it lives for the process), else none.
::testing::AssertionResult BindsTheWhiteFallback(const MaterialPropertyBlock* block)
{
    // Whether the white texture exists depends on which suites ran earlier in the process, so both
    // outcomes are accepted, each with its own check.
    const Texture2D* white = GetBuiltinWhiteTexture();
    if (white == nullptr)
        return block == nullptr ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "a block bound";
    if (block == nullptr || block->GetProperties().size() != 1)
        return ::testing::AssertionFailure() << "no single-texture block";
    // The block keeps the texture's ID in a value slot, and bit_cast reads the same bits back as
    // an ID.
    if (std::bit_cast<TextureID>(block->GetValues()[0]) != white->GetTextureID())
        return ::testing::AssertionFailure() << "bound another texture";
    return ::testing::AssertionSuccess();
}

const UIVertex* MeshVertices(const Mesh& mesh)
{
    // The cast holds because the position is the first member of UIVertex and the vertices are
    // interleaved, so the position channel starts where the first vertex does.
    return reinterpret_cast<const UIVertex*>(mesh.GetVertexData().GetChannelPointer(kChannelVertex));
}

TEST_F(BatchedMeshTest, NothingDrawableLeavesEntryZeroWithAnEmptyNamedMesh)
{
    Add(0, 4); // no material: left out
    Build();
    // The element is dropped, yet entry zero and its mesh are still made, so callers can read
    // entries[0].
    ASSERT_EQ(entries.size(), 1u);
    const BatchMeshEntry& entry = entries[0];
    ASSERT_NE(entry.mesh, nullptr);
    EXPECT_EQ(entry.mesh->GetName(), std::string("BatchedMesh"));
    EXPECT_EQ(entry.mesh->GetHideFlags(), 13);
    EXPECT_EQ(entry.mesh->GetVertexCount(), 0u);
    EXPECT_TRUE(entry.materials.empty());
    EXPECT_EQ(UI::GetBatchMeshBounds(entry), AABB());
}

TEST_F(BatchedMeshTest, APlaceholderBetweenRunsIsAnEmptyFlaggedSubMesh)
{
    Texture2D* texture = NewTexture();
    Add(1, 4, texture->GetInstanceID());
    AddPlaceholder();
    Add(2, 8);
    Build();
    const BatchMeshEntry& entry = entries[0];
    const Mesh& mesh = *entry.mesh;
    ASSERT_EQ(mesh.GetSubMeshCount(), 3);
    // The placeholder adds a sub-mesh but no vertices: 4 + 0 + 8 = 12. The third sub-mesh
    // therefore starts at vertex 4.
    EXPECT_EQ(mesh.GetVertexCount(), 12u);
    EXPECT_EQ(Indices(mesh, 0), (std::vector<uint16_t>{0, 1, 2, 2, 3, 0}));
    EXPECT_TRUE(Indices(mesh, 1).empty());
    EXPECT_EQ(Indices(mesh, 2), (std::vector<uint16_t>{4, 5, 6, 6, 7, 4, 8, 9, 10, 10, 11, 8}));
    EXPECT_EQ(mesh.GetSubMesh(2).firstVertex, 4u);
    EXPECT_EQ(mesh.GetSubMesh(2).vertexCount, 8u);

    ASSERT_EQ(entry.materials.size(), 3u);
    EXPECT_EQ(entry.materials[0], 1);
    EXPECT_EQ(entry.materials[2], 2);
    // Flags, materials and blocks all have one item per sub-mesh, so the index of a sub-mesh is
    // valid in each of them.
    EXPECT_EQ((std::vector<uint8_t>(entry.nestedCanvasFlags.begin(), entry.nestedCanvasFlags.end())),
              (std::vector<uint8_t>{0, 1, 0}));
    ASSERT_EQ(entry.propertyBlocks.size(), 3u);
    ASSERT_NE(entry.propertyBlocks[0], nullptr);
    EXPECT_EQ(entry.propertyBlocks[1], nullptr);
    EXPECT_TRUE(BindsTheWhiteFallback(entry.propertyBlocks[2])); // texture 0
    const MaterialPropertyBlock& block = *entry.propertyBlocks[0];
    ASSERT_EQ(block.GetProperties().size(), 1u);
    EXPECT_EQ(block.GetProperties()[0].name, FastPropertyName("_MainTex").index);
    EXPECT_EQ(block.GetProperties()[0].textureDimension, texture->GetDimension());
    EXPECT_EQ(std::bit_cast<TextureID>(block.GetValues()[0]), texture->GetTextureID());
}

TEST_F(BatchedMeshTest, TextureIDsThatAreNotTexturesBindNoTextureOfTheirOwn)
{
    Texture2D* destroyed = NewTexture();
    const int gone = destroyed->GetInstanceID();
    DestroySingleObject(destroyed);
    // The destroyed texture was the one object owned, so clearing the list keeps TearDown from
    // destroying it again.
    owned.clear();
    Add(1, 4, gone);
    Add(2, 4, 987654321);
    Build();
    // The ID of a live object of another class. The mesh has to exist first, hence the build
    // before; the rebuild keeps that mesh, so the ID still names it while it is looked up.
    const int notATexture = entries[0].mesh->GetInstanceID();
    Add(3, 4, notATexture);
    Build();
    ASSERT_EQ(entries[0].propertyBlocks.size(), 3u);
    for (MaterialPropertyBlock* block : entries[0].propertyBlocks)
        EXPECT_TRUE(BindsTheWhiteFallback(block));
}

// Runs that are not whole quads index only their own whole quads, so no
// index reaches into the next run's vertices.
TEST_F(BatchedMeshTest, RunsOfSixAndTenVerticesIndexTheirOwnWholeQuads)
{
    Add(1, 6);
    Add(2, 10);
    Build();
    const Mesh& mesh = *entries[0].mesh;
    ASSERT_EQ(mesh.GetSubMeshCount(), 2);
    EXPECT_EQ(mesh.GetVertexCount(), 16u);
    EXPECT_EQ(Indices(mesh, 0), (std::vector<uint16_t>{0, 1, 2, 2, 3, 0}));
    EXPECT_EQ(Indices(mesh, 1), (std::vector<uint16_t>{6, 7, 8, 8, 9, 6, 10, 11, 12, 12, 13, 10}));
    EXPECT_EQ(mesh.GetSubMesh(0).firstVertex, 0u);
    // The sub-mesh counts the 4 vertices it indexes, not the 6 of its run. The other two stay in
    // the mesh, which is why the next sub-mesh starts at 6.
    EXPECT_EQ(mesh.GetSubMesh(0).vertexCount, 4u);
    EXPECT_EQ(mesh.GetSubMesh(1).firstVertex, 6u);
    EXPECT_EQ(mesh.GetSubMesh(1).vertexCount, 8u);
}

TEST_F(BatchedMeshTest, VerticesLandInCanvasSpaceWithBoundsPerRunAndMesh)
{
    Add(1, 4);
    Add(2, 4).color = {1, 1, 1, 0.5f};
    Build(0.5f);
    const Mesh& mesh = *entries[0].mesh;
    const UIVertex* vertices = MeshVertices(mesh);
    ASSERT_NE(vertices, nullptr);
    // Vertex 5 is the second element's vertex 1: local x 4 plus the slot's 20.
    EXPECT_EQ(vertices[5].position, Vector3f(24, 0, 0));
    // Canvas alpha 0.5 is 128/255; the second element halves it again.
    EXPECT_EQ(vertices[0].color.a, 128);
    EXPECT_EQ(vertices[4].color.a, 64);
    EXPECT_EQ(vertices[4].color.r, 255);
    // The second quad spans 20 to 24 in x and 0 to 4 in y, so its centre is (22, 2) with extents
    // of 2. Both quads together span 0 to 24, which gives centre 12 and extent 12.
    EXPECT_EQ(mesh.GetSubMesh(1).localAABB, (AABB{{22, 2, 0}, {2, 2, 0}}));
    EXPECT_EQ(UI::GetBatchMeshBounds(entries[0]), (AABB{{12, 2, 0}, {12, 2, 0}}));
}

TEST_F(BatchedMeshTest, RunsPastTheLimitGoToFurtherMeshes)
{
    Add(1, 40000);
    Add(2, 30000);
    Build();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].mesh->GetVertexCount(), 40000u);
    EXPECT_EQ(entries[1].mesh->GetVertexCount(), 30000u);
    EXPECT_EQ(entries[1].materials[0], 2);
    // Indices start again at 0 in the second mesh. Counted on from the first they would begin at
    // 40000.
    EXPECT_EQ(Indices(*entries[1].mesh, 0)[0], 0);

    // A smaller rebuild leaves entry 1 in the map without a mesh.
    elements.pop_back();
    Build();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].mesh, nullptr);
    EXPECT_TRUE(entries[1].materials.empty());
    EXPECT_EQ(UI::GetBatchMeshBounds(entries[1]), AABB());
}

TEST_F(BatchedMeshTest, ARunOverTheLimitLogsOnceDrawsNothingAndASmallerRebuildDrawsAgain)
{
    Add(5, 70000);
    {
        LogCapture log;
        Build();
        std::vector<std::string> errors;
        // Keeps the prints that mention vertices, so an unrelated message cannot upset the count
        // of one.
        for (const CapturedPrint& print : log.Prints())
            if (print.text.find("vertices") != std::string::npos)
                errors.push_back(print.text);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Canvas element contains more than 65535 vertices. This is not supported"),
                  std::string::npos);
    }
    ASSERT_EQ(entries.size(), 2u);
    // The run does not fit the first mesh, so that one is closed empty and the run goes to entry
    // 1. There it keeps its material but gets no vertices, indices or sub-mesh.
    EXPECT_EQ(entries[0].mesh->GetSubMeshCount(), 0);
    const Mesh& over = *entries[1].mesh;
    EXPECT_EQ(over.GetVertexCount(), 0u);
    EXPECT_EQ(over.GetSubMeshCount(), 0);
    EXPECT_EQ(over.GetTotalIndexCount(), 0u);
    ASSERT_EQ(entries[1].materials.size(), 1u);
    EXPECT_EQ(entries[1].materials[0], 5);

    // The store still holds 70000 vertices; the element now uses the first 400. They make 100
    // quads, or 600 indices, and fit entry 0, so entry 1 loses its mesh.
    elements[0].vertexCount = 400;
    Build();
    EXPECT_EQ(entries[0].mesh->GetVertexCount(), 400u);
    EXPECT_EQ(entries[0].mesh->GetTotalIndexCount(), 600u);
    EXPECT_EQ(entries[1].mesh, nullptr);
}

TEST_F(BatchedMeshTest, ClearingFreesMeshesAndMaterialsButKeepsFlagsAndEntries)
{
    Add(1, 4);
    AddPlaceholder();
    Build();
    // The ID is read while the mesh pointer is still set. Looking it up afterwards proves that the
    // mesh was destroyed and not merely dropped from the entry.
    const int meshID = entries[0].mesh->GetInstanceID();
    UI::ClearBatchMeshes(entries);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].mesh, nullptr);
    EXPECT_EQ(Object::IDToPointer(meshID), nullptr);
    EXPECT_TRUE(entries[0].materials.empty());
    // A capacity of zero shows that the storage was given back, which emptying the list alone
    // would not do.
    EXPECT_EQ(entries[0].materials.capacity(), 0u);
    EXPECT_TRUE(entries[0].propertyBlocks.empty());
    EXPECT_EQ(entries[0].nestedCanvasFlags.size(), 2u);
}

// Rebuilds refill the meshes they already have: the same mesh object lives
// on, nothing leaks, and the contents are those of the latest build.
TEST_F(BatchedMeshTest, AThousandRebuildsOfOneBatchKeepTheSameMeshAlive)
{
    Texture2D* texture = NewTexture();
    Add(1, 4, texture->GetInstanceID());
    Add(2, 8, texture->GetInstanceID());
    AddPlaceholder();
    Build();
    // Counted after the first build, so the mesh is already included and any rise is something the
    // rebuilds left behind.
    const size_t loaded = SnapshotLoadedObjects().size();
    Mesh* const kept = entries[0].mesh;
    for (int i = 0; i < 1000; ++i)
    {
        // The alpha runs through 0.1 to 1.0, so neighbouring builds have different vertex colours
        // and the mesh has to be refilled, not just found again.
        Build(float(i % 10) / 10 + 0.1f);
        ASSERT_EQ(entries[0].mesh, kept);
    }
    EXPECT_EQ(SnapshotLoadedObjects().size(), loaded);
    EXPECT_EQ(entries[0].mesh->GetSubMeshCount(), 3);
    EXPECT_NE(entries[0].propertyBlocks[1], nullptr);
}

// Rebuilt with other textures, a placeholder where a run was and fewer
// runs, the entry's blocks bind what the latest build holds and nothing else.
TEST_F(BatchedMeshTest, ARebuildsBlocksBindOnlyTheLatestTextures)
{
    Texture2D* first = NewTexture();
    Texture2D* second = NewTexture();
    Add(1, 4, first->GetInstanceID());
    Add(2, 4, first->GetInstanceID());
    Add(3, 4, second->GetInstanceID());
    Build();
    ASSERT_EQ(entries[0].propertyBlocks.size(), 3u);

    // Slots are counted from the number of elements, so after the clear the new ones start at slot
    // 0 again.
    elements.clear();
    vertexStore.clear();
    Add(1, 4, second->GetInstanceID());
    AddPlaceholder();
    Build();
    const BatchMeshEntry& entry = entries[0];
    ASSERT_EQ(entry.propertyBlocks.size(), 2u);
    ASSERT_NE(entry.propertyBlocks[0], nullptr);
    ASSERT_EQ(entry.propertyBlocks[0]->GetProperties().size(), 1u);
    // Run 0 had the first texture before, so its block must have been changed. Index 1 had a block
    // too and must now have none, because a placeholder binds nothing.
    EXPECT_EQ(std::bit_cast<TextureID>(entry.propertyBlocks[0]->GetValues()[0]), second->GetTextureID());
    EXPECT_EQ(entry.propertyBlocks[1], nullptr);
    // A placeholder's material is 0, which keeps the list in step with the sub-meshes.
    EXPECT_EQ((std::vector<int>(entry.materials.begin(), entry.materials.end())), (std::vector<int>{1, 0}));
}

// A run's block is kept while it binds just the run's texture; one holding
// anything more is refilled by the next rebuild.
TEST_F(BatchedMeshTest, ARebuildRefillsABlockHoldingMoreThanItsTexture)
{
    Texture2D* texture = NewTexture();
    Add(1, 4, texture->GetInstanceID());
    Build();
    MaterialPropertyBlock* const block = entries[0].propertyBlocks[0];
    ASSERT_NE(block, nullptr);
    Build();
    ASSERT_EQ(entries[0].propertyBlocks[0], block);
    // Adds a second property from outside the build. The rebuild must notice it although the
    // texture has not changed, and must clean the same block object instead of making a new one.
    block->AddPropertyFloat(FastPropertyName("_Extra"), 1);
    Build();
    ASSERT_EQ(entries[0].propertyBlocks[0], block);
    ASSERT_EQ(block->GetProperties().size(), 1u);
    EXPECT_EQ(block->GetProperties()[0].name, FastPropertyName("_MainTex").index);
    EXPECT_EQ(std::bit_cast<TextureID>(block->GetValues()[0]), texture->GetTextureID());
}

// A kept mesh shows what the latest build holds: fewer elements, then none.
TEST_F(BatchedMeshTest, AKeptMeshShrinksToTheLatestBuildAndEmptiesWithNoElements)
{
    Add(1, 8);
    Add(2, 4);
    Build();
    Mesh* const kept = entries[0].mesh;
    ASSERT_EQ(kept->GetSubMeshCount(), 2);

    elements.pop_back();
    Build();
    // The first run's 8 vertices make two quads, or 12 indices. Nothing of the second run may
    // remain in the lists.
    ASSERT_EQ(entries[0].mesh, kept);
    EXPECT_EQ(kept->GetVertexCount(), 8u);
    EXPECT_EQ(kept->GetSubMeshCount(), 1);
    EXPECT_EQ(kept->GetTotalIndexCount(), 12u);
    ASSERT_EQ(entries[0].materials.size(), 1u);
    EXPECT_EQ(entries[0].materials[0], 1);

    elements.clear();
    Build();
    // Building with no elements empties the mesh but does not destroy it, unlike ClearBatchMeshes.
    ASSERT_EQ(entries[0].mesh, kept);
    EXPECT_EQ(kept->GetVertexCount(), 0u);
    EXPECT_EQ(kept->GetSubMeshCount(), 0);
    EXPECT_TRUE(entries[0].materials.empty());
}
} // namespace

// The built-in textures are made before the first test of the suite, so
// that they outlive each test's objects and stay for the process, as in the
// player.
class BatchedMeshWhiteTest : public BatchedMeshTest
{
protected:
    // GoogleTest calls this once, before the suite's first test. The textures are created through
    // the current device, so a recording one stands in for the call. It is a local object, and the
    // previous device must be set again before it goes out of scope.
    static void SetUpTestSuite()
    {
        RecordingGfxDevice device;
        GfxDevice* previous = GetGfxDevice();
        SetGfxDevice(&device);
        InitializeBuiltinTextures();
        SetGfxDevice(previous);
    }
};

// Untextured elements (a caret, a selection) would otherwise sample whatever
// the material holds, which draws them black.
TEST_F(BatchedMeshWhiteTest, ElementsWithoutATextureBindTheBuiltinWhiteTexture)
{
    const Texture2D* white = GetBuiltinWhiteTexture();
    ASSERT_NE(white, nullptr);

    Texture2D* texture = NewTexture();
    Texture2D* destroyed = NewTexture();
    const int gone = destroyed->GetInstanceID();
    DestroySingleObject(destroyed);
    // The destroyed texture was the last one added, so removing the last item is enough.
    owned.pop_back();
    Add(1, 4);
    Add(2, 4, texture->GetInstanceID());
    Add(3, 4, gone);
    Build();
    const BatchMeshEntry& entry = entries[0];
    ASSERT_EQ(entry.propertyBlocks.size(), 3u);
    // Run 0 has texture 0 and run 2 the ID of a destroyed texture; both must end in the same
    // fallback.
    for (int r : {0, 2})
    {
        ASSERT_NE(entry.propertyBlocks[size_t(r)], nullptr) << r;
        const MaterialPropertyBlock& block = *entry.propertyBlocks[size_t(r)];
        ASSERT_EQ(block.GetProperties().size(), 1u);
        EXPECT_EQ(block.GetProperties()[0].name, FastPropertyName("_MainTex").index);
        EXPECT_EQ(block.GetProperties()[0].textureDimension, white->GetDimension());
        EXPECT_EQ(std::bit_cast<TextureID>(block.GetValues()[0]), white->GetTextureID());
    }
    EXPECT_EQ(std::bit_cast<TextureID>(entry.propertyBlocks[1]->GetValues()[0]), texture->GetTextureID());
    // Without this the check of run 1 would prove nothing, since a fallback there could carry an
    // equal ID.
    EXPECT_NE(texture->GetTextureID(), white->GetTextureID());
}

TEST_F(BatchedMeshTest, EachSubMeshDrawsTheMaterialItsIDNamesNow)
{
    const auto newMaterial = [this] {
        Object* material = Object::Produce(Ruvov::Material::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        // Owned like the textures, so materials must also be taken out of the list by a test that
        // destroys them.
        owned.push_back(material);
        return static_cast<Ruvov::Material*>(material);
    };
    Ruvov::Material* first = newMaterial();
    Ruvov::Material* second = newMaterial();
    Add(first->GetInstanceID(), 4);
    Add(second->GetInstanceID(), 4);
    Build();
    // The reference is used across the rebuild below, which refills entry 0 in place.
    const BatchMeshEntry& entry = entries[0];
    EXPECT_EQ(entry.GetMaterial(0), first);
    EXPECT_EQ(entry.GetMaterial(1), second);

    // A rebuild with the materials swapped answers the new ones.
    elements[0].material = second->GetInstanceID();
    elements[1].material = first->GetInstanceID();
    Build();
    EXPECT_EQ(entry.GetMaterial(0), second);
    EXPECT_EQ(entry.GetMaterial(1), first);

    // A destroyed material is none, never the freed object.
    DestroySingleObject(second);
    // Compares pointer values without reading the destroyed object, and keeps TearDown from
    // destroying it a second time.
    owned.erase(std::find(owned.begin(), owned.end(), second));
    EXPECT_EQ(entry.GetMaterial(0), nullptr);
    EXPECT_EQ(entry.GetMaterial(1), first);
}
