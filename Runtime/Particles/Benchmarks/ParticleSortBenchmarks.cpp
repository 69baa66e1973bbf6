// Depth sorting 10,000 particles, the buffer reordered in place, against
// std::sort of the same integer keys.
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
// 7919 shares no factor with this count, so (i * 7919) % count reaches each slot once and no two
// depths are equal: i = 1 gives -80.19 and i = 2 gives -59.38. A multiple of 7919 here would break
// that.
constexpr size_t kSortParticles = 10000;

// Depths in a scrambled order, so the sort has real work every time.
float ScrambledDepth(size_t i) { return -0.01f * float((i * 7919) % kSortParticles) - 1.0f; }

void FillSortParticles(ParticleBuffer& particles)
{
    particles.SetCount(kSortParticles);
    for (size_t i = 0; i < kSortParticles; ++i)
    {
        particles.position[i] = Vector3f(0, 0, ScrambledDepth(i));
        particles.lifetime[i] = 1;
        particles.startLifetime[i] = 2;
    }
}
} // namespace

static void BM_SortParticlesByDepth(benchmark::State& state)
{
    ParticleBuffer scrambled;
    FillSortParticles(scrambled);
    ParticleBuffer particles;
    Matrix4x4f view;
    for (auto _ : state)
    {
        // The sort reorders the buffer in place, so the scrambled order is put back before each
        // pass with the clock stopped; otherwise later passes would sort sorted data.
        state.PauseTiming();
        particles.SetCount(kSortParticles);
        particles.CopyFrom(scrambled, 0, false, false);
        state.ResumeTiming();
        SortParticles(view, particles, kParticleSortByDepth, nullptr);
        benchmark::DoNotOptimize(particles.position.data());
    }
}
BENCHMARK(BM_SortParticlesByDepth);

static void BM_SortParticlesStdSortKeys(benchmark::State& state)
{
    std::vector<std::int32_t> scrambled(kSortParticles);
    // The scaled depths run from -40,000 to -4,039,600, well inside 32 bits.
    for (size_t i = 0; i < kSortParticles; ++i)
        scrambled[i] = ParticleSortKey(ScrambledDepth(i) * 40000.0f);
    std::vector<std::int32_t> keys;
    for (auto _ : state)
    {
        state.PauseTiming();
        // Assigning into the same vector reuses its storage after the first pass.
        keys = scrambled;
        state.ResumeTiming();
        std::sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    }
}
BENCHMARK(BM_SortParticlesStdSortKeys);
