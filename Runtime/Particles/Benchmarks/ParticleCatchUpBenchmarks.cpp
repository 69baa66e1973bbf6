// Catching up 10 s of a cone of 100 particles a second living 10 s (1,000
// alive at the end) under gravity: in closed form, as a culled system seen
// again does, against stepping the same 10 s at the fixed time step.
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/Testing/FixedGravity.h"
#include "Runtime/Particles/Testing/ParticleBenchEngine.h"

#include <benchmark/benchmark.h>

namespace
{
void BM_CatchUpTenSeconds(benchmark::State& bench)
{
    StartParticleBenchEngine();
    const bool closedForm = bench.range(0) != 0;
    FixedGravity gravity(Vector3f(0, -9.81f, 0));
    Ruvov::GameObject* gameObject = CreateGameObject("Fountain", {"Transform"});
    auto* system = static_cast<ParticleSystem*>(AddComponent(*gameObject, ParticleSystem::kClassID, nullptr, nullptr));
    system->GetSettings().randomSeed = 11;
    system->GetSettings().lengthInSec = 20.0f;
    system->GetInitialModule().GetStartLifetime().SetScalar(10.0f);
    system->GetInitialModule().SetGravityModifier(0.2f);
    system->GetEmissionModule().GetRate().SetScalar(100.0f);
    system->GetState().proceduralAllowed = closedForm && system->ComputeProceduralAllowed();
    for (auto _ : bench)
    {
        system->Simulate(10.0f, true);
        benchmark::DoNotOptimize(system->GetParticles().position.data());
    }
    bench.counters["particles"] = double(system->GetParticleCount());
    DestroyObjectHighLevel(gameObject);
}
} // namespace

// Arg 1: closed form; 0: stepped.
BENCHMARK(BM_CatchUpTenSeconds)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
