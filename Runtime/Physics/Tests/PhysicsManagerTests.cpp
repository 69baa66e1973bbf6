// The manager's stored form, the kit-held settings, the layer matrix, the
// scenes it builds and the kit failing to start.
#include <algorithm>
#include <cmath>

#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/Tests/PhysicsTestSupport.h"

namespace
{
// Values for one stored manager. The defaults double as the expected result of the write-back
// test, which changes only the two fields it loaded differently and leaves the rest as they stand
// here.
struct ManagerValues
{
    float bounceThreshold = 2.0f, sleepVelocity = 0.15f, sleepAngularVelocity = 0.14f, maxAngularVelocity = 7.0f,
          minPenetration = 0.01f;
    int solverIterations = 6;
    bool raycastsHitTriggers = true;
    std::uint32_t row0 = 0xFFFFFFFFu, row5 = 0xFFFFFFFFu;
};

// Gravity, material, the five kit settings, iterations, the flag, padding, the matrix.
Bytes ManagerBytes(const ManagerValues& v)
{
    // Offsets the tests rely on: three floats and two words fill bytes 0 to 20, the five kit
    // settings 20 to 40, the iterations 40 to 44, the flag byte and its padding 44 to 48. The row
    // count and 32 rows follow, which makes 180 bytes.
    Bytes b;
    for (float f : {0.0f, -9.81f, 0.0f})
        Float(b, f);
    Le32(b, 0);
    Le32(b, 0);
    for (float f : {v.bounceThreshold, v.sleepVelocity, v.sleepAngularVelocity, v.maxAngularVelocity, v.minPenetration})
        Float(b, f);
    Le32(b, std::uint32_t(v.solverIterations));
    b.push_back(v.raycastsHitTriggers ? 1 : 0);
    Pad4(b);
    // The matrix is stored as an array, so its row count comes first.
    Le32(b, 32);
    // Only rows 0 and 5 can be varied; the other rows have every bit set, so those layers collide
    // with everything.
    for (int row = 0; row < 32; ++row)
        Le32(b, row == 0 ? v.row0 : row == 5 ? v.row5 : 0xFFFFFFFFu);
    return b;
}
} // namespace

using PhysicsManagerTest = PhysicsTest;

// Loads several iteration counts into one manager, then checks the kit's parameters and the bytes
// written from them.
TEST_F(PhysicsManagerTest, KitHeldSettingsLoadIntoTheKitAndWriteBack)
{
    struct Case
    {
        int storedIterations, loadedIterations;
    };
    // Loaded counts are held to 1 through 100: 0 and -4 become 1, 500 becomes 100. The case of 6
    // has to run last, because the bytes compared below are built with the default count of 6.
    for (const Case& c : {Case{0, 1}, Case{500, 100}, Case{-4, 1}, Case{6, 6}})
    {
        ManagerValues stored;
        stored.solverIterations = c.storedIterations;
        stored.sleepVelocity = 0.3f;
        stored.minPenetration = 0.02f;
        ASSERT_FALSE(ReadObject(*manager, ManagerBytes(stored)).outOfBounds);
        EXPECT_EQ(c.loadedIterations, manager->GetSolverIterationCount()) << c.storedIterations;
    }
    PhysicsKit::SDK* sdk = GetPhysicsSDK();
    EXPECT_FLOAT_EQ(-2.0f, sdk->GetParameter(PhysicsKit::kBounceThreshold)); // stored negated
    // The kit holds the square of the sleep velocity: 0.3 is loaded, 0.3 * 0.3 = 0.09 is kept, and
    // writing takes the root again.
    EXPECT_FLOAT_EQ(0.09f, sdk->GetParameter(PhysicsKit::kDefaultSleepLinearVelocitySquared));
    EXPECT_FLOAT_EQ(0.02f, sdk->GetParameter(PhysicsKit::kMinSeparationForPenalty));
    ManagerValues written;
    written.sleepVelocity = 0.3f;
    written.minPenetration = 0.02f;
    const Bytes bytes = WriteObject(*manager);
    const Bytes expected = ManagerBytes(written);
    // The sizes must agree before the loop and the two range comparisons below index both buffers
    // with the same offsets.
    ASSERT_EQ(expected.size(), bytes.size());
    // The five kit-held floats (bytes 20 to 40) pass through a square root
    // and back, so they may differ in the last bit; the rest is exact.
    for (size_t i = 20; i < 40; i += 4)
    {
        float a, b;
        std::memcpy(&a, &bytes[i], 4);
        std::memcpy(&b, &expected[i], 4);
        EXPECT_NEAR(b, a, 1e-6f) << "byte " << i;
    }
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 20, expected.begin()));
    EXPECT_TRUE(std::equal(bytes.begin() + 40, bytes.end(), expected.begin() + 40));
}

// The pair (a, b) with a < b is read from bit b of row a. Bits on the other side of the diagonal
// are loaded but have no effect on the scene.
TEST_F(PhysicsManagerTest, OnlyTheUpperTriangleOfTheMatrixCounts)
{
    ManagerValues stored;
    stored.row0 = ~(1u << 5); // row 0 says 0 and 5 do not collide
    stored.row5 = 0xFFFFFFFFu; // row 5 says they do: ignored, 0 < 5
    ASSERT_FALSE(ReadObject(*manager, ManagerBytes(stored)).outOfBounds);
    // The group flags are looked up in the scene, and it is the awake after the load that carries
    // the matrix there.
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_FALSE(GetMainPhysicsScene()->GetGroupCollisionFlag(0, 5));
    EXPECT_FALSE(GetMainPhysicsScene()->GetGroupCollisionFlag(5, 0));
    // Row 5 does count for layers above 5: its bit 6 decides the pair (5, 6).
    EXPECT_TRUE(GetMainPhysicsScene()->GetGroupCollisionFlag(5, 6));

    stored.row0 = 0xFFFFFFFFu;
    stored.row5 = ~1u; // row 5's bit 0: below the diagonal, ignored
    ASSERT_FALSE(ReadObject(*manager, ManagerBytes(stored)).outOfBounds);
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    // The second load also shows that an awake can switch a pair back on, since the first one had
    // switched (0, 5) off.
    EXPECT_TRUE(GetMainPhysicsScene()->GetGroupCollisionFlag(0, 5));
}

TEST_F(PhysicsManagerTest, ScenesCarryTheirGroupsTimingAndMaterials)
{
    PhysicsKit::Scene* scene = GetMainPhysicsScene();
    ASSERT_NE(nullptr, scene);
    ASSERT_NE(nullptr, GetInactivePhysicsScene());
    // One flag word for each of the groups 0 to 2. A pair carries both words combined with a
    // bitwise or, so (0, 1) gives 6, (1, 2) gives 6 | 14 = 14, and the order of the two groups
    // makes no difference.
    const std::uint32_t t[] = {0, 6, 14};
    for (std::uint16_t i = 0; i < 3; ++i)
        for (std::uint16_t j = 0; j < 3; ++j)
            EXPECT_EQ(t[i] | t[j], scene->GetActorGroupPairFlags(i, j)) << i << "," << j;
    float maxStep;
    int iterations, method;
    scene->GetTiming(maxStep, iterations, method);
    EXPECT_FLOAT_EQ(1.0f, maxStep);
    EXPECT_EQ(PhysicsKit::kTimeStepVariable, method);
    EXPECT_EQ(64u, scene->GetFlags());
    // Index 2 is filled although this test makes no material of its own, so the low indices cannot
    // be taken to belong to assets.
    ASSERT_NE(nullptr, scene->GetMaterialFromIndex(2));
    EXPECT_EQ(16u, scene->GetMaterialFromIndex(2)->GetFlags());
    // No default material: index 0 gets friction 0.6.
    EXPECT_FLOAT_EQ(0.6f, scene->GetMaterialFromIndex(0)->SaveToDesc().dynamicFriction);
    ASSERT_NE(nullptr, FindOldFieldNames("PhysicsManager", "m_BounceThreshold"));
}

// The default material is copied into index 0 twice over: by the manager's awake, and by the
// material's own later awake.
TEST_F(PhysicsManagerTest, DefaultMaterialFillsKitMaterialZero)
{
    PhysicMaterial* material = NewPhysicsObject<PhysicMaterial>();
    material->Reset();
    material->dynamicFriction = 0.25f;
    material->AwakeFromLoad(kDefaultAwakeFromLoad);
    manager->m_DefaultMaterial = material;
    manager->AwakeFromLoad(kDefaultAwakeFromLoad);
    // This pointer is kept across the material's second awake. Reading the new friction through it
    // shows that the kit material at index 0 is changed in place and not replaced.
    PhysicsKit::Material* fallback = GetMainPhysicsScene()->GetMaterialFromIndex(0);
    EXPECT_FLOAT_EQ(0.25f, fallback->SaveToDesc().dynamicFriction);
    // A later awake of the default material reaches index 0 too.
    material->dynamicFriction = 0.75f;
    material->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_FLOAT_EQ(0.75f, fallback->SaveToDesc().dynamicFriction);
}

// Rebuilding the scene must give a loaded material a kit material in the new scene, but a scene in
// use must be left alone because its actors live in it.
TEST_F(PhysicsManagerTest, EmptiedSceneIsRebuiltWithNewKitMaterials)
{
    PhysicMaterial* material = NewPhysicsObject<PhysicMaterial>();
    material->Reset();
    material->AwakeFromLoad(kDefaultAwakeFromLoad);
    PhysicsKit::Material* before = material->GetKitMaterial();
    ASSERT_NE(nullptr, before);
    PhysicsKit::Scene* oldScene = GetMainPhysicsScene();
    // No body has been made yet, so the scene counts as empty here.
    RecreatePhysicsSceneIfEmpty();
    EXPECT_NE(nullptr, material->GetKitMaterial());
    // Looking the material up by its index in the current main scene ties pointer and index
    // together; a pointer left from the previous scene would not match.
    EXPECT_EQ(material->GetKitMaterial(), GetMainPhysicsScene()->GetMaterialFromIndex(std::uint16_t(material->GetMaterialIndex())));
    (void)oldScene;

    // A scene that still holds an actor stays.
    Ruvov::GameObject* object = MakeObject("Body");
    AddBody(*object);
    PhysicsKit::Scene* holding = GetMainPhysicsScene();
    RecreatePhysicsSceneIfEmpty();
    EXPECT_EQ(holding, GetMainPhysicsScene());
}

TEST_F(PhysicsManagerTest, KitTheKitRefusesIsLoggedAndFallsBackToIndexZero)
{
    PhysicMaterial* material = NewPhysicsObject<PhysicMaterial>();
    material->Reset();
    material->SetName("Ice");
    // Negative friction is what makes the kit refuse the material.
    material->dynamicFriction = -1.0f;
    LogCapture log;
    material->AwakeFromLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(nullptr, material->GetKitMaterial());
    // Index 0 is the slot the default material fills, so a refused material still has a usable
    // index.
    EXPECT_EQ(0, material->GetMaterialIndex());
    bool found = false;
    // Searches all captured prints, so other messages around the awake do not disturb the test.
    for (const CapturedPrint& print : log.Prints())
        found = found || print.text.find("Invalid physics material Ice") != std::string::npos;
    EXPECT_TRUE(found);
}

TEST_F(PhysicsManagerTest, MaterialClampsBounceAndSetsAnisotropy)
{
    struct Case
    {
        float bounciness, restitution;
        Vector3f direction;
        bool anisotropic;
        PhysicsKit::Vec3 kitDirection;
    };
    // Bounciness is held to 0 through 1. A direction of length 0.05 is too short and leaves the
    // material isotropic with a zero direction; longer ones are normalized, so (3, 0, 4) with
    // length 5 becomes (0.6, 0, 0.8).
    const Case cases[] = {
        {1.5f, 1.0f, {0, 0.05f, 0}, false, {0, 0, 0}},
        {-0.2f, 0.0f, {0, 2, 0}, true, {0, 1, 0}},
        {0.5f, 0.5f, {3, 0, 4}, true, {0.6f, 0, 0.8f}},
    };
    for (const Case& c : cases)
    {
        PhysicMaterial* material = NewPhysicsObject<PhysicMaterial>();
        material->Reset();
        material->bounciness = c.bounciness;
        material->frictionDirection2 = c.direction;
        material->AwakeFromLoad(kDefaultAwakeFromLoad);
        ASSERT_NE(nullptr, material->GetKitMaterial());
        const PhysicsKit::MaterialDesc& desc = material->GetKitMaterial()->SaveToDesc();
        EXPECT_FLOAT_EQ(c.restitution, desc.restitution);
        EXPECT_EQ(c.anisotropic, (desc.flags & PhysicsKit::kMaterialAnisotropic) != 0);
        EXPECT_FLOAT_EQ(c.kitDirection.x, desc.dirOfAnisotropy.x);
        EXPECT_FLOAT_EQ(c.kitDirection.y, desc.dirOfAnisotropy.y);
        EXPECT_FLOAT_EQ(c.kitDirection.z, desc.dirOfAnisotropy.z);
        EXPECT_FLOAT_EQ(c.bounciness, material->bounciness); // the asset keeps its value
    }
    ASSERT_NE(nullptr, FindOldFieldNames("PhysicMaterial", "bounciness"));
}

TEST_F(PhysicsManagerTest, DestroyedMaterialReleasesItsKitMaterial)
{
    PhysicMaterial* material = NewPhysicsObject<PhysicMaterial>();
    material->Reset();
    material->AwakeFromLoad(kDefaultAwakeFromLoad);
    const int index = material->GetMaterialIndex();
    // A material that loads well gets a slot above index 2, apart from index 0, which is also what
    // a refused material reports.
    ASSERT_GT(index, 2);
    material->MainThreadCleanup();
    EXPECT_EQ(nullptr, GetMainPhysicsScene()->GetMaterialFromIndex(std::uint16_t(index)));
    // The number survives the cleanup although its slot is now empty, so an index alone does not
    // prove that a kit material exists.
    EXPECT_EQ(index, material->GetMaterialIndex());
}

// Covers a manager and a body living through a kit that could not be created, and then the return
// to a working one.
TEST_F(PhysicsManagerTest, WithoutTheKitFieldsStillLoadAndNothingSteps)
{
    // The fixture has already started a kit, which must go before a failing start can be tried.
    PhysicsManager::CleanupClass();
    PhysicsKit::SetPhysicsSDKCreationFails(true);
    {
        LogCapture log;
        PhysicsManager::InitializeClass();
        const auto prints = log.Prints();
        // One failed start prints two messages. Their texts differ only by a space before the line
        // break, so the order of the checks matters.
        ASSERT_EQ(2u, prints.size());
        EXPECT_NE(std::string::npos, prints[0].text.find("Couldn't load physics\n"));
        EXPECT_NE(std::string::npos, prints[1].text.find("Couldn't load physics \n"));
    }
    PhysicsKit::SetPhysicsSDKCreationFails(false);
    // Lifting the failure does not create a kit by itself; that takes another InitializeClass, as
    // at the end of the test.
    EXPECT_EQ(nullptr, GetPhysicsSDK());
    EXPECT_EQ(nullptr, GetMainPhysicsScene());

    PhysicsManager* bare = NewPhysicsObject<PhysicsManager>();
    ManagerValues stored;
    stored.solverIterations = 50;
    stored.raycastsHitTriggers = false;
    stored.row0 = 0x0000FFFFu;
    ASSERT_FALSE(ReadObject(*bare, ManagerBytes(stored)).outOfBounds);
    // The iteration count lives in the kit, so the loaded 50 has nowhere to go and the getter
    // answers 6. The flag and the matrix below are fields of the manager and load as usual.
    EXPECT_EQ(6, bare->GetSolverIterationCount()); // kept
    EXPECT_FALSE(bare->m_RaycastsHitTriggers);
    EXPECT_EQ(0x0000FFFFu, bare->m_LayerCollisionMatrix[0]);
    // None of these calls may rely on a scene. The same holds for the body below, whose force, and
    // later destruction, must cope with a null actor.
    bare->AwakeFromLoad(kDefaultAwakeFromLoad);
    bare->FixedUpdate();
    bare->TimeStoppedUpdate();
    bare->Interpolate();
    Ruvov::GameObject* object = MakeObject("Body");
    Rigidbody* body = AddBody(*object);
    EXPECT_EQ(nullptr, body->GetActor());
    body->AddForce(Vector3f(1, 0, 0), kForceModeImpulse);
    DestroyObjectHighLevel(object);
    DestroySingleObject(bare);

    PhysicsManager::CleanupClass();
    PhysicsManager::InitializeClass();
    ASSERT_NE(nullptr, GetMainPhysicsScene());
}
