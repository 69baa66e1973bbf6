// The motion modules at 10,000 particles: one system update with velocity,
// force, the speed limit and rotation enabled against a plain loop doing the
// same arithmetic inline; the constant-force loop against the general curve
// evaluation; and five wind zones against none.
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Particles/ClampVelocityModule.h"
#include "Runtime/Particles/ExternalForcesModule.h"
#include "Runtime/Particles/ForceModule.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleCurveForms.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemMainSettings.h"
#include "Runtime/Particles/ParticleSystemState.h"
#include "Runtime/Particles/RotationModules.h"
#include "Runtime/Particles/Testing/ParticleBenchEngine.h"
#include "Runtime/Particles/VelocityModule.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
// Has to fit in 16 bits, at most 65,535, because the burst count is cast to uint16_t.
constexpr size_t kMotionParticles = 10000;
constexpr float kMotionStep = 1.0f / 60.0f;
const Vector3f kVelocity(0.5f, 0.0f, 0.25f);
const Vector3f kForce(0.0f, -2.0f, 0.0f);
constexpr float kLimit = 3.0f;
// The share of the excess over the limit that is removed in a step: a speed of 5 with a limit of 3
// becomes 5 * 0.5 + 3 * 0.5 = 4.
constexpr float kDampen = 0.5f;
constexpr float kSpin = 2.0f;

// A system holding 10,000 long-lived particles with the four modules on
// constant curves; it emits nothing more.
ParticleSystem* MakeMotionSystem()
{
    StartParticleBenchEngine();
    Ruvov::GameObject* gameObject = CreateGameObject("Motion", {"Transform"});
    auto* system = static_cast<ParticleSystem*>(AddComponent(*gameObject, ParticleSystem::kClassID, nullptr, nullptr));
    system->GetSettings().randomSeed = 11;
    // 100,000 s is about six million steps of 1/60 s, for the duration here and the lifetime
    // below, so that the particles outlive the run and the load stays constant.
    system->GetSettings().lengthInSec = 100000.0f;
    system->GetInitialModule().GetStartLifetime().SetScalar(100000.0f);
    // The limit must be as large as the burst, or fewer particles would be measured than the plain
    // loop handles.
    system->GetInitialModule().SetMaxNumParticles(int(kMotionParticles));
    system->GetEmissionModule().GetRate().SetScalar(0.0f);
    system->GetEmissionModule().SetBurst(0, 0.0f, std::uint16_t(kMotionParticles));
    VelocityModule& velocity = system->GetVelocityModule();
    velocity.SetEnabled(true);
    velocity.GetX().SetScalar(kVelocity.x);
    velocity.GetY().SetScalar(kVelocity.y);
    velocity.GetZ().SetScalar(kVelocity.z);
    ForceModule& force = system->GetForceModule();
    force.SetEnabled(true);
    force.GetX().SetScalar(kForce.x);
    force.GetY().SetScalar(kForce.y);
    force.GetZ().SetScalar(kForce.z);
    ClampVelocityModule& clamp = system->GetClampVelocityModule();
    clamp.SetEnabled(true);
    clamp.GetMagnitude().SetScalar(kLimit);
    clamp.SetDampen(kDampen);
    system->GetRotationModule().SetEnabled(true);
    system->GetRotationModule().GetCurve().SetScalar(kSpin);
    system->AwakeFromLoad(kDefaultAwakeFromLoad);
    system->Play();
    ParticleSystem::BeginUpdateAll(); // the burst
    ParticleSystem::EndUpdateAll();
    return system;
}

// Sets up a buffer without a system, so that a single module can be timed on its own. Each
// particle starts with speed 5 along z and no module velocity.
void FillPlainBuffer(ParticleBuffer& particles, size_t count)
{
    particles.EnableAngularVelocity();
    particles.SetCount(count);
    for (size_t i = 0; i < count; ++i)
    {
        particles.position[i] = Vector3f(0, 0, 0);
        particles.velocity[i] = Vector3f(0, 0, 5);
        particles.moduleVelocity[i] = Vector3f(0, 0, 0);
        particles.startLifetime[i] = particles.lifetime[i] = 100000.0f;
        // Multiplying by an odd number modulo 2^32 maps different indices to different seeds: 0,
        // 2654435761, then 1013904226 for index 2, where the product wraps.
        particles.randomSeed[i] = std::uint32_t(i) * 2654435761u;
    }
}
} // namespace

static void BM_MotionModulesSystemUpdate(benchmark::State& state)
{
    ParticleSystem* system = MakeMotionSystem();
    for (auto _ : state)
    {
        // Passing the step directly leaves the clock out of the measurement; each iteration
        // continues from the state the last one left.
        system->Update(kMotionStep, false, 0);
        benchmark::DoNotOptimize(system->GetParticles().position.data());
    }
    state.counters["particles"] = double(system->GetParticleCount());
}
BENCHMARK(BM_MotionModulesSystemUpdate);

// The same step written out: clear, spin, module velocity, force, limit,
// lifetime, move, turn, and the bounds of the result.
static void BM_MotionModulesPlainLoop(benchmark::State& state)
{
    std::vector<Vector3f> position(kMotionParticles, Vector3f(0, 0, 0)), velocity(kMotionParticles, Vector3f(0, 0, 5)),
        moduleVelocity(kMotionParticles, Vector3f(0, 0, 0));
    std::vector<float> lifetime(kMotionParticles, 100000.0f), rotation(kMotionParticles, 0.0f),
        angular(kMotionParticles, 0.0f);
    Vector3f low, high;
    for (auto _ : state)
    {
        for (size_t i = 0; i < kMotionParticles; ++i)
        {
            moduleVelocity[i] = kVelocity;
            angular[i] = kSpin;
            velocity[i] += kForce * kMotionStep;
            // The limit applies to the particle's own velocity plus the module's. In the first
            // step the total is about (0.5, -0.033, 5.25) with speed 5.27, which becomes 5.27 *
            // 0.5 + 3 * 0.5 = 4.14.
            const Vector3f total = velocity[i] + moduleVelocity[i];
            float speed = Magnitude(total);
            // A particle almost at rest has no usable direction; the zero vector avoids dividing
            // by zero.
            const Vector3f direction = speed > 0.00001f ? total / speed : Vector3f(0, 0, 0);
            if (speed > kLimit)
                speed = speed * (1.0f - kDampen) + kLimit * kDampen;
            // The module's share is taken out again because the move below adds it; left in, it
            // would count twice.
            velocity[i] = direction * speed - moduleVelocity[i];
            lifetime[i] -= kMotionStep;
        }
        for (size_t i = 0; i < kMotionParticles; ++i)
        {
            position[i] += (velocity[i] + moduleVelocity[i]) * kMotionStep;
            rotation[i] += angular[i] * kMotionStep;
        }
        // Starting from particle 0 rather than from zero keeps the origin out of the box once the
        // particles have moved away.
        low = high = position[0];
        for (size_t i = 1; i < kMotionParticles; ++i)
            for (int a = 0; a < 3; ++a)
            {
                low[a] = position[i][a] < low[a] ? position[i][a] : low[a];
                high[a] = position[i][a] > high[a] ? position[i][a] : high[a];
            }
        benchmark::DoNotOptimize(position.data());
        // The bounds are read nowhere else, so without this the compiler could drop the loop that
        // finds them.
        benchmark::DoNotOptimize(low);
        benchmark::DoNotOptimize(high);
    }
}
BENCHMARK(BM_MotionModulesPlainLoop);

static void BM_ForceConstantLoop(benchmark::State& state)
{
    ForceModule force;
    force.GetX().SetScalar(kForce.x);
    force.GetY().SetScalar(kForce.y);
    force.GetZ().SetScalar(kForce.z);
    ParticleSystemMainSettings settings;
    ParticleSystemState systemState;
    ParticleBuffer particles;
    FillPlainBuffer(particles, kMotionParticles);
    for (auto _ : state)
    {
        force.Update(settings, systemState, particles, 0, kMotionParticles, kMotionStep);
        benchmark::DoNotOptimize(particles.velocity.data());
    }
}
BENCHMARK(BM_ForceConstantLoop);

// The same constant force through the general per-particle evaluation.
static void BM_ForceGeneralEvaluation(benchmark::State& state)
{
    ForceModule force;
    force.GetX().SetScalar(kForce.x);
    force.GetY().SetScalar(kForce.y);
    force.GetZ().SetScalar(kForce.z);
    ParticleBuffer particles;
    FillPlainBuffer(particles, kMotionParticles);
    Vector3f* velocity = particles.velocity.data();
    for (auto _ : state)
    {
        // The template argument forces the general form although the curves are constant. For a
        // particle, the first callback derives three random numbers from its seed and the second
        // adds force times step, here 2 / 60 = 0.033 downwards, so evaluating the curves is part
        // of the measured time.
        ForEachCurveTriple<CurveForm::kGeneral>(
            force.GetX(), force.GetY(), force.GetZ(), particles, 0, kMotionParticles,
            [&](size_t i) { return ThreeSeededRandoms(particles.randomSeed[i] + ForceModule::kRandomOffset); },
            [&](size_t i, const Vector3f& f) { velocity[i] += f * kMotionStep; });
        benchmark::DoNotOptimize(particles.velocity.data());
    }
}
BENCHMARK(BM_ForceGeneralEvaluation);

// Five zones (two directional, three spherical around the particles) or none.
static void BM_WindZones(benchmark::State& state)
{
    const int zoneCount = int(state.range(0));
    ExternalForcesModule module;
    ParticleSystemMainSettings settings;
    settings.moveWithTransform = false;
    ParticleSystemState systemState;
    // The box encloses the positions set below, which span -8 to 8, -3 to 3 and -5 to 5.
    systemState.boundsMin = Vector3f(-10, -10, -10);
    systemState.boundsMax = Vector3f(10, 10, 10);
    std::vector<ParticleWindZone> zones = {
        {{0, 0, 0}, {0, 0, 1}, 0, 0, 1.0f},   {{1, 2, 3}, {1, 0, 0}, 0, 0, 0.5f}, {{0, 0, 0}, {0, 0, 1}, 1, 8, 2.0f},
        {{3, 0, 0}, {0, 0, 1}, 1, 12, 1.0f}, {{0, -3, 2}, {0, 0, 1}, 1, 5, 3.0f}};
    // Zero empties the list and five keeps it whole. The resize must come before data() is taken,
    // as it could invalidate the pointer.
    zones.resize(size_t(zoneCount));
    systemState.windZones = zones.data();
    systemState.windZoneCount = zoneCount;
    ParticleBuffer particles;
    FillPlainBuffer(particles, kMotionParticles);
    // 17, 7 and 11 share no factor, so the pattern repeats only after 17 * 7 * 11 = 1,309
    // particles and the zones meet many different positions.
    for (size_t i = 0; i < kMotionParticles; ++i)
        particles.position[i] = Vector3f(float(i % 17) - 8.0f, float(i % 7) - 3.0f, float(i % 11) - 5.0f);
    for (auto _ : state)
    {
        module.Update(settings, systemState, particles, 0, kMotionParticles, kMotionStep);
        benchmark::DoNotOptimize(particles.velocity.data());
    }
    // The zone list is declared after the state and so destroyed first; clearing the pointer keeps
    // the state from holding a dangling one.
    systemState.windZones = nullptr;
    systemState.windZoneCount = 0;
}
BENCHMARK(BM_WindZones)->Arg(0)->Arg(5);
