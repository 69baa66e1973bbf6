// A humanoid's second pass (retarget, full IK, twists and the avatar
// skeleton) per frame, against the same pass with no IK weight; and fifty
// humanoids' passes as one job each on seven workers, against none.
#include "Runtime/Animation/dozivar/Testing/HumanoidAvatarRig.h"
#include "Runtime/Animation/dozivar/animation/HumanoidSkeleton.h"
#include "Runtime/Jobs/JobScheduler.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
using dozivar::float4;
using dozivar_testing::HumanoidAvatarRig;

constexpr int kHumanoidCount = 50;

// Bent limbs (every muscle a little off zero), the body root at hip height
// and goals the limbs can reach.
std::unique_ptr<HumanoidAvatarRig> MakePosedHumanoid()
{
    auto rig = std::make_unique<HumanoidAvatarRig>();
    rig->controller.m_LayerCount = 1;
    dozivar::HumanPose& pose = rig->rootPose;
    for (std::uint32_t m = 0; m < dozivar::kHumanMuscleCount; ++m)
        pose.m_DoFArray[m] = 0.3f * std::sin(float(m) + 1.0f);
    pose.m_RootX.t = float4(0, 1, 0, 0);
    pose.m_GoalArray[0].m_X.t = float4(-0.15f, 0.1f, 0.1f, 0);
    pose.m_GoalArray[1].m_X.t = float4(0.15f, 0.1f, 0.05f, 0);
    pose.m_GoalArray[2].m_X.t = float4(-0.4f, 1.2f, 0.3f, 0);
    pose.m_GoalArray[3].m_X.t = float4(0.4f, 1.3f, 0.25f, 0);
    return rig;
}

// One frame of the pass; with IK the feet are pinned, the hands reach and
// the head looks.
void HumanoidSecondPass(HumanoidAvatarRig& r, bool ik)
{
    r.workspace.m_FootIKRequested = ik;
    dozivar::EvaluateAvatarRetarget(*r.avatar, r.input, r.output, r.memory, r.workspace, &r.controller);
    if (ik)
    {
        r.humanPose.m_LookAtPosition = float4(0.5f, 1.6f, 1.0f, 0);
        r.humanPose.m_LookAtWeight = float4(0.5f, 0.5f, 1, 1);
        for (std::uint32_t goal = 2; goal < 4; ++goal)
            r.humanPose.m_GoalArray[goal].m_WeightT = r.humanPose.m_GoalArray[goal].m_WeightR = 1;
    }
    dozivar::EvaluateAvatarIK(*r.avatar, r.input, r.output, r.memory, r.workspace, &r.controller);
    dozivar::EvaluateAvatarSkeleton(*r.avatar, r.input, r.output, r.memory, r.workspace);
}

void* HumanoidSecondPassJob(void* rig)
{
    HumanoidSecondPass(*static_cast<HumanoidAvatarRig*>(rig), true);
    return nullptr;
}

void OneHumanoid(benchmark::State& state, bool ik)
{
    auto rig = MakePosedHumanoid();
    for (auto _ : state)
    {
        HumanoidSecondPass(*rig, ik);
        benchmark::DoNotOptimize(rig->output.m_SkeletonPose->m_X[3]);
    }
}

static void BM_HumanoidSecondPassFullIK(benchmark::State& state) { OneHumanoid(state, true); }
BENCHMARK(BM_HumanoidSecondPassFullIK);

static void BM_HumanoidSecondPassWithoutIK(benchmark::State& state) { OneHumanoid(state, false); }
BENCHMARK(BM_HumanoidSecondPassWithoutIK);

// Argument: the worker count; the waiting thread runs jobs too.
static void BM_FiftyHumanoidsSecondPass(benchmark::State& state)
{
    std::vector<std::unique_ptr<HumanoidAvatarRig>> rigs;
    for (int i = 0; i < kHumanoidCount; ++i)
        rigs.push_back(MakePosedHumanoid());
    JobScheduler scheduler(int(state.range(0)), 4, -1);
    for (auto _ : state)
    {
        const int group = scheduler.BeginGroup(kHumanoidCount);
        for (auto& rig : rigs)
            scheduler.SubmitJob(group, &HumanoidSecondPassJob, rig.get());
        scheduler.WaitForGroup(group);
    }
    state.counters["humanoids"] = kHumanoidCount;
}
BENCHMARK(BM_FiftyHumanoidsSecondPass)->Arg(0)->Arg(7)->UseRealTime();
} // namespace
