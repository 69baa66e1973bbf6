// Emission counts, capacity, the carried fraction and the energy of new
// particles, in whole legacy frames.
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/Tests/LegacyParticleTestSupport.h"

#include <vector>

namespace
{
// Drives emitters through whole frames and checks how many particles appear, with what energy,
// position and velocity, and which emitters take part. Frame takes a rate, so Frame(10) is a step
// of 0.1 s, and expected counts are the emission rate times that step plus the carried fraction.
// Without an animator nothing ages, so the particle array just fills up; tests about ageing add
// one. Emitters share one random generator and one update list, which the last tests depend on.
class ParticleEmitterTest : public LegacyParticleTest
{
};

TEST_F(ParticleEmitterTest, DefaultsReserveOneLifeOfParticlesAndStopThere)
{
    // The 200 frames make 20 s, enough for 1000 particles at the default rate, so the count of 150
    // comes from the limit and not from the running time.
    auto* emitter = MakeEmitter<EllipsoidParticleEmitter>();
    for (int frame = 0; frame < 200; ++frame)
        Frame(10);
    // 50 per second for 3 seconds, nothing ages them without an animator.
    EXPECT_EQ(emitter->GetParticles().capacity(), 150u);
    EXPECT_EQ(emitter->GetParticles().size(), 150u);
}

// The minimum and maximum energy both get maxEnergy, and captureRate is the number of frames per
// second. The length of sizesAfterFrames also sets how many frames run.
struct EmissionCase
{
    const char* name;
    float minEmission, maxEmission, maxEnergy;
    bool oneShot;
    int captureRate;
    std::vector<std::size_t> sizesAfterFrames;
};

class EmissionCountTest : public ParticleEmitterTest, public testing::WithParamInterface<EmissionCase>
{
};

// No animator is added, so a size can grow or stay but not shrink, and it shows the running total
// of emitted particles.
TEST_P(EmissionCountTest, EmitsTheCountsOfTheRateAndTheCarry)
{
    const EmissionCase& c = GetParam();
    auto* emitter = MakeEmitter<EllipsoidParticleEmitter>();
    ParticleEmitter::Settings& s = emitter->GetSettings();
    s.minEmission = c.minEmission;
    s.maxEmission = c.maxEmission;
    s.maxEnergy = s.minEnergy = c.maxEnergy;
    s.oneShot = c.oneShot;
    std::vector<std::size_t> sizes;
    for (std::size_t frame = 0; frame < c.sizesAfterFrames.size(); ++frame)
    {
        Frame(c.captureRate);
        sizes.push_back(emitter->GetParticles().size());
    }
    EXPECT_EQ(sizes, c.sizesAfterFrames);
}

// For a one-shot the rate is a count: 10.4 gives 10 and 10.5 gives 11 at once, whatever the frame
// length, and later frames add nothing. In the last case a frame of 1 s asks for 20000 particles,
// and the second frame shows that the limit holds.
INSTANTIATE_TEST_SUITE_P(
    Cases, EmissionCountTest,
    testing::Values(
        // 30 per second at 60 frames: 0 and 1 in turn, carrying a half.
        EmissionCase{"HalfCarry", 30, 30, 3, false, 60, {0, 1, 1, 2, 2, 3}},
        EmissionCase{"OneShotRoundsDown", 10.4f, 10.4f, 3, true, 50, {10, 10, 10}},
        EmissionCase{"OneShotRoundsUp", 10.5f, 10.5f, 3, true, 50, {11, 11}},
        EmissionCase{"NegativeRateEmitsNothing", -20, -20, 3, false, 10, {0, 0, 0}},
        // 20000 particles per life: one emitter holds at most 16250.
        EmissionCase{"CappedAtTheMaximum", 20000, 20000, 1, false, 1, {16250, 16250}}),
    [](const testing::TestParamInfo<EmissionCase>& info) { return std::string(info.param.name); });

TEST_F(ParticleEmitterTest, ReservationIsCappedForLargeProducts)
{
    auto* emitter = MakeEmitter<EllipsoidParticleEmitter>();
    emitter->GetSettings().maxEmission = 20000;
    emitter->GetSettings().maxEnergy = 1;
    // A frame of zero length still reserves. The product 20000 * 1 is cut down to 16251, one above
    // the particle limit, while the default product of 150 is reserved exactly.
    emitter->EmitForFrame(0.0f);
    EXPECT_EQ(emitter->GetParticles().capacity(), 16251u);
}

TEST_F(ParticleEmitterTest, NegativeRateCarriesItsRemainder)
{
    auto* emitter = MakeEmitter<EllipsoidParticleEmitter>();
    emitter->GetSettings().minEmission = emitter->GetSettings().maxEmission = -20;
    Frame(10);
    Frame(10);
    // Each frame adds -20 * 0.1 = -2, and no particle is emitted to use it up, so the carry is -4
    // after two frames and is not reset to zero.
    EXPECT_FLOAT_EQ(emitter->GetEmissionCarry(), -4.0f);
}

TEST_F(ParticleEmitterTest, ShortFramesLeaveEveryParticleUntouched)
{
    auto* emitter = MakeEmitter<EllipsoidParticleEmitter>();
    Add<ParticleAnimator>(*emitter->GetGameObjectPtr());
    Frame(10);
    const std::size_t count = emitter->GetParticles().size();
    // This has to be a copy; a reference would compare the particle with itself after the short
    // frame.
    const Particle first = emitter->GetParticles()[0];
    // A frame this short is skipped as a whole, so the animator must not take even 0.00005 s from
    // the energy.
    Frame(20000); // 0.00005 s
    ASSERT_EQ(emitter->GetParticles().size(), count);
    EXPECT_EQ(emitter->GetParticles()[0].energy, first.energy);
    EXPECT_EQ(emitter->GetParticles()[0].position, first.position);
}

// A new particle gets 2 + 0.1 + 0.001 of energy, and the animator takes off the 0.1 in the same
// frame, leaving 2.001. The start energy stays 2 because colours over a life are measured against
// it.
TEST_F(ParticleEmitterTest, NewParticleEnergyKeepsAMillisecondAfterTheFirstStep)
{
    auto* emitter = MakeEmitter<EllipsoidParticleEmitter>();
    emitter->GetSettings().minEnergy = emitter->GetSettings().maxEnergy = 2;
    Add<ParticleAnimator>(*emitter->GetGameObjectPtr());
    Frame(10);
    ASSERT_FALSE(emitter->GetParticles().empty());
    EXPECT_FLOAT_EQ(emitter->GetParticles()[0].startEnergy, 2.0f);
    EXPECT_FLOAT_EQ(emitter->GetParticles()[0].energy, 2.001f);
}

TEST_F(ParticleEmitterTest, NaNEnergyRangeGivesZeroEnergy)
{
    auto* emitter = MakeEmitter<EllipsoidParticleEmitter>();
    emitter->GetSettings().minEnergy = emitter->GetSettings().maxEnergy = std::numeric_limits<float>::quiet_NaN();
    emitter->GetSettings().maxEmission = emitter->GetSettings().minEmission = 10;
    // The one-shot emits its 10 particles whatever their energy, so there is a particle to
    // inspect.
    emitter->GetSettings().oneShot = true;
    Frame(10);
    ASSERT_FALSE(emitter->GetParticles().empty());
    EXPECT_EQ(emitter->GetParticles()[0].startEnergy, 0.0f);
}

TEST_F(ParticleEmitterTest, ANaNRateEmitsNothingAndTheEmitterRecovers)
{
    auto* emitter = MakeEmitter<EllipsoidParticleEmitter>();
    ParticleEmitter::Settings& s = emitter->GetSettings();
    s.minEmission = s.maxEmission = std::numeric_limits<float>::quiet_NaN();
    Frame(10);
    EXPECT_TRUE(emitter->GetParticles().empty());
    // A NaN left in the carry would spoil later frames too, since NaN plus any number is NaN. With
    // the carry at 0, the next rate of 20 gives 20 * 0.1 = 2 particles.
    EXPECT_EQ(emitter->GetEmissionCarry(), 0.0f);
    s.minEmission = s.maxEmission = 20;
    Frame(10);
    EXPECT_EQ(emitter->GetParticles().size(), 2u);
}

TEST_F(ParticleEmitterTest, WorldSimulationInheritsAShareOfTheEmitterVelocity)
{
    auto* emitter = MakeEmitter<EllipsoidParticleEmitter>();
    emitter->GetSettings().minEmission = emitter->GetSettings().maxEmission = 10;
    emitter->GetSettings().oneShot = true;
    // A zero ellipsoid takes away the spread of the shape, so the positions depend on the
    // emitter's path alone.
    emitter->SetEllipsoid({0, 0, 0});
    Transform* transform = emitter->GetGameObjectPtr()->GetTransform();
    // The first frame runs at the origin and gives the next one its previous position. Its burst
    // is then removed, and the one-shot emits again in the following frame.
    Frame(10);
    emitter->RemoveAllParticles();
    // 1 unit along x in 0.1 s: 10 units per second, 0.05 of it inherited.
    transform->SetPosition({1, 0, 0});
    Frame(10);
    ASSERT_FALSE(emitter->GetParticles().empty());
    for (const Particle& p : emitter->GetParticles())
    {
        EXPECT_NEAR(p.velocity.x, 0.5f, 1e-5f);
        // On the path between the previous and the current position.
        EXPECT_GE(p.position.x, 0.0f);
        EXPECT_LE(p.position.x, 1.0f);
    }
}

TEST_F(ParticleEmitterTest, LocalSimulationStartsAtTheOriginAndTurnsWorldVelocity)
{
    auto* emitter = MakeEmitter<EllipsoidParticleEmitter>({5, 0, 0});
    ParticleEmitter::Settings& s = emitter->GetSettings();
    s.simulateInWorldSpace = false;
    s.minEmission = s.maxEmission = 10;
    s.oneShot = true;
    s.worldVelocity = {1, 0, 0};
    emitter->SetEllipsoid({0, 0, 0});
    // Turning the emitter a quarter about y carries its local z axis onto world x, so a world
    // velocity of (1, 0, 0) reads as (0, 0, 1) in local space. The emitter's place at x = 5 must
    // not show in the particles' positions.
    emitter->GetGameObjectPtr()->GetTransform()->SetRotation(AxisAngleToQuaternion({0, 1, 0}, 3.1415927f / 2));
    Frame(10);
    ASSERT_FALSE(emitter->GetParticles().empty());
    for (const Particle& p : emitter->GetParticles())
    {
        // A particle can travel at most 1 unit per second * 0.1 s = 0.1 within the frame; 0.11
        // leaves a margin.
        EXPECT_NEAR(Magnitude(p.position), 0.0f, 0.11f); // only the velocity's own spread
        EXPECT_NEAR(p.velocity.x, 0.0f, 1e-5f);
        EXPECT_NEAR(p.velocity.z, 1.0f, 1e-5f);
    }
}

// Deactivation also clears emittedOnce, so a one-shot emitter counts as not having emitted.
TEST_F(ParticleEmitterTest, DeactivationLeavesTheListAndActivationRejoinsIt)
{
    auto* emitter = MakeEmitter<EllipsoidParticleEmitter>();
    EXPECT_TRUE(emitter->IsInUpdateList());
    emitter->GetGameObjectPtr()->SetActive(false);
    EXPECT_FALSE(emitter->IsInUpdateList());
    EXPECT_FALSE(emitter->GetEmitterState().emittedOnce);
    emitter->GetGameObjectPtr()->SetActive(true);
    EXPECT_TRUE(emitter->IsInUpdateList());
}

TEST_F(ParticleEmitterTest, EmittersUpdateInJoiningOrder)
{
    // The shared generator makes the second emitter's draws depend on the first.
    auto* first = MakeEmitter<EllipsoidParticleEmitter>({0, 0, 0}, "First");
    auto* second = MakeEmitter<EllipsoidParticleEmitter>({0, 0, 0}, "Second");
    Frame(10);
    // With the generator at its starting state again and the first two emitters switched off, the
    // third gets the draws that the first one had. It must therefore repeat the first one's
    // particles, which a deactivated emitter still holds.
    GetGlobalCallbacks().afterLevelLoad.Invoke();
    auto* alone = MakeEmitter<EllipsoidParticleEmitter>({0, 0, 0}, "Alone");
    first->GetGameObjectPtr()->SetActive(false);
    second->GetGameObjectPtr()->SetActive(false);
    Frame(10);
    ASSERT_EQ(alone->GetParticles().size(), first->GetParticles().size());
    EXPECT_EQ(alone->GetParticles()[0].position, first->GetParticles()[0].position);
    EXPECT_NE(second->GetParticles()[0].position, first->GetParticles()[0].position);
}
// CleanupClass drops the emitters from the list although their objects live on, and
// InitializeClass does not bring them back. Leaving and joining again through the game object is
// what puts one back in the list.
TEST_F(ParticleEmitterTest, AClassCleanupEndsTheUpdateListAndTheNextStartBeginsEmpty)
{
    auto* survivor = MakeEmitter<EllipsoidParticleEmitter>({0, 0, 0}, "Survivor");
    ASSERT_TRUE(survivor->IsInUpdateList());
    ParticleEmitter::CleanupClass();
    EXPECT_FALSE(survivor->IsInUpdateList());
    ParticleEmitter::InitializeClass();
    Frame(10);
    EXPECT_TRUE(survivor->GetParticles().empty()) << "the last start's emitter was stepped";
    // Joining again after the start is the way back in.
    survivor->GetGameObjectPtr()->SetActive(false);
    survivor->GetGameObjectPtr()->SetActive(true);
    Frame(10);
    EXPECT_FALSE(survivor->GetParticles().empty());
}
} // namespace
