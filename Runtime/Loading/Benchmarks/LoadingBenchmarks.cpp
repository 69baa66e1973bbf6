// Unused-asset collection against one plain pass over the instance-ID table
// (time per object, same object count in both); a 10,000-object level read
// through the loading thread against the persistent manager reading the same
// file on the main thread, with the longest main-thread step reported.
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Objects/InstanceIDTable.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Base/File.h"
#include "Runtime/Loading/GarbageCollector.h"
#include "Runtime/Loading/PreloadLevelOperation.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/PersistentManager/PathNamePersistentManager.h"
#include "Runtime/PersistentManager/PersistentManager.h"
#include "Platform/Application/TimeSinceStartup.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

#include <algorithm>
#include <filesystem>
#include "Runtime/Loading/Testing/LoadingTestClasses.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// Split evenly by the two makers below: 50,000 objects that survive a collection and 50,000 that
// do not.
constexpr int kObjects = 100000;

void EnsureEngine()
{
    // Every benchmark here calls this first, so the flag keeps the start-up to one run per
    // process.
    static bool started = false;
    if (started)
        return;
    started = true;
    // The engine's heaps and thread hooks as the player starts them: without
    // this both threads allocate from the start-up fallback heap, under its lock.
    InitializeMemory();
    ObjectTestStartup startup;
    startup.classes = GetLoadingTestClassImplementations();
    StartObjectTestEnvironment(startup);
}

// Half the objects live: DontSave materials each keeping one mesh.
void MakeLiveHalf()
{
    // 25,000 rounds of two objects each give the 50,000 live ones.
    for (int i = 0; i < kObjects / 4; ++i)
    {
        auto* material = MakeTestObject<TestMaterial>();
        // The hide flag makes the material a root for the collector; the object it refers to has
        // no such flag and survives only by being reached from it.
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
    // Taken before anything is made, so that the clean-up at the end destroys only this
    // benchmark's objects.
    const std::vector<int> before = SnapshotLoadedObjects();
    MakeLiveHalf();
    LogCapture quiet;
    for (auto _ : state)
    {
        // Each collection destroys the unreferenced half, so it is made again off the clock. The
        // live half stays from round to round, and each timed run starts with the same 100,000
        // objects.
        state.PauseTiming();
        MakeUnreferencedHalf();
        state.ResumeTiming();
        UnloadUnusedAssetsImmediate();
    }
    // Counts the objects examined, not the ones destroyed, which makes the time per item
    // comparable with the plain pass below.
    state.SetItemsProcessed(state.iterations() * kObjects);
    DestroyObjectsNotIn(before);
}
// The fixed count also bounds the untimed work: 50,000 objects are rebuilt ten times, not as often
// as the library would choose.
BENCHMARK(BM_UnloadUnusedAssetsImmediate)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PlainInstanceIDTablePass(benchmark::State& state)
{
    EnsureEngine();
    const std::vector<int> before = SnapshotLoadedObjects();
    MakeLiveHalf();
    MakeUnreferencedHalf();
    for (auto _ : state)
    {
        // Reading the class ID touches each object's memory, a cost the collector has too; an
        // entry without an object adds just its ID.
        long sum = 0;
        for (const auto& [id, entry] : *GetInstanceIDToObjectMap())
            sum += id + (entry.object != nullptr ? entry.object->GetClassID() : 0);
        // Without this use of the sum the compiler could drop the entire loop.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
    DestroyObjectsNotIn(before);
}
BENCHMARK(BM_PlainInstanceIDTablePass)->Unit(benchmark::kMillisecond);

constexpr int kLevelObjects = 10000;

// A level file of meshes in a fresh folder that becomes the base directory.
std::string PrepareLevelFolder()
{
    // Both level benchmarks share the file: the first call writes it, later ones get the stored
    // folder name.
    static std::string folder;
    if (!folder.empty())
        return folder;
    folder = (std::filesystem::temp_directory_path() / "ruvov-loading-bench").string();
    std::filesystem::create_directories(folder);
    SerializedFileWriter writer;
    // Local identifiers run from 1 to 10,000; the main-thread benchmark counts through the same
    // range to find the objects.
    for (int i = 1; i <= kLevelObjects; ++i)
    {
        auto* mesh = MakeTestObject<TestTexture>();
        SerializedFileWriterObject entry;
        entry.localIdentifier = i;
        entry.classID = TestTexture::kClassID;
        entry.bytes = writer.SerializeObject(*mesh, kTransferSerializedFile);
        writer.AddObjectBytes(entry);
        // Destroyed once its bytes are taken, so no source object is still loaded when the level
        // is read.
        DestroySingleObject(mesh);
    }
    writer.WriteToFile(folder + "/benchlevel");
    return folder;
}

void BM_LevelThroughPreloadThread(benchmark::State& state)
{
    EnsureEngine();
    SetBaseDirectory(PrepareLevelFolder());
    LogCapture quiet;
    double longestStep = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        // The snapshot and the new persistent manager are made off the clock, and each round's
        // objects are destroyed again, so no round finds the level already loaded.
        const std::vector<int> before = SnapshotLoadedObjects();
        InitPathNamePersistentManager();
        state.ResumeTiming();
        PreloadLevelOperation* operation = CreatePreloadLevelOperation("benchlevel", "", 1, kLoadLevelAdditive, 0);
        while (!operation->IsDone())
        {
            const double start = GetTimeSinceStartup();
            GetPreloadManager().UpdateFrame();
            // The maximum runs across all rounds, so one slow frame anywhere decides the reported
            // figure.
            longestStep = std::max(longestStep, GetTimeSinceStartup() - start);
        }
        operation->Release();
        state.PauseTiming();
        DestroyPreloadManager();
        DestroyObjectsNotIn(before);
        CleanupPersistentManager();
        state.ResumeTiming();
    }
    state.counters["longest_step_ms"] = longestStep * 1000.0;
    state.SetItemsProcessed(state.iterations() * kLevelObjects);
    SetBaseDirectory(std::string());
}
// Real time is needed because much of the work happens on the loading thread, which the main
// thread's CPU time would leave out.
BENCHMARK(BM_LevelThroughPreloadThread)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_LevelReadOnMainThread(benchmark::State& state)
{
    EnsureEngine();
    SetBaseDirectory(PrepareLevelFolder());
    LogCapture quiet;
    for (auto _ : state)
    {
        state.PauseTiming();
        const std::vector<int> before = SnapshotLoadedObjects();
        InitPathNamePersistentManager();
        state.ResumeTiming();
        PersistentManager& persistent = *GetPersistentManager();
        // Each object is looked up by path and local identifier and read before the next one, with
        // no loading thread involved.
        for (int i = 1; i <= kLevelObjects; ++i)
            benchmark::DoNotOptimize(persistent.ReadObject(persistent.GetInstanceIDFromPathAndFileID("benchlevel", i)));
        state.PauseTiming();
        DestroyObjectsNotIn(before);
        CleanupPersistentManager();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLevelObjects);
    SetBaseDirectory(std::string());
}
// Same iteration count and clock as the threaded benchmark, so the two results can be set side by
// side.
BENCHMARK(BM_LevelReadOnMainThread)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
} // namespace
