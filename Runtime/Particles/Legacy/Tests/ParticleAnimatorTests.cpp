// Ageing, colour over a life, damping, growth, the rotation axis and the
// swap-remove of the animator, on particles placed by hand.
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/Tests/LegacyParticleTestSupport.h"

#include <cmath>
#include <vector>

namespace
{
// Runs hand-placed particles through ParticleAnimator and compares them with values worked out
// beforehand. The fixture puts an emitter with emission off and an animator on one game object;
// Place appends a particle and Step passes the emitter's array and state straight to
// AnimateParticles. That leaves out the emitter's own frame, which just the grown-size test runs,
// through StepFrame. Particles are changed in place, so an index can mean another particle once
// one has died.
class ParticleAnimatorTest : public LegacyParticleTest
{
protected:
    void SetUp() override
    {
        LegacyParticleTest::SetUp();
        emitter = MakeEmitter<EllipsoidParticleEmitter>();
        emitter->GetSettings().emit = false;
        animator = Add<ParticleAnimator>(*emitter->GetGameObjectPtr());
    }

    // The returned reference points into the emitter's array, and a later Place may move that
    // array, so use it at once. The start energy equals the energy unless the caller changes it,
    // and the position keeps Particle's default.
    Particle& Place(Vector3f velocity = {0, 0, 0}, float energy = 3, float size = 1)
    {
        Particle p;
        p.velocity = velocity;
        p.energy = energy;
        p.startEnergy = energy;
        p.size = size;
        emitter->GetParticles().push_back(p);
        return emitter->GetParticles().back();
    }

    // Nothing is emitted between steps. The state is marked as world space on every call, so
    // velocities and forces here are in world axes.
    void Step(float dt)
    {
        LegacyEmitterState& state = emitter->GetEmitterState();
        state.worldSpace = true;
        animator->AnimateParticles(emitter->GetParticles(), state, dt);
    }

    EllipsoidParticleEmitter* emitter = nullptr;
    ParticleAnimator* animator = nullptr;
};

TEST_F(ParticleAnimatorTest, EnergyAndColourOverALife)
{
    // Born with 3 s at a frame of 1 s: the emitter's extra dt + 0.001.
    Place({0, 0, 0}, 3.0f + 1.0f + 0.001f).startEnergy = 3.0f;
    auto& keys = animator->GetSettings().colorAnimation;
    // Red is 0, 50, 100, 150 and 200 over the keys, and key 0 belongs to full energy. The mix is
    // therefore 50 * (4 - t): t = 2.668 gives 66.6 and t = 1.335 gives 133.3. In the first row 4 *
    // 3.001 / 3 is 4.0013, past the top of the range, which is why t is capped.
    for (int k = 0; k < ParticleAnimator::kColorKeys; ++k)
        keys[k] = ColorRGBA32{std::uint8_t(50 * k), 0, 0, 255};
    struct Row
    {
        float energy;
        std::uint8_t red; // the mix of the keys at 4 * energy / startEnergy
    };
    // t = 3.99999 (capped), 2.668, 1.335, 0.0013.
    const Row rows[] = {{3.001f, 0}, {2.001f, 66}, {1.001f, 133}, {0.001f, 200}};
    for (const Row& row : rows)
    {
        Step(1.0f);
        ASSERT_EQ(emitter->GetParticles().size(), 1u);
        EXPECT_NEAR(emitter->GetParticles()[0].energy, row.energy, 1e-5f);
        EXPECT_NEAR(emitter->GetParticles()[0].color.r, row.red, 1) << row.energy;
    }
    // The fifth step takes the remaining 0.001 below zero, and the particle is removed.
    Step(1.0f);
    EXPECT_TRUE(emitter->GetParticles().empty());
}

TEST_F(ParticleAnimatorTest, DeadParticleTakesTheLastAndItAgesInTheSameFrame)
{
    Place({1, 0, 0}, 5);
    Place({2, 0, 0}, 0.5f);
    Place({3, 0, 0}, 5);
    // The second particle falls to -0.5 and the third takes its slot. The moved one must be
    // stepped at its new index in this same pass; if the loop went on past it, its energy would
    // stay 5 and its position 0.
    Step(1.0f);
    ASSERT_EQ(emitter->GetParticles().size(), 2u);
    EXPECT_EQ(emitter->GetParticles()[1].velocity.x, 3.0f);
    EXPECT_FLOAT_EQ(emitter->GetParticles()[1].energy, 4.0f);
    EXPECT_FLOAT_EQ(emitter->GetParticles()[1].position.x, 3.0f);
}

TEST_F(ParticleAnimatorTest, NaNEnergyDiesAndNaNStartEnergyGivesTheFirstKey)
{
    // Both energies of this particle are NaN. A test for energy below zero is false for NaN, so
    // the particle would live on if death were decided that way.
    Place({0, 0, 0}, std::numeric_limits<float>::quiet_NaN());
    Place({0, 0, 0}, 2).startEnergy = std::numeric_limits<float>::quiet_NaN();
    Step(0.5f);
    ASSERT_EQ(emitter->GetParticles().size(), 1u);
    // A NaN start energy makes t NaN, which must count as 0. That picks key 4, the colour at the
    // end of a life.
    EXPECT_EQ(emitter->GetParticles()[0].color, animator->GetSettings().colorAnimation[4]);
}

struct MotionCase
{
    const char* name;
    float damping, sizeGrow;
    Vector3f force;
    float dt;
    int steps;
    Vector3f velocity; // after the steps, from (4, 0, 0)
    float size;        // from 1
};

class AnimatorMotionTest : public ParticleAnimatorTest, public testing::WithParamInterface<MotionCase>
{
};

TEST_P(AnimatorMotionTest, DampsPushesAndGrows)
{
    const MotionCase& c = GetParam();
    animator->GetSettings().damping = c.damping;
    animator->GetSettings().sizeGrow = c.sizeGrow;
    animator->GetSettings().force = c.force;
    // An energy of 100 outlasts the steps of all cases, so index 0 stays valid.
    Place({4, 0, 0}, 100);
    for (int i = 0; i < c.steps; ++i)
        Step(c.dt);
    const Particle& p = emitter->GetParticles()[0];
    EXPECT_NEAR(p.velocity.x, c.velocity.x, 1e-4f);
    EXPECT_NEAR(p.velocity.y, c.velocity.y, 1e-4f);
    EXPECT_NEAR(p.size, c.size, 1e-4f);
}

// Damping and growth are powers of time, so the step length must not matter. Damping 0.5 over four
// steps of 0.25 s multiplies by 0.5 once, taking 4 to 2. Growth 1 over four steps of 0.5 s gives 2
// * 2 = 4; adding half the size per step would give 5.06. Growth -1 has base 0, so one step ends
// at size 0.
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorMotionTest,
                         testing::Values(MotionCase{"HalfDampingHalvesEachSecond", 0.5f, 0, {0, 0, 0}, 1, 2, {1, 0, 0}, 1},
                                         MotionCase{"DampingInSmallSteps", 0.5f, 0, {0, 0, 0}, 0.25f, 4, {2, 0, 0}, 1},
                                         MotionCase{"ForceAddsPerSecond", 1, 0, {0, -10, 0}, 0.5f, 2, {4, -10, 0}, 1},
                                         MotionCase{"GrowthDoublesEachSecond", 1, 1, {0, 0, 0}, 0.5f, 4, {4, 0, 0}, 4},
                                         MotionCase{"ShrinkToNothing", 1, -1, {0, 0, 0}, 0.5f, 1, {4, 0, 0}, 0}),
                         [](const testing::TestParamInfo<MotionCase>& info) { return std::string(info.param.name); });

TEST_F(ParticleAnimatorTest, GrownMaxSizeFollowsTheGrowthOverTheLongestLife)
{
    struct Case
    {
        float sizeGrow, expected;
    };
    // Growth 1 over the longest life of 3 s gives 1 * 2 * 2 * 2 = 8. With growth -1 the particles
    // shrink, and the bound stays at the starting size of 1.
    for (const Case& c : {Case{1, 8}, Case{-1, 1}, Case{0, 1}})
    {
        animator->GetSettings().sizeGrow = c.sizeGrow;
        emitter->GetSettings().maxSize = 1;
        emitter->GetSettings().maxEnergy = 3;
        // Removes the particle of the case before, which has most of its 100 s left.
        emitter->GetParticles().resize(0);
        Place({0, 0, 0}, 100);
        emitter->StepFrame(0.1f);
        EXPECT_FLOAT_EQ(emitter->GetEmitterState().grownMaxSize, c.expected) << c.sizeGrow;
    }
}

TEST_F(ParticleAnimatorTest, WorldRotationAxisTurnsHorizontalVelocity)
{
    animator->GetSettings().worldRotationAxis = {0, 3.1415927f / 2, 0};
    Place({1, 0, 0}, 100);
    // Small steps keep the error low: each lengthens the velocity by a factor of about 1.00012, so
    // it ends near 1.012, inside the tolerance of 0.05.
    for (int i = 0; i < 100; ++i)
        Step(0.01f);
    const Vector3f v = emitter->GetParticles()[0].velocity;
    // A quarter turn in one second, about y: x goes to -z.
    EXPECT_NEAR(v.x, 0.0f, 0.05f);
    EXPECT_NEAR(v.z, -1.0f, 0.05f);
    EXPECT_GT(Magnitude(v), 1.0f); // the turn is applied as v + a x v
}

TEST_F(ParticleAnimatorTest, StopSimulationFreezesParticlesAndBounds)
{
    animator->GetSettings().stopSimulation = true;
    Place({1, 0, 0}, 2);
    // A corner that no particle reaches shows whether the bounds were rebuilt, since a rebuild
    // would drop it.
    emitter->GetEmitterState().bounds.Encapsulate({7, 7, 7});
    Step(1.0f);
    EXPECT_EQ(emitter->GetParticles()[0].energy, 2.0f);
    EXPECT_EQ(emitter->GetEmitterState().bounds.m_Max, Vector3f(7, 7, 7));
}

TEST_F(ParticleAnimatorTest, BoundsAreRebuiltFromTheMovedParticles)
{
    Place({1, 0, 0}, 5);
    Place({0, -2, 0}, 5);
    emitter->GetEmitterState().bounds.Encapsulate({100, 100, 100});
    Step(1.0f);
    const MinMaxAABB& box = emitter->GetEmitterState().bounds;
    // The box spans the particle positions after the move, (1, 0, 0) and (0, -2, 0). Their size of
    // 1 does not widen it, and the old corner at 100 is gone.
    EXPECT_EQ(box.m_Min, Vector3f(0, -2, 0));
    EXPECT_EQ(box.m_Max, Vector3f(1, 0, 0));
}

TEST_F(ParticleAnimatorTest, RandomForceStaysWithinItsBound)
{
    animator->GetSettings().rndForce = {2, 2, 2};
    for (int i = 0; i < 20; ++i)
        Place({0, 0, 0}, 5);
    Step(0.5f);
    // A random force of up to 2 per axis acting for 0.5 s changes a velocity by at most 1.
    for (const Particle& p : emitter->GetParticles())
        for (int k = 0; k < 3; ++k)
            EXPECT_LE(std::fabs(p.velocity[k]), 1.0f);
}

TEST_F(ParticleAnimatorTest, EveryParticleDrawsThreeNumbersEvenWithoutRandomForce)
{
    // A particle stepped without a random force, then one with it ...
    Place({0, 0, 0}, 5);
    Step(0.5f);
    animator->GetSettings().rndForce = {2, 2, 2};
    emitter->GetParticles().resize(0);
    Place({0, 0, 0}, 5);
    Step(0.5f);
    const Vector3f afterSkippedDraws = emitter->GetParticles()[0].velocity;
    // ... gets the draws the second of two particles gets in one step.
    GetGlobalCallbacks().afterLevelLoad.Invoke();
    emitter->GetParticles().resize(0);
    Place({0, 0, 0}, 5);
    Place({0, 0, 0}, 5);
    Step(0.5f);
    EXPECT_EQ(emitter->GetParticles()[1].velocity, afterSkippedDraws);
}
} // namespace
