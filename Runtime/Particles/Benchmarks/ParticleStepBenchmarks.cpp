// One simulation step of 10,000 particles under gravity: the module path
// (InitialModule::Update, then IntegrateParticles) against a plain loop
// doing the same work over plain arrays. Lifetimes are long enough that no
// particle dies during the run.
#include "Runtime/Particles/InitialModule.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemMainSettings.h"
#include "Runtime/Particles/ParticleSystemState.h"
#include "Runtime/Particles/Testing/FixedGravity.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr size_t kParticles = 10000;
constexpr float kStep = 0.016f;
} // namespace

static void BM_ParticleStepModules(benchmark::State& state)
{
    FixedGravity gravity(Vector3f(0, -9.81f, 0));
    ParticleSystemMainSettings settings;
    settings.moveWithTransform = false;
    ParticleSystemState systemState;
    InitialModule initial;
    initial.SetGravityModifier(1);
    ParticleBuffer particles;
    particles.SetCount(kParticles);
    initial.Start(settings, particles, Matrix4x4f().SetIdentity(), 0, 0);
    // Written after Start, so whatever it left in the lifetimes is replaced. Near 1e30
    // neighbouring floats lie about 7.6e22 apart, so subtracting 0.016 changes nothing, however
    // many iterations run.
    for (size_t i = 0; i < kParticles; ++i)
        particles.lifetime[i] = 1e30f;
    for (auto _ : state)
    {
        // The velocity update comes first and the integration then moves the particles; the plain
        // loop keeps the same order.
        initial.Update(settings, systemState, particles, 0, particles.GetCount(), kStep);
        IntegrateParticles(particles, 0, kStep);
        benchmark::DoNotOptimize(particles.position.data());
    }
}
BENCHMARK(BM_ParticleStepModules);

static void BM_ParticleStepPlainArrays(benchmark::State& state)
{
    std::vector<Vector3f> position(kParticles, Vector3f(0, 0, 0)), velocity(kParticles, Vector3f(0, 0, 1)),
        moduleVelocity(kParticles, Vector3f(0, 0, 0));
    std::vector<float> lifetime(kParticles, 1e30f);
    // One step of gravity is -9.81 * 0.016, about -0.157 on y. It is the same for all particles,
    // so it is computed once outside the timed loop.
    const Vector3f dv = Vector3f(0, -9.81f, 0) * kStep;
    for (auto _ : state)
    {
        for (size_t i = 0; i < kParticles; ++i)
        {
            velocity[i] += dv;
            moduleVelocity[i] = {0, 0, 0};
            lifetime[i] -= kStep;
        }
        // A separate pass, because the module path also integrates only after the whole range is
        // updated. The first step moves a particle by -0.157 * 0.016, about -0.0025 on y.
        for (size_t i = 0; i < kParticles; ++i)
            position[i] += (velocity[i] + moduleVelocity[i]) * kStep;
        benchmark::DoNotOptimize(position.data());
    }
}
BENCHMARK(BM_ParticleStepPlainArrays);
