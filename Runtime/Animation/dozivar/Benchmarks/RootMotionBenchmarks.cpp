// One layer's frame for 500 animators whose looping clips walk a root-motion
// bone (the clip motion, the bone's values made relative to it, the layer
// fold and the avatar root), against the same frame of the same clips on
// avatars without a root-motion bone.
#include "Runtime/Animation/dozivar/Testing/ControllerRig.h"
#include "Runtime/Animation/dozivar/animation/AvatarRootMotion.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
using namespace dozivar_testing;

constexpr std::uint32_t kWalkingAnimators = 500;
constexpr float kWalkingDelta = 1.0f / 60.0f;

std::vector<std::unique_ptr<ControllerRig>> MakeWalkers(bool rootBone)
{
    MachineDescription machine;
    machine.states.resize(1);
    RigDescription description;
    description.machines = {machine};
    description.layers = {RigLayer{}};
    description.clips = {RigClip{.x = 3, .f = 1, .loop = true, .walk = dozivar::float4(1, 0, 2, 0)}};
    description.rootBone = rootBone;
    description.walkingClips = true;
    std::vector<std::unique_ptr<ControllerRig>> rigs;
    for (std::uint32_t i = 0; i < kWalkingAnimators; ++i)
    {
        rigs.push_back(std::make_unique<ControllerRig>(description));
        rigs.back()->Step(0.013f * float(i % 71));
    }
    return rigs;
}

void StepWalkers(std::vector<std::unique_ptr<ControllerRig>>& rigs, benchmark::State& state)
{
    for (auto _ : state)
    {
        for (auto& rig : rigs)
        {
            rig->Step(kWalkingDelta);
            dozivar::EvaluateAvatarRoot(rig->Avatar(), rig->Input(), rig->Output(), rig->Memory(), rig->EvalWorkspace());
        }
        benchmark::ClobberMemory();
    }
}

static void BM_RootMotionLayerFiveHundredRootBoneAnimators(benchmark::State& state)
{
    auto rigs = MakeWalkers(true);
    StepWalkers(rigs, state);
}
BENCHMARK(BM_RootMotionLayerFiveHundredRootBoneAnimators);

static void BM_RootMotionLayerFiveHundredAnimatorsWithoutBone(benchmark::State& state)
{
    auto rigs = MakeWalkers(false);
    StepWalkers(rigs, state);
}
BENCHMARK(BM_RootMotionLayerFiveHundredAnimatorsWithoutBone);
} // namespace
