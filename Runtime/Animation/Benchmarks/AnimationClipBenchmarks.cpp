// Loading a generic clip of 200 curves against copying its bytes, and the
// event walk across a loop's wrap against a hand loop over the times.
#include "Runtime/Animation/AnimationClasses.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Testing/AnimationBenchmarkStartup.h"
#include "Runtime/Animation/Testing/ClipBytes.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/SerializedFile/MemorySerialization.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <new>

using namespace animation_testing;

namespace
{
constexpr int kCurveCount = 200;
constexpr int kKeysPerCurve = 16;

void EnsureAnimationClasses() { EnsureAnimationBenchmarkEnvironment(); }

// 200 float curves, their bindings, and a muscle constant holding the same
// 200 curves as constants with their value deltas.
Bytes GenericClipOf200Curves()
{
    AnimationClip* clip = NewClip("crowd");
    clip->SetAnimationType(AnimationClip::kGeneric);
    for (int c = 0; c < kCurveCount; ++c)
    {
        FloatCurve curve;
        curve.path = ("Crowd/Member" + std::to_string(c)).c_str();
        curve.attribute = "m_Color.a";
        curve.classID = 212;
        // Sixteen keys a tenth of a second apart, from 0 to 1.5, with values rising by one from
        // the curve's own index.
        for (int k = 0; k < kKeysPerCurve; ++k)
            curve.curve.AddKey(Keyframe(float(k) / 10, float(c + k)));
        clip->GetFloatCurves().push_back(curve);
        GenericBinding binding;
        // The curve's index serves as the path here, which keeps the 200 bindings distinct.
        binding.path = std::uint32_t(c);
        binding.classID = 212;
        clip->GetBindingConstant().genericBindings.push_back(binding);
    }
    // The constant, its clip and both arrays come from the clip's own allocator, since they are
    // linked by raw pointers and must live as long as the clip does.
    dozivar::memory::ChainedAllocator& allocator = clip->GetMuscleClipAllocator();
    auto* constant = new (allocator.Allocate(sizeof(dozivar::ClipMuscleConstant), 16)) dozivar::ClipMuscleConstant();
    auto* data = new (allocator.Allocate<dozivar::Clip>()) dozivar::Clip();
    constant->m_Clip = data;
    float* values = allocator.AllocateArray<float>(kCurveCount, 4);
    auto* deltas = allocator.AllocateArray<dozivar::ValueDelta>(kCurveCount, 4);
    for (int c = 0; c < kCurveCount; ++c)
    {
        // Value and delta share the curve's index: curve 7 holds 7 and a delta whose two fields
        // are both 7.
        values[c] = float(c);
        deltas[c] = dozivar::ValueDelta{float(c), float(c)};
    }
    data->m_ConstantClip.dataSize = kCurveCount;
    data->m_ConstantClip.data = values;
    constant->m_ValueArrayDeltaCount = kCurveCount;
    constant->m_ValueArrayDelta = deltas;
    clip->SetMuscleConstant(constant, 8192);
    // Serialized before the clip is destroyed; the returned bytes don't depend on it.
    Bytes bytes = WriteClip(*clip);
    DestroySingleObject(clip);
    return bytes;
}

void BM_LoadGenericClip(benchmark::State& state)
{
    EnsureAnimationClasses();
    const Bytes bytes = GenericClipOf200Curves();
    DynamicArray<std::uint8_t> stored;
    // Copied once outside the timed loop into the array type the reader takes.
    stored.assign(bytes.begin(), bytes.end());
    for (auto _ : state)
    {
        // Creating and destroying the clip are timed along with the read, so the result is the
        // cost of a whole load and teardown.
        AnimationClip* clip = NewClip();
        ReadObjectFromVector(*clip, stored);
        benchmark::DoNotOptimize(clip->GetMuscleConstant());
        DestroySingleObject(clip);
    }
    // Counted in the same bytes as the memcpy benchmark, so the two throughputs compare directly.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_LoadGenericClip);

void BM_MemcpyGenericClipBytes(benchmark::State& state)
{
    EnsureAnimationClasses();
    const Bytes bytes = GenericClipOf200Curves();
    // Sized up front, so the timed loop allocates nothing.
    Bytes copy(bytes.size());
    for (auto _ : state)
    {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_MemcpyGenericClipBytes);

// Times run from 0.00 to 0.99 in rising order, so the list is already sorted.
std::vector<AnimationEvent> HundredEvents()
{
    std::vector<AnimationEvent> events(100);
    for (int i = 0; i < 100; ++i)
        events[std::size_t(i)].time = float(i) / 100;
    return events;
}

// From 0.985 back to 0.015: the events at 0.99, 0.00 and 0.01.
constexpr float kWrapFrom = 0.985f;
// Lower than kWrapFrom, which is what makes the walk wrap. Both limits lie halfway between two
// event times, so float rounding of a time can't change which events count.
constexpr float kWrapTo = 0.015f;

void BM_EventWalkAcrossWrap(benchmark::State& state)
{
    std::vector<AnimationEvent> events = HundredEvents();
    // The clip checks the order once per change of its events, not per walk.
    const bool sorted = EventsAreSorted(events);
    // Never reset between iterations; dividing the total by the iteration count gives 3 per walk.
    int fired = 0;
    for (auto _ : state)
    {
        ForEachEventBetween(events, kWrapFrom, kWrapTo, [&fired](AnimationEvent&) { ++fired; }, sorted);
        benchmark::DoNotOptimize(fired);
    }
    state.counters["fired per walk"] = double(fired) / double(state.iterations());
}
BENCHMARK(BM_EventWalkAcrossWrap);

void BM_HandLoopOverSortedTimes(benchmark::State& state)
{
    std::vector<float> times(100);
    for (int i = 0; i < 100; ++i)
        times[std::size_t(i)] = float(i) / 100;
    int fired = 0;
    for (auto _ : state)
    {
        // Keeps the compiler from working out the counts ahead of time from the known contents.
        benchmark::DoNotOptimize(times.data());
        // Two full scans, 200 comparisons per walk: the first adds one for 0.99, the second two
        // for 0.00 and 0.01.
        for (float time : times)
            fired += time > kWrapFrom;
        for (float time : times)
            fired += time < kWrapTo;
        benchmark::DoNotOptimize(fired);
    }
    state.counters["fired per walk"] = double(fired) / double(state.iterations());
}
BENCHMARK(BM_HandLoopOverSortedTimes);
} // namespace
