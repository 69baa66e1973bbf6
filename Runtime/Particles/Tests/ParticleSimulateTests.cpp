// Advancing a system at once: Simulate with and without restart, prewarm,
// the precision failure, and the sub-emitter lifetime chain.
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Particles/ClampVelocityModule.h"
#include "Runtime/Particles/ForceModule.h"
#include "Runtime/Particles/SubModule.h"
#include "Runtime/Particles/Tests/ParticleSystemTestSupport.h"
#include "Runtime/Particles/VelocityModule.h"

#include <gtest/gtest.h>

class ParticleSimulateTest : public ParticleSystemTest
{
protected:
    // At 20 particles per second the default lifetime of 2 s settles near 20 * 2 = 40 live
    // particles. A start speed of 1 makes the distance travelled equal to the age in seconds.
    ParticleSystem* MakeStream(const char* name, float lifetime = 2.0f)
    {
        ParticleSystem* system = MakeSystem(name);
        system->GetEmissionModule().GetRate().SetScalar(20.0f);
        system->GetInitialModule().GetStartLifetime().SetScalar(lifetime);
        system->GetInitialModule().GetStartSpeed().SetScalar(1.0f);
        return system;
    }
};

TEST_F(ParticleSimulateTest, SimulateMatchesPlayingFrameByFrame)
{
    ParticleSystem* simulated = MakeStream("Simulated");
    ParticleSystem* played = MakeStream("Played");
    // One call covers the second that the other system goes through in 50 frames. With a lifetime
    // of 2 s nothing dies in that time, so both should hold about 20 particles.
    simulated->Simulate(1.0f);
    played->Play();
    for (int frame = 0; frame < 50; ++frame)
        Frame(); // 50 frames of 0.02 s
    // Simulate leaves the system stopped and unlisted. Had it joined the playing list, the 50
    // frames above would have advanced it too, to about 2 s instead of 1 s.
    EXPECT_FALSE(simulated->IsPlaying());
    EXPECT_EQ(simulated->GetPlayingListIndex(), -1);
    EXPECT_NEAR(double(simulated->GetParticleCount()), double(played->GetParticleCount()), 1.0);
    EXPECT_NEAR(simulated->GetState().time, played->GetState().time, 0.021f);
    // The oldest particle is as far along in both.
    float farthestSimulated = 0, farthestPlayed = 0;
    // The largest z belongs to the oldest particle. At speed 1 the tolerance of 0.05 allows an age
    // difference of two and a half frames.
    for (size_t i = 0; i < simulated->GetParticleCount(); ++i)
        farthestSimulated = std::max(farthestSimulated, simulated->GetParticles().position[i].z);
    for (size_t i = 0; i < played->GetParticleCount(); ++i)
        farthestPlayed = std::max(farthestPlayed, played->GetParticles().position[i].z);
    EXPECT_NEAR(farthestSimulated, farthestPlayed, 0.05f);
    DestroyObjectHighLevel(simulated->GetGameObjectPtr());
    DestroyObjectHighLevel(played->GetGameObjectPtr());
}

TEST_F(ParticleSimulateTest, PrewarmedLoopStartsFullAtTimeZeroWithoutItsDelay)
{
    ParticleSystem* warm = MakeStream("Warm");
    warm->GetSettings().prewarm = true;
    warm->GetSettings().startDelay = 3.0f;
    ParticleSystem* reference = MakeStream("Reference");
    // The warm-up runs inside Play: no frame passes before the next checks, yet the 3 s delay is
    // already gone.
    warm->Play();
    EXPECT_TRUE(warm->IsPlaying());
    EXPECT_EQ(warm->GetState().time, 0.0f);
    EXPECT_EQ(warm->GetState().delayRemaining, 0.0f);
    // A longest lifetime of 2 s at 20 per second: the steady count.
    reference->Play();
    // 150 frames are 3 s, more than the 2 s a particle lives, so births and deaths balance in the
    // reference.
    for (int frame = 0; frame < 150; ++frame)
        Frame();
    EXPECT_NEAR(double(warm->GetParticleCount()), double(reference->GetParticleCount()), 2.0);

    // The prewarm flag alone drops the start delay, while the advance also needs looping. This
    // system has the flag without the loop, so it starts empty and at once.
    ParticleSystem* once = MakeStream("Once");
    once->GetSettings().prewarm = true;
    once->GetSettings().looping = false;
    once->GetSettings().startDelay = 3.0f;
    once->Play();
    EXPECT_EQ(once->GetParticleCount(), 0u) << "a one-shot system does not prewarm";
    EXPECT_EQ(once->GetState().delayRemaining, 0.0f) << "and gets no start delay";
    for (ParticleSystem* system : {warm, reference, once})
        DestroyObjectHighLevel(system->GetGameObjectPtr());
}

TEST_F(ParticleSimulateTest, HugeTimesReportThePrecisionIssueAndStopTheSystem)
{
    LogCapture log;
    ParticleSystem* system = MakeStream("Huge");
    system->Play();
    // Particles must exist before the failing call, or the count of 0 afterwards would not show
    // that they were removed.
    for (int frame = 0; frame < 5; ++frame)
        Frame();
    ASSERT_GT(system->GetParticleCount(), 0u);
    // Floats near 1e9 lie 64 apart, so taking a step of 0.02 s from such a time leaves it
    // unchanged.
    system->Simulate(1e9f);
    EXPECT_EQ(log.CountContaining("Precision issue while prewarming particle system - 'Duration' or 'Start Lifetime' is "
                                  "likely a too large value."),
              1u);
    EXPECT_EQ(system->GetParticleCount(), 0u);
    EXPECT_FALSE(system->IsPlaying());
    DestroyObjectHighLevel(system->GetGameObjectPtr());
}

TEST_F(ParticleSimulateTest, SubEmitterLifetimeChainVisitsEachSystemOnce)
{
    ParticleSystem* a = MakeStream("A", 1.0f);
    ParticleSystem* b = MakeStream("B", 2.0f);
    ParticleSystem* c = MakeStream("C", 4.0f);
    auto reference = [](ParticleSystem& from, int kind, ParticleSystem& to) {
        from.GetSubModule().SetEnabled(true);
        from.GetSubModule().SetSubEmitter(kind, 0, PPtr<ParticleSystem>(&to));
    };
    reference(*a, SubModule::kBirth, *b);
    reference(*b, SubModule::kDeath, *c);
    reference(*c, SubModule::kBirth, *a); // back to the start
    reference(*b, SubModule::kBirth, *b); // and itself
    // The argument is the time gathered so far, and the system asked does not add its own
    // lifetime. From A: 1 passed in, 2 for B, 4 for C, and C's link back to A adds nothing.
    EXPECT_FLOAT_EQ(a->GetMaxSubEmitterLifetime(1.0f), 1.0f + 2.0f + 4.0f);
    // From C with 0: A adds 1 and B adds 2. B's links to C and to itself lead to systems already
    // visited, so the walk ends at 3.
    EXPECT_FLOAT_EQ(c->GetMaxSubEmitterLifetime(0.0f), 1.0f + 2.0f);
    for (ParticleSystem* system : {a, b, c})
        DestroyObjectHighLevel(system->GetGameObjectPtr());
}

TEST_F(ParticleSimulateTest, ClosedFormIsAllowedOnlyBySettingsThatHaveOne)
{
    ParticleSystem* system = MakeStream("Closed");
    EXPECT_TRUE(system->ComputeProceduralAllowed());
    system->GetVelocityModule().SetEnabled(true);
    EXPECT_TRUE(system->ComputeProceduralAllowed());
    system->GetForceModule().SetEnabled(true);
    system->GetForceModule().SetRandomizePerFrame(true);
    EXPECT_FALSE(system->ComputeProceduralAllowed());
    // Each obstacle is taken away before the next one is set, so a false result points at the
    // setting just changed. The velocity and force modules stay enabled.
    system->GetForceModule().SetRandomizePerFrame(false);
    system->GetClampVelocityModule().SetEnabled(true);
    EXPECT_FALSE(system->ComputeProceduralAllowed());
    system->GetClampVelocityModule().SetEnabled(false);
    system->GetSettings().moveWithTransform = false;
    EXPECT_FALSE(system->ComputeProceduralAllowed());
    DestroyObjectHighLevel(system->GetGameObjectPtr());
}
