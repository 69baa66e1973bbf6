// One-dimensional blend weights of eight children over a sweep of parameter
// values, against a hand-written loop that finds the bracketing pair and
// weights it directly. Read the ratio of the pair.
#include "Runtime/Animation/dozivar/blendtree/BlendTreeWeights.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr std::uint32_t kBlendChildren = 8;
constexpr int kSweepSteps = 1024;

// Thresholds 0..7 and their count known only at run time, so neither side
// can fold them in.
std::vector<float> Thresholds()
{
    std::vector<float> thresholds(kBlendChildren);
    for (std::uint32_t i = 0; i < kBlendChildren; ++i)
        thresholds[i] = float(i);
    benchmark::DoNotOptimize(thresholds.data());
    return thresholds;
}

std::vector<float> SweepValues()
{
    std::vector<float> values(kSweepSteps);
    for (int i = 0; i < kSweepSteps; ++i)
        values[std::size_t(i)] = -0.5f + 8.0f * float(i) / float(kSweepSteps);
    return values;
}

void HandWritten1dWeights(const float* t, std::uint32_t n, float x, float* w)
{
    for (std::uint32_t i = 0; i < n; ++i)
        w[i] = 0;
    if (x <= t[0])
    {
        w[0] = 1;
        return;
    }
    if (x >= t[n - 1])
    {
        w[n - 1] = 1;
        return;
    }
    std::uint32_t i = 0;
    while (x >= t[i + 1])
        ++i;
    // Both weights as the blend rule writes them, so the results are equal bit for bit.
    w[i] = (x - t[i + 1]) / (t[i] - t[i + 1]);
    w[i + 1] = (x - t[i]) / (t[i + 1] - t[i]);
}
} // namespace

static void BM_BlendTree1dWeightsSweep(benchmark::State& state)
{
    const std::vector<float> sweep = SweepValues();
    const std::vector<float> thresholds = Thresholds();
    std::uint32_t count = kBlendChildren;
    benchmark::DoNotOptimize(count);
    float weights[kBlendChildren];
    for (auto _ : state)
        for (float x : sweep)
        {
            dozivar::GetWeightsSimple1d(thresholds.data(), count, x, weights);
            benchmark::DoNotOptimize(weights);
        }
    state.SetItemsProcessed(state.iterations() * kSweepSteps);
}
BENCHMARK(BM_BlendTree1dWeightsSweep);

static void BM_HandWritten1dWeightsSweep(benchmark::State& state)
{
    const std::vector<float> sweep = SweepValues();
    const std::vector<float> thresholds = Thresholds();
    std::uint32_t count = kBlendChildren;
    benchmark::DoNotOptimize(count);
    float weights[kBlendChildren];
    for (auto _ : state)
        for (float x : sweep)
        {
            HandWritten1dWeights(thresholds.data(), count, x, weights);
            benchmark::DoNotOptimize(weights);
        }
    state.SetItemsProcessed(state.iterations() * kSweepSteps);
}
BENCHMARK(BM_HandWritten1dWeightsSweep);
