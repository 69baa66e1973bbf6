// Heightmap queries against plain bilinear reads of the same int16 samples.
#include "Runtime/Terrain/Heightmap.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace
{
constexpr int kLevels = 5; // 513 samples per side
constexpr int kPoints = 1 << 20;

Heightmap& RidgeHeightmap()
{
    static Heightmap heightmap(nullptr);
    if (heightmap.m_Heights.empty())
    {
        heightmap.Resize(kLevels);
        heightmap.m_Scale = Vector3f(2.0f, 300.0f, 2.0f);
        std::mt19937 random(11);
        std::uniform_int_distribution<int> noise(-300, 300);
        for (int x = 0; x < heightmap.m_Width; ++x)
            for (int z = 0; z < heightmap.m_Height; ++z)
                heightmap.m_Heights[size_t(x) * size_t(heightmap.m_Height) + size_t(z)] =
                    int16_t(16000 + 12000 * std::sin(float(x) * 0.02f) + noise(random));
    }
    return heightmap;
}

const std::vector<float>& Points()
{
    static std::vector<float> points = [] {
        std::mt19937 random(3);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        std::vector<float> uv(size_t(kPoints) * 2);
        for (float& value : uv)
            value = unit(random);
        return uv;
    }();
    return points;
}

// The baseline: a clamped bilinear read of the same samples.
float PlainBilinear(const std::vector<int16_t>& samples, int width, int height, float scaleY, float u, float v)
{
    const float fx = u * float(width - 1), fz = v * float(height - 1);
    const int ix = int(fx), iz = int(fz);
    const float tx = fx - float(ix), tz = fz - float(iz);
    auto at = [&](int x, int z) {
        x = x < width - 1 ? x : width - 1;
        z = z < height - 1 ? z : height - 1;
        return float(samples[size_t(x) * size_t(height) + size_t(z)]);
    };
    const float a = at(ix, iz), b = at(ix, iz + 1), c = at(ix + 1, iz), d = at(ix + 1, iz + 1);
    const float near = a + (b - a) * tz, far = c + (d - c) * tz;
    return (near + (far - near) * tx) * scaleY / 32766.0f;
}

void BM_GetInterpolatedHeight(benchmark::State& state)
{
    const Heightmap& heightmap = RidgeHeightmap();
    const std::vector<float>& uv = Points();
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (int i = 0; i < kPoints; ++i)
            sum += heightmap.GetInterpolatedHeight(uv[size_t(i) * 2], uv[size_t(i) * 2 + 1]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_GetInterpolatedHeight)->Unit(benchmark::kMillisecond);

void BM_GetInterpolatedHeightBaseline(benchmark::State& state)
{
    const Heightmap& heightmap = RidgeHeightmap();
    const std::vector<float>& uv = Points();
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (int i = 0; i < kPoints; ++i)
            sum += PlainBilinear(heightmap.m_Heights, heightmap.m_Width, heightmap.m_Height, heightmap.m_Scale.y,
                                 uv[size_t(i) * 2], uv[size_t(i) * 2 + 1]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_GetInterpolatedHeightBaseline)->Unit(benchmark::kMillisecond);

void BM_RecomputeDirtyPatches(benchmark::State& state)
{
    Heightmap& heightmap = RidgeHeightmap();
    std::vector<int> recomputed;
    for (auto _ : state)
    {
        state.PauseTiming();
        std::fill(heightmap.m_PrecomputedError.begin(), heightmap.m_PrecomputedError.end(),
                  std::numeric_limits<float>::infinity());
        recomputed.clear();
        state.ResumeTiming();
        heightmap.RecomputeDirtyPatches(recomputed);
        benchmark::DoNotOptimize(recomputed.data());
    }
}
BENCHMARK(BM_RecomputeDirtyPatches)->Unit(benchmark::kMillisecond);

// The same number of bilinear evaluations as every patch error of every
// level costs, (16 * 2^l + 1)^2 per patch, over the same samples.
void BM_RecomputeDirtyPatchesBaseline(benchmark::State& state)
{
    const Heightmap& heightmap = RidgeHeightmap();
    for (auto _ : state)
    {
        float worst = 0.0f;
        for (int level = 1; level <= kLevels; ++level)
        {
            const int patches = 1 << (kLevels - level);
            const int span = 16 << level;
            for (int p = 0; p < patches * patches; ++p)
            {
                const int originX = (p % patches) * span, originZ = (p / patches) * span;
                for (int i = 0; i <= span; ++i)
                    for (int j = 0; j <= span; ++j)
                    {
                        const float u = float(originX + i) / float(heightmap.m_Width - 1);
                        const float v = float(originZ + j) / float(heightmap.m_Height - 1);
                        const float h = PlainBilinear(heightmap.m_Heights, heightmap.m_Width, heightmap.m_Height,
                                                      heightmap.m_Scale.y, u, v);
                        worst = std::fmax(worst, h);
                    }
            }
        }
        benchmark::DoNotOptimize(worst);
    }
}
BENCHMARK(BM_RecomputeDirtyPatchesBaseline)->Unit(benchmark::kMillisecond);
} // namespace
