// A system's cycle through whole frames: steps, delay, looping and one-shot
// cycles, bursts, the particle cap, and the playing list.
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Jobs/JobScheduler.h"
#include "Runtime/Particles/Tests/ParticleSystemTestSupport.h"
#include "Runtime/Particles/VelocityModule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST_F(ParticleSystemTest, StepsSplitTheFrameAndKeepWhatTheyDoNotUse)
{
    struct Case
    {
        const char* name;
        float speed, delay;
        std::vector<float> frames;
        float expectedTime, expectedAccumulator, expectedDelay;
    };
    // A frame is cut into equal steps, 0.07 s into three of about 0.0233 s. After a delay of 0.05
    // s only 0.02 s is left, less than one step, so it waits in the accumulator. The next frame
    // makes that 0.09 s: three steps use 0.07 s and 0.02 s waits again.
    const Case cases[] = {
        {"one short step", 1, 0, {0.02f}, 0.02f, 0, 0},
        {"0.07 s in three steps", 1, 0, {0.07f}, 0.07f, 0, 0},
        {"speed 2 doubles the time", 2, 0, {0.02f}, 0.04f, 0, 0},
        {"speed 0 does nothing", 0, 0, {0.07f}, 0, 0, 0},
        {"a delay longer than the frame eats it", 1, 0.5f, {0.2f, 0.2f}, 0, 0, 0.1f},
        {"the delay's rest waits for a whole step", 1, 0.05f, {0.07f}, 0, 0.02f, 0},
        {"and is used with the next frame", 1, 0.05f, {0.07f, 0.07f}, 0.07f, 0.02f, 0},
    };
    for (const Case& c : cases)
    {
        ParticleSystem* system = MakeSystem(c.name);
        system->GetSettings().speed = c.speed;
        system->GetSettings().startDelay = c.delay;
        system->Play();
        // Update is called directly so that the table sets the exact frame lengths.
        for (float dt : c.frames)
            system->Update(dt, false, 0);
        const ParticleSystemState& state = system->GetState();
        EXPECT_NEAR(state.time, c.expectedTime, 1e-5f) << c.name;
        EXPECT_NEAR(state.stepTimeAccumulator, c.expectedAccumulator, 1e-5f) << c.name;
        EXPECT_NEAR(state.delayRemaining, c.expectedDelay, 1e-5f) << c.name;
    }
}

TEST_F(ParticleSystemTest, LoopingSystemWrapsOnceAndRepeatsItsBurst)
{
    ParticleSystem* system = MakeSystem();
    system->GetSettings().lengthInSec = 1.0f;
    // A lifetime of 10 s outlasts the whole test, so without a cap the count is simply 50 times
    // the bursts fired.
    system->GetInitialModule().GetStartLifetime().SetScalar(10.0f);
    system->GetEmissionModule().SetBurst(0, 0.0f, 50);
    system->Play();
    Frame();
    EXPECT_EQ(system->GetParticleCount(), 50u) << "the burst at 0 fires in the first step";
    // With the first frame this makes 50 frames, about 1.0 s, and the step that reaches the end
    // does not wrap yet. Two more frames, to 1.04 s, take the system past it.
    for (int i = 0; i < 49; ++i)
        Frame();
    EXPECT_EQ(system->GetParticleCount(), 50u);
    EXPECT_EQ(system->GetState().loopCount, 0);
    Frame();
    Frame();
    EXPECT_EQ(system->GetState().loopCount, 1) << "one wrap per step past the cycle's end";
    EXPECT_EQ(system->GetParticleCount(), 100u) << "the wrapping step fires the burst again";

    // Lowering the cap removes nothing by itself. The 50 frames that follow run to about 2.04 s,
    // past the second wrap, whose burst brings the count under the new cap.
    system->GetInitialModule().SetMaxNumParticles(20);
    for (int i = 0; i < 50; ++i)
        Frame();
    EXPECT_EQ(system->GetParticleCount(), 20u) << "a cap below the count cuts at the next emission";
}

TEST_F(ParticleSystemTest, OneShotStopsAtItsLengthAndLeavesTheListWithItsLastParticle)
{
    ParticleSystem* system = MakeSystem();
    system->GetSettings().looping = false;
    system->GetSettings().lengthInSec = 0.5f;
    system->GetInitialModule().GetStartLifetime().SetScalar(0.3f);
    system->GetEmissionModule().GetRate().SetScalar(20.0f);
    system->Play();
    // -1 stands for not seen yet. Frames are counted from 1, so a recorded frame is always
    // positive.
    int stopFrame = -1, emptyFrame = -1, leftFrame = -1;
    size_t peak = 0;
    // 60 frames are 1.2 s. The emission ends at 0.5 s and a particle lives 0.3 s, so the last one
    // is gone by about 0.8 s, well within the loop.
    for (int frame = 1; frame <= 60; ++frame)
    {
        Frame();
        peak = std::max(peak, system->GetParticleCount());
        if (stopFrame < 0 && system->IsStopping())
        {
            stopFrame = frame;
            // The time is held at the cycle's length and does not run on while the last particles
            // live.
            EXPECT_FLOAT_EQ(system->GetState().time, 0.5f);
        }
        // The stop must come first: at 20 per second the system is also empty in the frames before
        // its first birth.
        if (emptyFrame < 0 && stopFrame > 0 && system->GetParticleCount() == 0)
            emptyFrame = frame;
        if (leftFrame < 0 && system->GetPlayingListIndex() < 0)
            leftFrame = frame;
    }
    EXPECT_EQ(stopFrame, 25) << "0.5 s at 50 frames a second";
    EXPECT_GT(peak, 0u);
    EXPECT_GT(emptyFrame, stopFrame) << "particles outlive the emission";
    EXPECT_EQ(leftFrame, emptyFrame) << "listed until the frame its last particle dies";
    EXPECT_FALSE(system->IsPlaying());

    system->Play();
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_EQ(system->GetState().time, 0.0f) << "the next play starts a new cycle";
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndTheNextPlayRestarts)
{
    ParticleSystem* system = MakeSystem();
    system->GetInitialModule().GetStartLifetime().SetScalar(0.1f);
    system->GetEmissionModule().GetRate().SetScalar(100.0f);
    system->Play();
    for (int i = 0; i < 10; ++i)
        Frame();
    ASSERT_GT(system->GetParticleCount(), 0u);
    const float timeAtStop = system->GetState().time;
    system->Stop();
    // Play directly after Stop begins a new cycle at time 0, although particles from the old one
    // may still be alive.
    system->Play();
    EXPECT_EQ(system->GetState().time, 0.0f);
    EXPECT_GT(timeAtStop, 0.0f);
    system->Stop();
    // 10 frames are 0.2 s, twice the lifetime, so the particles alive at the stop have all died
    // and the system has left the list.
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(system->GetParticleCount(), 0u);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_LT(system->GetPlayingListIndex(), 0);
}

TEST_F(ParticleSystemTest, AFrameShorterThanATenthOfAMillisecondDoesNothing)
{
    ParticleSystem* system = MakeSystem();
    system->GetEmissionModule().GetRate().SetScalar(100.0f);
    system->Play();
    Frame();
    const size_t count = system->GetParticleCount();
    const float time = system->GetState().time;
    system->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(5, 0, 0));
    // The argument is a frame rate: 100000 per second gives a frame of 0.01 ms, below the limit of
    // 0.1 ms. The emitter was moved just before, so a stale localToWorld shows that the frame was
    // skipped whole.
    Frame(100000);
    EXPECT_EQ(system->GetParticleCount(), count);
    EXPECT_EQ(system->GetState().time, time);
    EXPECT_EQ(system->GetState().localToWorld.GetPosition(), Vector3f(0, 0, 0)) << "not even prepared";
    Frame();
    EXPECT_EQ(system->GetState().localToWorld.GetPosition(), Vector3f(5, 0, 0));
}

TEST_F(ParticleSystemTest, BoundsCoverTheParticlesWithTheSizeMargin)
{
    ParticleSystem* system = MakeSystem();
    system->GetInitialModule().GetStartLifetime().SetScalar(10.0f);
    system->GetInitialModule().GetStartSpeed().SetScalar(2.0f);
    system->GetInitialModule().GetStartSize().SetScalar(1.0f);
    system->GetEmissionModule().SetBurst(0, 0.0f, 3);
    // Motion without a closed form: the bounds follow the particles.
    system->GetState().proceduralAllowed = false;
    system->Play();
    for (int i = 0; i < 25; ++i)
        Frame();
    // Born at the emitter in the first step, then moving +z at 2 per second for 24 steps.
    const ParticleSystemState& state = system->GetState();
    // 24 steps of 0.02 s at speed 2 bring the particles to z = 0.96. The margin is 0.71 for a size
    // of 1, slightly more than the 0.7071 from a unit square's centre to its corner.
    EXPECT_NEAR(state.boundsMax.z, 0.96f + 0.71f, 1e-4f);
    EXPECT_NEAR(state.boundsMin.z, 0.96f - 0.71f, 1e-4f);
    // Nothing moves along x, so only the margin is left there.
    EXPECT_NEAR(state.boundsMax.x, 0.71f, 1e-6f);
    system->Clear(true);
    EXPECT_EQ(system->GetState().boundsMax, Vector3f(0, 0, 0)) << "no particles: the zero point";
}

// A system whose motion has a closed form is bounded by all a particle can
// reach in its longest life: start speeds along +z, the velocity module's
// range from the birth place on (a newborn particle stays inside), and the
// margin.
TEST_F(ParticleSystemTest, ClosedFormBoundsCoverTheWholeReach)
{
    ParticleSystem* system = MakeSystem();
    system->GetInitialModule().GetStartLifetime().SetScalar(10.0f);
    system->GetInitialModule().GetStartSpeed().SetScalar(2.0f);
    system->GetInitialModule().GetStartSize().SetScalar(1.0f);
    system->GetEmissionModule().SetBurst(0, 0.0f, 3);
    VelocityModule& velocity = system->GetVelocityModule();
    velocity.SetEnabled(true);
    velocity.GetX().SetScalar(-1.0f);
    velocity.GetY().SetScalar(0.0f);
    velocity.GetZ().SetScalar(0.0f);
    // The flag is recomputed by hand because the velocity module was enabled after the system was
    // made.
    system->GetState().proceduralAllowed = system->ComputeProceduralAllowed();
    ASSERT_TRUE(system->CanSimulateProcedurally());
    system->Play();
    // One frame is enough, as these bounds do not follow the particles, which have moved hardly at
    // all by now.
    Frame();
    const ParticleSystemState& state = system->GetState();
    // Speed 2 over a life of 10 s reaches z = 20, and the velocity of -1 reaches x = -10 below.
    // The opposite sides stay at the birth place, 0, so a newborn particle is covered; the margin
    // is added on each side.
    EXPECT_NEAR(state.boundsMax.z, 20.0f + 0.71f, 1e-4f);
    EXPECT_NEAR(state.boundsMin.z, -0.71f, 1e-4f);
    EXPECT_NEAR(state.boundsMin.x, -10.0f - 0.71f, 1e-4f);
    EXPECT_NEAR(state.boundsMax.x, 0.71f, 1e-4f);
}

TEST_F(ParticleSystemTest, ASpeedFarTooLargeEndsItsUpdate)
{
    ParticleSystem* system = MakeSystem();
    system->GetSettings().speed = 1e30f;
    system->GetEmissionModule().GetRate().SetScalar(10.0f);
    system->Play();
    // The frame becomes 0.02 * 1e30 = 2e28 s. Small steps could never work through that, so the
    // update has to end by itself and leave a finite time.
    Frame();
    EXPECT_LE(system->GetParticleCount(), 1000u);
    EXPECT_TRUE(std::isfinite(system->GetState().time));
}

TEST_F(ParticleSystemTest, DeactivatingStopsAndUnlists)
{
    ParticleSystem* system = MakeSystem();
    system->GetEmissionModule().GetRate().SetScalar(100.0f);
    system->Play();
    Frame();
    ASSERT_GT(system->GetParticleCount(), 0u);
    // Deactivating removes the particles at once, unlike Stop, which lets them live out their
    // time.
    system->GetGameObjectPtr()->SetActive(false);
    EXPECT_EQ(system->GetParticleCount(), 0u);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_LT(system->GetPlayingListIndex(), 0);
    system->Play();
    EXPECT_FALSE(system->IsPlaying()) << "an inactive game object does not play";
}

TEST_F(ParticleSystemTest, ASystemDestroyedWhileItsJobRunsWaitsForIt)
{
    CreateJobScheduler(4);
    std::vector<ParticleSystem*> systems;
    for (int i = 0; i < 6; ++i)
    {
        ParticleSystem* system = MakeSystem("Busy");
        // The cap lies above the 2000 particles expected in one frame, so it cannot hide a wrong
        // count.
        system->GetInitialModule().SetMaxNumParticles(5000);
        system->GetEmissionModule().GetRate().SetScalar(100000.0f);
        system->Play();
        systems.push_back(system);
    }
    // A frame taken apart by hand: the clock moves, BeginUpdateAll starts the updates, and
    // EndUpdateAll completes them. The two systems are destroyed in between, when their jobs may
    // still be writing to the particles, so destruction has to wait for those jobs.
    time->Update();
    ParticleSystem::BeginUpdateAll();
    DestroyObjectHighLevel(systems[2]->GetGameObjectPtr());
    DestroyObjectHighLevel(systems[5]->GetGameObjectPtr());
    ParticleSystem::EndUpdateAll();
    EXPECT_EQ(GetPlayingParticleSystems().systems.size(), 4u);
    // The loop goes through the playing list because the local vector still holds pointers to the
    // two destroyed systems.
    for (ParticleSystem* system : GetPlayingParticleSystems().systems)
        EXPECT_NEAR(double(system->GetParticleCount()), 2000.0, 1.0) << "0.02 s at 100000 a second";
    DestroyJobScheduler();
}
