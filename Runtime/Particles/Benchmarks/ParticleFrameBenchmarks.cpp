// Whole particle frames through BeginUpdateAll/EndUpdateAll: ten cone
// systems of 1,000 particles under gravity, on worker threads and with none,
// against a plain loop doing the same integration over plain arrays; and a
// frame of three 200-particle effects.
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Jobs/JobScheduler.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/PlayingParticleSystems.h"
#include "Runtime/Particles/Testing/ParticleBenchEngine.h"
#include "Runtime/Particles/Testing/FixedGravity.h"
#include "Runtime/Time/TimeManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr int kFramesPerSecond = 60;

// count systems, each a cone that bursts `particles` at once and keeps them.
std::vector<Ruvov::GameObject*> MakeBursts(int count, int particles)
{
    std::vector<Ruvov::GameObject*> objects;
    for (int i = 0; i < count; ++i)
    {
        Ruvov::GameObject* gameObject = CreateGameObject("Cone", {"Transform"});
        gameObject->GetTransform()->SetPosition(Vector3f(float(i), 0, 0));
        auto* system = static_cast<ParticleSystem*>(AddComponent(*gameObject, ParticleSystem::kClassID, nullptr, nullptr));
        system->GetSettings().randomSeed = 7 + std::uint32_t(i);
        system->GetSettings().lengthInSec = 100000.0f;
        system->GetInitialModule().GetStartLifetime().SetScalar(100000.0f);
        system->GetInitialModule().SetMaxNumParticles(particles);
        system->GetInitialModule().SetGravityModifier(1.0f);
        system->GetEmissionModule().GetRate().SetScalar(0.0f);
        system->GetEmissionModule().SetBurst(0, 0.0f, std::uint16_t(particles));
        system->AwakeFromLoad(kDefaultAwakeFromLoad);
        system->Play();
        objects.push_back(gameObject);
    }
    return objects;
}

void ParticleFrame(TimeManager& time)
{
    time.Update();
    ParticleSystem::BeginUpdateAll();
    ParticleSystem::EndUpdateAll();
}

void RunFrames(benchmark::State& state, int systems, int particles)
{
    TimeManager& time = *StartParticleBenchEngine(kFramesPerSecond);
    const bool workers = state.range(0) != 0;
    if (workers)
        CreateJobScheduler();
    FixedGravity gravity(Vector3f(0, -9.81f, 0));
    std::vector<Ruvov::GameObject*> objects = MakeBursts(systems, particles);
    ParticleFrame(time); // the bursts
    for (auto _ : state)
        ParticleFrame(time);
    state.counters["workers"] = double(GetJobScheduler() != nullptr ? GetJobScheduler()->GetWorkerCount() : 0);
    for (Ruvov::GameObject* object : objects)
        DestroyObjectHighLevel(object);
    if (workers)
        DestroyJobScheduler();
}
} // namespace

// Arg 0: no worker threads (every update runs on the calling thread); 1: the
// engine's worker count for this machine.
static void BM_ParticleFrameTenConesOf1000(benchmark::State& state)
{
    RunFrames(state, 10, 1000);
}
BENCHMARK(BM_ParticleFrameTenConesOf1000)->Arg(0)->Arg(1);

// The same integration over plain arrays, one 1/60 s step a frame.
static void BM_ParticleFramePlainArrays(benchmark::State& state)
{
    constexpr size_t kParticles = 10000;
    constexpr float kStep = 1.0f / kFramesPerSecond;
    std::vector<Vector3f> position(kParticles, Vector3f(0, 0, 0)), velocity(kParticles, Vector3f(0, 0, 1));
    std::vector<float> lifetime(kParticles, 100000.0f);
    const Vector3f dv = Vector3f(0, -9.81f, 0) * kStep;
    for (auto _ : state)
    {
        for (size_t i = 0; i < kParticles; ++i)
        {
            velocity[i] += dv;
            lifetime[i] -= kStep;
        }
        for (size_t i = 0; i < kParticles; ++i)
            position[i] += velocity[i] * kStep;
        benchmark::DoNotOptimize(position.data());
        benchmark::DoNotOptimize(lifetime.data());
    }
}
BENCHMARK(BM_ParticleFramePlainArrays);

static void BM_ParticleFrameThreeEffectsOf200(benchmark::State& state)
{
    RunFrames(state, 3, 200);
}
BENCHMARK(BM_ParticleFrameThreeEffectsOf200)->Arg(0)->Arg(1);
