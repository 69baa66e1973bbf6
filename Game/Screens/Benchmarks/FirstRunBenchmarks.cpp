// The default bundle's first run (Content/Touches/first-run.txt) played
// twice: in the test player with rendering off (the scripts and the
// engine's frame work alone) and in the player program with rendering on
// llvmpipe (render submission too), each beside an empty scene in the same
// run. The main thread's CPU time between frames is attributed to the scene
// shown; each scene's mean and worst are counters in milliseconds, with the
// wall time per frame beside them. Both runs take the file's touches
// through the shell's recorded-input driver.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Classes/PlayerRun.h"
#include "Game/Screens/Testing/FirstRunDevice.h"
#include "Game/Screens/Testing/UnrenderedPlayerRun.h"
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
constexpr int kFirstRunBenchFrames = 2250;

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

// What one benchmark gathers over its runs.
struct FirstRunTimes
{
    std::map<std::string, SceneTimes> scenes;
    double wall = 0;
    long timed = 0;
};

// Adds one run's stamps; false when it ran too few frames to time.
bool AddRunTimes(benchmark::State& state, FirstRunTimes& times)
{
    if (gFirstRunStamps.size() < 2)
    {
        state.SkipWithError("the player ran too few frames");
        return false;
    }
    double cpuTotal = 0;
    for (size_t i = 1; i < gFirstRunStamps.size(); ++i)
    {
        const double cpu = SecondsBetween(gFirstRunStamps[i - 1].clocks.cpu, gFirstRunStamps[i].clocks.cpu);
        SceneTimes& scene = times.scenes[gFirstRunStamps[i].scene];
        scene.total += cpu;
        scene.worst = std::max(scene.worst, cpu);
        ++scene.frames;
        cpuTotal += cpu;
    }
    times.wall += SecondsBetween(gFirstRunStamps.front().clocks.wall, gFirstRunStamps.back().clocks.wall);
    times.timed += long(gFirstRunStamps.size()) - 1;
    state.SetIterationTime(cpuTotal / double(gFirstRunStamps.size() - 1));
    return true;
}

void ReportRunTimes(benchmark::State& state, const FirstRunTimes& times)
{
    for (const auto& [name, scene] : times.scenes)
    {
        const std::string label = name.empty() ? "unnamed" : name;
        state.counters[label + ".meanMs"] = scene.total / double(scene.frames) * 1e3;
        state.counters[label + ".worstMs"] = scene.worst * 1e3;
        state.counters[label + ".frames"] = double(scene.frames);
    }
    state.counters["wallMsPerFrame"] = times.timed > 0 ? times.wall / double(times.timed) * 1e3 : 0.0;
}

// A fresh install in a temporary home on the game's 384 x 512 screen,
// offline, with the services' stand-ins; restored when it ends. Its
// calendar starts where the recorded runs' does: the game seeds its random
// draws from the clock's milliseconds, and a calendar at the host's time
// would play another game than the one the touches were recorded on.
class FirstRunPlace
{
public:
    explicit FirstRunPlace(const std::string& bundle) : m_PreviousBundle(GetApplicationBundlePath())
    {
        SetApplicationHomePath(m_Home.Path());
        SetApplicationBundlePath(bundle);
        UseZoltNativeFakesInPlayerRuns();
        UseFirstRunDevice(m_Home.Path(), 0);
        DeviceProfile profile = GetDeviceProfile();
        profile.calendarTime = "2026-01-05T09:00:00Z";
        SetDeviceProfile(profile);
    }
    ~FirstRunPlace()
    {
        SetDeviceProfile(m_SavedProfile);
        SetApplicationBundlePath(m_PreviousBundle);
    }
    // Forgets what the last run saved: preferences, save files and caches.
    void FreshInstall()
    {
        ForgetPreviousRuns(m_Home.Path());
        gFirstRunStamps.clear();
    }

private:
    LogCapture m_Quiet;
    TempFolder m_Home;
    std::string m_PreviousBundle;
    DeviceProfile m_SavedProfile = GetDeviceProfile();
};

// The player program's run with rendering: the shell feeds the touches and
// calls the stamp between shown frames.
void RunFirstRunRendered(benchmark::State& state, const std::string& (*bundle)(), const std::string& touches,
                         int frames)
{
    FirstRunPlace place(bundle());
    FirstRunTimes times;
    for (auto _ : state)
    {
        place.FreshInstall();
        benchmark::DoNotOptimize(RunPlayerEngine(bundle(), frames, touches, {}, &StampFirstRunFrame));
        if (!AddRunTimes(state, times))
            break;
    }
    ReportRunTimes(state, times);
}

// The test player's run, rendering off: the touches played as the shell
// plays them, the stamp after each frame.
// endScene (none when empty): the scene the file's run ends on; the label
// names the scene the run ended on, and says so when it is another, so that
// a run that stopped early is not taken for the whole run.
void RunFirstRunUnrendered(benchmark::State& state, const std::string& (*bundle)(), const std::string& touches,
                           int frames, const std::string& endScene = {})
{
    FirstRunPlace place(bundle());
    FirstRunTimes times;
    for (auto _ : state)
    {
        place.FreshInstall();
        std::string error;
        if (!PlayUnrendered({bundle(), touches, frames, kFirstRunScreenWidth, kFirstRunScreenHeight,
                             &StampFirstRunFrame},
                            error))
        {
            state.SkipWithError(error.c_str());
            break;
        }
        if (!endScene.empty() && !gFirstRunStamps.empty())
        {
            const std::string& last = gFirstRunStamps.back().scene;
            state.SetLabel("ended on " + last + (last == endScene ? "" : ", not " + endScene));
        }
        if (!AddRunTimes(state, times))
            break;
    }
    ReportRunTimes(state, times);
}

void BM_FirstRunFrameRenderingOff(benchmark::State& state)
{
    RunFirstRunUnrendered(state, &DefaultBundle, RUVOV_CONTENT_DIR "/Touches/first-run.txt", kFirstRunBenchFrames);
}
BENCHMARK(BM_FirstRunFrameRenderingOff)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The first-gate run (Content/Touches/first-gate.txt) for as long as its
// header says: every scene to the map past level 11, each scene's mean and
// worst frame.
int FirstGateFrames()
{
    std::ifstream file(RUVOV_CONTENT_DIR "/Touches/first-gate.txt");
    for (std::string line; std::getline(file, line);)
        if (int frames = 0; std::sscanf(line.c_str(), "# Played for %d frames.", &frames) == 1)
            return frames;
    return 0;
}

void BM_FirstGateFrameRenderingOff(benchmark::State& state)
{
    RunFirstRunUnrendered(state, &DefaultBundle, RUVOV_CONTENT_DIR "/Touches/first-gate.txt", FirstGateFrames(),
                          "MapScene");
}
BENCHMARK(BM_FirstGateFrameRenderingOff)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FirstRunEmptySceneFrameRenderingOff(benchmark::State& state)
{
    RunFirstRunUnrendered(state, &EmptyBundle, "", 600);
}
BENCHMARK(BM_FirstRunEmptySceneFrameRenderingOff)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FirstRunFrame(benchmark::State& state)
{
    RunFirstRunRendered(state, &DefaultBundle, RUVOV_CONTENT_DIR "/Touches/first-run.txt", kFirstRunBenchFrames);
}
BENCHMARK(BM_FirstRunFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FirstRunEmptySceneFrame(benchmark::State& state) { RunFirstRunRendered(state, &EmptyBundle, "", 600); }
BENCHMARK(BM_FirstRunEmptySceneFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace
