// The filter handing its mesh over, the renderer's cached mesh and its
// messages, local bounds, the scaled copy, drawing and batch runs.
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Filters/Tests/FilterTestSupport.h"
#include "Runtime/Filters/Tests/TestMeshParticleEmitter.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Meshes/DrawUtil.h"
#include "Runtime/Renderers/Testing/TestRenderer.h"

#include <algorithm>

namespace
{
// Checks how a mesh travels from a filter to a renderer and what the renderer derives from it:
// bounds, keys, a scaled copy and draw calls. The tests use the FilterTest fixture, whose helpers
// create meshes, game objects and components, and whose recording device logs draws as text.
// Meshes in the fixture's list belong to it, so a test that destroys one takes it off the list
// first, and one that creates its own puts it on. The helpers here bind the position channel,
// build batch items and count log lines.
ChannelAssigns PositionsOnly()
{
    ChannelAssigns channels;
    channels.Bind(0, 1);
    return channels;
}

// Transform type 0 and a default matrix keep the transform from influencing how a run is split.
BatchItem ItemOf(MeshRenderer& renderer, int subset = 0)
{
    BatchItem item{};
    item.worldMatrix = Matrix4x4f();
    item.renderer = &renderer;
    item.subsetIndex = subset;
    item.transformType = 0;
    return item;
}

// Counts the calls whose text begins with the prefix; a match further in does not count.
std::size_t CountPrefix(const std::vector<std::string>& calls, const std::string& prefix)
{
    return std::size_t(std::count_if(calls.begin(), calls.end(),
                                     [&](const std::string& call) { return call.rfind(prefix, 0) == 0; }));
}
} // namespace

TEST_F(FilterTest, FilterGivesItsMeshToTheMeshRendererOnlyAndToOneAddedLater)
{
    Mesh* mesh = NewMesh();
    Ruvov::GameObject* gameObject = NewGameObject();
    Add<TestRenderer>(*gameObject); // another renderer class: left alone
    auto* filter = Add<MeshFilter>(*gameObject);
    filter->SetSharedMesh(mesh);
    // Added after the filter already holds its mesh, so the mesh must reach the renderer without
    // another set.
    auto* renderer = Add<MeshRenderer>(*gameObject);
    EXPECT_EQ(renderer->GetCachedMesh(), mesh);
    // One user is the mesh renderer alone: neither the other renderer class nor the filter is
    // registered with the mesh.
    EXPECT_EQ(mesh->GetObjectUsers().GetSize(), 1u);

    Mesh* other = NewMesh();
    filter->SetSharedMesh(other);
    EXPECT_EQ(renderer->GetSharedMesh(), PPtr<Mesh>(other));
    // Changing the mesh must unlink the renderer from the old one, or the old mesh would go on
    // notifying it.
    EXPECT_EQ(mesh->GetObjectUsers().GetSize(), 0u);
    EXPECT_EQ(other->GetObjectUsers().GetSize(), 1u);
}

// The emitter gets the filter's mesh on every set, and on a later hand-off
// only when it holds another; without its module's access it is left alone.
TEST_F(FilterTest, FilterGivesItsMeshToTheMeshParticleEmitter)
{
    Mesh* mesh = NewMesh();
    Ruvov::GameObject* gameObject = NewGameObject();
    auto* emitter = Add<TestMeshParticleEmitter>(*gameObject);
    auto* filter = Add<MeshFilter>(*gameObject);
    filter->SetSharedMesh(mesh);
    EXPECT_EQ(emitter->mesh, PPtr<Mesh>()) << "no access installed";

    // The access hooks are shared by all filters, so installing them takes effect for the filter
    // already in place.
    TestMeshParticleEmitter::InstallAccess();
    filter->SetSharedMesh(mesh);
    EXPECT_EQ(emitter->mesh, PPtr<Mesh>(mesh));
    EXPECT_EQ(emitter->sets, 1);
    filter->SetSharedMesh(mesh);
    EXPECT_EQ(emitter->sets, 2) << "a set does not compare first";
    filter->AssignMeshToRenderer();
    EXPECT_EQ(emitter->sets, 2) << "the hand-off compares";
    // Emptying the emitter's mesh makes the comparison fail, so this hand-off sets it again and
    // the count goes from 2 to 3.
    emitter->mesh = PPtr<Mesh>();
    filter->AssignMeshToRenderer();
    EXPECT_EQ(emitter->mesh, PPtr<Mesh>(mesh));
    EXPECT_EQ(emitter->sets, 3);
    // Puts back empty hooks, because they are static and would otherwise carry over into later
    // tests.
    MeshFilter::SetMeshParticleEmitterAccess(MeshFilter::MeshParticleEmitterAccess());
}

TEST_F(FilterTest, AFilterWithoutAGameObjectOnlyStoresItsMesh)
{
    // Made without a game object, so there are no sibling components to hand the mesh to and the
    // test destroys the filter itself.
    auto* filter = static_cast<MeshFilter*>(Object::Produce(MeshFilter::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    Mesh* mesh = NewMesh();
    filter->SetSharedMesh(mesh);
    filter->AssignMeshToRenderer();
    EXPECT_EQ(filter->GetSharedMesh(), PPtr<Mesh>(mesh));
    DestroySingleObject(filter);
}

TEST_F(FilterTest, ANewMeshClearsSubsetIndicesButTheFirstMeshKeepsThem)
{
    Ruvov::GameObject* gameObject = NewGameObject();
    auto* renderer = Add<MeshRenderer>(*gameObject);
    renderer->SetMaterialCount(2);
    // Set while the renderer has no mesh yet; the two material slots give the list its two
    // entries.
    renderer->SetSubsetIndex(0, 1);
    renderer->SetSharedMesh(NewMesh({1, 1}));
    EXPECT_EQ(renderer->GetSubsetIndices().size(), 2u);
    // Replacing one mesh by another drops the list, even though the new mesh has the same sub-mesh
    // layout.
    renderer->SetSharedMesh(NewMesh({1, 1}));
    EXPECT_TRUE(renderer->GetSubsetIndices().empty());
}

TEST_F(FilterTest, LocalBoundsFollowTheSubMeshesTheSlotsDraw)
{
    Mesh* mesh = NewMesh({1, 2, 1}); // x ranges [0,1], [1,3], [3,4]
    MeshRenderer* renderer = NewRenderer(mesh);
    AABB world;
    renderer->GetWorldAABB(world);
    // The whole mesh spans x from 0 to 4 and y from 0 to 1, hence centre (2, 0.5) and half-sizes
    // (2, 0.5).
    EXPECT_EQ(world.m_Center, Vector3f(2, 0.5f, 0));
    EXPECT_EQ(world.m_Extent, Vector3f(2, 0.5f, 0));

    renderer->SetSubsetIndex(0, 1); // one slot: that sub-mesh's bounds
    renderer->GetWorldAABB(world);
    // Sub-mesh 1 spans x from 1 to 3. Its centre equals that of the whole mesh, so the extent is
    // what proves the change.
    EXPECT_EQ(world.m_Center, Vector3f(2, 0.5f, 0));
    EXPECT_EQ(world.m_Extent, Vector3f(1, 0.5f, 0));

    renderer->SetMaterialCount(2);
    renderer->SetSubsetIndex(0, 0);
    renderer->SetSubsetIndex(1, 7); // beyond the count: the last sub-mesh
    renderer->GetWorldAABB(world);
    // Slot 0 gives [0, 1] and the clamped slot 1 gives [3, 4]; their union is [0, 4], although the
    // middle sub-mesh is not drawn.
    EXPECT_EQ(world.m_Center, Vector3f(2, 0.5f, 0));
    EXPECT_EQ(world.m_Extent, Vector3f(2, 0.5f, 0));
}

TEST_F(FilterTest, MeshChangesReachTheRendererAndADestroyedMeshIsForgotten)
{
    Mesh* mesh = NewMesh({2});
    MeshRenderer* renderer = NewRenderer(mesh);
    AABB world;
    renderer->GetWorldAABB(world);
    EXPECT_EQ(world.m_Extent.x, 1.0f);

    // The first quad grows to x = 4 while the second stays within it, so the half-width goes from
    // 1 to 2.
    const Vector3f wider[] = {{0, 0, 0}, {4, 0, 0}, {4, 1, 0}, {0, 1, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    mesh->SetVertices(wider, 8);
    // The renderer has already answered one bounds query, so it must notice the change rather than
    // repeat the earlier box.
    mesh->RecalculateBounds();
    renderer->GetWorldAABB(world);
    EXPECT_EQ(world.m_Extent.x, 2.0f);

    // Off the fixture's list first, since the test destroys the mesh itself and it must not be
    // destroyed twice.
    meshes.erase(std::find(meshes.begin(), meshes.end(), mesh));
    DestroyObjectHighLevel(mesh);
    EXPECT_EQ(renderer->GetCachedMesh(), nullptr);
    EXPECT_EQ(renderer->GetMeshUsedForRendering(), nullptr);
    renderer->Render(0, PositionsOnly()); // draws nothing, reads nothing freed
}

TEST_F(FilterTest, AMeshFreedWithoutItsMessageIsNotReadAgain)
{
    Mesh* mesh = NewMesh();
    MeshRenderer* renderer = NewRenderer(mesh);
    meshes.erase(std::find(meshes.begin(), meshes.end(), mesh));
    DestroySingleObject(mesh); // the mesh only unlinks its users
    EXPECT_EQ(renderer->GetCachedMesh(), nullptr);
    EXPECT_EQ(renderer->GetMeshUsedForRendering(), nullptr);
    // With no mesh left, the sort key falls back to 0 instead of reading the mesh's ID.
    EXPECT_EQ(renderer->GetMeshSortKey(), 0);
    AABB world;
    // With a slot index set there is no sub-mesh to take bounds from, and the box must collapse to
    // zero size.
    renderer->SetSubsetIndex(0, 0);
    renderer->GetWorldAABB(world);
    EXPECT_EQ(world.m_Extent, Vector3f(0, 0, 0));
}

TEST_F(FilterTest, NonUniformScaleDrawsAScaledCopyUntilTheScaleIsUniformAgain)
{
    Mesh* mesh = NewMesh();
    MeshRenderer* renderer = NewRenderer(mesh);
    EXPECT_EQ(renderer->GetMeshUsedForRendering(), mesh);

    TransformOf(*renderer).SetLocalScale(Vector3f(2, 1, 1));
    Mesh* copy = renderer->GetMeshUsedForRendering();
    ASSERT_NE(copy, mesh);
    std::vector<Vector3f> positions(copy->GetVertexCount());
    copy->GetVertices(positions.data());
    // Corner 2 of the quad is (1, 1, 0); a scale of (2, 1, 1) baked into the copy moves it to (2,
    // 1, 0).
    EXPECT_EQ(positions[2], Vector3f(2, 1, 0));

    TransformOf(*renderer).SetLocalScale(Vector3f(2, 1, 1.000001f)); // within the tolerance: kept
    // The same pointer means that a tiny scale change does not rebuild the copy.
    EXPECT_EQ(renderer->GetMeshUsedForRendering(), copy);
    TransformOf(*renderer).SetLocalScale(Vector3f(3, 3, 3));
    // A uniform scale needs no copy, whatever its size, so the shared mesh is drawn again and the
    // copy is released.
    EXPECT_EQ(renderer->GetMeshUsedForRendering(), mesh);
    EXPECT_FALSE(renderer->HasScaledMesh());
}

TEST_F(FilterTest, ARendererWithSubsetIndicesNeverScalesOnTheCpu)
{
    MeshRenderer* renderer = NewRenderer(NewMesh());
    renderer->SetSubsetIndex(0, 0);
    TransformOf(*renderer).SetLocalScale(Vector3f(2, 1, 1));
    // A non-uniform scale would normally produce a copy, but a renderer that draws part of a
    // combined mesh keeps using the mesh itself.
    EXPECT_EQ(renderer->GetMeshUsedForRendering(), renderer->GetCachedMesh());
    EXPECT_FALSE(renderer->HasScaledMesh());
}

TEST_F(FilterTest, SortAndStaticKeysComeFromTheCachedMesh)
{
    Mesh* mesh = NewMesh();
    MeshRenderer* renderer = NewRenderer(mesh);
    // Key 0 means not part of a static batch. Setting a subset index switches the key to the
    // mesh's instance ID, so renderers of one combined mesh share it.
    EXPECT_EQ(renderer->GetStaticBatchKey(), 0);
    EXPECT_EQ(renderer->GetMeshSortKey(), int(mesh->m_InternalMeshID));
    renderer->SetSubsetIndex(0, 0);
    EXPECT_EQ(renderer->GetStaticBatchKey(), mesh->GetInstanceID());
}

TEST_F(FilterTest, SubMeshIndicesAreClampedToTheLast)
{
    Mesh* mesh = NewMesh({1, 2});
    // Compares addresses, so the function must return the mesh's own sub-mesh and not a copy.
    EXPECT_EQ(&GetSubMeshClamped(*mesh, 0), &mesh->GetSubMesh(0));
    EXPECT_EQ(&GetSubMeshClamped(*mesh, 1), &mesh->GetSubMesh(1));
    EXPECT_EQ(&GetSubMeshClamped(*mesh, 9), &mesh->GetSubMesh(1));
}

TEST_F(FilterTest, DynamicBatchingTakesSmallIndexedMeshesOnly)
{
    Mesh* mesh = NewMesh();
    // Has no triangles at all, which rules it out whatever its size.
    Mesh* unindexed = CreateMeshFromCode();
    meshes.push_back(unindexed);
    Mesh* compressed = NewMesh();
    compressed->m_StreamCompression = 1;
    struct Case
    {
        const Mesh* mesh;
        std::uint32_t channels;
        std::uint32_t vertices;
        bool batchable;
    };
    // The vertex count is an argument, so one small mesh serves for several sizes. Three channels
    // at 300 vertices and four at 225 both make 900 and pass; four at 300 make 1200 and fail. One
    // channel at 301 fails as well, so 300 is a limit of its own. Compression refuses even 4
    // vertices.
    for (const Case& c : {Case{mesh, 0x7, 300, true}, Case{mesh, 0xf, 300, false}, Case{mesh, 0x1, 301, false},
                          Case{mesh, 0xf, 225, true}, Case{unindexed, 0x1, 4, false}, Case{compressed, 0x1, 4, false}})
        EXPECT_EQ(CanUseDynamicBatching(*c.mesh, c.channels, c.vertices), c.batchable)
            << c.channels << " " << c.vertices;
}

TEST_F(FilterTest, RenderDrawsTheSubMeshRangeFromTheSharedBuffer)
{
    MeshRenderer* renderer = NewRenderer(NewMesh({1, 2}));
    device.log.Clear();
    renderer->Render(1, PositionsOnly());
    ASSERT_EQ(CountPrefix(device.log.calls, "VBO::DrawSubMesh"), 1u);
    const std::string& draw = *std::find_if(device.log.calls.begin(), device.log.calls.end(), [](const std::string& c) {
        return c.rfind("VBO::DrawSubMesh", 0) == 0;
    });
    // Sub-mesh 0 holds 6 indices of 2 bytes, so sub-mesh 1 starts at byte 12, and its two quads
    // have 12 indices. The surrounding spaces keep longer numbers such as 112 from matching.
    EXPECT_NE(draw.find(" 12 12 "), std::string::npos) << draw; // first byte 12, 12 indices
}

TEST_F(FilterTest, RunsTheDeviceCannotBatchAreDrawnItemByItemSkippingMeshlessItems)
{
    MeshRenderer* a = NewRenderer(NewMesh());
    MeshRenderer* b = NewRenderer(NewMesh());
    Ruvov::GameObject* empty = NewGameObject();
    auto* meshless = Add<MeshRenderer>(*empty);
    // The item without a mesh sits in the middle, so skipping it must not stop the one after it
    // from being drawn.
    const BatchItem items[] = {ItemOf(*a), ItemOf(*meshless), ItemOf(*b)};
    device.log.Clear();
    MeshRenderer::RenderMultiple(items, 3, PositionsOnly());
    EXPECT_EQ(CountPrefix(device.log.calls, "VBO::DrawSubMesh"), 2u);
}

TEST_F(FilterTest, TheFiltersOwnCopyIsMadeOnceAndHandedToTheRenderer)
{
    Mesh* shared = NewMesh();
    shared->SetName("Rock");
    MeshRenderer* renderer = NewRenderer(shared);
    auto* filter = static_cast<MeshFilter*>(
        renderer->GetGameObjectPtr()->QueryComponentExactType(MeshFilter::kClassID));
    Mesh* copy = filter->GetInstantiatedMesh();
    ASSERT_NE(copy, nullptr);
    // Handed to the fixture's list so that the copy is destroyed along with the other meshes.
    meshes.push_back(copy);
    EXPECT_NE(copy, shared);
    EXPECT_STREQ(copy->GetName(), "Rock Instance");
    EXPECT_EQ(renderer->GetCachedMesh(), copy);
    // A second request returns the same copy; it does not make a copy of the copy.
    EXPECT_EQ(filter->GetInstantiatedMesh(), copy) << "the filter's own copy is kept";
    // Clearing the filter's mesh must also clear the renderer's.
    filter->SetInstantiatedMesh(nullptr);
    EXPECT_EQ(renderer->GetCachedMesh(), nullptr);
}
