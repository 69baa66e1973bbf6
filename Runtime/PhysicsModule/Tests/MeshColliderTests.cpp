// The memory stream, cooking through the module interface, mesh colliders
// (shared and private kit meshes, scale, mirroring, bad meshes, a mesh
// destroyed under its collider) and rays against them.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Platform/PhysicsKit/CollisionMesh.h"
#include "Platform/PhysicsKit/Shape.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Testing/GraphicsServicesScope.h"
#include "Runtime/GfxDevice/Testing/RecordingGfxDevice.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/PhysicsModule/Fuzz/MeshStreamFuzzBody.h"
#include "Runtime/PhysicsModule/MemoryStream.h"
#include "Runtime/PhysicsModule/MeshCollider.h"
#include "Runtime/PhysicsModule/PhysicsModule.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Particles/GameObjectBounds.h"
#include "Runtime/Physics/RendererOrMeshBounds.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/RaycastCollider.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Renderers/Testing/TestRenderer.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Time/TimeManager.h"

namespace
{
// The cast is unchecked, so T::kClassID must be the ID of T itself.
template<class T> T* ProduceObject()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// Substring match, so a captured print may carry text before or after the message; an empty log
// gives false.
bool Logged(const LogCapture& log, const std::string& text)
{
    for (const CapturedPrint& print : log.Prints())
        if (print.text.find(text) != std::string::npos)
            return true;
    return false;
}

// GetPhysicsMesh returns an opaque handle and the cast checks nothing, so use this only on
// colliders cooked as triangle meshes, not on convex ones.
const PhysicsKit::TriangleMesh* TrianglesOf(const MeshCollider& collider)
{
    return reinterpret_cast<const PhysicsKit::TriangleMesh*>(collider.GetPhysicsMesh());
}
} // namespace

TEST(MemoryStream, GrowsByAPageOrTwiceTheWrite)
{
    MemoryStream small(nullptr, 0);
    small.storeDword(7);
    // Growth adds the larger of 4096 bytes and twice the write. Four bytes into an empty stream
    // give 0 + 4096; the 5000 bytes below give 0 + 2 * 5000 = 10000.
    EXPECT_EQ(4096, small.GetCapacity());
    EXPECT_EQ(4, small.GetLength());
    EXPECT_TRUE(small.OwnsBuffer());

    MemoryStream large(nullptr, 0);
    std::vector<uint8_t> bytes(5000, 0xAB);
    large.StoreBuffer(bytes.data(), bytes.size());
    EXPECT_EQ(10000, large.GetCapacity());
    EXPECT_EQ(0, std::memcmp(bytes.data(), large.GetData(), bytes.size()));

    // A wrapped buffer is not owned until a write outgrows it.
    uint8_t outside[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    MemoryStream wrapped(outside, 8);
    EXPECT_FALSE(wrapped.OwnsBuffer());
    // Bytes 1, 2, 3, 4 read in little-endian order. Reading and writing keep separate positions:
    // after this read the next store still lands on byte 0, not on byte 4.
    EXPECT_EQ(0x04030201u, wrapped.readDword());
    wrapped.storeDword(9);
    // While the write fits, it goes straight into the caller's array.
    EXPECT_EQ(9, outside[0]);
    wrapped.storeDword(10); // 8 of 8: grows
    EXPECT_TRUE(wrapped.OwnsBuffer());
    EXPECT_EQ(8 + 4096, wrapped.GetCapacity());
}

TEST(MemoryStream, ReadsPastTheCapacityCopyNothing)
{
    uint8_t data[6] = {1, 0, 2, 0, 3, 0};
    MemoryStream stream(data, 6);
    EXPECT_EQ(1u, stream.readWord());
    EXPECT_EQ(0u, stream.readDouble()); // 8 > 4 left: zero, position kept
    EXPECT_EQ(2, stream.GetReadPosition());
    uint32_t untouched = 0xDEADBEEF;
    // Five bytes are asked for and four are left. The read is refused as a whole, with no partial
    // copy, and the position stays at 2.
    EXPECT_FALSE(stream.ReadBuffer(&untouched, 5));
    EXPECT_EQ(0xDEADBEEFu, untouched);
    // The two refused reads moved nothing, so this takes bytes 2, 0, 3, 0 and ends exactly at the
    // capacity; the byte read after it gives zero.
    EXPECT_EQ(0x00030002u, stream.readDword());
    EXPECT_EQ(0u, stream.readByte());
}

TEST(MeshStreamFuzz, TruncatedAndRandomStreamsGiveNull)
{
    // The fuzz input is one leading byte, 0 for this triangle mesh, followed by the cooked stream.
    std::vector<uint8_t> seed = {0};
    {
        const float points[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
        const uint16_t triangle[] = {0, 1, 2};
        PhysicsKit::TriangleMeshDesc desc;
        desc.points = points;
        desc.pointCount = 3;
        desc.triangles = triangle;
        desc.triangleCount = 1;
        MemoryStream cooked(nullptr, 0);
        ASSERT_TRUE(PhysicsKit::CookTriangleMesh(desc, cooked));
        // Copy up to GetLength, not GetCapacity: the buffer grows in steps of at least 4096 bytes,
        // and with unused tail bytes in the seed a cut in that tail would still hold the whole
        // mesh, failing the truncation loop.
        seed.insert(seed.end(), cooked.GetData(), cooked.GetData() + cooked.GetLength());
    }
    EXPECT_TRUE(FuzzMeshStream(seed.data(), seed.size()));
    // Covers each proper prefix, from no bytes at all up to one byte short. The length is printed
    // on failure to show which cut was accepted.
    for (size_t length = 0; length < seed.size(); ++length)
        EXPECT_FALSE(FuzzMeshStream(seed.data(), length)) << length;
    // A fixed seed makes the 500 rounds the same on every run, so a failing round can be
    // reproduced.
    std::mt19937 random(99);
    for (int round = 0; round < 500; ++round)
    {
        std::vector<uint8_t> noise = seed;
        // The index 1 + r % (size - 1) stays within 1..size - 1, so these writes miss the leading
        // byte, which is randomized on its own below. Two of the three may hit the same place.
        for (int flips = 0; flips < 3; ++flips)
            noise[1 + random() % (noise.size() - 1)] = uint8_t(random());
        noise[0] = uint8_t(random());
        // The result is ignored because a damaged stream may still happen to load; the round only
        // asks that the call returns.
        FuzzMeshStream(noise.data(), noise.size());
    }
}

// Gives each test a fresh physics manager and a recording graphics device. The helpers record what
// they create in objects and meshes, and TearDown destroys what is still there, so a test that
// destroys something itself also takes it off the list.
class MeshColliderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        InstallPhysicsModule();
        // Colliders size themselves through the game-object bounds query, as in the player.
        GetEngineHooks().rendererOrMeshBounds = &GetRendererOrMeshBounds;
        SetManualTimeSinceStartup(100.0);
        SetManagerPtrInContext(ManagerContext::kTimeManager, ProduceObject<TimeManager>());
        // TearDown does not call CleanupClass, so it runs here first to drop class-wide state from
        // an earlier test before the new setup.
        PhysicsManager::CleanupClass();
        PhysicsManager::InitializeClass();
        manager = ProduceObject<PhysicsManager>();
        manager->Reset();
        SetManagerPtrInContext(ManagerContext::kPhysicsManager, manager);
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    }
    // Game objects go before meshes, so no collider is still using a mesh when it is cleaned up.
    // The manager leaves the context only after both.
    void TearDown() override
    {
        // Children may have gone with their parents.
        for (const PPtr<Ruvov::GameObject>& object : objects)
            if (Ruvov::GameObject* alive = object)
                DestroyObjectHighLevel(alive);
        for (Mesh* mesh : meshes)
            if (Object::IDToPointer(mesh->GetInstanceID()) == mesh)
            {
                // Cleanup must come before destruction: it is the step that takes the shapes away
                // from colliders using the mesh. Destroying alone skips that, as
                // AMeshDestroyedWithoutCleanupLeavesAUsableShape shows.
                mesh->MainThreadCleanup();
                DestroySingleObject(mesh);
            }
        SetManagerPtrInContext(ManagerContext::kPhysicsManager, nullptr);
        GetEngineHooks().rendererOrMeshBounds = nullptr;
        ClearManualTimeSinceStartup();
    }

    // A 4 x 4 floor of two triangles at y = 0 facing up.
    Mesh* Floor(int topology = kPrimitiveTriangles)
    {
        Mesh* mesh = CreateMeshFromCode();
        mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        meshes.push_back(mesh);
        const Vector3f positions[] = {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}};
        mesh->SetVertices(positions, 4);
        // The winding decides the facing. For 0, 2, 1 the edges (4, 0, 4) and (4, 0, 0) have the
        // cross product (0, 16, 0), which points up.
        const uint32_t triangles[] = {0, 2, 1, 0, 3, 2};
        // Other topologies get only the first four indices, 0, 2, 1, 0: a strip of two triangles,
        // or two lines.
        mesh->SetTriangles(triangles, topology == kPrimitiveTriangles ? 6 : 4, 0, topology);
        return mesh;
    }
    // Parent and position are set before the component is added, and the mesh comes last, because
    // SetSharedMesh builds the shape and needs the final scale to choose between the shared kit
    // mesh and a private one. A null mesh leaves the collider without a shape.
    MeshCollider* Collider(const char* name, Mesh* mesh, Vector3f position = {0, 0, 0}, Ruvov::GameObject* parent = nullptr)
    {
        Ruvov::GameObject* object = CreateGameObject(name, {"Transform"});
        objects.push_back(object);
        if (parent != nullptr)
            object->GetTransform()->SetParent(parent->GetTransform(), 0); // keeps the local pose
        object->GetTransform()->SetLocalPosition(position);
        std::string error;
        auto* collider = static_cast<MeshCollider*>(AddComponent(*object, MeshCollider::kClassID, nullptr, &error));
        collider->SetSharedMesh(mesh);
        return collider;
    }
    // The scale sits on a parent, so the collider has to take it from the hierarchy and not from
    // its own transform. Called as an argument of Collider, this runs first and puts the parent
    // ahead of the child in objects; TearDown then destroys the parent, and the child with it.
    Ruvov::GameObject* Scaled(Vector3f scale)
    {
        Ruvov::GameObject* parent = CreateGameObject("Scaled", {"Transform"});
        objects.push_back(parent);
        parent->GetTransform()->SetLocalScale(scale);
        return parent;
    }

    // Must be declared before services, which takes a reference to it: members are built in
    // declaration order and destroyed in reverse, so the device outlives the scope.
    RecordingGfxDevice device;
    // The device is the main device for the test; what was there comes back after it.
    GraphicsServicesScope services{device};
    PhysicsManager* manager = nullptr;
    // A PPtr yields null once its object is gone, which lets TearDown skip children already
    // destroyed with their parent.
    std::vector<PPtr<Ruvov::GameObject>> objects;
    // Plain pointers do not turn null when a mesh dies, so a test that destroys its mesh empties
    // this list itself.
    std::vector<Mesh*> meshes;
};

TEST_F(MeshColliderTest, UnscaledCollidersShareTheMeshesKitMesh)
{
    Mesh* floor = Floor();
    MeshCollider* first = Collider("First", floor);
    MeshCollider* second = Collider("Second", floor, {10, 0, 0});
    ASSERT_NE(nullptr, first->GetShape());
    EXPECT_TRUE(first->UsesSharedMesh());
    EXPECT_EQ(first->GetPhysicsMesh(), second->GetPhysicsMesh());
    EXPECT_EQ(floor->GetCollisionTriangleMesh(), first->GetPhysicsMesh());
    // The shared kit mesh belongs to the mesh and not to the first collider that used it, so it
    // must survive this. The object is the first one created, hence the erase at the front.
    DestroyObjectHighLevel(first->GetGameObjectPtr());
    objects.erase(objects.begin());
    EXPECT_EQ(floor->GetCollisionTriangleMesh(), second->GetPhysicsMesh());
    EXPECT_EQ(2, TrianglesOf(*second)->GetTriangleCount());

    RaycastHit hit;
    // The second collider stands at x = 10, so the ray meets it at local (-1, 0, 1). There x < z,
    // which is the side of the diagonal from vertex 0 to vertex 2 that holds vertex 3.
    ASSERT_TRUE(manager->Raycast(Ray{Vector3f(9, 5, 1), Vector3f(0, -1, 0)}, 10.0f, hit, -1));
    EXPECT_EQ(second, hit.m_Collider);
    EXPECT_NEAR(5.0f, hit.m_Distance, 1e-4f);
    EXPECT_NEAR(1.0f, hit.m_Normal.y, 1e-5f);
    EXPECT_EQ(1u, hit.m_FaceID); // the second triangle: 0, 3, 2
    EXPECT_GT(hit.m_UV.x + hit.m_UV.y, 0.0f);
}

TEST_F(MeshColliderTest, ScaledAndMirroredCollidersCookTheirOwn)
{
    Mesh* floor = Floor();
    MeshCollider* plain = Collider("Plain", floor);
    MeshCollider* doubled = Collider("Doubled", floor, {0, 0, 0}, Scaled({2, 2, 2}));
    MeshCollider* mirrored = Collider("Mirrored", floor, {0, 0, 0}, Scaled({-1, 1, 1}));
    ASSERT_NE(nullptr, doubled->GetShape());
    ASSERT_NE(nullptr, mirrored->GetShape());
    EXPECT_FALSE(doubled->UsesSharedMesh());
    EXPECT_NE(plain->GetPhysicsMesh(), doubled->GetPhysicsMesh());
    // Scale is baked into the cooked vertices, stored as flat floats, three to a vertex. Vertex 1
    // has x = 2: it becomes 4 at scale 2, -2 when mirrored and 6 at scale 3.
    EXPECT_EQ(4.0f, TrianglesOf(*doubled)->GetVertices()[3]); // x of vertex 1, doubled
    EXPECT_EQ((std::vector<int>{0, 2, 1, 0, 3, 2}), TrianglesOf(*plain)->GetIndices());
    // Mirroring on one axis turns triangles inside out, so cooking swaps the last two indices of
    // each: 0, 2, 1 becomes 0, 1, 2. The floor still faces up.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 0, 2, 3}), TrianglesOf(*mirrored)->GetIndices());
    EXPECT_EQ(-2.0f, TrianglesOf(*mirrored)->GetVertices()[3]);

    // A scale change cooks again (the new mesh may reuse the old one's
    // storage, so the vertices tell); the mesh's shared one stays.
    doubled->GetGameObjectPtr()->GetTransform()->GetParent()->SetLocalScale(Vector3f(3, 3, 3));
    EXPECT_EQ(6.0f, TrianglesOf(*doubled)->GetVertices()[3]);
    EXPECT_EQ(floor->GetCollisionTriangleMesh(), plain->GetPhysicsMesh());
}

TEST_F(MeshColliderTest, AOneTriangleMeshCooksTwice)
{
    Mesh* mesh = CreateMeshFromCode();
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    meshes.push_back(mesh);
    const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    mesh->SetVertices(positions, 3);
    const uint32_t triangle[] = {0, 2, 1};
    mesh->SetTriangles(triangle, 3, 0, kPrimitiveTriangles);
    const IPhysics* physics = GetIPhysics();
    MemoryStream cooked(nullptr, 0);
    EXPECT_TRUE(physics->CookMesh(mesh, kPhysicsTriangleMesh, Matrix4x4f(), 0, ToCookedStream(&cooked)));
    // Unlike CookMesh, which writes into the caller's stream, this returns a new one that the
    // caller must hand to DeleteMemoryStream.
    CookedMeshStream* stream = physics->CookMeshToStream(mesh, kPhysicsTriangleMesh);
    PhysicsMesh* made = physics->CreateNxMeshFromStream(kPhysicsTriangleMesh, stream);
    ASSERT_NE(nullptr, made);
    // A single triangle is cooked as two copies of itself, giving six indices instead of three.
    EXPECT_EQ((std::vector<int>{0, 2, 1, 0, 2, 1}), reinterpret_cast<PhysicsKit::TriangleMesh*>(made)->GetIndices());
    physics->ReleaseNxTriangleMesh(made);
    physics->DeleteMemoryStream(stream);
    // Deleting a null stream is allowed and does nothing.
    physics->DeleteMemoryStream(nullptr);
}

TEST_F(MeshColliderTest, BadMeshesGetNoShape)
{
    // Capturing starts before the colliders are made, because the errors are printed while
    // SetSharedMesh cooks.
    LogCapture log;
    MeshCollider* strip = Collider("Strip", Floor(kPrimitiveTriangleStrip));
    EXPECT_NE(nullptr, strip->GetShape()); // strips become lists
    MeshCollider* lines = Collider("Lines", Floor(kPrimitiveLines));
    EXPECT_EQ(nullptr, lines->GetShape());
    EXPECT_TRUE(Logged(log, "Failed to extract collision data: non-triangle mesh."));

    Mesh* hidden = Floor();
    // Must be cleared before the collider gets the mesh, since readability is checked when the
    // collision data is made.
    hidden->m_IsReadable = false;
    MeshCollider* locked = Collider("Locked", hidden);
    EXPECT_EQ(nullptr, locked->GetShape());
    EXPECT_TRUE(Logged(log, "CollisionMeshData couldn't be created because the mesh has been marked as non-accessible"));
    EXPECT_EQ(nullptr, Collider("Empty", nullptr)->GetShape());
}

TEST_F(MeshColliderTest, ADestroyedMeshTakesTheShapeAndANewMeshRebuildsIt)
{
    Mesh* floor = Floor();
    MeshCollider* collider = Collider("Floor", floor);
    ASSERT_NE(nullptr, collider->GetShape());
    floor->MainThreadCleanup();
    DestroySingleObject(floor);
    meshes.clear();
    EXPECT_EQ(nullptr, collider->GetShape());
    // The ray runs from y = 5 to y = -5, straight through where the floor was, so a miss means the
    // shape has also left the scene. The same ray hits again once a new floor is set.
    EXPECT_FALSE(manager->RaycastTest(Ray{Vector3f(0, 5, 0), Vector3f(0, -1, 0)}, 10.0f, -1));

    collider->SetSharedMesh(Floor());
    EXPECT_NE(nullptr, collider->GetShape());
    EXPECT_TRUE(manager->RaycastTest(Ray{Vector3f(0, 5, 0), Vector3f(0, -1, 0)}, 10.0f, -1));

    // A disabled collider on an active object builds a shape for a new mesh.
    collider->SetEnabled(false);
    // Disabling drops the shape, so the one found after the next SetSharedMesh can only have been
    // built by that call.
    EXPECT_EQ(nullptr, collider->GetShape());
    collider->SetSharedMesh(Floor());
    EXPECT_NE(nullptr, collider->GetShape());
}

TEST_F(MeshColliderTest, AMeshDestroyedWithoutCleanupLeavesAUsableShape)
{
    // Destruction alone unlinks the users silently and releases the kit
    // mesh; the collider's shape still reads it until the shape goes.
    Mesh* floor = Floor();
    MeshCollider* collider = Collider("Floor", floor);
    ASSERT_NE(nullptr, collider->GetShape());
    // MainThreadCleanup is left out on purpose here: with it the collider would lose its shape, as
    // in the test before this one.
    DestroySingleObject(floor);
    meshes.clear();
    ASSERT_NE(nullptr, collider->GetShape());
    // A full step and then a ray make the scene use the kit mesh after its owner has gone, which a
    // check of the shape pointer alone would not do.
    manager->FixedUpdate();
    EXPECT_TRUE(manager->RaycastTest(Ray{Vector3f(1, 5, 1), Vector3f(0, -1, 0)}, 10.0f, -1));
    DestroyObjectHighLevel(objects.back());
    objects.pop_back();
    EXPECT_FALSE(manager->RaycastTest(Ray{Vector3f(1, 5, 1), Vector3f(0, -1, 0)}, 10.0f, -1));
}

TEST_F(MeshColliderTest, BodiesLandOnMeshAndHullColliders)
{
    Collider("Floor", Floor());
    // A unit cube mesh: a hull on the floor, and a moving triangle mesh.
    Mesh* cube = CreateMeshFromCode();
    cube->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    meshes.push_back(cube);
    const Vector3f corners[] = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f},
                                {-0.5f, -0.5f, 0.5f},  {0.5f, -0.5f, 0.5f},  {0.5f, 0.5f, 0.5f},  {-0.5f, 0.5f, 0.5f}};
    cube->SetVertices(corners, 8);
    const uint32_t faces[] = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                              2, 3, 7, 2, 7, 6, 1, 2, 6, 1, 6, 5, 0, 4, 7, 0, 7, 3};
    cube->SetTriangles(faces, 36, 0, kPrimitiveTriangles);
    // Created without a mesh because m_Convex is a plain field that cooks nothing by itself; it
    // has to be set before SetSharedMesh picks hull or triangles. At y = 0.5 the unit cube stands
    // on the floor with its top at y = 1.
    MeshCollider* hull = Collider("Hull", nullptr, {1, 0.5f, 0});
    hull->m_Convex = true;
    hull->SetSharedMesh(cube);
    ASSERT_NE(nullptr, hull->GetShape());
    EXPECT_EQ(PhysicsKit::kShapeConvex, hull->GetShape()->GetType());

    // Dropped under gravity: a mesh body onto the floor, one onto the hull.
    struct Drop
    {
        float x, restingY;
    };
    std::vector<std::pair<Rigidbody*, float>> bodies;
    // The cube's origin is its center, so it rests at 0 + 0.5 on the floor and at 1 + 0.5 on the
    // hull. At x = -1 it spans -1.5 to -0.5 and stays clear of the hull, which begins at 0.5.
    for (const Drop drop : {Drop{-1, 0.5f}, Drop{1, 1.5f}})
    {
        MeshCollider* falling = Collider("Falling", cube, {drop.x, 3, 0});
        auto* body = static_cast<Rigidbody*>(
            AddComponent(*falling->GetGameObjectPtr(), Rigidbody::kClassID, nullptr, nullptr));
        // Adding the body must leave the collider with a shape, although its mesh was set while
        // there was no Rigidbody.
        ASSERT_NE(nullptr, falling->GetShape());
        bodies.push_back({body, drop.restingY});
    }
    for (int i = 0; i < 150; ++i)
        manager->FixedUpdate();
    for (const auto& [body, restingY] : bodies)
    {
        EXPECT_NEAR(restingY, body->GetGameObjectPtr()->GetTransform()->GetPosition().y, 0.1f);
        // Height alone could match while a cube is still passing through, so it must also have
        // nearly stopped.
        EXPECT_LT(std::fabs(body->GetVelocity().y), 0.3f);
    }
}

TEST_F(MeshColliderTest, FreshPrimitiveCollidersFitTheMeshBounds)
{
    // Bounds (-1, 0, -3)..(3, 6, 1): center (1, 3, -1), extents (2, 3, 2).
    Mesh* mesh = CreateMeshFromCode();
    mesh->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    meshes.push_back(mesh);
    const Vector3f corners[] = {{-1, 0, -3}, {3, 6, 1}, {3, 0, -3}};
    // No triangles are set: the vertices alone give the mesh its bounds.
    mesh->SetVertices(corners, 3);
    const Vector3f center(1, 3, -1);
    auto add = [&](const char* name, bool withMesh, int classID) {
        Ruvov::GameObject* object = CreateGameObject(name, {"Transform"});
        objects.push_back(object);
        std::string error;
        // The filter has to be there before the collider, which sizes itself at the moment it is
        // added and is not refitted here.
        if (withMesh)
            static_cast<MeshFilter*>(AddComponent(*object, MeshFilter::kClassID, nullptr, &error))->SetSharedMesh(mesh);
        return AddComponent(*object, classID, nullptr, &error);
    };
    // The second pass has neither mesh nor renderer, so no bounds are found and the colliders keep
    // their unit defaults.
    for (const bool withMesh : {true, false})
    {
        SCOPED_TRACE(withMesh ? "mesh" : "no mesh");
        auto* box = static_cast<BoxCollider*>(add("Box", withMesh, BoxCollider::kClassID));
        auto* sphere = static_cast<SphereCollider*>(add("Sphere", withMesh, SphereCollider::kClassID));
        auto* capsule = static_cast<CapsuleCollider*>(add("Capsule", withMesh, CapsuleCollider::kClassID));
        auto* ray = static_cast<RaycastCollider*>(add("Ray", withMesh, RaycastCollider::kClassID));
        // The size is twice the extents: (2, 3, 2) gives (4, 6, 4).
        EXPECT_EQ(withMesh ? Vector3f(4, 6, 4) : Vector3f(1, 1, 1), box->m_Size);
        EXPECT_EQ(withMesh ? center : Vector3f(0, 0, 0), box->m_Center);
        // The sphere takes the largest extent, 3, while the capsule below takes the sideways
        // extent 2 as radius and the full 6 as height.
        EXPECT_EQ(withMesh ? 3.0f : 0.5f, sphere->m_Radius);
        EXPECT_EQ(withMesh ? center : Vector3f(0, 0, 0), sphere->m_Center);
        EXPECT_EQ(withMesh ? 2.0f : 0.5f, capsule->m_Radius);
        EXPECT_EQ(withMesh ? 6.0f : 1.0f, capsule->m_Height);
        EXPECT_EQ(withMesh ? center : Vector3f(0, 0, 0), capsule->m_Center);
        EXPECT_EQ(withMesh ? 3.0f : 1.0f, ray->m_Length); // half the height
        EXPECT_EQ(withMesh ? center : Vector3f(0, 0, 0), ray->m_Center);
        ASSERT_NE(nullptr, box->GetShape());
        // The kit box stores half sizes: 4 / 2 = 2 with the mesh, 1 / 2 = 0.5 without.
        EXPECT_NEAR(withMesh ? 2.0f : 0.5f, box->GetShape()->GetDesc().dimensions.x, 1e-5f); // the shape follows
    }
}

TEST_F(MeshColliderTest, AnEnabledRendererOutranksTheMeshForFitting)
{
    Mesh* mesh = Floor(); // bounds (-2, 0, -2)..(2, 0, 2)
    for (const bool rendererEnabled : {true, false})
    {
        SCOPED_TRACE(rendererEnabled ? "renderer" : "renderer off");
        Ruvov::GameObject* object = CreateGameObject("Crate", {"Transform"});
        objects.push_back(object);
        object->GetTransform()->SetPosition(Vector3f(10, 0, 0));
        object->GetTransform()->SetLocalScale(Vector3f(2, 2, 2));
        std::string error;
        static_cast<MeshFilter*>(AddComponent(*object, MeshFilter::kClassID, nullptr, &error))->SetSharedMesh(mesh);
        auto* renderer = static_cast<TestRenderer*>(AddComponent(*object, TestRenderer::kClassID, nullptr, &error));
        // Given in the object's own space. At x = 10 and scale 2 the world box has center (10, 2,
        // 0) and extents (2, 4, 1); taken back, that is center (0, 1, 0) and size (2, 4, 1). A fit
        // that skipped the way back would show in both values.
        renderer->bounds = AABB{Vector3f(0, 1, 0), Vector3f(1, 2, 0.5f)};
        renderer->SetEnabled(rendererEnabled);
        // Added last, because the fit reads the renderer's enabled state and bounds at this
        // moment. With the renderer off the flat floor mesh decides, giving a box of zero height.
        auto* box = static_cast<BoxCollider*>(AddComponent(*object, BoxCollider::kClassID, nullptr, &error));
        // The renderer's world bounds come back into the object's own space.
        EXPECT_EQ(rendererEnabled ? Vector3f(2, 4, 1) : Vector3f(4, 0, 4), box->m_Size);
        EXPECT_EQ(rendererEnabled ? Vector3f(0, 1, 0) : Vector3f(0, 0, 0), box->m_Center);
    }
}

