// Unused-asset collection against one plain pass over the instance-ID table
// (time per object, same object count in both).
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Objects/InstanceIDTable.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Loading/GarbageCollector.h"
#include "Runtime/Loading/Testing/LoadingTestClasses.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr int kObjects = 100000;

void EnsureEngine()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    ObjectTestStartup startup;
    startup.classes = GetLoadingTestClassImplementations();
    StartObjectTestEnvironment(startup);
}

// Half the objects live: DontSave materials each keeping one mesh.
void MakeLiveHalf()
{
    for (int i = 0; i < kObjects / 4; ++i)
    {
        auto* material = MakeTestObject<TestMaterial>();
        material->SetHideFlags(4);
        material->reference = MakeTestObject<TestTexture>();
    }
}

void MakeUnreferencedHalf()
{
    for (int i = 0; i < kObjects / 2; ++i)
        MakeTestObject<TestTexture>();
}

void BM_UnloadUnusedAssetsImmediate(benchmark::State& state)
{
    EnsureEngine();
    const std::vector<int> before = SnapshotLoadedObjects();
    MakeLiveHalf();
    LogCapture quiet;
    for (auto _ : state)
    {
        state.PauseTiming();
        MakeUnreferencedHalf();
        state.ResumeTiming();
        UnloadUnusedAssetsImmediate();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
    DestroyObjectsNotIn(before);
}
BENCHMARK(BM_UnloadUnusedAssetsImmediate)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PlainInstanceIDTablePass(benchmark::State& state)
{
    EnsureEngine();
    const std::vector<int> before = SnapshotLoadedObjects();
    MakeLiveHalf();
    MakeUnreferencedHalf();
    for (auto _ : state)
    {
        long sum = 0;
        for (const auto& [id, object] : *GetInstanceIDToObjectMap())
            sum += id + (object != nullptr ? object->GetClassID() : 0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
    DestroyObjectsNotIn(before);
}
BENCHMARK(BM_PlainInstanceIDTablePass)->Unit(benchmark::kMillisecond);
} // namespace
