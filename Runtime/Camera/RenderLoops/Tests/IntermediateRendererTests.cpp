// Intermediate renderers queued for a frame and drawn by the camera pass
// through the forward loop on the recording device.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/IntermediateRendererQueue.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Renderers/IntermediateRendererPool.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/Testing/ShaderAssetFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace ShaderAssetTesting;

namespace
{
// Distance orders of the intermediate renderers in the order they drew.
std::vector<int> gIntermediateDrawn;

// The batch renderer callback notes each renderer's distance order before drawing it, and the
// recording device logs the draws. Tests queue renderers with Queue(), run RenderFrame(), then
// compare gIntermediateDrawn (what was reached, in order) with DrawLines() (what was really
// drawn).
class IntermediateRendererTest : public ShaderAssetTest
{
protected:
    void SetUp() override
    {
        ShaderAssetTest::SetUp();
        // The vector is a global and would otherwise carry over entries from the test before.
        gIntermediateDrawn.clear();
        BatchRendererCallbacks callbacks;
        callbacks.getRendererKind = [](const BaseRenderer&) { return std::uint8_t(0); };
        // The order is recorded before Render() runs, so a renderer that ends up drawing nothing
        // is still listed. The destroyed-mesh test depends on that. The lambda captures nothing,
        // which is why it writes to a global.
        callbacks.renderSubset = [](BaseRenderer& renderer, int subset, const ChannelAssigns& channels) {
            gIntermediateDrawn.push_back(renderer.GetDistanceSortingOrder());
            renderer.Render(subset, channels);
        };
        GetEngineHooks().batchRenderer = callbacks;
        material = Ruvov::Material::CreateWithShader(
            NewShader("Shader \"T/Glass\" { SubShader { Tags { \"Queue\"=\"Transparent\" } " + ShaderTestPass() + " } }"), 0);
        Ruvov::GameObject* cameraObject = CreateGameObjectWithHideFlags("cam", 0, 0, {"Transform", "Camera"});
        objects.push_back(cameraObject);
        camera = cameraObject->QueryComponent<Camera>();
        cameraObject->Activate();
        camera->SetClearFlags(4);
        mesh = CreateMeshFromCode();
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        const Vector3f positions[] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        mesh->SetVertices(positions, 4);
        // The three sub-meshes must exist before the loop below fills them.
        mesh->SetSubMeshCount(3, false);
        const uint32_t triangles[] = {0, 1, 2, 0, 2, 3};
        // The index count is 3 + s % 2 * 3, which gives 3, 6 and 3 for sub-meshes 0, 1 and 2. Only
        // sub-mesh 1 draws both triangles of the quad, so its draw can be told apart in the log.
        for (uint32_t s = 0; s < 3; ++s)
            mesh->SetTriangles(triangles, 3 + s % 2 * 3, s, kPrimitiveTriangles);
    }
    void TearDown() override
    {
        // Renderers left in the shared list refer to the mesh and material, so the list is emptied
        // before those are destroyed.
        GetRendererScene().ClearIntermediateRenderers();
        for (Ruvov::GameObject* gameObject : objects)
            DestroyObjectHighLevel(gameObject);
        RenderManager::UpdateAllRenderers();
        DestroySingleObject(material);
        // Null when a test has already destroyed the mesh itself.
        if (mesh != nullptr)
            DestroySingleObject(mesh);
        InstallRenderLoops();
        ShaderAssetTest::TearDown();
    }
    // Queues one sub-mesh of the fixture's mesh, on the given camera's list or, when on is null,
    // on the shared list. With the default z they all sit at the same distance, which leaves
    // sorting to the orders. The list owns the returned renderer: the pointer must not be used
    // once that list has been cleared, and rendering the camera clears the camera's own.
    MeshIntermediateRendererWithDistanceSortingOrder* Queue(int order, int subMesh, Camera* on, float z = 10)
    {
        Matrix4x4f matrix;
        matrix.SetTranslate(Vector3f(0, 0, z));
        return QueueSortedMeshRenderer(matrix, mesh, order, mesh->GetBounds(), material, 0, false, false, subMesh, on);
    }
    void RenderFrame()
    {
        // Pending renderer changes are applied first, then culling fills the visible set that
        // Render() consumes.
        RenderManager::UpdateAllRenderers();
        VisibleSet visible;
        camera->CullDefault(visible);
        camera->Render(visible, Camera::kRenderActivateTarget);
    }
    std::vector<std::string> DrawLines() const
    {
        std::vector<std::string> lines;
        // rfind with position 0 matches only at the start, so it acts as a prefix test. The log
        // keeps growing, so tests clear it before the frame they want to look at.
        for (const std::string& call : device.log.calls)
            if (call.rfind("VBO::DrawSubMesh", 0) == 0)
                lines.push_back(call);
        return lines;
    }

    Ruvov::Material* material = nullptr;
    Camera* camera = nullptr;
    Mesh* mesh = nullptr;
    std::vector<Ruvov::GameObject*> objects;
};
} // namespace

// Equal distances: the sorting layer and order decide first, then the
// distance order; the camera's own and the shared list draw together.
TEST_F(IntermediateRendererTest, TheCameraPassDrawsBothListsBySortingThenDistanceOrder)
{
    // Queued out of order on purpose. Order 9 has sorting order -1 and comes first although its
    // distance order is the largest; the other three tie at 5 and follow as 1, 2, 3. Order 2 is on
    // the camera's list between two from the shared list, so drawing one list after the other
    // would fail.
    Queue(2, 1, camera)->SetSortingLayerAndOrder(0, 5);
    Queue(3, 2, nullptr)->SetSortingLayerAndOrder(0, 5);
    Queue(1, 0, nullptr)->SetSortingLayerAndOrder(0, 5);
    Queue(9, 0, camera)->SetSortingLayerAndOrder(0, -1);
    device.log.Clear();
    RenderFrame();
    EXPECT_EQ(gIntermediateDrawn, (std::vector<int>{9, 1, 2, 3}));
    // Each drew its own sub-mesh: 3, 3, 6 and 3 indices.
    const std::vector<std::string> draws = DrawLines();
    ASSERT_EQ(draws.size(), 4u);
    // The third draw is distance order 2, queued with sub-mesh 1, the only one with six indices.
    EXPECT_NE(draws[2].find(" 6 "), std::string::npos) << draws[2];

    // The camera's list is emptied after it rendered; the shared one lasts the frame.
    EXPECT_EQ(camera->GetIntermediateRenderers().GetCount(), 0);
    // Orders 3 and 1 were queued without a camera.
    EXPECT_EQ(GetRendererScene().GetIntermediateRenderers().GetCount(), 2);
    gIntermediateDrawn.clear();
    // With the shared list cleared by hand and the camera's already empty, the second frame has
    // nothing left to draw.
    GetRendererScene().ClearIntermediateRenderers();
    RenderFrame();
    EXPECT_TRUE(gIntermediateDrawn.empty());
}

TEST_F(IntermediateRendererTest, ADestroyedMeshDrawsNothingAndANullMeshKeepsItsSubMesh)
{
    // Queued while the mesh is alive, so the renderer is left holding a mesh that is destroyed
    // before the frame.
    Queue(1, 0, camera);
    DestroySingleObject(mesh);
    // Keeps TearDown from destroying the mesh a second time.
    mesh = nullptr;
    Matrix4x4f matrix;
    matrix.SetTranslate(Vector3f(1, 2, 10));
    // With no mesh there is no sub-mesh count to check against, so index 3 stays. With the
    // fixture's mesh, which has sub-meshes 0 to 2, the same 3 would become 0.
    MeshIntermediateRenderer* bare = QueueMesh(matrix, nullptr, material, 0, false, false, 3, camera);
    EXPECT_EQ(bare->GetSubsetIndex(0), 3);
    AABB bounds;
    // Without a mesh the box shrinks to a point at the matrix's translation.
    bare->GetWorldAABB(bounds);
    EXPECT_EQ(bounds.m_Center, Vector3f(1, 2, 10));
    EXPECT_EQ(bounds.m_Extent, Vector3f(0, 0, 0));
    device.log.Clear();
    RenderFrame();
    EXPECT_EQ(gIntermediateDrawn.size(), 2u); // reached, but nothing drawn
    EXPECT_TRUE(DrawLines().empty());
}

struct IntermediateSetupCase
{
    int layer, subMesh;
    int expectedLayer, expectedSubMesh;
    std::uint32_t expectedMask;
};

TEST_F(IntermediateRendererTest, LayersAndSubMeshesOutOfRangeBecomeZero)
{
    // Valid layers are 0 to 31 and valid sub-meshes here 0 to 2. Layer 40 and sub-mesh 3 are too
    // large, -1 and -2 too small, and all become 0, so the mask becomes 1u << 0 = 1. The third row
    // holds the largest valid values; the shift is unsigned so that bit 31 can be set.
    const IntermediateSetupCase cases[] = {
        {40, 3, 0, 0, 1u}, {-1, -2, 0, 0, 1u}, {31, 2, 31, 2, 1u << 31}, {5, 1, 5, 1, 1u << 5},
    };
    for (const IntermediateSetupCase& c : cases)
    {
        Matrix4x4f matrix;
        matrix.SetIdentity();
        MeshIntermediateRenderer* r = QueueMesh(matrix, mesh, material, c.layer, true, false, c.subMesh, camera);
        EXPECT_EQ(r->GetLayer(), c.expectedLayer) << c.layer;
        EXPECT_EQ(r->GetLayerMask(), c.expectedMask) << c.layer;
        // The renderer has one subset and one material, so the index passed in, 7 here and 4
        // below, does not change the answer.
        EXPECT_EQ(r->GetSubsetIndex(7), c.expectedSubMesh) << c.subMesh;
        // QueueMesh takes no distance order, so it reads as 0.
        EXPECT_EQ(r->GetDistanceSortingOrder(), 0);
        EXPECT_EQ(r->GetMaterialCount(), 1);
        EXPECT_EQ(r->GetMaterial(4), PPtr<Ruvov::Material>(material));
        EXPECT_TRUE(r->GetCastShadows());
        EXPECT_FALSE(r->GetReceiveShadows());
    }
    IntermediateRenderers& list = camera->GetIntermediateRenderers();
    ASSERT_EQ(list.GetCount(), 4);
    // Nodes stand in the order they were queued: index 2 is the third case, with layer 31.
    EXPECT_EQ(list.GetNodeList().nodes[2].layer, 31);
    // Drops everything from index 1 on, so one of the four remains.
    list.ClearFrom(1);
    EXPECT_EQ(list.GetCount(), 1);
}

// The renderer keeps its own copy of the block: the creator's may go.
TEST_F(IntermediateRendererTest, PropertyBlocksAreCopiedHashedAndHandedToTheDevice)
{
    MeshIntermediateRendererWithDistanceSortingOrder* r = Queue(1, 0, camera);
    // A hash of 0 stands for a renderer without properties of its own.
    EXPECT_EQ(r->GetCustomPropertiesHash(), 0u);
    {
        MaterialPropertyBlock block;
        block.AddPropertyFloat(FastPropertyName("_Cutoff"), 0.25f);
        r->SetCustomProperties(block);
    }
    EXPECT_NE(r->GetCustomPropertiesHash(), 0u);
    ASSERT_NE(r->GetCustomProperties(), nullptr);
    EXPECT_FLOAT_EQ(*r->GetCustomProperties()->GetFloat(FastPropertyName("_Cutoff")), 0.25f);
    // Empties what the device holds, so the single property counted below can only come from this
    // Render() call, which is made directly and not through the camera pass.
    device.SetMaterialProperties(nullptr, 0, nullptr, 0);
    device.log.Clear();
    r->Render(0, ChannelAssigns());
    EXPECT_EQ(device.GetMaterialProperties().size(), 1u);
    EXPECT_EQ(DrawLines().size(), 1u);
}

// A cleared list's renderers leave their storage for the next frame's, of
// either kind; the cleanup frees it, and storage given back later is kept
// again for the next cleanup.
TEST_F(IntermediateRendererTest, ClearedRenderersLeaveTheirStorageForTheNextFrame)
{
    // The pool outlives a single test, so storage kept from earlier ones would upset the counts
    // below.
    CleanupIntermediateRendererPool();
    // Only the addresses are kept for comparison; the renderers behind them are gone after
    // ClearFrom.
    std::vector<const void*> first;
    for (int i = 0; i < 3; ++i)
        first.push_back(Queue(i, 0, camera));
    camera->GetIntermediateRenderers().ClearFrom(0);
    EXPECT_EQ(GetKeptIntermediateRendererCount(), 3);

    Matrix4x4f matrix;
    matrix.SetIdentity();
    const void* plain = QueueMesh(matrix, mesh, material, 0, false, false, 0, camera);
    const void* sorted = Queue(7, 1, nullptr);
    // Three were kept and two taken again, one by a plain and one by a sorted renderer, which
    // leaves one. Which of the three addresses each got is left open.
    EXPECT_EQ(GetKeptIntermediateRendererCount(), 1);
    for (const void* reused : {plain, sorted})
        EXPECT_NE(std::find(first.begin(), first.end(), reused), first.end());
    EXPECT_EQ(static_cast<const BaseRenderer*>(sorted)->GetDistanceSortingOrder(), 7) << "made anew in the storage";

    CleanupIntermediateRendererPool();
    EXPECT_EQ(GetKeptIntermediateRendererCount(), 0);
    // Both renderers were still queued during the cleanup, so their storage was not in the pool to
    // be freed. Clearing the two lists hands back one each.
    camera->GetIntermediateRenderers().ClearFrom(0);
    GetRendererScene().ClearIntermediateRenderers();
    EXPECT_EQ(GetKeptIntermediateRendererCount(), 2) << "given back after the cleanup: kept again";
    CleanupIntermediateRendererPool();
    EXPECT_EQ(GetKeptIntermediateRendererCount(), 0);
}

// A renderer's copied properties live in a pooled block: a frame that queues
// the same draws with the same properties as the last one allocates nothing,
// and the copies still reach the device.
TEST_F(IntermediateRendererTest, SteadyFramesCopyPropertiesWithoutAllocating)
{
    CleanupIntermediateRendererPool();
    MaterialPropertyBlock block;
    block.AddPropertyFloat(FastPropertyName("_Cutoff"), 0.5f);
    block.AddPropertyVector(FastPropertyName("_Tint"), Vector4f(1, 0, 0, 1));
    auto queueFrame = [&] {
        for (int i = 0; i < 4; ++i)
            Queue(i, 0, camera)->SetCustomProperties(block);
    };
    // The warm-up frame may allocate. Clearing its list puts four property blocks in the pool for
    // the measured frame.
    queueFrame();
    camera->GetIntermediateRenderers().ClearFrom(0);
    EXPECT_EQ(GetKeptIntermediatePropertyBlockCount(), 4);

    // Static so that the lambda can reach it without a capture. It is set to 0 separately because
    // a static initialiser runs only once, even if the test is repeated.
    static int allocations;
    allocations = 0;
    // The comma expression counts the call and then returns false.
    GetMemoryManager().SetAllocationFailureHook([](size_t, MemoryLabel, void*) { return ++allocations, false; }, nullptr);
    queueFrame();
    // Removed before the checks, so that only the allocations of queueFrame are counted.
    GetMemoryManager().SetAllocationFailureHook(nullptr, nullptr);
    EXPECT_EQ(allocations, 0);
    // All four kept blocks are in use again.
    EXPECT_EQ(GetKeptIntermediatePropertyBlockCount(), 0);

    MeshIntermediateRendererWithDistanceSortingOrder* r = Queue(9, 0, camera);
    EXPECT_EQ(r->GetCustomProperties(), nullptr) << "a renderer without properties takes no block";
    r->SetCustomProperties(block);
    ASSERT_NE(r->GetCustomProperties(), nullptr);
    EXPECT_FLOAT_EQ(*r->GetCustomProperties()->GetFloat(FastPropertyName("_Cutoff")), 0.5f);

    camera->GetIntermediateRenderers().ClearFrom(0);
    // The four renderers of the measured frame and the fifth added here each give back one block.
    EXPECT_EQ(GetKeptIntermediatePropertyBlockCount(), 5);
    CleanupIntermediateRendererPool();
    EXPECT_EQ(GetKeptIntermediatePropertyBlockCount(), 0);
}
