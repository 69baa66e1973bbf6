// Legacy particles bouncing off a recorded floor: the rays asked, the
// bounce, energy loss and kills, the messages both ways, handlers that
// change the scene, and local simulation.
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Interfaces/IRaycast.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Core/Scene/Testing/CollisionRecorder.h"
#include "Runtime/Particles/Legacy/Tests/LegacyParticleTestSupport.h"
#include "Runtime/Particles/Legacy/WorldParticleCollider.h"

#include <vector>

namespace
{
// The plane y = 0 facing up; records every ray it is asked and reports
// `colliderInstanceID` as the collider hit.
class FloorRaycast : public IRaycast
{
public:
    struct Asked
    {
        Ray ray;
        float distance;
        std::uint32_t mask;
    };

    // The collider under test calls only Raycast, so the batch query just reports no hits.
    int BatchIntersect(const DynamicArray<RaycastSegment>&, DynamicArray<BatchRaycastHit>&, std::uint32_t,
                       bool) override
    {
        return 0;
    }
    bool Raycast(const Ray& ray, float distance, std::uint32_t mask, RaycastResult& result) override
    {
        // Recorded before any test, so rays that miss are counted in `asked` as well.
        asked.push_back({ray, distance, mask});
        const Vector3f origin = ray.origin;
        const Vector3f direction = ray.direction;
        // Rays that start below the floor, run level or rise all miss. This also keeps the
        // division below away from a zero direction.y.
        if (origin.y < 0.0f || direction.y >= 0.0f)
            return false;
        // t is a length only because the direction has unit length: from height 0.15 straight
        // down, t is 0.15 and can be compared with `distance`.
        const float t = origin.y / -direction.y;
        if (t > distance)
            return false;
        result.point = origin + direction * t;
        result.normal = Vector3f(0, 1, 0);
        result.colliderInstanceID = colliderInstanceID;
        result.rigidbodyOrColliderInstanceID = colliderInstanceID;
        return true;
    }

    std::vector<Asked> asked;
    int colliderInstanceID = 0;
};

void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class WorldParticleColliderTest : public LegacyParticleTest
{
protected:
    void SetUp() override
    {
        LegacyParticleTest::SetUp();
        previous = GetRaycastInterface();
        // The interface is global and now points at a member of this fixture, so TearDown has to
        // put the previous one back before the fixture goes away.
        SetRaycastInterface(&floor);
        emitter = MakeEmitter<EllipsoidParticleEmitter>({0, 0, 0}, "Sparks");
        emitter->GetSettings().emit = false;
        collider = Add<WorldParticleCollider>(*emitter->GetGameObjectPtr());
        state().worldSpace = true;
        CollisionRecorder::log.clear();
        CollisionRecorder::onMessage = nullptr;
    }
    void TearDown() override
    {
        // Handlers capture locals of the test body by reference, and those are gone by now, so the
        // handler is dropped before the base class tears down.
        CollisionRecorder::onMessage = nullptr;
        SetRaycastInterface(previous);
        LegacyParticleTest::TearDown();
    }

    LegacyEmitterState& state() { return emitter->GetEmitterState(); }
    ParticleArray& particles() { return emitter->GetParticles(); }

    // A particle where the animator has just moved it.
    void Place(Vector3f position, Vector3f velocity, float energy = 5, float size = 1)
    {
        Particle p;
        p.position = position;
        p.velocity = velocity;
        p.energy = p.startEnergy = energy;
        p.size = size;
        particles().push_back(p);
    }
    // Falling at 10 per second, 0.05 under the floor after a 0.02 s frame.
    void PlaceFalling(float x = 0, float energy = 5) { Place({x, -0.05f, 0}, {0, -10, 0}, energy); }

    // A second object whose recorder stands for the collider that is hit.
    Ruvov::GameObject& MakeWall()
    {
        Ruvov::GameObject* wall = CreateGameObject("Wall", {"Transform"});
        // The recorder plays the collider: the floor reports its ID, and the collider code looks
        // that ID up as a component and sends the message through it.
        floor.colliderInstanceID = Add<CollisionRecorder>(*wall)->GetInstanceID();
        return *wall;
    }

    // Runs the collider alone, with no animator step, so particles must be placed where the step
    // has already taken them. False means that a handler destroyed the collider or the emitter.
    bool Collide(float dt = 0.02f) { return collider->CollideParticles(particles(), state(), dt); }

    FloorRaycast floor;
    IRaycast* previous = nullptr;
    EllipsoidParticleEmitter* emitter = nullptr;
    WorldParticleCollider* collider = nullptr;
};

TEST_F(WorldParticleColliderTest, AFallingParticleBouncesUpAtHalfSpeed)
{
    collider->GetSettings().collidesWith.m_Bits = 0x5;
    PlaceFalling();
    EXPECT_TRUE(Collide());
    ASSERT_EQ(floor.asked.size(), 1u);
    // The step is -10 * 0.02 = -0.2, so the ray starts at -0.05 + 0.2 = 0.15. It meets the floor
    // at y = 0, the velocity is halved and mirrored to 5, and the centre is set 0.51 of size 1
    // above the hit.
    ExpectNear(floor.asked[0].ray.origin, {0, 0.15f, 0});
    ExpectNear(floor.asked[0].ray.direction, {0, -1, 0});
    EXPECT_NEAR(floor.asked[0].distance, 0.2f + 0.5f, 1e-5f) << "the step and half the size";
    EXPECT_EQ(floor.asked[0].mask, 0x5u);
    ASSERT_EQ(particles().size(), 1u);
    ExpectNear(particles()[0].velocity, {0, 5, 0});
    ExpectNear(particles()[0].position, {0, 0.51f, 0});
    ExpectNear(state().bounds.m_Max, {0, 0.51f, 0});
}

struct KillCase
{
    const char* name;
    float minKillVelocity, energyLoss, energy;
    bool survives;
};

class ColliderKillTest : public WorldParticleColliderTest, public testing::WithParamInterface<KillCase>
{
};

// The particle leaves the bounce at speed 5, and that speed is compared with minKillVelocity: 6
// removes it, while exactly 5 keeps it. Energy is charged in the same step, so 1 - 2 = -1 removes
// the particle and 5 - 1.5 leaves 3.5.
TEST_P(ColliderKillTest, RemovesSpentAndSlowParticlesAtTheBounce)
{
    const KillCase& c = GetParam();
    collider->GetSettings().minKillVelocity = c.minKillVelocity;
    collider->GetSettings().collisionEnergyLoss = c.energyLoss;
    PlaceFalling(0, c.energy);
    Collide();
    ASSERT_EQ(particles().size(), c.survives ? 1u : 0u);
    if (c.survives)
    {
        EXPECT_FLOAT_EQ(particles()[0].energy, c.energy - c.energyLoss);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ColliderKillTest,
                         testing::Values(KillCase{"Survives", 0, 0, 5, true},
                                         KillCase{"SlowerThanTheKillSpeed", 6, 0, 5, false},
                                         KillCase{"JustFastEnough", 5, 0, 5, true},
                                         KillCase{"LosesSomeEnergy", 0, 1.5f, 5, true},
                                         KillCase{"LosesAllItsEnergy", 0, 2, 1, false}),
                         [](const testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

TEST_F(WorldParticleColliderTest, ParticlesThatDoNotMoveOrMissAreLeftAlone)
{
    Place({0, 1, 0}, {0, 0, 0});           // at rest: no ray
    Place({0, 3, 0}, {0, -10, 0});         // falling, far above the floor
    Place({0, 0.2f, 0}, {0.0001f, 0, 0}); // moves less than 0.00001 in the frame
    Collide();
    // The one ray belongs to the second particle: it starts at 3.2 and reaches 0.2 + 0.5 = 0.7,
    // far short of the floor. The third moves 0.0001 * 0.02 = 0.000002, so it is skipped although
    // it is within half its size of the floor.
    EXPECT_EQ(floor.asked.size(), 1u);
    EXPECT_EQ(particles()[1].velocity, Vector3f(0, -10, 0));
    EXPECT_EQ(state().bounds.m_Min.x, MinMaxAABB::kInfinity) << "only bounced particles grow the bounds";
}

TEST_F(WorldParticleColliderTest, NothingCollidesWithoutPhysics)
{
    // A null interface counts as a miss for each particle, and the call still returns true so that
    // the frame goes on.
    SetRaycastInterface(nullptr);
    PlaceFalling();
    EXPECT_TRUE(Collide());
    EXPECT_EQ(particles()[0].velocity, Vector3f(0, -10, 0));
}

TEST_F(WorldParticleColliderTest, ABounceTellsBothObjects)
{
    collider->GetSettings().sendCollisionMessage = true;
    Add<CollisionRecorder>(*emitter->GetGameObjectPtr());
    MakeWall();
    PlaceFalling();
    Collide();
    // The receiver's name comes first: the emitter's object is told before the object that was
    // hit. Each bounce sends this pair, so the three particles below give 6 entries.
    EXPECT_EQ(CollisionRecorder::log, (std::vector<std::string>{"Sparks:Wall", "Wall:Sparks"}));

    CollisionRecorder::log.clear();
    particles().resize(0);
    for (float x : {0.0f, 1.0f, 2.0f})
        PlaceFalling(x);
    Collide();
    EXPECT_EQ(CollisionRecorder::log.size(), 6u);

    CollisionRecorder::log.clear();
    collider->GetSettings().sendCollisionMessage = false;
    PlaceFalling();
    Collide();
    EXPECT_TRUE(CollisionRecorder::log.empty());
}

TEST_F(WorldParticleColliderTest, AHitWithoutALiveColliderSendsNothing)
{
    collider->GetSettings().sendCollisionMessage = true;
    Add<CollisionRecorder>(*emitter->GetGameObjectPtr());
    // The ID finds no object, so SendCollisionMessages returns true without sending to either
    // side, and the loop carries on as after any bounce.
    floor.colliderInstanceID = 123456; // no object
    PlaceFalling();
    EXPECT_TRUE(Collide());
    EXPECT_TRUE(CollisionRecorder::log.empty());
    ExpectNear(particles()[0].velocity, {0, 5, 0}); // the bounce itself happens
}

TEST_F(WorldParticleColliderTest, HandlersMayRemoveParticlesDuringTheLoop)
{
    collider->GetSettings().sendCollisionMessage = true;
    Add<CollisionRecorder>(*emitter->GetGameObjectPtr());
    MakeWall();
    for (float x : {0.0f, 1.0f, 2.0f})
        PlaceFalling(x);
    // The first message empties the array while the loop is at index 0. The loop must compare its
    // index with the new size before it reads the particle again, so it ends after one ray and
    // still returns true.
    CollisionRecorder::onMessage = [this](CollisionRecorder&) { particles().resize(0); };
    EXPECT_TRUE(Collide());
    EXPECT_TRUE(particles().empty());
    EXPECT_EQ(floor.asked.size(), 1u);
}

TEST_F(WorldParticleColliderTest, HandlersMayAddParticlesDuringTheLoop)
{
    collider->GetSettings().sendCollisionMessage = true;
    Add<CollisionRecorder>(*emitter->GetGameObjectPtr());
    MakeWall();
    PlaceFalling();
    int added = 0;
    // Enough new records to move the array, once.
    CollisionRecorder::onMessage = [&](CollisionRecorder&) {
        // `added` lives outside the handler, so the second message of the bounce adds nothing and
        // the total is 1 + 500. The new particles are at rest, so the loop passes over them
        // without a ray.
        for (; added < 500; ++added)
            Place({0, 5, 0}, {0, 0, 0});
    };
    EXPECT_TRUE(Collide());
    ASSERT_EQ(particles().size(), 501u);
    // Growing the array may have moved it, so the collider has to fetch the bounced particle again
    // by index before charging energy.
    ExpectNear(particles()[0].velocity, {0, 5, 0});
}

TEST_F(WorldParticleColliderTest, AHandlerThatDestroysTheEmitterEndsTheFrame)
{
    collider->GetSettings().sendCollisionMessage = true;
    Add<CollisionRecorder>(*emitter->GetGameObjectPtr());
    MakeWall();
    Add<ParticleAnimator>(*emitter->GetGameObjectPtr());
    // Falling onto the floor when the animator moves them this frame.
    for (float x : {0.0f, 1.0f})
        Place({x, 0.1f, 0}, {0, -10, 0});
    auto* second = MakeEmitter<EllipsoidParticleEmitter>({0, 0, 0}, "Second");
    Ruvov::GameObject* sparks = emitter->GetGameObjectPtr();
    CollisionRecorder::onMessage = [&](CollisionRecorder& receiver) {
        // Only the emitter's own message destroys the object, and it is the first of the pair. The
        // wall is then never told and the second particle is not bounced, which leaves a single
        // log entry.
        if (receiver.GetGameObjectPtr() == sparks)
        {
            DestroyObjectHighLevel(sparks);
            sparks = nullptr;
        }
    };
    Frame();
    EXPECT_EQ(CollisionRecorder::log, (std::vector<std::string>{"Sparks:Wall"}));
    EXPECT_FALSE(second->GetParticles().empty()) << "the emitters after it still run";
}

TEST_F(WorldParticleColliderTest, AHandlerThatDestroysTheNextEmitterSkipsIt)
{
    collider->GetSettings().sendCollisionMessage = true;
    Add<CollisionRecorder>(*emitter->GetGameObjectPtr());
    MakeWall();
    Add<ParticleAnimator>(*emitter->GetGameObjectPtr());
    Place({0, 0.1f, 0}, {0, -10, 0});
    auto* next = MakeEmitter<EllipsoidParticleEmitter>({0, 0, 0}, "Next");
    auto* last = MakeEmitter<EllipsoidParticleEmitter>({0, 0, 0}, "Last");
    Ruvov::GameObject* nextObject = next->GetGameObjectPtr();
    CollisionRecorder::onMessage = [&](CollisionRecorder&) {
        // The handler runs twice for one bounce, so the pointer is cleared after the first run to
        // destroy the object once.
        if (nextObject != nullptr)
            DestroyObjectHighLevel(nextObject);
        nextObject = nullptr;
    };
    Frame();
    // Destroying another emitter leaves Sparks and the wall alive, so both messages of the bounce
    // are still sent.
    EXPECT_EQ(CollisionRecorder::log.size(), 2u);
    EXPECT_FALSE(last->GetParticles().empty()) << "the walk goes on past the destroyed emitter";
}

TEST_F(WorldParticleColliderTest, LocalSimulationBouncesInWorldAndStoresLocalValues)
{
    emitter->GetGameObjectPtr()->GetTransform()->SetPosition({0, 2, 0});
    emitter->GetGameObjectPtr()->GetTransform()->SetLocalScale({3, 3, 3}); // not applied
    state().worldSpace = false;
    // With the emitter at y = 2, local -2.05 is world -0.05, the same fall as in the plain bounce
    // test. Had the scale of 3 been applied, it would be -4.15. The result is stored as 0.51 - 2 =
    // -1.49, and the velocity ignores the offset.
    Place({0, -2.05f, 0}, {0, -10, 0});
    Collide();
    ExpectNear(floor.asked[0].ray.origin, {0, 0.15f, 0});
    ExpectNear(particles()[0].position, {0, 0.51f - 2, 0});
    ExpectNear(particles()[0].velocity, {0, 5, 0});
}

TEST_F(WorldParticleColliderTest, TheEmitterFrameBouncesWhatTheAnimatorMoved)
{
    Add<ParticleAnimator>(*emitter->GetGameObjectPtr());
    Place({0, 0.1f, 0}, {0, -10, 0});
    Frame(); // 0.02 s: the animator moves it to -0.1, the collider bounces it
    ASSERT_EQ(particles().size(), 1u);
    ExpectNear(particles()[0].velocity, {0, 5, 0});
    // The ray starts back at 0.1, where the particle was before the animator's step, and meets the
    // floor at 0. This works only if the collider runs after the animator.
    ExpectNear(particles()[0].position, {0, 0.51f, 0});
}
} // namespace
