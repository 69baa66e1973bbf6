// The default bundle's first run (Content/Touches/first-run.txt) played in
// the player loop with rendering on llvmpipe, beside an empty scene in the
// same run. The main thread's CPU time between shown frames (the scripts,
// the engine's frame work and render submission) is attributed to the scene
// shown; each scene's mean and worst are counters in milliseconds, with the
// wall time per frame beside them.
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Classes/PlayerRun.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Loading/LevelLoading.h"
#include "Runtime/Player/Testing/FrameClockStamp.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"

namespace
{
namespace fs = std::filesystem;

constexpr int kFirstRunBenchFrames = 2250;

std::vector<std::string> NoFirstRunBenchFailures() { return {}; }

const std::string& EmptyBundle()
{
    static TempFolder folder;
    static const bool written = WriteTestBundle(folder.Path(), {{}, {"Main Camera"}});
    (void)written;
    return folder.Path();
}

const std::string& DefaultBundle()
{
    static const std::string bundle = RUVOV_DEFAULT_BUNDLE;
    return bundle;
}

// The scene and clocks at each shown frame.
struct FirstRunStamp
{
    std::string scene;
    FrameClockStamp clocks;
};
std::vector<FirstRunStamp> gFirstRunStamps;

void StampFirstRunFrame(int)
{
    FirstRunStamp stamp;
    // The engine's own name: the script call is not registered when the
    // empty scene's run comes first.
    stamp.scene = GetLoadedLevelName();
    stamp.clocks = ReadFrameClocks();
    gFirstRunStamps.push_back(stamp);
}

struct SceneTimes
{
    double total = 0, worst = 0;
    long frames = 0;
};

void RunFirstRun(benchmark::State& state, const std::string& (*bundle)(), const std::string& touches, int frames)
{
    LogCapture quiet;
    TempFolder home;
    const std::string previousBundle = GetApplicationBundlePath();
    SetApplicationHomePath(home.Path());
    SetApplicationBundlePath(bundle());
    AddInternalCallArea({&InstallZoltNativeFakes, &NoFirstRunBenchFailures});
    const DeviceProfile savedProfile = GetDeviceProfile();
    DeviceProfile profile = savedProfile;
    profile.screenWidth = 384;
    profile.screenHeight = 512;
    profile.reachabilityFlags = 0;
    SetDeviceProfile(profile);
    std::map<std::string, SceneTimes> scenes;
    double wall = 0;
    long timed = 0;
    for (auto _ : state)
    {
        fs::remove_all(home.Path() + "/Documents");
        fs::remove_all(home.Path() + "/Library");
        gFirstRunStamps.clear();
        benchmark::DoNotOptimize(RunPlayerEngine(bundle(), frames, touches, {}, &StampFirstRunFrame));
        double cpuTotal = 0;
        for (size_t i = 1; i < gFirstRunStamps.size(); ++i)
        {
            const double cpu = SecondsBetween(gFirstRunStamps[i - 1].clocks.cpu, gFirstRunStamps[i].clocks.cpu);
            SceneTimes& times = scenes[gFirstRunStamps[i].scene];
            times.total += cpu;
            times.worst = std::max(times.worst, cpu);
            ++times.frames;
            cpuTotal += cpu;
        }
        if (gFirstRunStamps.size() < 2)
        {
            state.SkipWithError("the player ran too few frames");
            break;
        }
        wall += SecondsBetween(gFirstRunStamps.front().clocks.wall, gFirstRunStamps.back().clocks.wall);
        timed += long(gFirstRunStamps.size()) - 1;
        state.SetIterationTime(cpuTotal / double(gFirstRunStamps.size() - 1));
    }
    SetDeviceProfile(savedProfile);
    SetApplicationBundlePath(previousBundle);
    for (const auto& [name, times] : scenes)
    {
        const std::string scene = name.empty() ? "unnamed" : name;
        state.counters[scene + ".meanMs"] = times.total / double(times.frames) * 1e3;
        state.counters[scene + ".worstMs"] = times.worst * 1e3;
    }
    state.counters["wallMsPerFrame"] = timed > 0 ? wall / double(timed) * 1e3 : 0.0;
}

void BM_FirstRunFrame(benchmark::State& state)
{
    RunFirstRun(state, &DefaultBundle, RUVOV_CONTENT_DIR "/Touches/first-run.txt", kFirstRunBenchFrames);
}
BENCHMARK(BM_FirstRunFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FirstRunEmptySceneFrame(benchmark::State& state) { RunFirstRun(state, &EmptyBundle, "", 600); }
BENCHMARK(BM_FirstRunEmptySceneFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace
