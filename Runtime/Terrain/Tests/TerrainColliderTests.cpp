// The terrain collider in a physics world: a sphere coming to rest on a
// slope, rays hitting the tree capsules, the shape following the terrain's
// position but not its rotation, and the shapes going with the asset.
#include <gtest/gtest.h>

#include <cmath>

#include "Platform/PhysicsKit/Actor.h"
#include "Platform/PhysicsKit/Scene.h"
#include "Platform/PhysicsKit/SceneQueries.h"
#include "Platform/PhysicsKit/Shape.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/SphereCollider.h"
#include "Runtime/Physics/Tests/PhysicsTestSupport.h"
#include "Runtime/PhysicsModule/PhysicsModule.h"
#include "Runtime/SerializedFile/TypeTreeQueries.h"
#include "Runtime/Terrain/TerrainChangedFlags.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/Tests/TerrainTestSupport.h"

namespace
{
// Side length along both x and z; kTop is the height that a sample of Heightmap::kMaxHeight stands
// for.
constexpr float kSide = 100.0f;
constexpr float kTop = 20.0f;

// Keeps lists of what a test creates, since several colliders and assets can be alive at once and
// must go in a fixed order at the end.
class TerrainColliderTest : public PhysicsTest
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        InstallPhysicsModule();
    }
    void TearDown() override
    {
        // Game objects go first, because their colliders still refer to the terrain data and
        // materials in the second list. The physics interface is cleared only when both lists are
        // gone.
        for (Ruvov::GameObject* gameObject : gameObjects)
            DestroyObjectHighLevel(gameObject);
        for (Object* object : objects)
            DestroySingleObject(object);
        SetIPhysics(nullptr);
        PhysicsTest::TearDown();
    }

    // 100 x 20 x 100 with 17 x 17 samples; heights rise `alongX` and
    // `alongZ` (fractions of the full height) across the terrain.
    TerrainData& NewTerrainData(float alongX, float alongZ)
    {
        TerrainData& data = MakeTerrainData();
        objects.push_back(&data);
        Heightmap& heightmap = data.GetHeightmap();
        heightmap.Resize(0);
        heightmap.m_Scale = Vector3f(kSide / 16.0f, kTop, kSide / 16.0f);
        // Samples are stored with z running fastest, so (x, z) is at x * m_Height + z. With alongZ
        // = 0.25 the sample at z = 8 gets 0.25 x 8 / 16 = 0.125 of the full height, 2.5 units. The
        // two fractions must not add up to more than 1, or the far corner would exceed kMaxHeight.
        for (int x = 0; x < heightmap.m_Width; ++x)
            for (int z = 0; z < heightmap.m_Height; ++z)
                heightmap.m_Heights[size_t(x) * size_t(heightmap.m_Height) + size_t(z)] =
                    int16_t(std::lround(Heightmap::kMaxHeight * (alongX * float(x) + alongZ * float(z)) / 16.0f));
        return data;
    }
    // Returns a collider that is already in the scene and belongs to its new game object, which
    // the fixture destroys. Null data is allowed and gives a collider without shapes.
    TerrainCollider& AddTerrainCollider(TerrainData* data, Vector3f position, bool trees = true)
    {
        Ruvov::GameObject* gameObject = MakeObject("Terrain", position);
        gameObjects.push_back(gameObject);
        auto* collider = static_cast<TerrainCollider*>(NewPhysicsObject<TerrainCollider>());
        // Reset comes before the two assignments so that its defaults cannot overwrite them. Data
        // and tree switch are in place before waking, which is when the shapes are built.
        collider->Reset();
        collider->m_TerrainData = data;
        collider->m_CreateTreeColliders = trees;
        gameObject->AttachComponent(*collider);
        collider->AwakeFromLoad(kDefaultAwakeFromLoad);
        return *collider;
    }
    // The closest hit of a ray straight down from (x, 200, z).
    bool HitBelow(float x, float z, PhysicsKit::RaycastHit& hit)
    {
        // The ray starts well above the highest surface used here and reaches down to y = -800.
        // All shapes count, so a tree capsule in the way is hit before the ground.
        return GetMainPhysicsScene()->RaycastClosestShape(PhysicsKit::Ray{{x, 200.0f, z}, {0, -1, 0}},
                                                          PhysicsKit::kAllShapes, hit, 0xFFFFFFFFu, 1000.0f);
    }
    // A miss gives -1000, which no hit can give because the ray ends at -800. Tests compare with
    // it exactly.
    float SurfaceBelow(float x, float z)
    {
        PhysicsKit::RaycastHit hit;
        return HitBelow(x, z, hit) ? hit.point.y : -1000.0f;
    }

    // Destroyed with their components at teardown; prefabs made by a test belong here too.
    std::vector<Ruvov::GameObject*> gameObjects;
    // Assets that colliders use, such as terrain data and physic materials; destroyed after the
    // game objects.
    std::vector<Object*> objects;
};

TEST_F(TerrainColliderTest, ASphereDroppedOnASlopeRestsAtTheInterpolatedHeightPlusItsRadius)
{
    TerrainData& data = NewTerrainData(0.1f, 0.05f); // 2 up along x, 1 along z
    const Vector3f origin(-50.0f, 3.0f, -20.0f);
    TerrainCollider& collider = AddTerrainCollider(&data, origin);
    ASSERT_NE(collider.GetShape(), nullptr);

    // Relative to the terrain's origin this is 30 along x and z, so the ground below is at 3 + 20
    // x (0.03 + 0.015) = 3.9 and the ball starts clear of it.
    Ruvov::GameObject* ball = MakeObject("Ball", Vector3f(-20.0f, 10.0f, 10.0f));
    gameObjects.push_back(ball);
    auto* sphere = static_cast<SphereCollider*>(AddComponent(*ball, SphereCollider::kClassID, nullptr, nullptr));
    sphere->SetRadius(0.5f);
    Rigidbody* body = AddBody(*ball);
    body->m_AngularDrag = 50.0f; // it rolls slowly downhill while it settles
    // Two simulated seconds, whatever the fixed time step is.
    Step(int(2.0f / FixedDelta()));

    const Vector3f at = body->GetPosition();
    // Taken from where the ball ended, not where it was dropped, as it moves downhill on the way.
    const float u = (at.x - origin.x) / kSide, v = (at.z - origin.z) / kSide;
    const float ground = origin.y + data.GetHeightmap().GetInterpolatedHeight(u, v);
    // On a slope the centre is really radius / cos(angle) above the ground. At this gradient of
    // about 0.022 the extra is near 0.0001, far inside the tolerance.
    EXPECT_NEAR(at.y, ground + 0.5f, 0.03f) << at.x << ", " << at.z;
    // Checks the interpolated height against the plane the samples were made from, so the line
    // above does not rest on the heightmap's own arithmetic alone. The tolerance covers rounding
    // to 16-bit samples.
    EXPECT_NEAR(ground, origin.y + kTop * (0.1f * u + 0.05f * v), 1e-2f);
}

TEST_F(TerrainColliderTest, TheShapeFollowsThePositionButNeverTheRotation)
{
    TerrainData& data = NewTerrainData(0.0f, 0.25f);
    TerrainCollider& collider = AddTerrainCollider(&data, Vector3f(0, 0, 0));
    ASSERT_NE(collider.GetShape(), nullptr);
    // z = 50 is halfway, so 20 x 0.25 x 0.5 = 2.5.
    EXPECT_NEAR(SurfaceBelow(10.0f, 50.0f), kTop * 0.25f * 0.5f, 1e-3f);

    Transform* transform = collider.GetGameObjectPtr()->GetTransform();
    transform->SetPosition(Vector3f(200.0f, 5.0f, 0.0f));
    // The terrain now spans x from 200 to 300, so its old place must be empty: the shape was
    // moved, not copied.
    EXPECT_EQ(SurfaceBelow(10.0f, 50.0f), -1000.0f);
    EXPECT_NEAR(SurfaceBelow(210.0f, 50.0f), 5.0f + kTop * 0.25f * 0.5f, 1e-3f);

    transform->SetRotation(Quaternionf(0.0f, 0.7071068f, 0.0f, 0.7071068f)); // 90 degrees about y
    // Had the shape turned about its corner, it would cover z from -100 to 0 and both rays would
    // miss. Two points at different z also show that the slope still rises along z.
    EXPECT_NEAR(SurfaceBelow(210.0f, 50.0f), 5.0f + kTop * 0.25f * 0.5f, 1e-3f);
    EXPECT_NEAR(SurfaceBelow(290.0f, 90.0f), 5.0f + kTop * 0.25f * 0.9f, 1e-3f);
    const PhysicsKit::Pose pose = collider.GetShape()->GetGlobalPose();
    // A w of 1 is the identity rotation.
    EXPECT_NEAR(pose.rotation.w, 1.0f, 1e-6f);
}

TEST_F(TerrainColliderTest, ARayFromAboveHitsEveryTreeCapsule)
{
    Ruvov::GameObject* prefab = MakeObject("Pine");
    gameObjects.push_back(prefab);
    // The prefab's layer is expected back as the group of each capsule made from it.
    prefab->SetLayer(9);
    auto* capsule = static_cast<CapsuleCollider*>(AddComponent(*prefab, CapsuleCollider::kClassID, nullptr, nullptr));
    capsule->m_Radius = 0.5f;
    capsule->m_Height = 4.0f;
    capsule->m_Center = Vector3f(0.25f, 2.0f, -0.5f);
    Ruvov::GameObject* bare = MakeObject("Bush");
    gameObjects.push_back(bare);

    TerrainData& data = NewTerrainData(0.0f, 0.0f);
    TreeDatabase& trees = data.GetTreeDatabase();
    // The order matters: a tree's index selects its prototype, 0 for the pine with a capsule and 1
    // for the bush without.
    trees.m_TreePrototypes = {TreePrototype{prefab, 0.5f}, TreePrototype{bare, 0.5f}};
    struct Case
    {
        // x and z are fractions of the terrain's side, width and height are scale factors.
        float x, z, width, height;
        int prototype;
    };
    // The second tree is twice as wide, giving radius 1, and the third has a negative width, which
    // must still give a positive radius of 0.5. The fourth is the bush.
    const Case cases[] = {{0.2f, 0.3f, 1.0f, 1.0f, 0}, {0.5f, 0.5f, 2.0f, 1.0f, 0}, {0.8f, 0.1f, -1.0f, 1.5f, 0},
                          {0.6f, 0.9f, 1.0f, 1.0f, 1}};
    for (const Case& c : cases)
    {
        TreeInstance tree;
        tree.position = Vector3f(c.x, 0.0f, c.z);
        tree.widthScale = c.width;
        tree.heightScale = c.height;
        tree.index = c.prototype;
        trees.GetInstances().push_back(tree);
    }
    const Vector3f origin(10.0f, 1.0f, -10.0f);
    TerrainCollider& collider = AddTerrainCollider(&data, origin);
    ASSERT_EQ(collider.GetTreeShapes().size(), 3u); // the bush has no capsule

    // Capsules keep the order of the instances, and the bush comes last, so index i fits both
    // lists.
    for (int i = 0; i < 3; ++i)
    {
        const Case& c = cases[i];
        const PhysicsKit::Shape& shape = *collider.GetTreeShapes()[size_t(i)];
        const float radius = std::fabs(c.width) * 0.5f;
        EXPECT_FLOAT_EQ(shape.GetDesc().radius, radius) << i;
        // The shape's height is the straight part without the two round caps. For the second tree
        // that is 4 - 2 x 1 = 2, for the third 6 - 2 x 0.5 = 5.
        EXPECT_FLOAT_EQ(shape.GetDesc().height, std::fabs(c.height * 4.0f) - 2.0f * radius) << i;
        EXPECT_EQ(shape.GetGroup(), 9) << i;
        // The user data leads from a hit capsule back to the terrain collider; a tree has no
        // collider component of its own.
        EXPECT_EQ(shape.GetUserData(), &collider) << i;
        EXPECT_FALSE(shape.GetActor().IsDynamic()) << i;
        // The centre offset scales with the width, mirrored when it is negative.
        const Vector3f centre(c.x * kSide + origin.x + 0.25f * c.width, origin.y + 2.0f * c.height,
                              c.z * kSide + origin.z - 0.5f * c.width);
        const PhysicsKit::Pose pose = shape.GetGlobalPose();
        EXPECT_NEAR(pose.position.x, centre.x, 1e-4f) << i;
        EXPECT_NEAR(pose.position.z, centre.z, 1e-4f) << i;

        PhysicsKit::RaycastHit hit;
        // The ray runs down the capsule's axis, so it meets the top at half the full height above
        // the centre. For the third tree that is 1 + 3 + 3 = 7.
        ASSERT_TRUE(HitBelow(centre.x, centre.z, hit)) << i;
        EXPECT_EQ(hit.shape, &shape) << i;
        EXPECT_NEAR(hit.point.y, centre.y + std::fabs(c.height * 4.0f) / 2.0f, 1e-3f) << i;
    }
    // The bush's spot is bare ground.
    PhysicsKit::RaycastHit ground;
    ASSERT_TRUE(HitBelow(0.6f * kSide + origin.x, 0.9f * kSide + origin.z, ground));
    EXPECT_EQ(ground.shape, collider.GetShape());
    EXPECT_NEAR(ground.point.y, origin.y, 1e-3f);
}

// A radius of 1 and a full height of 1 leave 1 - 2 = -1 for the straight part. It is raised to a
// tiny positive length while the radius stays as it is, so the shape is almost a ball.
TEST_F(TerrainColliderTest, ATreeCapsuleNeverGetsANegativeOrZeroSize)
{
    Ruvov::GameObject* prefab = MakeObject("Pine");
    gameObjects.push_back(prefab);
    auto* capsule = static_cast<CapsuleCollider*>(AddComponent(*prefab, CapsuleCollider::kClassID, nullptr, nullptr));
    capsule->m_Radius = 1.0f;
    capsule->m_Height = 1.0f;
    TerrainData& data = NewTerrainData(0.0f, 0.0f);
    data.GetTreeDatabase().m_TreePrototypes = {TreePrototype{prefab, 0.5f}};
    TreeInstance tree;
    tree.position = Vector3f(0.5f, 0.0f, 0.5f);
    data.GetTreeDatabase().GetInstances().push_back(tree);
    TerrainCollider& collider = AddTerrainCollider(&data, Vector3f(0, 0, 0));
    ASSERT_EQ(collider.GetTreeShapes().size(), 1u);
    EXPECT_FLOAT_EQ(collider.GetTreeShapes()[0]->GetDesc().radius, 1.0f);
    EXPECT_FLOAT_EQ(collider.GetTreeShapes()[0]->GetDesc().height, 0.00001f);
}

TEST_F(TerrainColliderTest, WithoutTerrainDataOrTreeCollidersThereIsLess)
{
    TerrainCollider& none = AddTerrainCollider(nullptr, Vector3f(0, 0, 0));
    EXPECT_EQ(none.GetShape(), nullptr);
    EXPECT_TRUE(none.GetTreeShapes().empty());

    Ruvov::GameObject* prefab = MakeObject("Pine");
    gameObjects.push_back(prefab);
    AddComponent(*prefab, CapsuleCollider::kClassID, nullptr, nullptr);
    TerrainData& data = NewTerrainData(0.0f, 0.0f);
    data.GetTreeDatabase().m_TreePrototypes = {TreePrototype{prefab, 0.5f}};
    // A default instance refers to prototype 0, so it would get a capsule if tree colliders were
    // on.
    data.GetTreeDatabase().GetInstances().push_back(TreeInstance{});
    TerrainCollider& withoutTrees = AddTerrainCollider(&data, Vector3f(0, 0, 0), false);
    EXPECT_NE(withoutTrees.GetShape(), nullptr);
    EXPECT_TRUE(withoutTrees.GetTreeShapes().empty());

    // Setting the data later builds the shape at once.
    none.SetTerrainData(&data);
    EXPECT_NE(none.GetShape(), nullptr);
    // This collider was made with trees on, so it gets the capsule from the same data that gave
    // the other one none.
    EXPECT_EQ(none.GetTreeShapes().size(), 1u);
}

// The flags are compared as a whole value, not tested bit by bit: the destroy flag mixed with
// another leaves the shapes alone.
TEST_F(TerrainColliderTest, OnlyTheWillBeDestroyedFlagAloneReleasesTheShapes)
{
    Ruvov::GameObject* prefab = MakeObject("Pine");
    gameObjects.push_back(prefab);
    AddComponent(*prefab, CapsuleCollider::kClassID, nullptr, nullptr);
    TerrainData& data = NewTerrainData(0.0f, 0.0f);
    data.GetTreeDatabase().m_TreePrototypes = {TreePrototype{prefab, 0.5f}};
    data.GetTreeDatabase().GetInstances().push_back(TreeInstance{});
    TerrainCollider& collider = AddTerrainCollider(&data, Vector3f(0, 0, 0));
    ASSERT_NE(collider.GetShape(), nullptr);

    MessageData mixed = MessageData::Int(kTerrainChangedWillBeDestroyed | kTerrainChangedHeightmap);
    // Sent straight to the game object, so the terrain data stays alive and can be queried after
    // the shapes are released.
    collider.GetGameObjectPtr()->SendMessageAny(kOnTerrainChanged, mixed);
    EXPECT_NE(collider.GetShape(), nullptr);
    EXPECT_EQ(collider.GetTreeShapes().size(), 1u);

    MessageData going = MessageData::Int(kTerrainChangedWillBeDestroyed);
    collider.GetGameObjectPtr()->SendMessageAny(kOnTerrainChanged, going);
    EXPECT_EQ(collider.GetShape(), nullptr);
    EXPECT_TRUE(collider.GetTreeShapes().empty());
    // Releasing also ends the collider's entry among the heightmap's users, so a later physics
    // rebuild would not reach it. The ray below shows that the scene has dropped the shape as
    // well.
    EXPECT_FALSE(data.GetHeightmap().HasUser(collider));
    EXPECT_EQ(SurfaceBelow(50.0f, 50.0f), -1000.0f);
}

TEST_F(TerrainColliderTest, RebuildingThePhysicsFieldRemakesTheShapesOnTheNewHeights)
{
    TerrainData& data = NewTerrainData(0.0f, 0.0f);
    TerrainCollider& first = AddTerrainCollider(&data, Vector3f(0, 0, 0));
    // Placed 200 further along z so the two surfaces do not overlap and each can be probed by its
    // own ray, at z = 50 and z = 250.
    TerrainCollider& second = AddTerrainCollider(&data, Vector3f(0, 0, 200));
    ASSERT_TRUE(data.GetHeightmap().HasUser(first));
    ASSERT_TRUE(data.GetHeightmap().HasUser(second));

    for (int16_t& height : data.GetHeightmap().m_Heights)
        height = int16_t(Heightmap::kMaxHeight / 2);
    EXPECT_NEAR(SurfaceBelow(50.0f, 50.0f), 0.0f, 1e-3f); // the shapes keep what they were made from
    // One call serves both colliders, because the heightmap knows them as users and has each
    // remake its shape. Half of kMaxHeight then reads as 20 / 2 = 10.
    data.GetHeightmap().RebuildPhysics();
    EXPECT_NEAR(SurfaceBelow(50.0f, 50.0f), kTop / 2, 1e-2f);
    EXPECT_NEAR(SurfaceBelow(50.0f, 250.0f), kTop / 2, 1e-2f);
    // Still registered after the remake, as a next rebuild would otherwise pass it by.
    EXPECT_TRUE(data.GetHeightmap().HasUser(first));
}

// The tree lists the stored fields in their order, so a field added, dropped or moved changes the
// expected list. Existing data depends on it.
TEST_F(TerrainColliderTest, TheStoredFormHasNoMaterial)
{
    TerrainData& data = NewTerrainData(0.0f, 0.0f);
    TerrainCollider& collider = AddTerrainCollider(&data, Vector3f(0, 0, 0));
    TypeTree tree;
    GenerateTypeTree(collider, tree);
    EXPECT_EQ(std::string(tree.m_Type.c_str()), "TerrainCollider");
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(std::string(child.m_Name.c_str()));
    const std::vector<std::string> expected = {"m_GameObject", "m_IsTrigger", "m_Enabled", "m_TerrainData",
                                               "m_CreateTreeColliders"};
    EXPECT_EQ(names, expected);

    LogCapture log;
    // Even an empty material brings the message: it is the call that is refused, not its value.
    collider.SetMaterial(PPtr<PhysicMaterial>());
    EXPECT_TRUE(Logged(log, "Setting the Material property is not supported for Colliders of type TerrainCollider."));
}

// The field's samples keep seven bits of the material index; the shape
// carries the bits above them.
TEST_F(TerrainColliderTest, TheShapeCarriesTheMaterialIndexBitsAboveTheSeventh)
{
    // The high bits are the index divided by 128: 127 gives 0, 128 and 200 give 1, and 300 = 2 x
    // 128 + 44 gives 2. An index of -1 means no default material is set, and also gives 0.
    const struct
    {
        int index;
        uint16_t highBits;
    } cases[] = {{-1, 0}, {100, 0}, {127, 0}, {128, 1}, {200, 1}, {300, 2}};
    for (const auto& c : cases)
    {
        TerrainData& data = NewTerrainData(0.0f, 0.0f);
        if (c.index >= 0)
        {
            auto* material = NewPhysicsObject<PhysicMaterial>();
            objects.push_back(material);
            // Only the index matters here, so no kit material is supplied.
            material->SetKitMaterial(nullptr, c.index);
            // Assigned before the collider is made, since the shape is built while the collider
            // wakes.
            data.GetHeightmap().m_DefaultPhysicMaterial = material;
        }
        TerrainCollider& collider = AddTerrainCollider(&data, Vector3f(0, 0, 0));
        ASSERT_NE(collider.GetShape(), nullptr) << c.index;
        EXPECT_EQ(collider.GetShape()->GetDesc().materialIndexHighBits, c.highBits) << c.index;
    }
}
} // namespace
