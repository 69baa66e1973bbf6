// Frame time of the classroom bundle's level against a level with nothing
// to draw, in the same run: the engine's frame with rendering off (CPU side
// only), the main thread's share of each rendered frame of the player
// program (scripts and render submission), and the whole player with rendering on llvmpipe, where each frame's
// draw calls and batches are reported (the sprites of the classroom atlas
// batch together). The content's particle effect prefab, placed by a script
// in an otherwise empty level, is timed the same two rendered ways.
#include "Classes/AppShell.h"
#include "Classes/PlayerMain.h"
#include "Classes/Testing/SparkleEffectBundle.h"
#include "Game/GameImage.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceFactory.h"
#include "Runtime/GfxDevice/GfxDeviceGlobals.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClientBuilder.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/Testing/FrameClockStamp.h"
#include "Runtime/Player/Testing/TestPlayer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
struct FrameTimeQuietConsole
{
    int saved = dup(STDOUT_FILENO);
    FrameTimeQuietConsole()
    {
        std::fflush(stdout);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    ~FrameTimeQuietConsole()
    {
        std::fflush(stdout);
        dup2(saved, STDOUT_FILENO);
        close(saved);
    }
};

const std::string& FrameTimeEmptyBundle()
{
    static TempFolder folder;
    static const bool written = WriteTestBundle(folder.Path(), {{}, {"Main Camera"}});
    (void)written;
    return folder.Path();
}

const std::string& FrameTimeSparkleBundle()
{
    static TempFolder folder;
    static const std::string bundle = [] {
        BuildSparkleEffectBundle(folder.Path(), folder / "Bundle", 0);
        return folder / "Bundle";
    }();
    return bundle;
}

// One engine frame per iteration, rendering off, after the level's first
// ten frames (start-up work done).
void RunCpuFrames(benchmark::State& state, const std::string& bundle)
{
    TempFolder home;
    SetApplicationHomePath(home.Path());
    InstallPlayerScriptingHooks(&RegisterGameImages);
    TestPlayer player;
    {
        FrameTimeQuietConsole quiet;
        if (!player.BootBundle(bundle))
        {
            state.SkipWithError("the bundle did not boot");
            return;
        }
        player.StepFrames(10);
    }
    for (auto _ : state)
        player.StepFrames(1);
    FrameTimeQuietConsole quiet;
    player.Shutdown();
}

void BM_ClassroomCpuFrame(benchmark::State& state) { RunCpuFrames(state, RUVOV_CLASSROOM_BUNDLE); }
BENCHMARK(BM_ClassroomCpuFrame)->Unit(benchmark::kMicrosecond);

void BM_EmptyLevelCpuFrame(benchmark::State& state) { RunCpuFrames(state, FrameTimeEmptyBundle()); }
BENCHMARK(BM_EmptyLevelCpuFrame)->Unit(benchmark::kMicrosecond);

struct FrameDrawCounts
{
    long frames = 0, drawCalls = 0, batches = 0;
};
FrameDrawCounts gFrameDrawCounts;

void CountFrameDraws()
{
    const GfxDrawCounters& counters = GetGfxDevice()->GetFrameStats().counters;
    ++gFrameDrawCounts.frames;
    gFrameDrawCounts.drawCalls += counters.drawCalls;
    gFrameDrawCounts.batches += counters.batches;
}

// The player program's run of 60 frames with rendering: start-up, frames
// and shutdown; subtract the start-up benchmarks of ClassroomFramesBench for
// the frames alone. Draw calls and batches are per frame.
void RunRenderedFrames(benchmark::State& state, const std::string& bundle)
{
    TempFolder home;
    SetApplicationHomePath(home.Path());
    const std::vector<std::string> arguments = {"player", "--data", bundle, "-batchmode", "--frames", "60"};
    gFrameDrawCounts = FrameDrawCounts();
    GetPlayerFrameServices().frameStatsComplete = &CountFrameDraws;
    for (auto _ : state)
    {
        FrameTimeQuietConsole quiet;
        benchmark::DoNotOptimize(RunPlayer(arguments));
    }
    GetPlayerFrameServices().frameStatsComplete = nullptr;
    const double frames = double(gFrameDrawCounts.frames > 0 ? gFrameDrawCounts.frames : 1);
    state.counters["drawCallsPerFrame"] = double(gFrameDrawCounts.drawCalls) / frames;
    state.counters["batchesPerFrame"] = double(gFrameDrawCounts.batches) / frames;
    state.counters["framesCounted"] = double(gFrameDrawCounts.frames);
}

// The main thread's time per rendered frame inside the player program: the
// level's scripts and its render submission to the device (the rasteriser's
// own threads and a render thread are not counted), read between successive
// frame-statistics calls after the first ten frames. The benchmark's time is
// that per-frame time; the wall clock per frame is a counter.
std::vector<FrameClockStamp> gFrameClock;

void StampFrame() { gFrameClock.push_back(ReadFrameClocks()); }

// Start-up's device, but the threaded client whose render thread drives it.
bool InitializeThreadedClientDevice()
{
    InstallGfxDeviceClientBuilder();
    return InitializeGfxDeviceWithFlags(kGfxDeviceCreateThreaded);
}

// `initializeDevice`: how start-up makes the device (the real one directly
// by default).
void RunRenderedFrameTimes(benchmark::State& state, const std::string& bundle,
                           bool (*initializeDevice)() = &InitializeGfxDevice)
{
    constexpr size_t kWarmFrames = 10;
    TempFolder home;
    SetApplicationHomePath(home.Path());
    AppShellPlayerFunctions player = MakeRealAppShellPlayerFunctions();
    player.initializeGfxDevice = initializeDevice;
    const std::vector<std::string> arguments = {"player", "--data", bundle, "-batchmode", "--frames", "70"};
    GetPlayerFrameServices().frameStatsComplete = &StampFrame;
    double wallTotal = 0;
    long framesTimed = 0;
    for (auto _ : state)
    {
        gFrameClock.clear();
        {
            FrameTimeQuietConsole quiet;
            benchmark::DoNotOptimize(RunPlayer(arguments, {}, player));
        }
        const size_t stamps = gFrameClock.size();
        if (stamps <= kWarmFrames + 1)
        {
            state.SkipWithError("the player ran too few frames");
            break;
        }
        const double frames = double(stamps - 1 - kWarmFrames);
        state.SetIterationTime(SecondsBetween(gFrameClock[kWarmFrames].cpu, gFrameClock.back().cpu) / frames);
        wallTotal += SecondsBetween(gFrameClock[kWarmFrames].wall, gFrameClock.back().wall);
        framesTimed += long(frames);
    }
    GetPlayerFrameServices().frameStatsComplete = nullptr;
    SetGfxDeviceClientBuilder(nullptr);
    state.counters["wallUsPerFrame"] = framesTimed > 0 ? wallTotal / double(framesTimed) * 1e6 : 0.0;
}

void BM_ClassroomRenderedFrameMainThread(benchmark::State& state) { RunRenderedFrameTimes(state, RUVOV_CLASSROOM_BUNDLE); }
BENCHMARK(BM_ClassroomRenderedFrameMainThread)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);

// The same frames with the threaded client: the main thread only writes
// commands; the render thread draws. Compare both numbers with the run above.
void BM_ClassroomRenderedFrameMainThreadThreadedClient(benchmark::State& state)
{
    RunRenderedFrameTimes(state, RUVOV_CLASSROOM_BUNDLE, &InitializeThreadedClientDevice);
}
BENCHMARK(BM_ClassroomRenderedFrameMainThreadThreadedClient)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3);

void BM_EmptyLevelRenderedFrameMainThread(benchmark::State& state) { RunRenderedFrameTimes(state, FrameTimeEmptyBundle()); }
BENCHMARK(BM_EmptyLevelRenderedFrameMainThread)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);

void BM_SparkleEffectRenderedFrameMainThread(benchmark::State& state)
{
    RunRenderedFrameTimes(state, FrameTimeSparkleBundle());
}
BENCHMARK(BM_SparkleEffectRenderedFrameMainThread)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);

void BM_SparkleEffectRendered60Frames(benchmark::State& state) { RunRenderedFrames(state, FrameTimeSparkleBundle()); }
BENCHMARK(BM_SparkleEffectRendered60Frames)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ClassroomRendered60Frames(benchmark::State& state) { RunRenderedFrames(state, RUVOV_CLASSROOM_BUNDLE); }
BENCHMARK(BM_ClassroomRendered60Frames)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EmptyLevelRendered60Frames(benchmark::State& state) { RunRenderedFrames(state, FrameTimeEmptyBundle()); }
BENCHMARK(BM_EmptyLevelRendered60Frames)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
