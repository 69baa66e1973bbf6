// Particle systems in the real player loop on a small bundle: the frame
// prepares and simulates them on the job threads and ends their cycles.
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Filters/WindZone.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Particles/ExternalForcesModule.h"
#include "Runtime/Particles/ForceModule.h"
#include "Runtime/Jobs/JobScheduler.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/PlayingParticleSystems.h"
#include "Runtime/Player/Testing/TestPlayer.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A failed add is reported with EXPECT, not ASSERT: gtest's fatal assertions return without a
// value, so they cannot be used in a function that returns a pointer.
ParticleSystem* AddParticleSystem(const char* name)
{
    Ruvov::GameObject* gameObject = CreateGameObject(name, {"Transform"});
    std::string error;
    auto* system = static_cast<ParticleSystem*>(AddComponent(*gameObject, ParticleSystem::kClassID, nullptr, &error));
    EXPECT_NE(system, nullptr) << error;
    return system;
}

class ParticlePlayerLoopTest : public testing::Test
{
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs on a player that did
    // not boot.
    void SetUp() override
    {
        ASSERT_TRUE(WriteTestBundle(bundle.Path(), {{}, {"Main Camera"}}));
        ASSERT_TRUE(player.BootBundle(bundle.Path()));
        player.StepFrames(3, 0.02); // past the frames that add no time
    }
    void TearDown() override { player.Shutdown(); }

    // Declared before the player, so destroyed after it: the folder the player booted from
    // outlives the player.
    TempFolder bundle;
    TestPlayer player;
};
} // namespace

// Two systems share 60 frames of 0.02 s, which is 1.2 s. The looping one passes its 1 s length
// once; the one-shot stops after 0.4 s and has time left for its last particles to die.
TEST_F(ParticlePlayerLoopTest, ALoopingBurstReachesItsCountAndAOneShotEndsItsCycle)
{
    LogCapture log;
    ParticleSystem* looping = AddParticleSystem("Sparkles");
    ASSERT_TRUE(looping->IsPlaying()) << "plays on awake";
    looping->GetSettings().lengthInSec = 1.0f;
    // Five seconds of life outlast the 1.2 s run, so no particle of the first burst is gone when
    // the second comes: 40 + 40 gives the 80 expected at the end.
    looping->GetInitialModule().GetStartLifetime().SetScalar(5.0f);
    // With no steady rate the burst alone makes particles, which is what lets the counts be exact.
    looping->GetEmissionModule().GetRate().SetScalar(0.0f);
    looping->GetEmissionModule().SetBurst(0, 0.0f, 40);

    ParticleSystem* oneShot = AddParticleSystem("Puff");
    oneShot->GetSettings().looping = false;
    oneShot->GetSettings().lengthInSec = 0.4f;
    oneShot->GetInitialModule().GetStartLifetime().SetScalar(0.25f);
    oneShot->GetEmissionModule().GetRate().SetScalar(50.0f);

    // Each holds the first frame in which its event was seen, and -1 until then; the checks for a
    // negative value below keep later frames from overwriting it.
    int stopped = -1, emptied = -1, unlisted = -1;
    float timeAtStop = 0;
    for (int frame = 1; frame <= 60; ++frame)
    {
        player.StepFrames(1, 0.02);
        if (frame == 1)
        {
            EXPECT_EQ(looping->GetParticleCount(), 40u) << "the burst fires in the first frame";
        }
        if (stopped < 0 && oneShot->IsStopping())
        {
            stopped = frame;
            timeAtStop = oneShot->GetState().time;
        }
        // An empty system counts only once it has stopped, since no particles before the stop
        // would not mean that the cycle is over.
        if (emptied < 0 && stopped > 0 && oneShot->GetParticleCount() == 0)
            emptied = frame;
        // Watched from the first frame on, so a system that was never listed, or left the list
        // while particles still lived, would give a smaller number than emptied and fail the
        // comparison below.
        if (unlisted < 0 && oneShot->GetPlayingListIndex() < 0)
            unlisted = frame;
    }
    EXPECT_GT(stopped, 0);
    EXPECT_FLOAT_EQ(timeAtStop, 0.4f) << "stops at its length";
    EXPECT_GT(emptied, stopped);
    EXPECT_EQ(unlisted, emptied) << "leaves the list in the frame its last particle dies";
    EXPECT_FALSE(oneShot->IsPlaying());
    EXPECT_EQ(looping->GetParticleCount(), 80u) << "the loop wrapped once: a second burst";
    EXPECT_EQ(looping->GetState().loopCount, 1);
    EXPECT_GE(looping->GetPlayingListIndex(), 0);
    // Only the looping system is left in the list.
    EXPECT_EQ(GetPlayingParticleSystems().systems.size(), 1u);
    EXPECT_FALSE(GetPlayingParticleSystems().jobsPending) << "every frame's jobs are waited for";
    EXPECT_EQ(log.CountContaining("rror"), 0u);
}

// A stream shot along +z is pulled down by its force and pushed along +x by
// a directional wind zone: after an age a its velocity is (3 a, -2 a, 5).
TEST_F(ParticlePlayerLoopTest, ForceAndAWindZoneBendAStream)
{
    LogCapture log;
    ParticleSystem* stream = AddParticleSystem("Stream");
    stream->GetSettings().moveWithTransform = false;
    stream->GetInitialModule().GetStartSpeed().SetScalar(5.0f);
    stream->GetInitialModule().GetStartLifetime().SetScalar(3.0f);
    stream->GetEmissionModule().GetRate().SetScalar(40.0f);
    // The position checks below have no term for a start offset: they need every particle to start
    // at the origin and move off straight along z.
    stream->GetShapeModule().SetEnabled(false);
    ForceModule& force = stream->GetForceModule();
    force.SetEnabled(true);
    force.GetX().SetScalar(0.0f);
    force.GetY().SetScalar(-2.0f);
    force.GetZ().SetScalar(0.0f);
    stream->GetExternalForcesModule().SetEnabled(true);

    Ruvov::GameObject* windObject = CreateGameObject("Wind", {"Transform"});
    windObject->GetTransform()->SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 1.5707964f)); // faces +x
    std::string error;
    auto* wind = static_cast<WindZone*>(AddComponent(*windObject, WindZone::kClassID, nullptr, &error));
    ASSERT_NE(wind, nullptr) << error;
    wind->SetWindMain(3.0f);
    // A steady wind without pulses gives a constant push, so the velocity along x grows in
    // proportion to age.
    wind->SetWindPulseMagnitude(0.0f);

    // 75 frames are 1.5 s. At 40 a second that makes about 60 particles, none near its 3 s of
    // life, and about 20 of them are older than one second; the limits of 40 and 10 below leave
    // room for rounding.
    player.StepFrames(75, 0.02);
    const ParticleBuffer& p = stream->GetParticles();
    ASSERT_GT(p.GetCount(), 40u);
    size_t old = 0;
    for (size_t i = 0; i < p.GetCount(); ++i)
    {
        // The lifetime counts down from its start value, so the difference is the age.
        const float age = p.startLifetime[i] - p.lifetime[i];
        old += age > 1.0f ? 1 : 0;
        // Under constant acceleration the offset is half of it times the age squared. At age 1 the
        // velocity is (3, -2, 5), with x at 1.5 and y at -1. The tolerance of 0.1 leaves room for
        // the simulation moving in steps; z has a tight one because nothing pushes along it.
        EXPECT_NEAR(p.velocity[i].x, 3.0f * age, 0.1f) << i;
        EXPECT_NEAR(p.velocity[i].y, -2.0f * age, 0.1f) << i;
        EXPECT_NEAR(p.velocity[i].z, 5.0f, 1e-4f) << i;
        EXPECT_NEAR(p.position[i].x, 1.5f * age * age, 0.1f) << i;
        EXPECT_NEAR(p.position[i].y, -age * age, 0.1f) << i;
    }
    EXPECT_GT(old, 10u) << "the stream is old enough to have bent";

    // Without the zone the stream goes straight on along x.
    wind->SetEnabled(false);
    // Copied, because p refers to the system's own buffer, which the next frame changes. After 76
    // frames no particle has reached 3 s, so no death can have put another one in slot 0.
    const Vector3f before = p.velocity[0];
    player.StepFrames(1, 0.02);
    EXPECT_NEAR(stream->GetParticles().velocity[0].x, before.x, 1e-6f);
    EXPECT_EQ(stream->GetState().windZones, nullptr);
    EXPECT_EQ(log.CountContaining("rror"), 0u);
}

// In the player a box collider added to an object with a mesh takes the
// mesh's size from the game-object bounds query.
TEST_F(ParticlePlayerLoopTest, AColliderSizesItselfToItsObjectsMesh)
{
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // The bounds are a centre and half sizes: extents of (2, 1, 0.5) become the collider's size of
    // (4, 2, 1), and the centre is taken as it is.
    mesh->SetBounds(AABB{{0, 1, 0}, {2, 1, 0.5f}});
    Ruvov::GameObject* gameObject = CreateGameObject("Crate", {"Transform"});
    std::string error;
    auto* filter = static_cast<MeshFilter*>(AddComponent(*gameObject, MeshFilter::kClassID, nullptr, &error));
    ASSERT_NE(filter, nullptr) << error;
    // The mesh must be in place before the collider is added, since the size is read right after
    // the add with no frame stepped in between.
    filter->SetSharedMesh(PPtr<Mesh>(mesh));
    auto* box = static_cast<BoxCollider*>(AddComponent(*gameObject, BoxCollider::kClassID, nullptr, &error));
    ASSERT_NE(box, nullptr) << error;
    EXPECT_EQ(box->m_Size, Vector3f(4, 2, 1));
    EXPECT_EQ(box->m_Center, Vector3f(0, 1, 0));
}
