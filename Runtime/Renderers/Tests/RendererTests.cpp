/*
 * Checks the renderer component itself: the shared list of pending updates, the materials with
 * their subset indices, the sorting key, and the transform data used for drawing. Changes to the
 * transform or the bounds only mark that data dirty; GetWorldAABB or GetTransformInfo recomputes
 * it on the next request, which the tests follow through localAABBUpdates. The update list and
 * TestRenderer::updateOrder are shared by all renderers, so the tests that check their order begin
 * by draining one and clearing the other.
 */
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Renderers/Tests/RendererTestSupport.h"
#include "Runtime/Materials/Material.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<std::uint32_t> SubsetList(const Renderer& renderer)
{
    return {renderer.GetSubsetIndices().begin(), renderer.GetSubsetIndices().end()};
}

Transform& TransformOf(Renderer& renderer) { return *renderer.GetGameObjectPtr()->GetTransform(); }

// Compares axis by axis with a tolerance, since scaled matrices and boxes carry rounding errors.
void ExpectNear(const Vector3f& expected, const Vector3f& actual)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(expected[i], actual[i], 1e-4f) << "axis " << i;
}

class RendererUpdateList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Draining the list itself adds entries to updateOrder, so the order is cleared second.
        Renderer::UpdateAllRenderers();
        TestRenderer::updateOrder.clear();
    }
};
} // namespace

TEST_F(RendererUpdateList, WakingQueuesOnlyRenderersOfActiveGameObjects)
{
    TestRenderer* active = MakeTestRenderer(true);
    TestRenderer* inactive = MakeTestRenderer(false);
    EXPECT_TRUE(active->IsPendingUpdate());
    EXPECT_FALSE(inactive->IsPendingUpdate());
}

TEST_F(RendererUpdateList, DrainsMostRecentlyQueuedFirstAndEachOnce)
{
    TestRenderer* a = MakeTestRenderer();
    TestRenderer* b = MakeTestRenderer();
    TestRenderer* c = MakeTestRenderer();
    // New renderers go to the front, which gives c, b, a. Queuing a again neither moves it to the
    // front nor adds it twice.
    a->SetPendingUpdate(true); // already queued: stays behind b and c
    Renderer::UpdateAllRenderers();
    EXPECT_EQ((std::vector<TestRenderer*>{c, b, a}), TestRenderer::updateOrder);
    EXPECT_FALSE(a->IsPendingUpdate());

    TestRenderer::updateOrder.clear();
    Renderer::UpdateAllRenderers();
    EXPECT_TRUE(TestRenderer::updateOrder.empty());
}

TEST_F(RendererUpdateList, TakingOutDeactivatingAndDestroyingUnlink)
{
    TestRenderer* a = MakeTestRenderer();
    TestRenderer* b = MakeTestRenderer();
    TestRenderer* c = MakeTestRenderer();
    TestRenderer* d = MakeDetachedTestRenderer();
    // A detached renderer can be queued by hand. The three calls that follow try the ways out of
    // the list one by one: taken out, deactivated, destroyed. A destroyed renderer left in the
    // list would be visited after its memory is gone.
    d->SetPendingUpdate(true);
    b->SetPendingUpdate(false);
    c->Deactivate(kNormalDeactivate);
    DestroySingleObject(d);
    EXPECT_FALSE(b->IsPendingUpdate());
    EXPECT_FALSE(c->IsPendingUpdate());
    Renderer::UpdateAllRenderers();
    EXPECT_EQ((std::vector<TestRenderer*>{a}), TestRenderer::updateOrder);
}

TEST(Renderer, SetSubsetIndexFillsTheListAndIgnoresIndicesPastIt)
{
    TestRenderer* renderer = MakeTestRenderer();
    renderer->SetMaterialCount(3);
    AABB ignored;
    renderer->GetWorldAABB(ignored); // clears the dirty flags
    const int before = renderer->localAABBUpdates;
    // Index 5 is past the three materials, so the 7 is dropped. The list is still filled, each
    // slot with its own index, and the bounds are still marked changed.
    renderer->SetSubsetIndex(5, 7);
    EXPECT_EQ((std::vector<std::uint32_t>{0, 1, 2}), SubsetList(*renderer));
    EXPECT_EQ(1, renderer->GetSubsetIndex(1));
    renderer->GetWorldAABB(ignored);
    EXPECT_EQ(before + 1, renderer->localAABBUpdates) << "bounds marked changed";

    renderer->SetSubsetIndex(1, 9);
    EXPECT_EQ(9, renderer->GetSubsetIndex(1));
    // Without a list, GetSubsetIndex returns the material index it was given, so the 9 is gone and
    // slot 1 reads as 1.
    renderer->ClearSubsetIndices();
    EXPECT_EQ(1, renderer->GetSubsetIndex(1));
}

TEST(Renderer, MaterialCountChangesKeepTheSubsetListInStep)
{
    TestRenderer* renderer = MakeDetachedTestRenderer();
    renderer->SetMaterialCount(1);
    renderer->SetSubsetIndex(0, 4);
    // Growing keeps the 4 and gives each new slot its own index, hence 4, 1, 2; the new material
    // slots are null.
    renderer->SetMaterialCount(3);
    EXPECT_EQ((std::vector<std::uint32_t>{4, 1, 2}), SubsetList(*renderer));
    EXPECT_TRUE(renderer->GetMaterial(2).IsNull());
    // Only the instance ID is stored and compared, so no material with ID 42 has to exist.
    renderer->SetMaterial(PPtr<Ruvov::Material>(42), 2);
    EXPECT_EQ(42, renderer->GetMaterial(2).GetInstanceID());
    renderer->SetMaterialCount(1);
    EXPECT_EQ((std::vector<std::uint32_t>{4}), SubsetList(*renderer));
    EXPECT_EQ(1, renderer->GetMaterialCount());

    // A negative count is taken as 0, and ResetToDefaultSetup then brings back a single slot.
    renderer->SetMaterialCount(-5);
    EXPECT_EQ(0, renderer->GetMaterialCount());
    renderer->ResetToDefaultSetup();
    EXPECT_EQ(1, renderer->GetMaterialCount());
    DestroySingleObject(renderer);
}

TEST(Renderer, SortingKeyPutsOrderHighAndLayerLow)
{
    // The order fills the upper 16 bits and the layer the lower 16. A negative layer must not
    // spill into the order: 3 and -2 give 0x0003 and 0xFFFE.
    EXPECT_EQ(0xFFFF0000u, TestRenderer::MakeSortingKey(-1, 0));
    EXPECT_EQ(0x0000FFFFu, TestRenderer::MakeSortingKey(0, -1));
    EXPECT_EQ(0x0003FFFEu, TestRenderer::MakeSortingKey(3, -2));

    TestRenderer* renderer = MakeDetachedTestRenderer();
    renderer->SetSortingOrder(-1);
    EXPECT_EQ(0xFFFF0000u, renderer->GetSortingKey());
    renderer->SetSortingOrder(7);
    EXPECT_EQ(0x00070000u, renderer->GetSortingKey());
    // An ID no sorting layer has is the default layer.
    renderer->SetSortingLayerID(12345);
    // An unknown ID is kept as it was set, although it resolves to layer 0. An unknown name,
    // below, resets the ID to 0 instead. In both cases the order 7 stays in the upper half of the
    // key.
    EXPECT_EQ(12345u, renderer->GetSortingLayerID());
    EXPECT_EQ(0, renderer->GetSortingLayer());
    EXPECT_EQ(0u, renderer->GetSortingLayerUserID());
    renderer->SetSortingLayerName("no such layer");
    EXPECT_EQ(0u, renderer->GetSortingLayerID());
    EXPECT_EQ(0x00070000u, renderer->GetSortingKey());
    DestroySingleObject(renderer);
}

TEST(Renderer, NonUniformScaleIsSplitOffTheWorldMatrix)
{
    TestRenderer* renderer = MakeTestRenderer();
    Transform& transform = TransformOf(*renderer);
    transform.SetLocalPosition({10.0f, 0.0f, 0.0f});
    transform.SetLocalScale({2.0f, 3.0f, 4.0f});

    AABB world;
    // The renderer is new and has been moved and scaled as well, yet a single request must run
    // only one local bounds pass.
    const int updatesBefore = renderer->localAABBUpdates;
    renderer->GetWorldAABB(world);
    EXPECT_EQ(updatesBefore + 1, renderer->localAABBUpdates) << "one local bounds pass per update";
    ExpectNear({10.0f, 0.0f, 0.0f}, world.m_Center);
    ExpectNear({2.0f, 3.0f, 4.0f}, world.m_Extent);
    const TransformInfo& info = renderer->GetTransformInfo();
    // Bit 2 marks non-uniform scale. The matrix axes then have length 1 and the scale sits in the
    // local box, whose extent of 1 becomes 2, 3, 4; with no scale left in the matrix, invScale is
    // 1.
    EXPECT_TRUE(info.transformType & 2u);
    EXPECT_FLOAT_EQ(1.0f, info.invScale);
    ExpectNear({1.0f, 0.0f, 0.0f}, info.worldMatrix.GetAxisX());
    ExpectNear({0.0f, 1.0f, 0.0f}, info.worldMatrix.GetAxisY());
    ExpectNear({2.0f, 3.0f, 4.0f}, info.localAABB.m_Extent);

    // Fresh local bounds alone still get the whole scale in world space.
    renderer->bounds = AABB{{1.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}};
    renderer->BoundsChanged();
    renderer->GetWorldAABB(world);
    // The centre is 10 + 1 * 2 = 12, and the extent 0.5 times the scale 2, 3, 4 gives 1, 1.5, 2.
    // Dropping the scale on a bounds-only update would give 11 and 0.5.
    ExpectNear({12.0f, 0.0f, 0.0f}, world.m_Center);
    ExpectNear({1.0f, 1.5f, 2.0f}, world.m_Extent);
    ExpectNear({1.0f, 1.5f, 2.0f}, renderer->GetTransformInfo().localAABB.m_Extent);
}

TEST(Renderer, UniformScaleStaysInTheMatrixWithItsInverse)
{
    TestRenderer* renderer = MakeTestRenderer();
    Transform& transform = TransformOf(*renderer);
    transform.SetLocalScale({2.0f, 2.0f, 2.0f});
    // The reference stays bound to the renderer's own data, so the checks at the end see what the
    // later update did to it.
    const TransformInfo& info = renderer->GetTransformInfo();
    // The mask covers both scale bits: bit 1 for uniform scale is set and bit 2 is not. The factor
    // 2 stays in the matrix, so the local extent remains 1 and only the world extent is doubled.
    EXPECT_EQ(1u, info.transformType & 3u);
    EXPECT_FLOAT_EQ(0.5f, info.invScale);
    ExpectNear({2.0f, 0.0f, 0.0f}, info.worldMatrix.GetAxisX());
    ExpectNear({2.0f, 2.0f, 2.0f}, info.worldAABB.m_Extent);
    ExpectNear({1.0f, 1.0f, 1.0f}, info.localAABB.m_Extent);

    // Fresh local bounds of an unmoved renderer keep the matrix and its inverse scale.
    renderer->bounds = AABB{{1.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}};
    renderer->BoundsChanged();
    AABB world;
    renderer->GetWorldAABB(world);
    // Here the matrix does the scaling: the centre 1 becomes 2 and the extent 0.5 becomes 1.
    ExpectNear({2.0f, 0.0f, 0.0f}, world.m_Center);
    ExpectNear({1.0f, 1.0f, 1.0f}, world.m_Extent);
    EXPECT_FLOAT_EQ(0.5f, info.invScale);
    ExpectNear({2.0f, 0.0f, 0.0f}, info.worldMatrix.GetAxisX());
}

TEST(Renderer, TransformChangesRecomputeLazily)
{
    TestRenderer* renderer = MakeTestRenderer();
    AABB world;
    renderer->GetWorldAABB(world);
    const int updates = renderer->localAABBUpdates;
    renderer->GetWorldAABB(world);
    EXPECT_EQ(updates, renderer->localAABBUpdates) << "nothing dirty";

    // The setter alone recomputes nothing; the next request for the bounds does. With a scale of 1
    // no type bit is set.
    TransformOf(*renderer).SetLocalPosition({0.0f, 5.0f, 0.0f}); // "OnTransformChanged"
    renderer->GetWorldAABB(world);
    ExpectNear({0.0f, 5.0f, 0.0f}, world.m_Center);
    EXPECT_EQ(0u, renderer->GetTransformInfo().transformType);
}

TEST(Renderer, StaticBatchWithoutRootDrawsWithTheIdentityTransform)
{
    TestRenderer* renderer = MakeTestRenderer();
    TransformOf(*renderer).SetLocalPosition({3.0f, 4.0f, 5.0f});
    renderer->SetMaterialCount(1);
    EXPECT_EQ(&TransformOf(*renderer), renderer->GetTransformForRendering());

    // An explicit subset index makes this renderer count as statically batched. With no batch root
    // set, drawing must ignore its own position of 3, 4, 5.
    renderer->SetSubsetIndex(0, 2);
    // Marks the transform data for a rebuild, this time with the identity transform.
    renderer->TransformChanged();
    ASSERT_NE(nullptr, Renderer::GetIdentityTransform());
    EXPECT_EQ(Renderer::GetIdentityTransform(), renderer->GetTransformForRendering());
    const TransformInfo& info = renderer->GetTransformInfo();
    EXPECT_EQ(Matrix4x4f{}.GetPosition(), info.worldMatrix.GetPosition());
    ExpectNear({0.0f, 0.0f, 0.0f}, info.worldAABB.m_Center);

    TestRenderer* root = MakeTestRenderer();
    TransformOf(*root).SetLocalPosition({0.0f, 0.0f, 9.0f});
    // Once a root is set, it takes the place of the identity transform.
    renderer->SetStaticBatchRoot(&TransformOf(*root));
    EXPECT_EQ(&TransformOf(*root), renderer->GetTransformForRendering());
}

TEST(Renderer, LightProbePositionComesFromTheAnchorWhenItResolves)
{
    TestRenderer* renderer = MakeTestRenderer();
    const Vector3f center{1.0f, 2.0f, 3.0f};
    // Without an anchor the given centre comes straight back.
    EXPECT_EQ(center, renderer->GetLightProbeInterpolationPosition(center));
    TestRenderer* anchor = MakeTestRenderer();
    TransformOf(*anchor).SetLocalPosition({7.0f, 8.0f, 9.0f});
    renderer->SetLightProbeAnchor(&TransformOf(*anchor));
    EXPECT_EQ((Vector3f{7.0f, 8.0f, 9.0f}), renderer->GetLightProbeInterpolationPosition(center));
    // No transform has this ID, so the anchor does not resolve and the centre is used again.
    renderer->SetLightProbeAnchor(PPtr<Transform>(123456));
    EXPECT_EQ(center, renderer->GetLightProbeInterpolationPosition(center));
}

TEST(Renderer, InstantiatedMaterialGoesIntoTheRequestedSlot)
{
    TestRenderer* renderer = MakeDetachedTestRenderer();
    auto* shared = static_cast<Ruvov::Material*>(
        Object::Produce(Ruvov::Material::kClassID, 0, kMemShader, kCreateObjectDefault));
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(shared, 0);

    // Slot 2 is past the single material, so the count grows to 3. The skipped slot 1 stays null,
    // slot 0 keeps the shared material, and a new material is returned although slot 2 had none to
    // copy.
    Ruvov::Material* copy = renderer->GetAndAssignInstantiatedMaterial(2, true);
    ASSERT_NE(nullptr, copy);
    EXPECT_NE(shared, copy);
    ASSERT_EQ(3, renderer->GetMaterialCount());
    EXPECT_EQ(shared, static_cast<Ruvov::Material*>(renderer->GetMaterial(0)));
    EXPECT_TRUE(renderer->GetMaterial(1).IsNull());
    EXPECT_EQ(copy, static_cast<Ruvov::Material*>(renderer->GetMaterial(2)));

    // The renderer owns slot 0's copy after the first request: no second copy.
    Ruvov::Material* first = renderer->GetAndAssignInstantiatedMaterial(0, true);
    EXPECT_NE(shared, first);
    EXPECT_EQ(first, renderer->GetAndAssignInstantiatedMaterial(0, true));
    EXPECT_EQ(3, renderer->GetMaterialCount());
}
