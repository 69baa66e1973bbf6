// Wind zones pushing particles: the snapshot taken before the jobs, the
// strength of a zone, directional and spherical zones in both simulation
// spaces, and whole systems bent by wind and force.
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Filters/WindManager.h"
#include "Runtime/Filters/WindZone.h"
#include "Runtime/Jobs/JobScheduler.h"
#include "Runtime/Particles/ClampVelocityModule.h"
#include "Runtime/Particles/ExternalForcesModule.h"
#include "Runtime/Particles/ForceModule.h"
#include "Runtime/Particles/RotationModules.h"
#include "Runtime/Particles/VelocityModule.h"
#include "Runtime/Particles/Testing/FixedGravity.h"
#include "Runtime/Particles/Tests/ParticleSystemTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace
{
// Adds a wind zone on a game object of its own and switches its pulse off, so its strength is main
// * (0 * p + 1), which is main itself. The zone stays in the scene's list until the test destroys
// that object; one left behind would turn up in the snapshots of later tests.
WindZone* AddWindZone(Vector3f position, int mode, float main, float radius = 20.0f)
{
    Ruvov::GameObject* gameObject = CreateGameObject("Wind", {"Transform"});
    gameObject->GetTransform()->SetPosition(position);
    std::string error;
    auto* zone = static_cast<WindZone*>(AddComponent(*gameObject, WindZone::kClassID, nullptr, &error));
    EXPECT_NE(zone, nullptr) << error;
    zone->SetMode(mode);
    zone->SetWindMain(main);
    zone->SetRadius(radius);
    zone->SetWindPulseMagnitude(0.0f);
    return zone;
}

// Mode 0 is directional and 1 spherical, as in WindZone. The record's members stand in another
// order than these parameters: position, forward, mode, radius, strength.
ParticleWindZone Record(int mode, Vector3f position, Vector3f forward, float radius, float strength)
{
    return {position, forward, mode, radius, strength};
}

// One particle at the position, at rest, inside bounds around it.
void OneParticleAt(ParticleBuffer& particles, ParticleSystemState& state, Vector3f position)
{
    particles.SetCount(1);
    particles.position[0] = position;
    particles.velocity[0] = particles.moduleVelocity[0] = Vector3f(0, 0, 0);
    particles.startLifetime[0] = particles.lifetime[0] = 1.0f;
    // Spherical zones are tested against these bounds before they reach a particle, so the bounds
    // have to surround the position.
    state.boundsMin = position - Vector3f(1, 1, 1);
    state.boundsMax = position + Vector3f(1, 1, 1);
}
} // namespace

class ExternalForcesTest : public ParticleSystemTest
{
};

// Strengths are compared exactly, so the formula here keeps its order of operations; floats
// grouped another way can differ in the last bit. At time 0 all three cosines are 1 and p is 3 *
// 0.333 = 0.999, so main 2 with magnitude 0.5 gives 2 * 1.4995 = 2.999.
TEST_F(ExternalForcesTest, ZoneStrengthAtLoadTimeAndLater)
{
    // Pins the float nearest to 0.333, which is not a third: with 1 / 3, p would reach 1 at time 0
    // and the exact comparison would fail.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(0.333f), 0x3eaa7efau);
    struct Case
    {
        float time, main, magnitude, frequency;
    };
    for (const Case& c : {Case{0.0f, 2.0f, 0.5f, 0.01f}, Case{0.0f, 1.0f, 0.0f, 3.0f}, Case{7.5f, 3.0f, 0.25f, 0.2f},
                          Case{100.0f, -1.0f, 1.0f, 0.01f}})
    {
        const float a = (c.time * 3.1415927f) * c.frequency;
        const float p = ((std::cos(a) + std::cos(a * 0.375f)) + std::cos(a * 0.05f)) * 0.333f;
        const float expected = c.main * (c.magnitude * p + 1.0f);
        EXPECT_EQ(ExternalForcesModule::ComputeZoneStrength(c.time, c.main, c.magnitude, c.frequency), expected) << c.time;
    }
    EXPECT_FLOAT_EQ(ExternalForcesModule::ComputeZoneStrength(0.0f, 2.0f, 0.5f, 0.01f), 2.0f * (0.5f * 0.999f + 1.0f));
}

TEST_F(ExternalForcesTest, SnapshotFollowsTheZoneListAndIsReleased)
{
    ParticleSystemState state;
    ExternalForcesModule::PrepareWindZones(state);
    EXPECT_EQ(state.windZoneCount, 0) << "no zones in the scene";

    WindZone* a = AddWindZone(Vector3f(1, 2, 3), WindZone::kDirectional, 1.0f);
    WindZone* b = AddWindZone(Vector3f(4, 5, 6), WindZone::kSpherical, 2.0f, 7.0f);
    // Forward is taken through the scale and not normalized, so a z scale of 2 doubles the push of
    // a directional zone.
    b->GetGameObjectPtr()->GetTransform()->SetLocalScale(Vector3f(1, 1, 2));
    ExternalForcesModule::PrepareWindZones(state);
    ASSERT_EQ(state.windZoneCount, 2);
    EXPECT_EQ(state.windZones[0].worldPosition.z, 3.0f);
    EXPECT_EQ(state.windZones[1].mode, 1);
    EXPECT_EQ(state.windZones[1].radius, 7.0f);
    EXPECT_EQ(state.windZones[1].strength, 2.0f);
    EXPECT_EQ(state.windZones[1].forward.z, 2.0f) << "scale included";
    ExternalForcesModule::ReleaseWindZones(state);
    EXPECT_EQ(state.windZones, nullptr);
    EXPECT_EQ(state.windZoneCount, 0);

    DestroyObjectHighLevel(a->GetGameObjectPtr());
    ExternalForcesModule::PrepareWindZones(state);
    ASSERT_EQ(state.windZoneCount, 1) << "a destroyed zone is gone from the next snapshot";
    EXPECT_EQ(state.windZones[0].worldPosition.x, 4.0f);
    ExternalForcesModule::ReleaseWindZones(state);
    DestroyObjectHighLevel(b->GetGameObjectPtr());
}

// A directional zone adds forward * strength * multiplier * dt, here 1 * 2 * 1 * 0.5 = 1, wherever
// it stands and whatever its radius. A spherical one pulls towards its centre with a falloff: at
// distance 4 of radius 8 that is 1 - (4 / 8)^2 = 0.75, and 0.75 * 2 * 0.5 = 0.75. The centre has
// no direction and radius 0 cannot be divided by, so those rows expect plain zeros and not NaN.
TEST_F(ExternalForcesTest, ZoneTable)
{
    const float dt = 0.5f;
    struct Case
    {
        const char* what;
        ParticleWindZone zone;
        Vector3f particle;
        float multiplier;
        Vector3f expected;
    };
    const Case cases[] = {
        {"directional", Record(0, {9, 9, 9}, {0, 0, 1}, 0, 2), {0, 0, 0}, 1, {0, 0, 1}},
        {"directional scaled twice along z", Record(0, {0, 0, 0}, {0, 0, 2}, 0, 2), {0, 0, 0}, 1, {0, 0, 2}},
        {"multiplier 0", Record(0, {0, 0, 0}, {0, 0, 1}, 0, 2), {0, 0, 0}, 0, {0, 0, 0}},
        {"negative multiplier", Record(0, {0, 0, 0}, {1, 0, 0}, 0, 2), {0, 0, 0}, -1, {-1, 0, 0}},
        {"half radius: three quarters, towards the centre", Record(1, {4, 0, 0}, {0, 0, 1}, 8, 2), {0, 0, 0}, 1,
         {0.75f, 0, 0}},
        {"at the centre", Record(1, {0, 0, 0}, {0, 0, 1}, 8, 2), {0, 0, 0}, 1, {0, 0, 0}},
        {"at the radius", Record(1, {0, 8, 0}, {0, 0, 1}, 8, 2), {0, 0, 0}, 1, {0, 0, 0}},
        {"radius 0", Record(1, {0, 0, 0.5f}, {0, 0, 1}, 0, 2), {0, 0, 0}, 1, {0, 0, 0}},
        {"negative radius", Record(1, {0, 0, 0.5f}, {0, 0, 1}, -3, 2), {0, 0, 0}, 1, {0, 0, 0}},
        {"unknown mode", Record(2, {0, 0, 0}, {0, 0, 1}, 8, 2), {0, 0, 0}, 1, {0, 0, 0}},
        {"missing the bounds", Record(1, {50, 0, 0}, {0, 0, 1}, 8, 2), {0, 0, 0}, 1, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        ExternalForcesModule module;
        module.SetMultiplier(c.multiplier);
        ParticleSystemMainSettings settings;
        settings.moveWithTransform = false;
        ParticleSystemState state;
        ParticleBuffer particles;
        OneParticleAt(particles, state, c.particle);
        // The state only borrows this copy. The copy is declared after the state and so dies
        // first, which is why the pointer is cleared at the end of the pass.
        ParticleWindZone zone = c.zone;
        state.windZones = &zone;
        state.windZoneCount = 1;
        module.Update(settings, state, particles, 0, 1, dt);
        EXPECT_NEAR(particles.velocity[0].x, c.expected.x, 1e-6f) << c.what;
        EXPECT_NEAR(particles.velocity[0].y, c.expected.y, 1e-6f) << c.what;
        EXPECT_NEAR(particles.velocity[0].z, c.expected.z, 1e-6f) << c.what;
        state.windZones = nullptr;
        state.windZoneCount = 0;
    }
}

// A local-space system translated to (10, 0, 0) and turned about y sees a zone
// at world (10, 0, 0) at its origin and a world direction in its own axes.
TEST_F(ExternalForcesTest, LocalSpaceSystemSeesZonesThroughItsInverse)
{
    ExternalForcesModule module;
    ParticleSystemMainSettings settings; // local space
    ParticleSystemState state;
    Matrix4x4f localToWorld;
    // Local +z points along world +x and local +x along world -z, so the particle at local (2, 0,
    // 0) stands at world (10, 0, -2).
    localToWorld.SetPositionAndOrthoNormalBasis(Vector3f(10, 0, 0), Vector3f(0, 0, -1), Vector3f(0, 1, 0),
                                                Vector3f(1, 0, 0));
    state.SetLocalToWorld(localToWorld);
    ParticleBuffer particles;
    OneParticleAt(particles, state, Vector3f(2, 0, 0));
    ParticleWindZone zones[2] = {Record(1, {10, 0, 0}, {0, 0, 1}, 4, 1), Record(0, {0, 0, 0}, {1, 0, 0}, 0, 1)};
    state.windZones = zones;
    // One zone at a time: the pointer moves on to the second record later, with the velocity set
    // back to 0 so the pushes don't add up.
    state.windZoneCount = 1;
    module.Update(settings, state, particles, 0, 1, 1.0f);
    // The zone's centre becomes the local origin, 2 away with radius 4, so the pull is 1 - (2 /
    // 4)^2 = 0.75 along -x.
    EXPECT_NEAR(particles.velocity[0].x, -0.75f, 1e-6f) << "towards the local origin, at half the radius";
    particles.velocity[0] = Vector3f(0, 0, 0);
    state.windZones = zones + 1;
    module.Update(settings, state, particles, 0, 1, 1.0f);
    EXPECT_NEAR(particles.velocity[0].z, 1.0f, 1e-6f) << "world +x is local +z";
    state.windZones = nullptr;
    state.windZoneCount = 0;
}

// Force and wind bend a stream of particles in a whole system's frames;
// the wind zones leave with the update.
TEST_F(ExternalForcesTest, ForceAndWindBendAStreamOfParticles)
{
    ParticleSystem* system = MakeSystem();
    system->GetSettings().moveWithTransform = false;
    system->GetEmissionModule().GetRate().SetScalar(50.0f);
    system->GetInitialModule().GetStartSpeed().SetScalar(5.0f); // along +z
    system->GetInitialModule().GetStartLifetime().SetScalar(2.0f);
    // x and z are set to 0 so that each axis shows one cause: wind alone on x, force alone on y,
    // start speed alone on z.
    ForceModule& force = system->GetForceModule();
    force.SetEnabled(true);
    force.GetX().SetScalar(0.0f);
    force.GetY().SetScalar(-2.0f);
    force.GetZ().SetScalar(0.0f);
    system->GetExternalForcesModule().SetEnabled(true);
    WindZone* wind = AddWindZone(Vector3f(0, 0, 0), WindZone::kDirectional, 3.0f);
    wind->GetGameObjectPtr()->GetTransform()->SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 1.5707964f)); // +x
    system->Play();
    for (int frame = 0; frame < 50; ++frame)
        Frame();
    const ParticleBuffer& p = system->GetParticles();
    ASSERT_GT(p.GetCount(), 20u);
    for (size_t i = 0; i < p.GetCount(); ++i)
    {
        // Lifetime counts down, so this is the time lived. At age 1 the expected velocity is (3,
        // -2, 5) and the expected x is half of 3, or 1.5.
        const float age = p.startLifetime[i] - p.lifetime[i];
        // Velocity after age a: (3 a, -2 a, 5), within the spread of sub-step births.
        EXPECT_NEAR(p.velocity[i].x, 3.0f * age, 0.1f) << i;
        EXPECT_NEAR(p.velocity[i].y, -2.0f * age, 0.1f) << i;
        EXPECT_NEAR(p.velocity[i].z, 5.0f, 1e-4f) << i;
        EXPECT_NEAR(p.position[i].x, 1.5f * age * age, 0.1f) << i;
    }
    EXPECT_EQ(system->GetState().windZones, nullptr) << "released after the update";
    DestroyObjectHighLevel(wind->GetGameObjectPtr());
    DestroyObjectHighLevel(system->GetGameObjectPtr());
}

// A spherical zone far from the particles is skipped until the stream
// grows into it: the bounds are renewed between the steps of one update.
TEST_F(ExternalForcesTest, BoundsAreRenewedBetweenStepsOfOneUpdate)
{
    ParticleSystem* system = MakeSystem();
    system->GetSettings().moveWithTransform = false;
    system->GetEmissionModule().GetRate().SetScalar(60.0f);
    system->GetInitialModule().GetStartSpeed().SetScalar(10.0f);
    system->GetInitialModule().GetStartLifetime().SetScalar(5.0f);
    system->GetInitialModule().GetStartSize().SetScalar(0.0f);
    system->GetExternalForcesModule().SetEnabled(true);
    // A pull reaching from z = 0.8 to 1.6 only.
    WindZone* zone = AddWindZone(Vector3f(0, 0, 1.2f), WindZone::kSpherical, 100.0f, 0.4f);
    system->Play();
    Frame(); // one particle, near the emitter
    system->GetEmissionModule().GetRate().SetScalar(0.0f);
    ASSERT_EQ(system->GetParticleCount(), 1u);
    // Below 0.8, where the zone begins (1.2 - 0.4), so the particle must still have exactly its
    // start speed.
    ASSERT_LT(system->GetParticles().position[0].z, 0.3f);
    EXPECT_EQ(system->GetParticles().velocity[0].z, 10.0f);
    // One update of 1/7 s in 5 steps carries it into the zone, which the
    // bounds of the first step alone would never reach.
    Frame(7);
    // At speed 10 the update covers about 1.43 units in steps of about 0.29. A step is shorter
    // than the 0.8 the zone is wide, so the particle can't jump over it.
    ASSERT_EQ(system->GetParticleCount(), 1u);
    // Only a change is asked for, as its sign depends on the side: the pull speeds the particle up
    // before the centre at 1.2 and slows it down after.
    EXPECT_NE(system->GetParticles().velocity[0].z, 10.0f) << "the zone was met within the update";
    DestroyObjectHighLevel(zone->GetGameObjectPtr());
    DestroyObjectHighLevel(system->GetGameObjectPtr());
}

namespace
{
// Copies the raw bytes of the arrays one after another, so a comparison has no tolerance and even
// 0 and -0 count as different. Without particles the result is empty.
std::vector<unsigned char> MotionSnapshot(const ParticleSystem& system)
{
    const ParticleBuffer& p = system.GetParticles();
    std::vector<unsigned char> out;
    auto append = [&](const auto& array) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(array.data());
        out.insert(out.end(), bytes, bytes + array.size() * sizeof(array[0]));
    };
    append(p.position);
    append(p.velocity);
    append(p.rotation);
    append(p.angularVelocity);
    append(p.lifetime);
    return out;
}
} // namespace

class MotionDeterminismTest : public ParticleSystemTest
{
protected:
    // Builds the same scene from nothing, plays 60 frames and answers one snapshot per system,
    // then takes everything down so that one run doesn't affect the next. With processors at 0 no
    // job scheduler is made and the work runs without workers.
    std::vector<std::vector<unsigned char>> Run(int processors)
    {
        if (processors > 0)
            CreateJobScheduler(processors);
        // Every run starts the pulse of the wind at the same time.
        time->DidFinishLoadingLevel();
        time->SetCaptureFramerate(50);
        time->Update();
        time->Update();
        WindZone* directional = AddWindZone(Vector3f(0, 0, 0), WindZone::kDirectional, 1.5f);
        // A pulse makes the strength depend on time: at its peak it is 1.5 * (0.7 * 0.999 + 1),
        // about 2.55. Runs that started at different times would feel different wind.
        directional->SetWindPulseMagnitude(0.7f);
        directional->SetWindPulseFrequency(0.3f);
        WindZone* spherical = AddWindZone(Vector3f(1, 1, 1), WindZone::kSpherical, 4.0f, 3.0f);
        std::vector<ParticleSystem*> systems;
        for (int i = 0; i < 4; ++i)
        {
            ParticleSystem* system = MakeSystem("Motion", Vector3f(float(i), 0, 0));
            // Fixed seeds make the random values repeat from run to run, and a different one for
            // each system keeps the four from drawing alike.
            system->GetSettings().randomSeed = 500 + std::uint32_t(i);
            // Systems 0 and 2 simulate in local space, 1 and 3 in world space, so both ways of
            // applying the zones are run.
            system->GetSettings().moveWithTransform = i % 2 == 0;
            system->GetShapeModule().SetEnabled(true);
            system->GetEmissionModule().GetRate().SetScalar(200.0f);
            MinMaxCurve& speed = system->GetInitialModule().GetStartSpeed();
            speed.GetMinCurve().GetKey(0).value = 1.0f;
            speed.GetMaxCurve().GetKey(0).value = 4.0f;
            speed.SetState(kMinMaxRandomBetweenScalars);
            system->GetVelocityModule().SetEnabled(true);
            system->GetVelocityModule().GetX().SetState(kMinMaxRandomBetweenCurves);
            system->GetForceModule().SetEnabled(true);
            system->GetForceModule().SetRandomizePerFrame(i == 1);
            system->GetForceModule().GetY().SetState(kMinMaxRandomBetweenCurves);
            system->GetExternalForcesModule().SetEnabled(true);
            system->GetClampVelocityModule().SetEnabled(true);
            system->GetClampVelocityModule().GetMagnitude().SetScalar(3.0f);
            system->GetClampVelocityModule().SetDampen(0.3f);
            system->GetRotationModule().SetEnabled(true);
            system->GetRotationBySpeedModule().SetEnabled(true);
            system->AwakeFromLoad(kDefaultAwakeFromLoad);
            system->Play();
            systems.push_back(system);
        }
        for (int frame = 0; frame < 60; ++frame)
        {
            // Only system 1, in world space, is moved: its emitter climbs from y = 0 to 0.05 * 59
            // = 2.95.
            systems[1]->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(1, 0.05f * float(frame), 0));
            // Every third frame lasts 1/15 s and the others 1/60 s, which mixes updates of
            // different lengths: 20 / 15 + 40 / 60 = 2 s in all.
            Frame(frame % 3 == 0 ? 15 : 60);
        }
        std::vector<std::vector<unsigned char>> result;
        for (ParticleSystem* system : systems)
        {
            result.push_back(MotionSnapshot(*system));
            DestroyObjectHighLevel(system->GetGameObjectPtr());
        }
        DestroyObjectHighLevel(directional->GetGameObjectPtr());
        DestroyObjectHighLevel(spherical->GetGameObjectPtr());
        if (processors > 0)
            DestroyJobScheduler();
        return result;
    }
};

TEST_F(MotionDeterminismTest, MotionModulesGiveTheSameParticlesOnAnyNumberOfThreads)
{
    FixedGravity gravity(Vector3f(0, -9.81f, 0));
    const auto inline0 = Run(0);
    const auto threaded = Run(3);
    const auto again = Run(3);
    for (size_t i = 0; i < inline0.size(); ++i)
    {
        // Two empty snapshots would compare equal and prove nothing.
        EXPECT_GT(inline0[i].size(), 0u) << i;
        EXPECT_TRUE(inline0[i] == threaded[i]) << "system " << i << ": workers against none";
        EXPECT_TRUE(threaded[i] == again[i]) << "system " << i << ": run after run";
    }
}
