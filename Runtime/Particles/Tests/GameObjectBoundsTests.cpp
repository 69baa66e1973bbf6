// A game object's local and world bounds from its renderer or its mesh.
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Particles/GameObjectBounds.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A unit cube's mesh, shown or only filtered.
struct BoundsFixture
{
    // The renderer member stays null unless one was asked for, and the null test before the last
    // assignment relies on that.
    BoundsFixture(bool withRenderer)
    {
        mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The centre sits 0.5 off the origin along x, so a scale shows in the centre as well as in
        // the extent: scaling by 2 moves it to 1.
        mesh->SetBounds(AABB{{0.5f, 0, 0}, {0.5f, 0.5f, 0.5f}});
        gameObject = CreateGameObject("Box", {"Transform"});
        std::string error;
        auto* filter = static_cast<MeshFilter*>(AddComponent(*gameObject, MeshFilter::kClassID, nullptr, &error));
        EXPECT_NE(filter, nullptr) << error;
        if (withRenderer)
        {
            renderer = static_cast<MeshRenderer*>(AddComponent(*gameObject, MeshRenderer::kClassID, nullptr, &error));
            EXPECT_NE(renderer, nullptr) << error;
        }
        filter->SetSharedMesh(PPtr<Mesh>(mesh));
        if (renderer != nullptr)
            renderer->SetSharedMesh(PPtr<Mesh>(mesh));
    }
    ~BoundsFixture()
    {
        // The object goes first because its filter and renderer refer to the mesh.
        DestroyObjectHighLevel(gameObject);
        DestroySingleObject(mesh);
    }

    Mesh* mesh = nullptr;
    Ruvov::GameObject* gameObject = nullptr;
    MeshRenderer* renderer = nullptr;
};

// Compares centre and extent axis by axis within 1e-5, since the boxes have been through matrix
// products. The label tells apart several checks made in one test.
void ExpectBox(const AABB& box, Vector3f centre, Vector3f extent, const char* what)
{
    for (int a = 0; a < 3; ++a)
    {
        EXPECT_NEAR(box.m_Center[a], centre[a], 1e-5f) << what << " axis " << a;
        EXPECT_NEAR(box.m_Extent[a], extent[a], 1e-5f) << what << " axis " << a;
    }
}
} // namespace

TEST(GameObjectBoundsTest, ScaledObjectWithARendererTable)
{
    BoundsFixture box(true);
    box.gameObject->GetTransform()->SetPosition(Vector3f(10, 0, 0));
    box.gameObject->GetTransform()->SetLocalScale(Vector3f(2, 2, 2));
    AABB local, world;
    ASSERT_TRUE(GetRendererOrMeshBounds(*box.gameObject, local));
    ExpectBox(local, {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f}, "local: the matrices cancel");
    ASSERT_TRUE(GetRendererMeshOrSpriteWorldBounds(*box.gameObject, world));
    // World centre is 10 + 2 * 0.5 = 11 on x, and each half size of 0.5 doubles to 1.
    ExpectBox(world, {11, 0, 0}, {1, 1, 1}, "world");
    ExpectBox(GetRendererMeshOrSpriteWorldBounds(*box.gameObject), {11, 0, 0}, {1, 1, 1}, "by value");

    // A disabled renderer: the mesh answers, local as stored, world through the transform.
    box.renderer->SetEnabled(false);
    ASSERT_TRUE(GetRendererOrMeshBounds(*box.gameObject, local));
    ExpectBox(local, {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f}, "mesh, local");
    ASSERT_TRUE(GetRendererMeshOrSpriteWorldBounds(*box.gameObject, world));
    ExpectBox(world, {11, 0, 0}, {1, 1, 1}, "mesh, world");
}

TEST(GameObjectBoundsTest, InactiveObjectIgnoresItsRendererAndNothingGivesZero)
{
    BoundsFixture box(true);
    box.gameObject->GetTransform()->SetLocalScale(Vector3f(3, 3, 3));
    box.gameObject->Deactivate(kNormalDeactivate);
    AABB local;
    ASSERT_TRUE(GetRendererOrMeshBounds(*box.gameObject, local)) << "the mesh still answers";
    // A scale of 3 that leaked into the local box would give centre 1.5 and extents 1.5.
    ExpectBox(local, {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f}, "mesh of an inactive object");

    Ruvov::GameObject* empty = CreateGameObject("Empty", {"Transform"});
    // Starts as a non-zero box, so the zeros checked below prove that the call wrote its output
    // even though it returned false.
    AABB none{{1, 1, 1}, {1, 1, 1}};
    EXPECT_FALSE(GetRendererOrMeshBounds(*empty, none));
    ExpectBox(none, {0, 0, 0}, {0, 0, 0}, "nothing");
    EXPECT_FALSE(GetRendererMeshOrSpriteWorldBounds(*empty, none));
    ExpectBox(none, {0, 0, 0}, {0, 0, 0}, "nothing, world");
    DestroyObjectHighLevel(empty);
}

// A turned object measures its renderer in its own axes: no growth from the
// world box of the turned mesh.
TEST(GameObjectBoundsTest, TurnedObjectKeepsItsRendererBoxTight)
{
    BoundsFixture box(true);
    // The angle is an eighth of a turn in radians, where a box aligned to the world axes grows
    // most.
    box.gameObject->GetTransform()->SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.7853982f));
    AABB local, world;
    ASSERT_TRUE(GetRendererOrMeshBounds(*box.gameObject, local));
    // Deriving this box from the world box would fail here: its x and z extents of 0.7071, turned
    // back by 45 degrees, give 0.7071 * (0.7071 + 0.7071) = 1 instead of 0.5.
    ExpectBox(local, {0.5f, 0, 0}, {0.5f, 0.5f, 0.5f}, "turned, local");
    ASSERT_TRUE(GetRendererMeshOrSpriteWorldBounds(*box.gameObject, world));
    // Both horizontal half sizes add to the world extent: 0.5 * cos 45 + 0.5 * sin 45 = 0.7071.
    EXPECT_NEAR(world.m_Extent.x, 0.70710677f, 1e-5f) << "the world box grows";
}
