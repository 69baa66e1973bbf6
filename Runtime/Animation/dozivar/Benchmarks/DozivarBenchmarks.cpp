// Muscle-clip sampling against the engine's keyframed curves, and the
// weighted value-array blend against a hand-written loop over the same
// arrays. Read the ratios of each pair.
#include "Runtime/Animation/dozivar/Testing/ClipBuilder.h"
#include "Runtime/Animation/dozivar/Testing/ValueArrayFixture.h"
#include "Runtime/Animation/dozivar/animation/ClipSampling.h"
#include "Runtime/Animation/dozivar/generic/ValueArrayBlend.h"
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"
#include "Runtime/Core/Math/AnimationCurve.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace dozivar;
using dozivar::testing::BuildMuscleClip;
using dozivar::testing::ClipDescription;
using dozivar::testing::KeyStreamBuilder;
using dozivar::testing::StreamKey;

namespace
{
constexpr std::uint32_t kCurves = 200;
constexpr int kKeysPerCurve = 200; // one every 0.1 s over 20 s
constexpr float kKeyStep = 0.1f;
constexpr float kFrameStep = 1.0f / 60;
// The time of the last key, not the number of keys times the step: 0.1 * 199 = 19.9 s.
constexpr float kDuration = kKeyStep * (kKeysPerCurve - 1);

// A repeatable value between -1 and 1, so every run measures the same data. The second argument
// need not be a key: the dense clip passes its frame index and the blend setup its input index.
float KeyValue(std::uint32_t curve, int key) { return std::sin(0.37f * float(curve) + 0.21f * float(key)); }

// Every curve keyed at the same times, as a key stream of cubic segments and
// as Hermite curves with the same values (slopes 0).
struct SameCurves
{
    std::vector<std::uint32_t> stream;
    std::vector<AnimationCurve> curves;
};

// Time is the outer loop because a stream frame holds the keys of every curve at one time, and
// frames are appended in ascending time. Each curve gets its Hermite key in the same pass, so the
// two forms can't drift apart.
SameCurves MakeSameCurves()
{
    SameCurves same;
    same.curves.resize(kCurves);
    KeyStreamBuilder stream;
    for (int k = 0; k < kKeysPerCurve; ++k)
    {
        std::vector<StreamKey> keys;
        for (std::uint32_t c = 0; c < kCurves; ++c)
        {
            const float value = KeyValue(c, k);
            // The last key has no successor. Using its own value makes delta 0, so the final
            // segment stays flat instead of heading for a key that doesn't exist.
            const float next = k + 1 < kKeysPerCurve ? KeyValue(c, k + 1) : value;
            // The Hermite segment with zero slopes: d + (next - d)(3 s^2 - 2 s^3), s = u / step.
            const float delta = next - value;
            // The coefficients are for u in seconds since the key, not for s, hence the division
            // by powers of the step. With a step of 0.1 they are -2000 * delta and 300 * delta; at
            // u = 0.1 these give -2 * delta + 3 * delta = delta, which lands exactly on the next
            // key.
            keys.push_back({c, -2 * delta / (kKeyStep * kKeyStep * kKeyStep), 3 * delta / (kKeyStep * kKeyStep), 0, value});
            same.curves[c].AddKey(Keyframe(kKeyStep * float(k), value));
        }
        stream.Frame(kKeyStep * float(k), keys);
    }
    same.stream = stream.Close().Words();
    return same;
}

// Built on the first call and shared by the streamed and the AnimationCurve benchmark. Both fetch
// it before their timed loop, so building the keys is not measured.
const SameCurves& Curves()
{
    static const SameCurves curves = MakeSameCurves();
    return curves;
}

// Steps forward by one 60 Hz frame and restarts at 0 once past the last key, dropping the
// remainder. About 1194 forward steps pass between two jumps back, so the benchmarks measure
// almost purely forward playback.
float NextTime(float time)
{
    time += kFrameStep;
    return time > kDuration ? 0 : time;
}
} // namespace

static void BM_SampleClipStreamedForward(benchmark::State& state)
{
    memory::ChainedAllocator alloc;
    ClipDescription description;
    description.stream = Curves().stream;
    description.streamCurveCount = kCurves;
    ClipMuscleConstant* constant = BuildMuscleClip(description, alloc);
    // Created once and handed to every sample, so whatever SampleClip keeps in it carries over
    // from one frame to the next, as in continuous playback. Creating it inside the loop would
    // time the allocation as well.
    ClipMemory* memory = CreateClipMemory(*constant->m_Clip, kCurves, alloc);
    ClipOutput* output = CreateClipOutput(kCurves, alloc);
    float time = 0;
    for (auto _ : state)
    {
        SampleClip(*constant->m_Clip, time, *memory, *output);
        // Makes the sampled values count as used, so the compiler can't discard the work that
        // produced them.
        benchmark::DoNotOptimize(output->m_Values.Get());
        time = NextTime(time);
    }
}
BENCHMARK(BM_SampleClipStreamedForward);

static void BM_AnimationCurveEvaluateForward(benchmark::State& state)
{
    const std::vector<AnimationCurve>& curves = Curves().curves;
    // Sized before the loop so that the timed part only evaluates and stores.
    std::vector<float> values(kCurves);
    float time = 0;
    for (auto _ : state)
    {
        for (std::uint32_t c = 0; c < kCurves; ++c)
            values[c] = curves[c].Evaluate(time);
        benchmark::DoNotOptimize(values.data());
        time = NextTime(time);
    }
}
BENCHMARK(BM_AnimationCurveEvaluateForward);

static void BM_SampleClipDenseForward(benchmark::State& state)
{
    memory::ChainedAllocator alloc;
    ClipDescription description;
    // 19.9 s at 30 frames a second is 597 steps; the + 1 adds the frame that closes the last step,
    // giving 598 frames.
    description.denseFrameCount = std::int32_t(kDuration * 30) + 1;
    description.denseCurveCount = kCurves;
    description.sampleRate = 30;
    // Samples are stored frame by frame, 200 curve values in a row for each. The frame index
    // stands in for the key here, so the values run through the sine faster than the streamed
    // ones: compare the times of the two benchmarks, not their output.
    for (std::int32_t f = 0; f < description.denseFrameCount; ++f)
        for (std::uint32_t c = 0; c < kCurves; ++c)
            description.denseSamples.push_back(KeyValue(c, f));
    ClipMuscleConstant* constant = BuildMuscleClip(description, alloc);
    ClipMemory* memory = CreateClipMemory(*constant->m_Clip, kCurves, alloc);
    ClipOutput* output = CreateClipOutput(kCurves, alloc);
    float time = 0;
    for (auto _ : state)
    {
        SampleClip(*constant->m_Clip, time, *memory, *output);
        benchmark::DoNotOptimize(output->m_Values.Get());
        time = NextTime(time);
    }
}
BENCHMARK(BM_SampleClipDenseForward);

static void BM_SampleClipConstant(benchmark::State& state)
{
    memory::ChainedAllocator alloc;
    ClipDescription description;
    // With only constants filled in, the clip has neither a key stream nor dense frames. Time
    // still advances as in the other benchmarks, so the loop overhead is the same.
    for (std::uint32_t c = 0; c < kCurves; ++c)
        description.constants.push_back(KeyValue(c, 0));
    ClipMuscleConstant* constant = BuildMuscleClip(description, alloc);
    ClipMemory* memory = CreateClipMemory(*constant->m_Clip, kCurves, alloc);
    ClipOutput* output = CreateClipOutput(kCurves, alloc);
    float time = 0;
    for (auto _ : state)
    {
        SampleClip(*constant->m_Clip, time, *memory, *output);
        benchmark::DoNotOptimize(output->m_Values.Get());
        time = NextTime(time);
    }
}
BENCHMARK(BM_SampleClipConstant);

namespace
{
constexpr std::uint32_t kBlendFloats = 500;
constexpr std::uint32_t kBlendQuaternions = 100;
constexpr std::uint32_t kBlendInputs = 4;

// Four inputs of 500 floats and 100 quaternions, an output and a full mask.
struct BlendSetup
{
    memory::ChainedAllocator alloc;
    ValueArrayConstant* constant;
    ValueArray* inputs[kBlendInputs];
    ValueArray* output;
    ValueArrayMask* mask;
    float weights[kBlendInputs] = {0.1f, 0.2f, 0.3f, 0.4f};

    BlendSetup()
    {
        // All 600 entries start as floats, then the last 100 are turned into quaternions. m_Index
        // counts within the entry's own type, so it restarts at 0: entry 500 is quaternion 0 and
        // entry 599 is quaternion 99. This has to be finished before the arrays and the mask are
        // created from the constant.
        constant = CreateValueArrayConstant(kFloatType, kBlendFloats + kBlendQuaternions, alloc);
        for (std::uint32_t i = 0; i < kBlendQuaternions; ++i)
        {
            ValueConstant& value = constant->m_ValueArray[kBlendFloats + i];
            value.m_Type = kQuaternionType;
            value.m_Index = i;
        }
        for (std::uint32_t k = 0; k < kBlendInputs; ++k)
        {
            inputs[k] = CreateValueArray(constant, alloc);
            for (std::uint32_t i = 0; i < kBlendFloats; ++i)
                inputs[k]->m_FloatValues[i] = KeyValue(i, int(k));
            // The w of 1 keeps the length at 1 or more before normalising, whatever the three
            // sines are.
            for (std::uint32_t i = 0; i < kBlendQuaternions; ++i)
                inputs[k]->m_QuaternionValues[i] =
                    QuaternionNormalize(float4(KeyValue(i, int(k)), KeyValue(i + 1, int(k)), KeyValue(i + 2, int(k)), 1));
        }
        output = CreateValueArray(constant, alloc);
        mask = CreateValueArrayMask(constant, alloc);
        // Every value is switched on, so both blends do the full work and the mask tests in the
        // hand-written loop always pass.
        SetValueArrayMask(*mask, true);
    }
};
} // namespace

static void BM_ValueArrayWeightedBlend(benchmark::State& state)
{
    BlendSetup setup;
    for (auto _ : state)
    {
        ValueArrayWeightedBlend(nullptr, *setup.output, setup.inputs, setup.weights, kBlendInputs, *setup.mask);
        benchmark::DoNotOptimize(setup.output->m_FloatValues.Get());
    }
}
BENCHMARK(BM_ValueArrayWeightedBlend);

// The same sums written directly over the arrays: masked floats, then
// hemisphere-corrected quaternion sums, normalised.
static void BM_HandWrittenWeightedBlend(benchmark::State& state)
{
    BlendSetup setup;
    // The raw pointers are fetched once, outside the timed loop, so the loop is left with plain
    // array access.
    float* out = setup.output->m_FloatValues.Get();
    float4* outQ = setup.output->m_QuaternionValues.Get();
    const bool* mask = setup.mask->m_FloatValues.Get();
    const bool* maskQ = setup.mask->m_QuaternionValues.Get();
    const float* in[kBlendInputs];
    const float4* inQ[kBlendInputs];
    for (std::uint32_t k = 0; k < kBlendInputs; ++k)
    {
        in[k] = setup.inputs[k]->m_FloatValues.Get();
        inQ[k] = setup.inputs[k]->m_QuaternionValues.Get();
    }
    const float* w = setup.weights;
    for (auto _ : state)
    {
        // The four terms are written out, so this line is tied to kBlendInputs being 4; a change
        // of that constant must be carried over here by hand.
        for (std::uint32_t i = 0; i < kBlendFloats; ++i)
            if (mask[i])
                out[i] = w[0] * in[0][i] + w[1] * in[1][i] + w[2] * in[2][i] + w[3] * in[3][i];
        for (std::uint32_t i = 0; i < kBlendQuaternions; ++i)
        {
            if (!maskQ[i])
                continue;
            float4 sum;
            // q and -q are the same rotation, so an input pointing away from the running sum is
            // subtracted. With a sum of (0, 0, 0, 0.1) and an input of (0, 0, 0, -1) at weight
            // 0.2, w becomes 0.3; plain addition would give -0.1 and let equal rotations cancel.
            for (std::uint32_t k = 0; k < kBlendInputs; ++k)
                sum = Dot(sum, inQ[k][i]) < 0 ? sum - w[k] * inQ[k][i] : sum + w[k] * inQ[k][i];
            // A weighted sum of unit quaternions is generally shorter than 1, so it is brought
            // back to unit length.
            outQ[i] = QuaternionNormalize(sum);
        }
        benchmark::DoNotOptimize(out);
        benchmark::DoNotOptimize(outQ);
    }
}
BENCHMARK(BM_HandWrittenWeightedBlend);
