/*
 * Measures reading objects on the main thread, identifier lookups in a fresh remapper, and how far
 * a budgeted integration call overruns. The two benchmarks that load share one asset class, a
 * one-time engine start and a temporary file of assets per count. Each of their iterations builds
 * a new persistent manager, and destroys the loaded objects before that manager, with the clock
 * paused.
 */
#include "Runtime/Base/Thread.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/NamedObject.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/PersistentManager/Remapper.h"
#include "Platform/Application/TimeSinceStartup.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
class BenchAsset : public NamedObject
{
public:
    using Super = NamedObject;
    static constexpr int kClassID = 43;

    BenchAsset(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "Mesh"; }
    static void RegisterClass() { RegisterObjectClass<BenchAsset>("Mesh", false); }

    // Spins instead of sleeping, so the wake-up occupies the thread for about the set time. With
    // awakeSeconds at 0 the loop ends at once.
    void AwakeFromLoad(AwakeFromLoadMode) override
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(awakeSeconds);
        while (std::chrono::steady_clock::now() < end)
        {
        }
    }

    // One template serves writing, reading, remapping and type trees through the overrides below,
    // so the base fields and the value keep one order in all of them.
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        transfer.Transfer(value, "m_Value");
    }
    void VirtualTransfer(BinaryWriteTransfer& transfer) override { TransferObject(*this, transfer); }
    void VirtualTransfer(BinaryReadTransfer& transfer) override { TransferObject(*this, transfer); }
    void VirtualTransfer(PPtrRemapTransfer& transfer) override { TransferObject(*this, transfer); }
    void VirtualTransfer(TypeTreeTransfer& transfer) override { TransferObject(*this, transfer); }

    std::int32_t value = 0;
    // Shared by all instances, so a benchmark that sets it must put it back to 0 for the others.
    static double awakeSeconds;
};
double BenchAsset::awakeSeconds = 0;

void EnsureEngine()
{
    static bool started = false;
    if (started)
        return;
    // Every benchmark that needs the engine calls this, and the flag keeps the environment from
    // being started twice in one process.
    started = true;
    ObjectTestStartup startup;
    startup.classes = {MakeClassImplementation<BenchAsset>()};
    StartObjectTestEnvironment(startup);
}

// A file of `count` small assets, written once per count.
std::string AssetFile(int count)
{
    // The count is part of the name, so 400 and 10000 assets get separate files. A file already
    // there is used as it is, even from an earlier run.
    const std::string path = (std::filesystem::temp_directory_path() / ("ruvov-pm-bench-" + std::to_string(count))).string();
    if (std::filesystem::exists(path))
        return path;
    SerializedFileWriter writer;
    for (int i = 1; i <= count; ++i)
    {
        // The source object lives only until the writer has taken it. File IDs run from 1 to
        // count, which is the range the benchmarks ask for.
        auto* source = static_cast<BenchAsset*>(Object::Produce(BenchAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        source->value = i;
        writer.AddObject(i, *source);
        DestroySingleObject(source);
    }
    writer.WriteToFile(path);
    return path;
}

void DestroyAll(const std::vector<int>& ids)
{
    for (int id : ids)
        DestroySingleObject(Object::IDToPointer(id));
}

void BM_ReadObjectMainThread(benchmark::State& state)
{
    EnsureEngine();
    const int count = int(state.range(0));
    const std::string path = AssetFile(count);
    for (auto _ : state)
    {
        state.PauseTiming();
        // A new manager and new instance IDs in each iteration mean that every timed ReadObject
        // has to load its object and cannot return one from the previous round.
        InitPathNamePersistentManager();
        std::vector<int> ids;
        for (int i = 1; i <= count; ++i)
            ids.push_back(GetPersistentManager()->GetInstanceIDFromPathAndFileID(path, i));
        state.ResumeTiming();
        for (int id : ids)
            benchmark::DoNotOptimize(GetPersistentManager()->ReadObject(id));
        state.PauseTiming();
        // Destroying the objects also keeps them from piling up over the 20 iterations.
        DestroyAll(ids);
        CleanupPersistentManager();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ReadObjectMainThread)->Arg(10000)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_RemapperAssignments(benchmark::State& state)
{
    const int count = int(state.range(0));
    for (auto _ : state)
    {
        // Constructed inside the timed loop, so its set-up and destruction count too. The second
        // number differs on every pass, so no identifier repeats: i = 17 asks for {1, 17}, i = 33
        // for {1, 33}.
        Remapper remapper;
        for (int i = 0; i < count; ++i)
            benchmark::DoNotOptimize(remapper.SerializedObjectIdentifierToInstanceID({i & 15, i}));
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RemapperAssignments)->Arg(100000)->Unit(benchmark::kMillisecond);

// Thread entry for the waiter: the call blocks, so it needs a thread other than the one that
// integrates.
void* WaitForIntegration(void*)
{
    GetPersistentManager()->AllowIntegrationAndWait();
    return nullptr;
}

// How far one budgeted integration call runs past its budget, with wake-ups
// of a fixed cost (reported as a counter; the time itself is not judged).
void BM_IntegrationBudgetOvershoot(benchmark::State& state)
{
    EnsureEngine();
    const int count = 400;
    // Both arguments are microseconds: 1000 and 100 become a budget of 0.001 s and wake-ups of
    // 0.0001 s.
    const float budget = float(state.range(0)) * 1e-6f;
    BenchAsset::awakeSeconds = double(state.range(1)) * 1e-6;
    const std::string path = AssetFile(count);
    double overshoot = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        InitPathNamePersistentManager();
        PersistentManager& manager = *GetPersistentManager();
        std::vector<int> ids;
        for (int i = 1; i <= count; ++i)
            ids.push_back(manager.GetInstanceIDFromPathAndFileID(path, i));
        manager.LoadObjectsThreaded(ids.data(), count, nullptr);
        Thread waiter;
        waiter.Run(&WaitForIntegration, nullptr);
        // Integration starts once the waiter has allowed it.
        while (manager.FindQueuedObject(ids[0]) != nullptr)
            manager.IntegrateQueuedObjects(0);
        // By now the first object has left the queue, so the wait for the loading thread and for
        // permission to integrate stays out of the measured call.
        state.ResumeTiming();
        const double start = GetTimeSinceStartup();
        manager.IntegrateQueuedObjects(budget);
        // Time beyond the budget, in seconds: a call of 1.08 ms on a 1 ms budget adds 0.00008. A
        // call that ends early adds a negative amount.
        overshoot += GetTimeSinceStartup() - start - double(budget);
        state.PauseTiming();
        // What the measured call left is integrated before the waiter is joined, so that
        // DestroyAll finds the objects and no thread still uses the manager at cleanup.
        while (manager.HasQueuedObjects())
            manager.IntegrateQueuedObjects(1.0f);
        waiter.WaitForExit(false);
        DestroyAll(ids);
        CleanupPersistentManager();
        state.ResumeTiming();
    }
    // Mean per iteration in microseconds: a sum of 0.0008 s over 10 runs is reported as 80.
    state.counters["overshoot_us"] = benchmark::Counter(overshoot * 1e6 / double(state.iterations()));
    BenchAsset::awakeSeconds = 0;
}
// Each run waits for the loading thread's 0.1 s poll: a fixed, small number of runs.
BENCHMARK(BM_IntegrationBudgetOvershoot)
    ->Args({1000, 10})
    ->Args({1000, 100})
    ->Args({0, 10})
    ->Iterations(10)
    ->Unit(benchmark::kMicrosecond);
} // namespace
