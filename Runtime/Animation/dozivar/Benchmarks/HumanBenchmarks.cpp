// The human body model per frame: one human's muscles (52 body, 20 per
// hand) into its skeleton's local rotations, and the blend of four human
// poses against a hand-written loop over the same floats. Read the time of
// the first and the ratio of the pair.
#include "Runtime/Animation/dozivar/Testing/HumanRig.h"
#include "Runtime/Animation/dozivar/human/HumanPose.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

using namespace dozivar;

namespace
{
constexpr std::uint32_t kBlendPoses = 4;
// The root and the goals are handled as one list: index 0 is the root and index i is goal i - 1.
constexpr std::uint32_t kPoseTransforms = 1 + kHumanGoalCount;

float HumanBenchValue(std::uint32_t i, std::uint32_t pose) { return std::sin(0.37f * float(i) + 1.3f * float(pose)); }

// A pose whose every muscle, translation, rotation and scale differs.
HumanPose MakeBenchPose(std::uint32_t pose)
{
    // The offsets 100, 200 and 300 keep the index ranges apart: the body uses 0 to 51, the hands
    // 100 to 119 and 200 to 219, and the transforms start at 300.
    HumanPose p;
    for (std::uint32_t i = 0; i < kHumanMuscleCount; ++i)
        p.m_DoFArray[i] = HumanBenchValue(i, pose);
    for (std::uint32_t i = 0; i < kHandMuscleCount; ++i)
    {
        p.m_LeftHandPose.m_DoFArray[i] = HumanBenchValue(100 + i, pose);
        p.m_RightHandPose.m_DoFArray[i] = HumanBenchValue(200 + i, pose);
    }
    for (std::uint32_t i = 0; i < kPoseTransforms; ++i)
    {
        xform& x = i == 0 ? p.m_RootX : p.m_GoalArray[i - 1].m_X;
        const float v = HumanBenchValue(300 + i, pose);
        x.t = float4(v, 2 * v, -v, 0);
        // Odd poses get a negative w, so neighbouring poses tend to lie in opposite hemispheres
        // and the blend has to take its sign-flipping path. Before normalising, the dot product of
        // an even and an odd pose is 1.3125 * v1 * v2 - 1, which is negative unless both v are
        // large and of the same sign.
        x.q = QuaternionNormalize(float4(v, 0.5f * v, -0.25f * v, pose % 2 == 0 ? 1.0f : -1.0f));
        x.s = float4(1 + 0.1f * v, 1, 1, 1);
    }
    return p;
}

// inputs points into this object's own poses, so a copy would still refer to the poses of the
// original. The members rely on their order too, with poses built before their addresses are used.
struct BlendBench
{
    HumanPose poses[kBlendPoses] = {MakeBenchPose(0), MakeBenchPose(1), MakeBenchPose(2), MakeBenchPose(3)};
    const HumanPose* inputs[kBlendPoses] = {&poses[0], &poses[1], &poses[2], &poses[3]};
    float weights[kBlendPoses] = {0.1f, 0.2f, 0.3f, 0.4f};
    HumanPose out;
};

// The same weighted sum written directly over the pose's floats.
void HandWrittenPoseBlend(HumanPose& out, const HumanPose* const* poses, const float* weights, std::uint32_t count)
{
    // Sums are gathered in locals and out is written only after every pose has been read, so out
    // may be one of the inputs.
    float4 t[kPoseTransforms] = {}, q[kPoseTransforms] = {}, s[kPoseTransforms] = {};
    float body[kHumanMuscleCount] = {}, left[kHandMuscleCount] = {}, right[kHandMuscleCount] = {};
    float total = 0;
    for (std::uint32_t p = 0; p < count; ++p)
    {
        const HumanPose& in = *poses[p];
        const float w = weights[p];
        total += w;
        for (std::uint32_t i = 0; i < kHumanMuscleCount; ++i)
            body[i] += w * in.m_DoFArray[i];
        for (std::uint32_t i = 0; i < kHandMuscleCount; ++i)
        {
            left[i] += w * in.m_LeftHandPose.m_DoFArray[i];
            right[i] += w * in.m_RightHandPose.m_DoFArray[i];
        }
        for (std::uint32_t i = 0; i < kPoseTransforms; ++i)
        {
            const xform& x = i == 0 ? in.m_RootX : in.m_GoalArray[i - 1].m_X;
            t[i] += x.t * w;
            // Flips an input that lies in the opposite hemisphere of the sum so far, which keeps
            // equal rotations of opposite sign from cancelling.
            q[i] = Dot(q[i], x.q) < 0 ? q[i] - x.q * w : q[i] + x.q * w;
            s[i] += x.s * w;
        }
    }
    // Weight missing from 1 goes to the identity rotation: weights adding up to 0.75 add (0, 0, 0,
    // 0.25) to each quaternion sum. The clamp keeps a total above 1 from subtracting identity.
    // Translations, scales and muscles get no such share and remain plain sums.
    const float rest = std::clamp(1 - total, 0.0f, 1.0f);
    for (std::uint32_t i = 0; i < kPoseTransforms; ++i)
    {
        xform& x = i == 0 ? out.m_RootX : out.m_GoalArray[i - 1].m_X;
        x.t = t[i];
        x.q = QuaternionNormalize(q[i] + float4(0, 0, 0, rest));
        x.s = s[i];
    }
    std::copy(std::begin(body), std::end(body), out.m_DoFArray.begin());
    std::copy(std::begin(left), std::end(left), out.m_LeftHandPose.m_DoFArray.begin());
    std::copy(std::begin(right), std::end(right), out.m_RightHandPose.m_DoFArray.begin());
}
} // namespace

static void BM_HumanPoseToSkeletonPose(benchmark::State& state)
{
    dozivar_testing::HumanRig rig;
    const HumanPose pose = MakeBenchPose(1);
    for (auto _ : state)
    {
        HumanPoseToSkeletonPose(*rig.human, pose, *rig.local);
        benchmark::DoNotOptimize(rig.local->m_X.Get());
        // Makes the compiler treat the written pose as read by someone else, so the stores can't
        // be dropped although the next iteration overwrites them.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HumanPoseToSkeletonPose)->Unit(benchmark::kMicrosecond);

static void BM_HumanPoseBlend(benchmark::State& state)
{
    BlendBench bench;
    for (auto _ : state)
    {
        HumanPoseBlend(bench.out, bench.inputs, bench.weights, kBlendPoses);
        benchmark::DoNotOptimize(&bench.out);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HumanPoseBlend);

static void BM_HumanPoseBlendHandWritten(benchmark::State& state)
{
    // Same poses and weights as in BM_HumanPoseBlend, so the two times differ only by the blend
    // code.
    BlendBench bench;
    for (auto _ : state)
    {
        HandWrittenPoseBlend(bench.out, bench.inputs, bench.weights, kBlendPoses);
        benchmark::DoNotOptimize(&bench.out);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HumanPoseBlendHandWritten);
