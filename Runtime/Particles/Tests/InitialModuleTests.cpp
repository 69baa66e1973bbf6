/*
 * Checks how new particles get their start values and how gravity, seeding and stored limits
 * behave in the module that sets them. The start test replays the module's random stream with a
 * second generator of the same seed, so it fixes the number and order of draws as well as the
 * results. Gravity is supplied by a local fixture object, and the tests compare simulation in
 * world space with simulation that moves with the transform. The last test writes a module to
 * bytes, patches them, reads them back and runs the consistency check before it looks at the
 * values.
 */
#include "Runtime/Core/Serialize/Tests/TransferFixtures.h"
#include "Runtime/Particles/InitialModule.h"
#include "Runtime/Particles/NextAutomaticSeed.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemMainSettings.h"
#include "Runtime/Particles/ParticleSystemState.h"
#include "Runtime/Particles/Testing/FixedGravity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
// Only the first key of each curve is written, because the mode chosen here draws between the
// first keys. The curve's scalar multiplies both ends, so the bounds are the plain low and high
// only while that scalar is 1.
void SetRandomBetween(MinMaxCurve& curve, float low, float high)
{
    curve.GetMinCurve().GetKey(0).value = low;
    curve.GetMaxCurve().GetKey(0).value = high;
    curve.SetState(kMinMaxRandomBetweenScalars);
}

Matrix4x4f RotationAboutY90()
{
    // Forward (0, 0, 1) turns to (1, 0, 0); translated to (4, 5, 6).
    const float data[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 4, 5, 6, 1};
    // The sixteen values run column by column: elements 8 to 10 are where the z axis goes, and 12
    // to 14 are the translation.
    return Matrix4x4f(data);
}
} // namespace

TEST(InitialModule, StartWritesEveryAttributeFromOneDrawPerParticle)
{
    InitialModule module;
    SetRandomBetween(module.GetStartLifetime(), 1, 3);
    SetRandomBetween(module.GetStartSize(), 0.5f, 1.5f);
    SetRandomBetween(module.GetStartRotation(), -2, 2);
    ParticleSystemMainSettings settings;
    settings.randomSeed = 1234;
    module.ResetSeed(settings);

    ParticleBuffer particles;
    ASSERT_TRUE(particles.EnableRotationAxis());
    ASSERT_TRUE(particles.EnableAngularVelocity());
    ASSERT_TRUE(particles.SetSubEmitterAccumulatorCount(1));
    // The count grows in two steps so that particles 0 and 1 stand for older ones that a start
    // from index 2 must not touch.
    ASSERT_TRUE(particles.SetCount(2));
    particles.lifetime[0] = 99; // before first: left alone
    ASSERT_TRUE(particles.SetCount(6));
    // Fills the new particles with leftovers of 5, so the zeros expected later can come only from
    // Start.
    for (size_t i = 2; i < 6; ++i)
    {
        particles.angularVelocity[i] = 5;
        particles.subEmitterAccumulator[0][i] = 5;
        particles.moduleVelocity[i] = {5, 5, 5};
    }
    module.Start(settings, particles, RotationAboutY90(), 2, 1.0f);

    Rand expected;
    // A separate generator with the module's seed replays the same stream. Any extra or missing
    // draw per particle would shift all the values after it.
    expected.SetSeed(1234);
    EXPECT_EQ(particles.lifetime[0], 99.0f);
    for (size_t i = 2; i < 6; ++i)
    {
        // The low 23 bits divided by 2^23 - 1 give a number from 0 to 1, both ends included. With
        // r = 0.5 the lifetime is 2, the size 1 and the rotation 0.
        const float r = float(expected.Get() & 0x7fffffu) / 8388607.0f;
        const std::uint32_t seed = expected.Get();
        EXPECT_NEAR(particles.lifetime[i], 1 + 2 * r, 1e-5f) << i;
        EXPECT_EQ(particles.lifetime[i], particles.startLifetime[i]);
        EXPECT_NEAR(particles.size[i], 0.5f + r, 1e-5f) << "lifetime, size and rotation share one draw";
        EXPECT_NEAR(particles.rotation[i], -2 + 4 * r, 1e-5f);
        EXPECT_EQ(particles.randomSeed[i], seed) << "the seed is the second draw";
        EXPECT_EQ(particles.position[i], Vector3f(4, 5, 6));
        // The emission direction is the matrix's forward axis at speed 1, and the translation must
        // not enter it.
        EXPECT_NEAR(particles.velocity[i].x, 1, 1e-6f);
        EXPECT_NEAR(particles.velocity[i].z, 0, 1e-6f);
        EXPECT_EQ(particles.moduleVelocity[i], Vector3f(0, 0, 0));
        EXPECT_EQ(particles.angularVelocity[i], 0.0f);
        // The axis keeps its default; turned by the matrix it would be (1, 0, 0).
        EXPECT_EQ(particles.rotationAxis[i], Vector3f(0, 0, 1));
        EXPECT_EQ(particles.subEmitterAccumulator[0][i], 0.0f);
        EXPECT_EQ(particles.color[i], (ColorRGBA32{255, 255, 255, 255}));
    }

    // A restart with the same seed repeats the start values.
    ParticleBuffer again;
    ASSERT_TRUE(again.SetCount(4));
    // Without reseeding, the generator would go on after the eight draws of the first start and
    // the seeds would differ.
    module.ResetSeed(settings);
    module.Start(settings, again, RotationAboutY90(), 0, 1.0f);
    // The first start began at index 2, so its first particle pairs with index 0 here.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(again.randomSeed[i], particles.randomSeed[i + 2]);
}

TEST(InitialModule, DrawnValuesAndTimesAtTheirLimits)
{
    InitialModule module;
    module.GetStartLifetime().SetScalar(-1);
    module.GetStartSize().SetScalar(-2);
    module.GetStartRotation().SetScalar(-3);
    MinMaxGradient& color = module.GetStartColor();
    color.minMaxState = kMinMaxGradientGradient;
    color.maxGradient.m_Keys[1] = {0, 0, 0, 255};
    ParticleSystemMainSettings settings;
    ParticleBuffer particles;
    ASSERT_TRUE(particles.SetCount(1));
    // Twice the cycle length normalizes to 2, which has to clamp to 1. Wrapped back to 0, it would
    // read the gradient's first key instead of the black one.
    module.Start(settings, particles, Matrix4x4f().SetIdentity(), 0, 2.0f * settings.lengthInSec);
    EXPECT_EQ(particles.lifetime[0], 0.0f);
    EXPECT_EQ(particles.size[0], 0.0f);
    EXPECT_EQ(particles.rotation[0], -3.0f) << "rotation is not clamped";
    EXPECT_EQ(particles.color[0], (ColorRGBA32{0, 0, 0, 255})) << "a time past the cycle is the gradient's end";
    EXPECT_EQ(particles.velocity[0], Vector3f(0, 0, 1));
}

TEST(InitialModule, GravityInSimulationSpace)
{
    InitialModule module;
    module.SetGravityModifier(0.5f);
    ParticleSystemMainSettings settings;
    ParticleSystemState state;
    // Turned a quarter about z: world down (0, -1, 0) is local (-1, 0, 0).
    const float data[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 7, 8, 9, 1};
    state.SetLocalToWorld(Matrix4x4f(data));

    // Asked before the gravity fixture below exists, so the order of these statements matters.
    EXPECT_EQ(module.GetGravity(settings, state), Vector3f(0, 0, 0)) << "no physics module";
    FixedGravity physics({0, -10, 0});
    settings.moveWithTransform = false;
    // World simulation takes gravity unturned: 0.5 * -10 = -5 on y.
    EXPECT_EQ(module.GetGravity(settings, state), Vector3f(0, -5, 0));
    settings.moveWithTransform = true;
    // Particles that move with the transform need gravity in local axes, so the same pull of 5
    // appears along local -x.
    const Vector3f local = module.GetGravity(settings, state);
    EXPECT_NEAR(local.x, -5, 1e-5f);
    EXPECT_NEAR(local.y, 0, 1e-5f);
    EXPECT_NEAR(state.localToWorld.MultiplyVector3(local).y, -5, 1e-5f) << "particles still fall along world gravity";
}

TEST(InitialModule, UpdateAddsGravityAndClearsPerStepVelocities)
{
    FixedGravity physics({0, -10, 0});
    ParticleSystemMainSettings settings;
    settings.moveWithTransform = false;
    ParticleSystemState state;
    ParticleBuffer particles;
    ASSERT_TRUE(particles.EnableAngularVelocity());
    ASSERT_TRUE(particles.SetCount(3));
    for (size_t i = 0; i < 3; ++i)
    {
        particles.velocity[i] = {1, 0, 0};
        particles.moduleVelocity[i] = {2, 2, 2};
        particles.angularVelocity[i] = 3;
    }
    InitialModule module;
    // The range is half open: 1 to 3 covers particles 1 and 2 and leaves particle 0 with its old
    // values.
    module.Update(settings, state, particles, 1, 3, 0.1f);
    EXPECT_EQ(particles.velocity[0], Vector3f(1, 0, 0)) << "outside the range";
    EXPECT_EQ(particles.moduleVelocity[0], Vector3f(2, 2, 2));
    for (size_t i = 1; i < 3; ++i)
    {
        EXPECT_EQ(particles.velocity[i], Vector3f(1, 0, 0)) << "a modifier of 0 leaves velocities alone";
        EXPECT_EQ(particles.moduleVelocity[i], Vector3f(0, 0, 0));
        EXPECT_EQ(particles.angularVelocity[i], 0.0f);
    }
    module.SetGravityModifier(2);
    module.Update(settings, state, particles, 0, 3, 0.1f);
    // Gravity times modifier times step: -10 * 2 * 0.1 = -2.
    EXPECT_NEAR(particles.velocity[2].y, -2, 1e-6f);
}

// Automatic seeds come from one running counter, so the test compares against the first value it
// gets instead of a fixed number. Its own second call takes first + 1, which leaves first + 2 and
// first + 3 for the two modules.
TEST(InitialModule, AutomaticSeedsDifferPerReseed)
{
    const std::uint32_t first = NextAutomaticSeed();
    EXPECT_EQ(NextAutomaticSeed(), first + 1);
    ParticleSystemMainSettings settings;
    InitialModule a, b;
    a.AwakeFromLoad(settings);
    b.AwakeFromLoad(settings);
    EXPECT_EQ(a.GetRandom().x, first + 2);
    EXPECT_EQ(b.GetRandom().x, first + 3);
    EXPECT_EQ(settings.randomSeed, 0u) << "the automatic seed is not written back";
    settings.randomSeed = 77;
    // A seed other than 0 is used as it stands, without taking a number from the counter.
    a.ResetSeed(settings);
    EXPECT_EQ(a.GetRandom().x, 77u);
}

TEST(InitialModule, StoredClamps)
{
    struct Case
    {
        const char* name;
        float lifetime, size;
        std::int32_t maxParticles;
        float expectedLifetime, expectedSize;
        std::int32_t expectedMax;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"in range", 2, 3, 50, 2, 3, 50},
        {"lifetime 0 becomes 0.05", 0, 1, 1000, 0.05f, 1, 1000},
        {"lifetime above 100000", 200000, 1, 1000, 100000, 1, 1000},
        {"NaN lifetime and size", nan, nan, 1000, 0.05f, 0, 1000},
        {"negative size and cap", 1, -4, -5, 1, 0, 0},
    };
    for (const Case& c : cases)
    {
        InitialModule written;
        // Disabled before writing, so the first byte shows that the flag is not taken from the
        // module.
        written.SetEnabled(false);
        written.GetStartLifetime().SetScalar(c.lifetime);
        written.GetStartSize().SetScalar(c.size);
        Bytes bytes = WriteToBytes(written);
        EXPECT_EQ(bytes[0], 1) << c.name << ": written as enabled";
        // The cap is the last stored field.
        std::memcpy(bytes.data() + bytes.size() - 4, &c.maxParticles, 4);
        InitialModule read;
        // The reader must consume the whole buffer, which shows that it agrees with the writer on
        // the layout.
        ASSERT_EQ(ReadFromBytes(read, bytes), bytes.size()) << c.name;
        // The correction is checked after this call. NaN ends at the lower bound, 0.05 for the
        // lifetime and 0 for the size.
        read.CheckConsistency();
        EXPECT_EQ(read.GetStartLifetime().GetScalar(), c.expectedLifetime) << c.name;
        EXPECT_EQ(read.GetStartLifetime().Evaluate(0, 0), c.expectedLifetime) << c.name << ": forms rebuilt";
        EXPECT_EQ(read.GetStartSize().GetScalar(), c.expectedSize) << c.name;
        EXPECT_EQ(read.GetMaxNumParticles(), c.expectedMax) << c.name;
    }
}
