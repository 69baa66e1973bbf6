// A 1024-frame stereo block through the six effect units in a chain beside
// copying the same block: the cost the units add to each mixed block.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Platform/AudioKit/AudioSystem.h"

namespace
{
constexpr std::size_t kBlockFrames = 1024;
constexpr int kBlockChannels = 2;

std::vector<float> SineBlock()
{
    // 2048 floats, left and right interleaved.
    std::vector<float> block(kBlockFrames * kBlockChannels);
    // The index counts samples, not frames, so the right channel runs 0.05 radians ahead of the
    // left and each channel advances 0.1 radians per frame.
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = 0.5f * std::sin(float(i) * 0.05f);
    return block;
}

// Calls Process on the units directly, without a group or the mixer thread, so only the units' own
// work and the copy are timed.
void BM_SixUnitsOverAStereoBlock(benchmark::State& state)
{
    AudioKit::SetHostAudioDrivers({});
    AudioKit::System* system = nullptr;
    AudioKit::CreateSystem(&system);
    system->Init(8, 0, nullptr);
    std::vector<AudioKit::DSP*> units;
    for (int type : {AudioKit::kDSPChorus, AudioKit::kDSPDistortion, AudioKit::kDSPEcho, AudioKit::kDSPHighPass,
                     AudioKit::kDSPLowPass, AudioKit::kDSPReverb})
    {
        AudioKit::DSP* dsp = nullptr;
        system->CreateDSPByType(type, &dsp);
        units.push_back(dsp);
    }
    // Relies on kDSPReverb being last in the list above.
    units.back()->SetParameter(1, 0.0f); // the reverb's room at full level, so its tail runs
    const std::vector<float> source = SineBlock();
    std::vector<float> block(source.size());
    for (auto _ : state)
    {
        // The units overwrite the block, so each pass needs the source again; otherwise it would
        // process the previous pass's output.
        std::memcpy(block.data(), source.data(), block.size() * sizeof(float));
        // Each unit works on what the one before it left in the block.
        for (AudioKit::DSP* dsp : units)
            dsp->Process(block.data(), kBlockFrames, kBlockChannels);
        benchmark::DoNotOptimize(block.data());
    }
    system->Release();
}
BENCHMARK(BM_SixUnitsOverAStereoBlock)->Unit(benchmark::kMicrosecond);

// Each unit alone, by kind, to see where the chain's time goes.
void BM_OneUnitOverAStereoBlock(benchmark::State& state)
{
    AudioKit::SetHostAudioDrivers({});
    AudioKit::System* system = nullptr;
    AudioKit::CreateSystem(&system);
    system->Init(8, 0, nullptr);
    AudioKit::DSP* dsp = nullptr;
    // The kind comes from the Arg values registered below, one run for each.
    system->CreateDSPByType(int(state.range(0)), &dsp);
    const std::vector<float> source = SineBlock();
    std::vector<float> block(source.size());
    for (auto _ : state)
    {
        std::memcpy(block.data(), source.data(), block.size() * sizeof(float));
        dsp->Process(block.data(), kBlockFrames, kBlockChannels);
        benchmark::DoNotOptimize(block.data());
    }
    system->Release();
}
BENCHMARK(BM_OneUnitOverAStereoBlock)
    ->Arg(AudioKit::kDSPChorus)
    ->Arg(AudioKit::kDSPDistortion)
    ->Arg(AudioKit::kDSPEcho)
    ->Arg(AudioKit::kDSPHighPass)
    ->Arg(AudioKit::kDSPLowPass)
    ->Arg(AudioKit::kDSPReverb)
    ->Unit(benchmark::kMicrosecond);

// The benchmarks above make the same copy in every pass, so this time is the part of theirs that
// isn't unit work.
void BM_CopyAStereoBlock(benchmark::State& state)
{
    const std::vector<float> source = SineBlock();
    std::vector<float> block(source.size());
    for (auto _ : state)
    {
        std::memcpy(block.data(), source.data(), block.size() * sizeof(float));
        benchmark::DoNotOptimize(block.data());
        // Makes the compiler assume that all memory may be read here, so the copy's writes can't
        // be dropped.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyAStereoBlock)->Unit(benchmark::kMicrosecond);
} // namespace
