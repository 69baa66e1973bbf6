// Particles meeting planes and the physics world: the contact, the
// reflection, the kills, the ray budget's slices and the plane cache.
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Scene/Testing/CollisionRecorder.h"
#include "Runtime/Interfaces/IRaycast.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"
#include "Runtime/Particles/CollisionModule.h"
#include "Runtime/Particles/ForceModule.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemMainSettings.h"
#include "Runtime/Particles/ParticleSystemState.h"
#include "Runtime/Particles/SubModule.h"
#include "Runtime/Particles/Tests/ParticleSystemTestSupport.h"
#include "Runtime/Settings/QualitySettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The world as the plane y = 0 facing up, met by every segment that crosses
// it; records each batch it is asked.
class GroundRaycast : public IRaycast
{
public:
    struct Batch
    {
        std::vector<int> particles;
        bool staticOnly;
    };

    int BatchIntersect(const DynamicArray<RaycastSegment>& segments, DynamicArray<BatchRaycastHit>& hits,
                       std::uint32_t layerMask, bool staticOnly) override
    {
        masks.push_back(layerMask);
        Batch batch{{}, staticOnly};
        for (size_t k = 0; k < segments.size(); ++k)
        {
            const RaycastSegment& segment = segments[k];
            batch.particles.push_back(segment.userData);
            if (!(segment.start.y >= 0.0f && segment.end.y <= 0.0f) || segment.start.y == segment.end.y)
                continue;
            const float t = segment.start.y / (segment.start.y - segment.end.y);
            BatchRaycastHit hit;
            hit.segmentIndex = std::int32_t(k);
            hit.hit.point = segment.start + (segment.end - segment.start) * t;
            hit.hit.normal = normal;
            hit.hit.colliderInstanceID = 7;
            hit.hit.rigidbodyOrColliderInstanceID = bodyPerParticle ? 100 - segment.userData : body;
            hits.push_back(hit);
        }
        batches.push_back(batch);
        return int(hits.size());
    }
    bool Raycast(const Ray&, float, std::uint32_t, RaycastResult&) override { return false; }

    Vector3f normal{0, 1, 0};
    bool bodyPerParticle = false; // each particle hits body 100 - its index
    int body = 9;
    std::vector<Batch> batches;
    std::vector<std::uint32_t> masks;
};

class CollisionModuleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        previous = GetRaycastInterface();
        SetRaycastInterface(&ground);
        settings.moveWithTransform = false;
        module.SetEnabled(true);
    }
    void TearDown() override { SetRaycastInterface(previous); }

    // One particle per position, all with the same total velocity.
    void Place(std::initializer_list<Vector3f> positions, const Vector3f& velocity, float lifetime = 5.0f)
    {
        ASSERT_TRUE(particles.SetCount(positions.size()));
        size_t i = 0;
        for (const Vector3f& p : positions)
        {
            particles.position[i] = p;
            particles.velocity[i] = velocity;
            particles.moduleVelocity[i] = Vector3f(0, 0, 0);
            particles.lifetime[i] = lifetime;
            particles.startLifetime[i] = 5.0f;
            ++i;
        }
    }
    void AddUpPlane() { state.collisionPlanes.push_back(Plane{Vector3f(0, 1, 0), 0.0f}); }

    IRaycast* previous = nullptr;
    GroundRaycast ground;
    ParticleSystemMainSettings settings;
    ParticleSystemState state;
    ParticleBuffer particles;
    CollisionModule module;
};
} // namespace

TEST_F(CollisionModuleTest, APlaneReflectsTheOvershootAndTheVelocity)
{
    struct Case
    {
        float bounce, dampen;
        Vector3f velocity, position, expectedPosition, expectedVelocity;
    };
    const Case cases[] = {
        // Perfect: the contact at the radius, the overshoot mirrored above it.
        {1.0f, 0.0f, {0, -1, 0}, {2, -0.1f, 3}, {2, 0.12f, 3}, {0, 1, 0}},
        // No bounce: only the tangential motion is left.
        {0.0f, 0.0f, {1, -1, 0}, {0, -0.1f, 0}, {0, 0.01f, 0}, {1, 0, 0}},
        // Half damped: the reflection at half length.
        {1.0f, 0.5f, {0, -2, 0}, {0, -0.09f, 0}, {0, 0.06f, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases)
    {
        module.SetBounce(c.bounce);
        module.SetDampen(c.dampen);
        state.collisionPlanes.clear();
        AddUpPlane();
        Place({c.position}, c.velocity);
        particles.moduleVelocity[0] = Vector3f(0, -0.5f, 0); // counted in the total, not changed
        particles.velocity[0] = c.velocity - particles.moduleVelocity[0];
        module.Update(settings, state, particles, 0, 0.02f);
        ASSERT_EQ(particles.GetCount(), 1u);
        ExpectNear(particles.position[0], c.expectedPosition);
        ExpectNear(particles.velocity[0] + particles.moduleVelocity[0], c.expectedVelocity);
        ExpectNear(particles.moduleVelocity[0], Vector3f(0, -0.5f, 0));
    }
}

TEST_F(CollisionModuleTest, PlanesAreOneSidedAndTheFirstTouchedWins)
{
    AddUpPlane();
    state.collisionPlanes.push_back(Plane{Vector3f(1, 0, 0), 0.0f}); // x = 0 facing +x
    // At the radius exactly; far behind; moving along the plane; clear above.
    Place({{5, 0.01f, 0}, {5, -100, 0}, {5, 0, 0}, {5, 1, 0}}, Vector3f(0, -1, 0));
    particles.velocity[2] = Vector3f(1, 0, 0);
    module.Update(settings, state, particles, 0, 0.02f);
    ExpectNear(particles.velocity[0], Vector3f(0, 1, 0));
    ExpectNear(particles.velocity[1], Vector3f(0, 1, 0));
    EXPECT_NEAR(particles.position[1].y, 100.02f, 1e-3f);
    ExpectNear(particles.velocity[2], Vector3f(1, 0, 0)); // parallel motion has no contact
    ExpectNear(particles.position[3], Vector3f(5, 1, 0));

    // Both planes touched: only the up plane acts, the x velocity survives.
    state.collisionPlanes.clear();
    AddUpPlane();
    state.collisionPlanes.push_back(Plane{Vector3f(1, 0, 0), 0.0f});
    Place({{-1, -0.1f, 0}}, Vector3f(-1, -1, 0));
    module.Update(settings, state, particles, 0, 0.02f);
    ExpectNear(particles.velocity[0], Vector3f(-1, 1, 0));
}

TEST_F(CollisionModuleTest, CollisionCostsLifetimeAndSlowParticlesDie)
{
    AddUpPlane();
    module.SetEnergyLoss(1.0f);
    // Aged by 0 survives with exactly 0 left; aged a little dies.
    Place({{0, -0.1f, 0}, {1, -0.1f, 0}, {2, 1, 0}}, Vector3f(0, -1, 0));
    particles.lifetime[0] = 5.0f;
    particles.lifetime[1] = 4.9f;
    module.Update(settings, state, particles, 0, 0.02f);
    ASSERT_EQ(particles.GetCount(), 2u);
    EXPECT_EQ(particles.lifetime[0], 0.0f);
    ExpectNear(particles.position[1], Vector3f(2, 1, 0)); // the untouched last particle, moved into the slot

    // A kill speed above the reflected speed: every touching particle goes,
    // including the one moved into a freed slot.
    module.SetEnergyLoss(0.0f);
    module.SetMinKillSpeed(2.0f);
    Place({{0, -0.1f, 0}, {1, 3, 0}, {2, -0.1f, 0}}, Vector3f(0, -1, 0));
    module.Update(settings, state, particles, 0, 0.02f);
    ASSERT_EQ(particles.GetCount(), 1u);
    ExpectNear(particles.position[0], Vector3f(1, 3, 0));
}

TEST_F(CollisionModuleTest, ExactRaysAlwaysRespondAndRecordEvents)
{
    module.SetType(CollisionModule::kWorld);
    module.SetCollisionMessages(true);
    module.SetCollidesWith(0x5u);
    // One step of 0.1 s from y = 0.05 to y = -0.05 crosses the ground.
    Place({{0, -0.05f, 0}, {3, 2, 0}}, Vector3f(0, -1, 0));
    module.Update(settings, state, particles, 0, 0.1f);
    ASSERT_EQ(ground.batches.size(), 1u);
    EXPECT_EQ(ground.batches[0].particles, (std::vector<int>{0, 1}));
    EXPECT_FALSE(ground.batches[0].staticOnly);
    EXPECT_EQ(ground.masks[0], 0x5u);
    ExpectNear(particles.position[0], Vector3f(0, 0.05f + 0.00002f, 0));
    ExpectNear(particles.velocity[0], Vector3f(0, 1, 0));
    ExpectNear(particles.position[1], Vector3f(3, 2, 0));
    const auto& events = particles.collisionEvents.GetCurrent();
    ASSERT_EQ(events.size(), 1u);
    ExpectNear(events[0].intersection, Vector3f(0, 0.00001f, 0));
    ExpectNear(events[0].velocity, Vector3f(0, -1, 0));
    EXPECT_EQ(events[0].colliderInstanceID, 7);
    EXPECT_EQ(events[0].rigidbodyOrColliderInstanceID, 9);

    // A hit normal facing along the motion still responds for an exact ray.
    ground.normal = Vector3f(0, -1, 0);
    Place({{0, -0.05f, 0}}, Vector3f(0.5f, -1, 0));
    module.Update(settings, state, particles, 0, 0.1f);
    EXPECT_GT(particles.velocity[0].y, 0.0f);
}

TEST_F(CollisionModuleTest, EventsAreSortedByTheBodyHitAndOnlyRecordedWhenAsked)
{
    module.SetType(CollisionModule::kWorld);
    ground.bodyPerParticle = true;
    Place({{0, -0.05f, 0}, {1, -0.05f, 0}, {2, -0.05f, 0}}, Vector3f(0, -1, 0));
    module.Update(settings, state, particles, 0, 0.1f);
    EXPECT_TRUE(particles.collisionEvents.GetCurrent().empty());

    module.SetCollisionMessages(true);
    Place({{0, -0.05f, 0}, {1, -0.05f, 0}, {2, -0.05f, 0}}, Vector3f(0, -1, 0));
    module.Update(settings, state, particles, 0, 0.1f);
    const auto& events = particles.collisionEvents.GetCurrent();
    ASSERT_EQ(events.size(), 3u);
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_EQ(events[size_t(k)].rigidbodyOrColliderInstanceID, 98 + k);
        EXPECT_NEAR(events[size_t(k)].intersection.x, float(2 - k), 1e-6f);
    }
}

TEST_F(CollisionModuleTest, TheRayBudgetSlicesTheParticlesAndTheRestUseTheCache)
{
    module.SetType(CollisionModule::kWorld);
    module.SetQuality(1);
    std::vector<Vector3f> positions;
    for (int i = 0; i < 250; ++i)
        positions.push_back(Vector3f(float(i % 10) * 0.01f, 1.0f, 0.0f)); // all in one cell, falling
    ASSERT_TRUE(particles.SetCount(positions.size()));
    for (size_t i = 0; i < positions.size(); ++i)
    {
        particles.position[i] = positions[i];
        particles.velocity[i] = Vector3f(0, -1, 0);
        particles.lifetime[i] = 5.0f;
    }
    const std::pair<int, int> slices[] = {{0, 100}, {100, 200}, {200, 250}, {0, 100}};
    for (const auto& [from, to] : slices)
    {
        state.raycastBudget = 100;
        module.Update(settings, state, particles, 0, 0.02f);
        const GroundRaycast::Batch& batch = ground.batches.back();
        ASSERT_EQ(batch.particles.size(), size_t(to - from));
        EXPECT_EQ(batch.particles.front(), from);
        EXPECT_TRUE(batch.staticOnly);
        EXPECT_EQ(state.raycastBudget, 100 - (to - from)) << "what the slice left";
    }
    EXPECT_EQ(ground.batches.size(), 4u);
    // The probes of 4 voxel sizes (2 m) from y = 1.02 reached the ground and
    // stored its plane; no particle was within this step of it, so none moved.
    EXPECT_EQ(module.GetPlaneCache().GetEntryCount(), 1u);
    for (size_t i = 0; i < particles.GetCount(); ++i)
        ASSERT_EQ(particles.velocity[i].y, -1.0f) << i;

    // Next to the ground, the particles without a ray take the cached plane.
    for (size_t i = 0; i < particles.GetCount(); ++i)
        particles.position[i].y = -0.01f;
    state.raycastBudget = 0;
    state.raycastCursor = 0;
    const size_t casts = ground.batches.size();
    module.Update(settings, state, particles, 0, 0.02f);
    EXPECT_EQ(ground.batches.size(), casts) << "no budget, no rays";
    for (size_t i = 0; i < particles.GetCount(); ++i)
        ASSERT_EQ(particles.velocity[i].y, 1.0f) << i;
}

TEST_F(CollisionModuleTest, WithoutAPhysicsWorldParticlesPassThrough)
{
    SetRaycastInterface(nullptr);
    module.SetType(CollisionModule::kWorld);
    Place({{0, -0.05f, 0}}, Vector3f(0, -1, 0));
    module.Update(settings, state, particles, 0, 0.1f);
    ExpectNear(particles.velocity[0], Vector3f(0, -1, 0));
}

namespace
{
// Answers a batch with hits that name no segment of it, then a good hit of
// segment 0 followed by a repeat of it with another normal.
class UnreliableRaycast : public IRaycast
{
public:
    int BatchIntersect(const DynamicArray<RaycastSegment>& segments, DynamicArray<BatchRaycastHit>& hits,
                       std::uint32_t, bool) override
    {
        auto add = [&hits](std::int32_t index, const Vector3f& normal) {
            BatchRaycastHit hit;
            hit.segmentIndex = index;
            hit.hit.point = Vector3f(0, 0, 0);
            hit.hit.normal = normal;
            hit.hit.colliderInstanceID = hit.hit.rigidbodyOrColliderInstanceID = 5;
            hits.push_back(hit);
        };
        add(std::int32_t(segments.size()), Vector3f(0, 1, 0));
        add(-1, Vector3f(0, 1, 0));
        add(1 << 30, Vector3f(0, 1, 0));
        add(0, Vector3f(0, 1, 0));
        add(0, Vector3f(1, 0, 0));
        return int(hits.size());
    }
    bool Raycast(const Ray&, float, std::uint32_t, RaycastResult&) override { return false; }
};
} // namespace

TEST_F(CollisionModuleTest, AnswersOutsideTheBatchOrRepeatedAreIgnored)
{
    UnreliableRaycast unreliable;
    SetRaycastInterface(&unreliable);
    module.SetType(CollisionModule::kWorld);
    Place({{0, -0.05f, 0}, {3, -0.05f, 0}}, Vector3f(0, -1, 0));
    module.Update(settings, state, particles, 0, 0.1f);
    ExpectNear(particles.velocity[0], Vector3f(0, 1, 0)); // the first answer for it, not the repeat
    ExpectNear(particles.velocity[1], Vector3f(0, -1, 0));
    ExpectNear(particles.position[1], Vector3f(3, -0.05f, 0));
}

class CollisionFrameTest : public ParticleSystemTest
{
};

TEST_F(CollisionFrameTest, PlanesFollowTheirTransformsAndKeepFallingParticlesAbove)
{
    ParticleSystem* system = MakeSystem("Fountain", Vector3f(0, 2, 0));
    system->GetSettings().moveWithTransform = false;
    system->GetEmissionModule().SetBurst(0, 0.0f, 20);
    system->GetInitialModule().GetStartLifetime().SetScalar(10.0f);
    system->GetInitialModule().GetStartSpeed().SetScalar(0.0f);
    system->GetForceModule().SetEnabled(true);
    system->GetForceModule().GetY().SetScalar(-10.0f);
    Ruvov::GameObject* floor = CreateGameObject("Floor", {"Transform"});
    floor->GetTransform()->SetPosition(Vector3f(0, 0.5f, 0));
    CollisionModule& collision = system->GetCollisionModule();
    collision.SetEnabled(true);
    collision.SetPlane(3, PPtr<Transform>(floor->GetTransform())); // gaps before it are skipped
    collision.SetBounce(0.5f);

    system->Play();
    float lowest = 10.0f;
    for (int frame = 0; frame < 150; ++frame)
    {
        Frame();
        const ParticleBuffer& p = system->GetParticles();
        for (size_t i = 0; i < p.GetCount(); ++i)
            lowest = std::min(lowest, p.position[i].y);
    }
    ASSERT_EQ(system->GetParticleCount(), 20u);
    EXPECT_GE(lowest, 0.5f);
    EXPECT_TRUE(system->GetState().collisionPlanes.empty()) << "the planes live for one update";

    // The floor tilted into a slope facing +x pushes the resting particles along +x.
    floor->GetTransform()->SetRotation(AxisAngleToQuaternion(Vector3f(0, 0, 1), -0.5f));
    for (int frame = 0; frame < 25; ++frame)
        Frame();
    const ParticleBuffer& p = system->GetParticles();
    for (size_t i = 0; i < p.GetCount(); ++i)
        EXPECT_GT(p.position[i].x, 0.0f) << i;
    DestroyObjectHighLevel(system->GetGameObjectPtr());
    DestroyObjectHighLevel(floor);
}

TEST_F(CollisionFrameTest, ACollisionFiresTheCollisionSubEmittersWhereTheParticleBounced)
{
    ParticleSystem* parent = MakeSystem("Drop", Vector3f(0, 1, 0));
    parent->GetSettings().moveWithTransform = false;
    parent->GetEmissionModule().SetBurst(0, 0.0f, 1);
    parent->GetInitialModule().GetStartLifetime().SetScalar(10.0f);
    parent->GetInitialModule().GetStartSpeed().SetScalar(0.0f);
    parent->GetForceModule().SetEnabled(true);
    parent->GetForceModule().GetY().SetScalar(-10.0f);
    Ruvov::GameObject* floor = CreateGameObject("Floor", {"Transform"});
    parent->GetCollisionModule().SetEnabled(true);
    parent->GetCollisionModule().SetPlane(0, PPtr<Transform>(floor->GetTransform()));
    parent->GetCollisionModule().SetEnergyLoss(1.0f); // the drop dies where it lands

    ParticleSystem* splash = MakeSystem("Splash");
    splash->GetSettings().moveWithTransform = false;
    splash->GetEmissionModule().SetBurst(0, 0.0f, 3);
    splash->GetInitialModule().GetStartLifetime().SetScalar(10.0f);
    splash->GetInitialModule().GetStartSpeed().SetScalar(0.0f);
    parent->GetSubModule().SetEnabled(true);
    parent->GetSubModule().SetSubEmitter(SubModule::kCollision, 0, PPtr<ParticleSystem>(splash));

    parent->Play();
    for (int frame = 0; frame < 50; ++frame)
        Frame();
    EXPECT_EQ(parent->GetParticleCount(), 0u);
    ASSERT_EQ(splash->GetParticleCount(), 3u);
    const ParticleBuffer& p = splash->GetParticles();
    for (size_t i = 0; i < p.GetCount(); ++i)
        EXPECT_NEAR(p.position[i].y, 0.0f, 0.1f) << i;
    DestroyObjectHighLevel(parent->GetGameObjectPtr());
    DestroyObjectHighLevel(splash->GetGameObjectPtr());
    DestroyObjectHighLevel(floor);
}

namespace
{
// Systems colliding with the world, high above the ground so nothing is hit:
// `particles` of them at once, kept.
class RaycastBudgetTest : public ParticleSystemTest
{
protected:
    void SetUp() override
    {
        ParticleSystemTest::SetUp();
        previous = GetRaycastInterface();
        SetRaycastInterface(&ground);
        quality = NewParticleTestObject<QualitySettings>();
        quality->Reset();
        quality->m_QualitySettings[std::size_t(quality->m_CurrentQuality)].particleRaycastBudget = 200;
        SetManagerPtrInContext(ManagerContext::kQualitySettings, quality);
    }
    void TearDown() override
    {
        for (ParticleSystem* system : systems)
            DestroyObjectHighLevel(system->GetGameObjectPtr());
        SetManagerPtrInContext(ManagerContext::kQualitySettings, nullptr);
        DestroyObjectHighLevel(quality);
        SetRaycastInterface(previous);
        ParticleSystemTest::TearDown();
    }
    ParticleSystem* MakeWorldCollider(const char* name, int collisionQuality, int particles)
    {
        ParticleSystem* system = MakeSystem(name, Vector3f(0, 10, 0));
        systems.push_back(system);
        system->GetSettings().moveWithTransform = false;
        system->GetInitialModule().GetStartLifetime().SetScalar(100.0f);
        system->GetInitialModule().GetStartSpeed().SetScalar(0.0f);
        system->GetEmissionModule().SetBurst(0, 0.0f, std::uint16_t(particles));
        CollisionModule& collision = system->GetCollisionModule();
        collision.SetEnabled(true);
        collision.SetType(CollisionModule::kWorld);
        collision.SetQuality(collisionQuality);
        system->Play();
        return system;
    }

    IRaycast* previous = nullptr;
    GroundRaycast ground;
    QualitySettings* quality = nullptr;
    std::vector<ParticleSystem*> systems;
};
} // namespace

// The quality level's 200 rays: an exact system casts for all its particles
// beside them; the two budgeted ones get 100 each, the small one takes its
// 50 and the large one the 50 left over.
TEST_F(RaycastBudgetTest, TheQualityBudgetIsSharedAndTheRestGoesToWhoeverHasMore)
{
    ParticleSystem* exact = MakeWorldCollider("Exact", 0, 30);
    ParticleSystem* large = MakeWorldCollider("Large", 1, 300);
    ParticleSystem* small = MakeWorldCollider("Small", 1, 50);
    Frame(); // the bursts
    Frame();
    EXPECT_EQ(exact->GetRaycastBudget(), 30);
    EXPECT_EQ(large->GetRaycastBudget(), 150);
    EXPECT_EQ(small->GetRaycastBudget(), 50);
    // This frame's batches: the exact one's whole step, then the budgeted slices.
    const size_t batches = ground.batches.size();
    ASSERT_GE(batches, 3u);
    std::vector<size_t> sizes;
    for (size_t k = batches - 3; k < batches; ++k)
        sizes.push_back(ground.batches[k].particles.size());
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<size_t>{30, 50, 150}));
}

// At the lowest quality a system casts rays one frame in five, the fifth
// counted from the frame its quality changed; in between it has no budget.
TEST_F(RaycastBudgetTest, LowQualityCastsOneFrameInFive)
{
    ParticleSystem* system = MakeWorldCollider("Low", 2, 40);
    std::vector<int> casting;
    for (int frame = 1; frame <= 12; ++frame)
    {
        Frame();
        if (system->GetRaycastBudget() > 0)
            casting.push_back(frame);
    }
    EXPECT_EQ(casting, (std::vector<int>{5, 10}));
    EXPECT_EQ(ground.batches.size(), 2u) << "no rays in the other frames";
}

// A hit tells the system's object and the hit body's object, once per body
// and update; a body destroyed between the raycasts and the messages hears
// nothing, and the system hears nothing of it.
TEST_F(RaycastBudgetTest, CollisionMessagesGoBothWaysButNotToADestroyedBody)
{
    ParticleSystem* spray = MakeWorldCollider("Spray", 0, 5);
    spray->GetCollisionModule().SetCollisionMessages(true);
    spray->GetInitialModule().GetStartSpeed().SetScalar(5.0f);
    spray->GetEmissionModule().GetRate().SetScalar(100.0f); // the ground is hit every frame
    // Half a metre above the ground, emitting straight down.
    Transform& placement = *spray->GetGameObjectPtr()->GetTransform();
    placement.SetPosition(Vector3f(0, 0.5f, 0));
    placement.SetRotation(AxisAngleToQuaternion(Vector3f(1, 0, 0), 1.5707964f));
    std::string error;
    ASSERT_NE(AddComponent(*spray->GetGameObjectPtr(), CollisionRecorder::kClassID, nullptr, &error), nullptr) << error;
    Ruvov::GameObject* wall = CreateGameObject("Wall", {"Transform"});
    Ruvov::GameObject* doomed = CreateGameObject("Doomed", {"Transform"});
    Object* wallBody = AddComponent(*wall, CollisionRecorder::kClassID, nullptr, &error);
    Object* doomedBody = AddComponent(*doomed, CollisionRecorder::kClassID, nullptr, &error);
    ASSERT_NE(wallBody, nullptr);
    ASSERT_NE(doomedBody, nullptr);
    CollisionRecorder::log.clear();

    ground.body = wallBody->GetInstanceID();
    bool hit = false;
    for (int frame = 0; frame < 30 && !hit; ++frame)
    {
        const size_t before = CollisionRecorder::log.size();
        Frame();
        hit = CollisionRecorder::log.size() > before;
    }
    ASSERT_TRUE(hit) << "the spray reaches the ground";
    EXPECT_EQ(CollisionRecorder::log, (std::vector<std::string>{"Spray:Wall", "Wall:Spray"}))
        << "several particles, one body: one message each way";

    CollisionRecorder::log.clear();
    ground.body = doomedBody->GetInstanceID();
    time->Update();
    ParticleSystem::BeginUpdateAll();
    DestroyObjectHighLevel(doomedBody);
    ParticleSystem::EndUpdateAll();
    const DynamicArray<ParticleCollisionEvent>& events = spray->GetParticles().collisionEvents.GetPrevious();
    ASSERT_FALSE(events.empty()) << "the update hit the body";
    EXPECT_EQ(events[0].rigidbodyOrColliderInstanceID, ground.body);
    EXPECT_TRUE(CollisionRecorder::log.empty()) << CollisionRecorder::log.front();
    DestroyObjectHighLevel(wall);
    DestroyObjectHighLevel(doomed);
}
