// Loading the classroom level again over itself, rendering off: the level
// file read on the loading thread, then on the main thread the old scene
// unloaded, the loaded objects checked and repaired and woken, as a level
// change does. Timed is the process's CPU time from the request to the
// operation's end (both threads; the main thread's share and the wall time,
// which the loader's waits lengthen, are counters). Beside it in the same
// run, the same load with the loader's consistency checks skipped: the
// ratio of the two is what the checks cost.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include "Game/Classroom/Testing/BundleRunScope.h"
#include "Game/GameImage.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/SceneLoad/LoadConsistencyChecks.h"
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/Loading/PreloadLevelOperation.h"
#include "Runtime/Player/Testing/FrameClockStamp.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"

namespace
{
// A level change needs a frame or two; far fewer than this.
constexpr int kMaxFramesPerLoad = 120;

double ProcessCPUSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Queues the classroom level (the bundle's first) and steps frames until it
// is loaded; false when it never is.
bool LoadClassroomLevel(TestPlayer& player)
{
    std::string levelPath, assetsPath;
    int levelIndex = -1;
    if (!GetLevelAndAssetPath("", 0, levelPath, assetsPath, levelIndex))
        return false;
    PreloadLevelOperation* operation =
        CreatePreloadLevelOperation(levelPath, assetsPath, levelIndex, kLoadLevelReplace, true);
    int frames = 0;
    while (!operation->IsDone() && frames++ < kMaxFramesPerLoad)
        player.StepFrames(1);
    const bool done = operation->IsDone();
    operation->Release();
    return done;
}

void RunLevelLoads(benchmark::State& state, bool checks)
{
    LogCapture quiet;
    TempFolder home;
    BundleRunScope scope{384, 512};
    SetApplicationHomePath(home.Path());
    InstallPlayerScriptingHooks(&RegisterGameImages);
    TestPlayer player;
    if (!player.BootBundle(RUVOV_CLASSROOM_BUNDLE))
    {
        state.SkipWithError("the classroom bundle did not boot");
        return;
    }
    player.StepFrames(2);
    SetLoadConsistencyChecks(checks);
    // One load before timing: the level's shared assets and scripts settle.
    bool loaded = LoadClassroomLevel(player);
    double wallSeconds = 0, mainThreadSeconds = 0;
    for (auto _ : state)
    {
        if (!loaded)
            break;
        const double processStart = ProcessCPUSeconds();
        const FrameClockStamp start = ReadFrameClocks();
        loaded = LoadClassroomLevel(player);
        const FrameClockStamp end = ReadFrameClocks();
        state.SetIterationTime(ProcessCPUSeconds() - processStart);
        mainThreadSeconds += SecondsBetween(start.cpu, end.cpu);
        wallSeconds += SecondsBetween(start.wall, end.wall);
    }
    SetLoadConsistencyChecks(true);
    if (!loaded)
        state.SkipWithError("the classroom level did not load");
    player.Shutdown();
    state.counters["mainThreadMs"] = benchmark::Counter(mainThreadSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["wallMs"] = benchmark::Counter(wallSeconds * 1e3, benchmark::Counter::kAvgIterations);
}

void BM_ClassroomLevelLoadChecked(benchmark::State& state) { RunLevelLoads(state, true); }
BENCHMARK(BM_ClassroomLevelLoadChecked)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);

void BM_ClassroomLevelLoadUnchecked(benchmark::State& state) { RunLevelLoads(state, false); }
BENCHMARK(BM_ClassroomLevelLoadUnchecked)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);
} // namespace
