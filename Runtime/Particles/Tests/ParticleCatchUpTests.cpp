// Closed-form simulation: a system culled while unseen and caught up in one
// jump when seen again ends where one stepped all along is, and so does a
// closed-form Simulate; a stepped-only system is never culled.
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Particles/ForceModule.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Particles/RotationModules.h"
#include "Runtime/Particles/Testing/FixedGravity.h"
#include "Runtime/Particles/Tests/ParticleSystemTestSupport.h"
#include "Runtime/Renderers/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr float kFountainFall = 0.5f * 9.81f; // gravity times the fountain's modifier
// Each particle's state follows from its age alone. The closed form gives
// it to rounding; stepping 0.02 s drifts by at most half a step's change
// of velocity over a life, 0.5 x 1.5 s x 0.02 s x 4.9 = 0.074.
constexpr float kClosedFormTolerance = 1e-3f;
constexpr float kSteppedTolerance = 0.08f;
// Emission times agree to within one step.
constexpr float kAgeTolerance = 0.021f;

class ParticleCatchUpTest : public ParticleSystemTest
{
protected:
    void TearDown() override
    {
        for (ParticleSystem* system : systems)
            DestroyObjectHighLevel(system->GetGameObjectPtr());
        ParticleSystemTest::TearDown();
    }

    // 40 particles a second, living 1.5 s, leaving along +z at 2 per second,
    // pushed along +x by a force of 1, falling under gravity, spinning at 3
    // from a start rotation of 1.
    ParticleSystem* MakeFountain(const char* name)
    {
        ParticleSystem* system = MakeSystem(name);
        systems.push_back(system);
        InitialModule& initial = system->GetInitialModule();
        initial.GetStartLifetime().SetScalar(1.5f);
        initial.GetStartSpeed().SetScalar(2.0f);
        initial.SetGravityModifier(0.5f);
        system->GetEmissionModule().GetRate().SetScalar(40.0f);
        ForceModule& force = system->GetForceModule();
        force.SetEnabled(true);
        force.GetX().SetScalar(1.0f);
        force.GetY().SetScalar(0.0f);
        force.GetZ().SetScalar(0.0f);
        system->GetRotationModule().SetEnabled(true);
        system->GetRotationModule().GetCurve().SetScalar(3.0f);
        system->GetState().proceduralAllowed = system->ComputeProceduralAllowed();
        EXPECT_TRUE(system->CanSimulateProcedurally());
        return system;
    }

    // Every particle where the fountain puts one of its age.
    static void ExpectOnTheFountain(const ParticleSystem& system, float tolerance)
    {
        const ParticleBuffer& p = system.GetParticles();
        for (size_t i = 0; i < system.GetParticleCount(); ++i)
        {
            const float a = p.startLifetime[i] - p.lifetime[i];
            ASSERT_GE(a, 0.0f);
            ASSERT_LE(a, 1.5f);
            const Vector3f position(0.5f * a * a, -0.5f * kFountainFall * a * a, 2.0f * a);
            const Vector3f velocity(a, -kFountainFall * a, 2.0f);
            ASSERT_LT(Magnitude(p.position[i] - position), tolerance) << i << " at age " << a;
            ASSERT_LT(Magnitude(p.velocity[i] - velocity), tolerance) << i << " at age " << a;
            ASSERT_NEAR(p.rotation[i], 1.0f + 3.0f * a, tolerance) << i << " at age " << a;
        }
    }

    static std::vector<float> SortedAges(const ParticleSystem& system)
    {
        std::vector<float> ages;
        for (size_t i = 0; i < system.GetParticleCount(); ++i)
            ages.push_back(system.GetParticles().startLifetime[i] - system.GetParticles().lifetime[i]);
        std::sort(ages.begin(), ages.end());
        return ages;
    }

    // The same particles by age: counts within one, and the ages paired
    // from the end where the extra one is not.
    static void ExpectSameAges(const ParticleSystem& a, const ParticleSystem& b)
    {
        std::vector<float> left = SortedAges(a), right = SortedAges(b);
        ASSERT_NEAR(double(left.size()), double(right.size()), 1.0);
        if (left.size() < right.size())
            std::swap(left, right);
        auto worst = [&](size_t offset) {
            float d = 0;
            for (size_t i = 0; i < right.size(); ++i)
                d = std::max(d, std::fabs(left[i + offset] - right[i]));
            return d;
        };
        const float d = left.size() == right.size() ? worst(0) : std::min(worst(0), worst(1));
        EXPECT_LE(d, kAgeTolerance);
    }

    std::vector<ParticleSystem*> systems;
};
} // namespace

TEST_F(ParticleCatchUpTest, CaughtUpSystemMatchesOneSteppedAllAlong)
{
    FixedGravity gravity(Vector3f(0, -9.81f, 0));
    ParticleSystem* culled = MakeFountain("Culled");
    ParticleSystem* stepped = MakeFountain("Stepped");
    ParticleSystemRenderer* renderer = culled->GetGameObjectPtr()->QueryComponent<ParticleSystemRenderer>();
    culled->Play();
    stepped->Play();
    for (int frame = 0; frame < 10; ++frame)
        Frame();
    Renderer::UpdateAllRenderers();
    ASSERT_NE(renderer->GetSceneHandle(), kInvalidSceneHandle);

    renderer->RendererBecameInvisible();
    ASSERT_TRUE(culled->GetState().culled);
    // Longer unseen than a particle lives, then through a loop of the cycle.
    for (int frame = 0; frame < 240; ++frame)
        Frame();
    EXPECT_EQ(culled->GetParticleCount(), 0u) << "an unseen system is not simulated";

    renderer->RendererBecameVisible();
    EXPECT_TRUE(culled->IsPlaying());
    EXPECT_NEAR(culled->GetState().time, stepped->GetState().time, 0.021f);
    ExpectOnTheFountain(*culled, kClosedFormTolerance);
    ExpectOnTheFountain(*stepped, kSteppedTolerance);
    ExpectSameAges(*culled, *stepped);
    // From there it steps on like the other.
    for (int frame = 0; frame < 30; ++frame)
        Frame();
    ExpectOnTheFountain(*culled, kSteppedTolerance);
    ExpectSameAges(*culled, *stepped);
}

TEST_F(ParticleCatchUpTest, ClosedFormSimulateMatchesPlaying)
{
    FixedGravity gravity(Vector3f(0, -9.81f, 0));
    ParticleSystem* simulated = MakeFountain("Simulated");
    ParticleSystem* played = MakeFountain("Played");
    simulated->Simulate(3.0f);
    played->Play();
    for (int frame = 0; frame < 150; ++frame)
        Frame();
    EXPECT_FALSE(simulated->IsPlaying());
    EXPECT_NEAR(simulated->GetState().time, played->GetState().time, 0.021f);
    ExpectOnTheFountain(*simulated, kClosedFormTolerance);
    ExpectOnTheFountain(*played, kSteppedTolerance);
    ExpectSameAges(*simulated, *played);
}

TEST_F(ParticleCatchUpTest, PlayWhileUnseenKeepsTheSystemSuspended)
{
    ParticleSystem* system = MakeFountain("Unseen");
    ParticleSystemRenderer* renderer = system->GetGameObjectPtr()->QueryComponent<ParticleSystemRenderer>();
    system->Play();
    Frame();
    Renderer::UpdateAllRenderers();
    renderer->RendererBecameInvisible();
    ASSERT_TRUE(system->GetState().culled);
    system->Play();
    Frame();
    EXPECT_TRUE(system->GetState().culled);
    EXPECT_EQ(system->GetPlayingListIndex(), -1);
    EXPECT_EQ(system->GetParticleCount(), 0u);
}
