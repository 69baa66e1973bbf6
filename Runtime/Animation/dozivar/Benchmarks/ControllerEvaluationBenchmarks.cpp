// A controller frame (state machines and layers) for 500 generic animators
// of one layer over a ring of 10 states, against sampling every curve of the
// clips those frames play, as a full evaluation samples them, run alone for
// the same clips and times. (A frame that plays from kept records reads a
// clip's constant curves straight from the clip instead.) The ratio of the
// two is the evaluation's cost over sampling.
#include "Runtime/Animation/dozivar/Testing/ControllerRig.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
using namespace dozivar_testing;

constexpr std::uint32_t kRingStates = 10;
constexpr std::uint32_t kRigAnimators = 500;
constexpr float kRigDelta = 1.0f / 60.0f;

RigDescription RingController()
{
    RigDescription description;
    description.machines = {ExitTimeRing(kRingStates, 0.8f, 0.2f)};
    description.layers = {RigLayer{}};
    for (std::uint32_t s = 0; s < kRingStates; ++s)
        description.clips.push_back(RigClip{.x = float(s), .f = float(s) * 2});
    return description;
}

std::vector<std::unique_ptr<ControllerRig>> MakeRigs()
{
    std::vector<std::unique_ptr<ControllerRig>> rigs;
    const RigDescription description = RingController();
    for (std::uint32_t i = 0; i < kRigAnimators; ++i)
    {
        rigs.push_back(std::make_unique<ControllerRig>(description));
        // Spread the animators over the ring.
        for (std::uint32_t k = 0; k < i % 37; ++k)
            rigs.back()->Step(0.05f);
    }
    return rigs;
}

static void BM_ControllerFrameFiveHundredAnimators(benchmark::State& state)
{
    auto rigs = MakeRigs();
    for (auto _ : state)
    {
        for (auto& rig : rigs)
            rig->Step(kRigDelta);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ControllerFrameFiveHundredAnimators);

// The same clips at the same times as the frames above, sampled alone.
static void BM_ControllerFrameSamplingAlone(benchmark::State& state)
{
    auto rigs = MakeRigs();
    for (auto& rig : rigs)
        rig->Step(kRigDelta);
    for (auto _ : state)
    {
        for (auto& rig : rigs)
        {
            const ControllerWorkspace& workspace = rig->Workspace();
            const ClipMemorySet& memories = rig->ClipMemories();
            for (std::uint32_t i = 0; i < workspace.m_EvaluatedClipCount; ++i)
            {
                const EvaluatedClip& record = workspace.m_EvaluatedClips[i];
                const std::uint32_t entry = std::uint32_t(record.m_ClipIndex);
                const ClipBinding& binding = rig->Bindings().m_AnimationSet->m_ClipBindings[entry];
                SampleClip(*binding.m_ClipConstant->m_Clip, record.m_Time, *memories.m_ClipMemories[entry],
                           *memories.m_ClipOutput);
            }
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ControllerFrameSamplingAlone);
} // namespace
