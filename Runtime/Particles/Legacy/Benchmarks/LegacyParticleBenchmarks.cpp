// The legacy pipeline against plain loops doing the same work: 5,000
// particles emitted and animated per frame, and the renderer's quads for
// 10,000 particles (billboards, and the sorted mode on the previous frame's
// order).
#include "Platform/Application/ManualTimeSinceStartup.h"
#include "Runtime/Core/Lifecycle/AddComponent.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Lifecycle/LifecycleClasses.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Testing/SceneTestStartup.h"
#include "Runtime/Interfaces/GlobalCallbacks.h"
#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"
#include "Runtime/Particles/Legacy/LegacyParticleClasses.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Renderers/RendererClasses.h"
#include "Runtime/Time/TimeClasses.h"
#include "Runtime/Time/TimeManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr float kFrame = 1.0f / 60.0f;
constexpr std::size_t kAnimatedParticles = 5000;
constexpr std::size_t kQuadParticles = 10000;

// Called by the benchmarks that use engine objects. The library may enter such a function several
// times, so the static flag keeps startup to one run.
void StartLegacyBenchEngine()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    ObjectTestStartup startup = MakeSceneTestStartup({GetLifecycleClassImplementations(), GetTimeClassImplementations(),
                                                      GetRendererClassImplementations(),
                                                      GetLegacyParticleClassImplementations()});
    StartObjectTestEnvironment(startup);
    SetManualTimeSinceStartup(1.0);
    auto* time = static_cast<TimeManager*>(Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerPtrInContext(ManagerContext::kTimeManager, time);
    time->SetCaptureFramerate(60);
    time->Update();
    time->Update();
    time->Update();
    GetGlobalCallbacks().afterLevelLoad.Invoke();
}

template <class T> T* AddLegacy(Ruvov::GameObject& gameObject)
{
    return static_cast<T*>(AddComponent(gameObject, T::kClassID, nullptr, nullptr));
}
} // namespace

// An ellipsoid emitter of 5,000 particles a second living one second, with
// an animator that damps, pushes, spins and grows them: about 5,000 alive.
static void BM_LegacyEmitterAndAnimatorFrame(benchmark::State& state)
{
    StartLegacyBenchEngine();
    Ruvov::GameObject* gameObject = CreateGameObject("Bench", {"Transform"});
    auto* emitter = AddLegacy<EllipsoidParticleEmitter>(*gameObject);
    auto* animator = AddLegacy<ParticleAnimator>(*gameObject);
    ParticleEmitter::Settings& s = emitter->GetSettings();
    // Equal minimum and maximum hold the rate at 5,000 a second and the life at one second, so the
    // population settles instead of wandering.
    s.minEmission = s.maxEmission = float(kAnimatedParticles);
    s.minEnergy = s.maxEnergy = 1.0f;
    s.rndVelocity = {1, 1, 1};
    animator->GetSettings().damping = 0.9f;
    animator->GetSettings().force = {0, -1, 0};
    animator->GetSettings().sizeGrow = 0.1f;
    // 120 frames are two seconds, twice the particle life, so births and deaths balance before
    // timing begins.
    for (int warm = 0; warm < 120; ++warm)
        emitter->StepFrame(kFrame);
    for (auto _ : state)
    {
        emitter->StepFrame(kFrame);
        benchmark::DoNotOptimize(emitter->GetParticles().data());
    }
    state.counters["particles"] = double(emitter->GetParticles().size());
}
BENCHMARK(BM_LegacyEmitterAndAnimatorFrame);

// The same births, ageing, swap-remove and integration over plain records,
// written as one loop: the ellipsoid draws for each birth, and per particle
// the colour keys, three random draws, damping, force, the turn, growth,
// spin and the bounds.
static void BM_LegacyPlainAgeingLoop(benchmark::State& state)
{
    struct Plain
    {
        Vector3f position, velocity;
        float size, rotation, angularVelocity, energy, startEnergy;
        ColorRGBA32 color;
    };
    std::vector<Plain> particles;
    particles.reserve(kAnimatedParticles + 100);
    // Per-frame factors whose 60th power is the per-second one: 0.9 becomes about 0.99825 and 1.1
    // about 1.00159.
    const float keep = std::pow(0.9f, kFrame), grow = std::pow(1.1f, kFrame);
    // The random and axis steps are zero, yet their arithmetic stays in the loop as part of the
    // measured work.
    const Vector3f forceStep(0, -kFrame, 0), rndStep(0, 0, 0), axisStep(0, 0, 0);
    const ColorRGBA32 keys[5] = {{255, 255, 255, 10}, {255, 255, 255, 180}, {255, 255, 255, 255},
                                 {255, 255, 255, 180}, {255, 255, 255, 10}};
    // Carries the fraction of a birth between frames: 5,000 / 60 is 83.33, so 83 are born and 0.33
    // is kept, which makes about one frame in three give 84.
    float carry = 0;
    // Fixed start state, so each run draws the same sequence. It must not be all zero, since the
    // shifts and xors would then return 0 for ever.
    std::uint32_t x = 5, y = 6, z = 7, w = 8;
    auto next = [&] {
        const std::uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = (w ^ (w >> 19)) ^ (t ^ (t >> 8));
        return float(w & 0x7fffff) * (1.0f / 8388607.0f);
    };
    for (auto _ : state)
    {
        const float wanted = float(kAnimatedParticles) * kFrame + carry;
        const unsigned born = unsigned(wanted);
        carry = wanted - float(born);
        for (unsigned k = 0; k < born; ++k)
        {
            Plain p{};
            const float life = next();
            p.startEnergy = 1.0f * life + 1.0f * (1 - life);
            // The ageing loop below takes a frame off in the same pass, so a frame is added first.
            // The extra 0.001 keeps rounding from deciding the last step: after 61 decrements
            // about 0.001 is left, and the 62nd removes the particle.
            p.energy = p.startEnergy + kFrame + 0.001f;
            // The product is zero but still consumes two draws.
            p.position = Vector3f(0, 0, 0) * next() * next();
            // Uniform point in the unit ball: zz is a uniform height, a the angle around it, and
            // the cube root evens out the volume, so a draw of 0.125 gives radius 0.5.
            const float zz = (1 - next()) * 2 - 1, a = next() * 6.2831855f, r = std::pow(next(), 0.33333334f);
            const float q = std::sqrt(1 - zz * zz);
            p.position = p.position + Vector3f(q * std::cos(a) * r, q * std::sin(a) * r, zz * r);
            const float vz = (1 - next()) * 2 - 1, va = next() * 6.2831855f, vr = std::pow(next(), 0.33333334f);
            const float vq = std::sqrt(1 - vz * vz);
            p.velocity = Vector3f(vq * std::cos(va) * vr, vq * std::sin(va) * vr, vz * vr);
            p.angularVelocity = next() * 0.0f;
            p.size = 0.1f * next() + 0.1f;
            p.color = ColorRGBA32{255, 255, 255, 255};
            particles.push_back(p);
        }
        MinMaxAABB bounds;
        // No increment here: after a removal the record moved into slot i has yet to be aged, so i
        // advances only past survivors.
        for (std::size_t i = 0; i < particles.size();)
        {
            Plain& p = particles[i];
            p.energy -= kFrame;
            if (!(p.energy > 0))
            {
                // Overwrites the dead record with the last one, so removal costs the same at any
                // position but does not keep the order. p must not be used after the pop, as it
                // may refer to the removed slot.
                p = particles.back();
                particles.pop_back();
                continue;
            }
            // Runs from 4 at birth down to 0 at death. The cap just below 4 keeps key at 3 or
            // less, so key + 1 stays within the five keys.
            const float t = std::min(4.0f * p.energy / p.startEnergy, 3.99999f);
            // At 0.6 of the energy t is 2.4, so key is 2 and mix 102; alpha then goes from 255
            // towards 180 and lands on 225.
            const int key = int(t), mix = int((t - float(key)) * 255.0f + 0.5f);
            const ColorRGBA32 from = keys[key], to = keys[key + 1];
            // The shift divides by 256 while mix ends at 255, so the upper key is not quite
            // reached: 10 towards 180 stops at 179.
            auto channel = [mix](int c0, int c1) { return std::uint8_t(c0 + (((c1 - c0) * mix) >> 8)); };
            p.color = ColorRGBA32{channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b),
                                  channel(from.a, to.a)};
            const float r1 = next(), r2 = next(), r3 = next();
            const Vector3f random(rndStep.x * (1 - 2 * r1), rndStep.y * (1 - 2 * r2), rndStep.z * (1 - 2 * r3));
            const Vector3f v = p.velocity * keep + forceStep + random;
            p.velocity = v + Cross(axisStep, v);
            p.position = p.position + p.velocity * kFrame;
            p.size *= grow;
            bounds.Encapsulate(p.position);
            p.rotation += p.angularVelocity * kFrame;
            ++i;
        }
        benchmark::DoNotOptimize(particles.data());
        benchmark::DoNotOptimize(bounds);
    }
    state.counters["particles"] = double(particles.size());
}
BENCHMARK(BM_LegacyPlainAgeingLoop);

namespace
{
// Shared setup for the quad benchmarks, built before their timed loops: a fixed set of particles
// and an output array that each pass reuses.
struct QuadBench
{
    QuadBench()
    {
        StartLegacyBenchEngine();
        Ruvov::GameObject* gameObject = CreateGameObject("Quads", {"Transform"});
        emitter = AddLegacy<EllipsoidParticleEmitter>(*gameObject);
        renderer = AddLegacy<ParticleRenderer>(*gameObject);
        ParticleArray& particles = emitter->GetParticles();
        particles.resize(kQuadParticles);
        for (std::size_t i = 0; i < kQuadParticles; ++i)
        {
            Particle& p = particles[i];
            // A grid of 100 by 100 with depths from -20 to -120. Neighbours lie 41 or 60 apart in
            // depth (i = 0 gives -20, i = 1 gives -61), so array order is not depth order.
            p.position = Vector3f(float(i % 100), float(i / 100), -20.0f - float((i * 7919) % 101));
            p.size = 0.5f;
            p.energy = p.startEnergy = 1;
            p.color = ColorRGBA32{255, 255, 255, 255};
        }
        frame.sizeDepthFactor = -0.05f;
        out.resize(4 * kQuadParticles);
    }
    EllipsoidParticleEmitter* emitter = nullptr;
    ParticleRenderer* renderer = nullptr;
    ParticleRenderer::QuadFrame frame;
    std::vector<LegacyParticleVertex> out;
};
} // namespace

static void BM_LegacyQuadsBillboards(benchmark::State& state)
{
    QuadBench bench;
    const ParticleArray& particles = bench.emitter->GetParticles();
    for (auto _ : state)
    {
        bench.renderer->WriteQuads(bench.frame, particles.data(), particles.size(), bench.out.data());
        benchmark::DoNotOptimize(bench.out.data());
    }
}
BENCHMARK(BM_LegacyQuadsBillboards);

// The same corners, normal, colour and coordinates from a plain loop.
static void BM_LegacyQuadsPlainLoop(benchmark::State& state)
{
    QuadBench bench;
    const ParticleArray& particles = bench.emitter->GetParticles();
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < particles.size(); ++i)
        {
            const Particle& p = particles[i];
            // The depth limit runs from 1 to 6 here, so the size of 0.5 wins and h is 0.25; the
            // comparison is still paid for each particle.
            const float limit = -0.05f * p.position.z;
            const float h = (limit < p.size ? limit : p.size) * 0.5f;
            // Corners go round from top left to top right, bottom right and bottom left; u and v
            // follow the same order.
            const Vector3f d[4] = {{-h, h, 0}, {h, h, 0}, {h, -h, 0}, {-h, -h, 0}};
            const float u[4] = {0, 1, 1, 0}, v[4] = {1, 1, 0, 0};
            for (int k = 0; k < 4; ++k)
            {
                LegacyParticleVertex& vertex = bench.out[4 * i + std::size_t(k)];
                vertex.position = p.position + d[k];
                vertex.normal = Vector3f(0, 0, 1);
                vertex.color = p.color;
                vertex.u = u[k];
                vertex.v = v[k];
            }
        }
        benchmark::DoNotOptimize(bench.out.data());
    }
}
BENCHMARK(BM_LegacyQuadsPlainLoop);

// The sorted mode: the depth sort on the order the previous frame left, then
// the quads.
static void BM_LegacyQuadsSortedOnPreviousOrder(benchmark::State& state)
{
    QuadBench bench;
    ParticleArray& particles = bench.emitter->GetParticles();
    // Sorts once untimed, so the first timed pass also starts from an existing order; the
    // particles do not move between passes.
    bench.renderer->SortByDepth(bench.frame.toView, particles.data(), particles.size());
    for (auto _ : state)
    {
        bench.renderer->SortByDepth(bench.frame.toView, particles.data(), particles.size());
        bench.renderer->WriteQuads(bench.frame, particles.data(), particles.size(), bench.out.data());
        benchmark::DoNotOptimize(bench.out.data());
    }
}
BENCHMARK(BM_LegacyQuadsSortedOnPreviousOrder);
