#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "Runtime/Core/Objects/EditorExtension.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"

namespace
{
// Keeps exactly `count` live objects made here; answers their IDs.
const std::vector<int>& LiveObjects(size_t count)
{
    static bool started = [] {
        StartObjectTestEnvironment({});
        return true;
    }();
    (void)started;
    static std::vector<int> ids;
    while (ids.size() < count)
        ids.push_back(Object::Produce(EditorExtension::kClassID, 0, kMemBaseObject, kCreateObjectDefault)->GetInstanceID());
    while (ids.size() > count)
    {
        DestroySingleObject(Object::IDToPointer(ids.back()));
        ids.pop_back();
    }
    return ids;
}

std::vector<int> ShuffledSample(const std::vector<int>& ids, size_t count)
{
    std::mt19937 random(7);
    std::vector<int> sample(count);
    std::uniform_int_distribution<size_t> pick(0, ids.size() - 1);
    for (int& id : sample)
        id = ids[pick(random)];
    return sample;
}

void BM_PPtrDereferenceHit(benchmark::State& state)
{
    std::vector<int> sample = ShuffledSample(LiveObjects(size_t(state.range(0))), 4096);
    size_t i = 0;
    for (auto _ : state)
    {
        Object* object = PPtr<Object>(sample[i++ & 4095]);
        benchmark::DoNotOptimize(object);
    }
}
BENCHMARK(BM_PPtrDereferenceHit)->Arg(100000);

void BM_PPtrTypedDereferenceHit(benchmark::State& state)
{
    std::vector<int> sample = ShuffledSample(LiveObjects(size_t(state.range(0))), 4096);
    size_t i = 0;
    for (auto _ : state)
    {
        EditorExtension* object = PPtr<EditorExtension>(sample[i++ & 4095]);
        benchmark::DoNotOptimize(object);
    }
}
BENCHMARK(BM_PPtrTypedDereferenceHit)->Arg(100000);

// The bare table lookup the dereference is measured against.
void BM_DenseHashMapFind(benchmark::State& state)
{
    std::vector<int> sample = ShuffledSample(LiveObjects(size_t(state.range(0))), 4096);
    const InstanceIDToObjectMap& table = *GetInstanceIDToObjectMap();
    size_t i = 0;
    for (auto _ : state)
    {
        auto it = table.find(sample[i++ & 4095]);
        benchmark::DoNotOptimize(it->second.object);
    }
}
BENCHMARK(BM_DenseHashMapFind)->Arg(100000);

void BM_ProduceRegisterDestroy(benchmark::State& state)
{
    LiveObjects(size_t(state.range(0)));
    for (auto _ : state)
    {
        Object* object = Object::Produce(EditorExtension::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        DestroySingleObject(object);
    }
}
BENCHMARK(BM_ProduceRegisterDestroy)->Arg(1000000);

void BM_DerivationTest(benchmark::State& state)
{
    LiveObjects(0);
    std::mt19937 random(3);
    std::uniform_int_distribution<int> classID(0, kMaxClassID - 1);
    std::vector<std::pair<int, int>> pairs(4096);
    for (auto& p : pairs)
        p = {classID(random), classID(random)};
    size_t i = 0;
    for (auto _ : state)
    {
        const auto& [derived, base] = pairs[i++ & 4095];
        benchmark::DoNotOptimize(IsDerivedFromClassID(derived, base));
    }
}
BENCHMARK(BM_DerivationTest);

void BM_FindObjectsOfTypeAll(benchmark::State& state)
{
    LiveObjects(size_t(state.range(0)));
    std::vector<Object*> found;
    for (auto _ : state)
    {
        found.clear();
        benchmark::DoNotOptimize(Object::FindObjectsOfType(Object::kClassID, &found, false));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FindObjectsOfTypeAll)->Arg(100000)->Unit(benchmark::kMillisecond);
} // namespace
