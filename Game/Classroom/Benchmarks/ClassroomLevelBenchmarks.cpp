// A 60 s classroom level played from the classroom bundle (and the same
// level in the walking teacher's room and the third room): every seat taken
// (eight classmates and the hero), the teacher looking round with her beam
// (it never catches) and power-ups on the board, beside the empty scene in
// the same run. With rendering off, one engine frame of the test player per
// iteration: its time is the game's scripts with the engine's frame work
// beneath them, the worst frame a counter; the test player feeds no touches,
// so the hero stays seated there. With rendering on llvmpipe, the player
// loop's main-thread time per shown frame (scripts and render submission)
// and the wall time beside it, a recorded finger held on a classmate so that
// the hero copies through the timed frames.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Classes/PlayerRun.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Player.h"
#include "Game/GameImage.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/DeviceProfile.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Player/Testing/FrameClockStamp.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "ScriptAPI/Core/GameObject.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"

namespace
{
namespace fs = std::filesystem;

// Frames before timing: the countdown (about 250 frames) and the hero's walk.
constexpr int kLevelWarmFrames = 330;
// Frames timed with rendering off: the rest of the 60 s level but its end.
constexpr int kLevelTimedFrames = 3000;
// The player program's frames with rendering, the last kRenderedTimedFrames timed.
constexpr int kRenderedFrames = 600;
constexpr int kRenderedTimedFrames = 240;

// A copy of a one-room bundle with that room's benchmark level as its level data.
std::string BenchmarkBundleOf(TempFolder& folder, const char* bundle, const char* levels)
{
    const std::string copy = folder.Path() + "/" + fs::path(bundle).filename().string();
    fs::copy(bundle, copy, fs::copy_options::recursive);
    fs::copy_file(std::string(RUVOV_CONTENT_DIR "/Fixtures/") + levels + "/Benchmark.plist",
                  copy + "/Data/Raw/Info.plist", fs::copy_options::overwrite_existing);
    return copy;
}

// The first room: the classroom bundle with the benchmark level.
const std::string& BenchmarkLevelBundle()
{
    static TempFolder folder;
    static const std::string bundle = BenchmarkBundleOf(folder, RUVOV_CLASSROOM_BUNDLE, "ClassroomLevels");
    return bundle;
}

// The walking teacher's room and the third room, the same level in each.
const std::string& WalkingClassBenchmarkBundle()
{
    static TempFolder folder;
    static const std::string bundle = BenchmarkBundleOf(folder, RUVOV_WALKING_CLASS_BUNDLE, "WalkingClassLevels");
    return bundle;
}

const std::string& Classroom3BenchmarkBundle()
{
    static TempFolder folder;
    static const std::string bundle = BenchmarkBundleOf(folder, RUVOV_CLASSROOM3_BUNDLE, "Classroom3Levels");
    return bundle;
}

const std::string& EmptySceneBundle()
{
    static TempFolder folder;
    static const bool written = WriteTestBundle(folder.Path(), {{}, {"Main Camera"}});
    (void)written;
    return folder.Path();
}

// Where a run plays: the console kept in the log capture, a fresh home, the
// bundle made and set as the application's (its streaming assets), the SDK's
// native stand-ins; the previous bundle path back afterwards.
struct LevelRunPlace
{
    LogCapture quiet;
    TempFolder home;
    const std::string& bundle;
    const std::string previousBundle = GetApplicationBundlePath();

    explicit LevelRunPlace(const std::string& (*makeBundle)()) : bundle(makeBundle())
    {
        SetApplicationHomePath(home.Path());
        SetApplicationBundlePath(bundle);
        UseZoltNativeFakesInPlayerRuns();
    }
    ~LevelRunPlace() { SetApplicationBundlePath(previousBundle); }
};

// Rendering off: one engine frame per iteration after the warm frames.
void RunLevelFrames(benchmark::State& state, const std::string& (*makeBundle)(), bool level)
{
    LevelRunPlace place(makeBundle);
    InstallPlayerScriptingHooks(&RegisterGameImages);
    TestPlayer player;
    double worst = 0;
    {
        if (!player.BootBundle(place.bundle))
        {
            state.SkipWithError("the bundle did not boot");
            return;
        }
        player.StepFrames(kLevelWarmFrames);
        for (auto _ : state)
        {
            const auto start = std::chrono::steady_clock::now();
            player.StepFrames(1);
            worst = std::max(worst, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        if (level && !GameController::GetInstance()->IsPlaying())
            state.SkipWithError(("the level ended before the timed frames did: state " +
                                 std::to_string(int(GameController::GetInstance()->GetGameState())) + " fail " +
                                 std::to_string(int(GameController::GetInstance()->GetGameFailType()))).c_str());
        player.Shutdown();
    }
    state.counters["worstFrameUs"] = worst;
}

void BM_ClassroomLevelFrame(benchmark::State& state) { RunLevelFrames(state, &BenchmarkLevelBundle, true); }
BENCHMARK(BM_ClassroomLevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(kLevelTimedFrames);

// The new rooms beside the first one: their frames should cost what its do.
void BM_WalkingClassLevelFrame(benchmark::State& state) { RunLevelFrames(state, &WalkingClassBenchmarkBundle, true); }
BENCHMARK(BM_WalkingClassLevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(kLevelTimedFrames);

void BM_Classroom3LevelFrame(benchmark::State& state) { RunLevelFrames(state, &Classroom3BenchmarkBundle, true); }
BENCHMARK(BM_Classroom3LevelFrame)->Unit(benchmark::kMicrosecond)->Iterations(kLevelTimedFrames);

void BM_ClassroomEmptySceneFrame(benchmark::State& state) { RunLevelFrames(state, &EmptySceneBundle, false); }
BENCHMARK(BM_ClassroomEmptySceneFrame)->Unit(benchmark::kMicrosecond)->Iterations(kLevelTimedFrames);

// Rendering on: the main thread's CPU time and the wall time at each shown frame.
std::vector<FrameClockStamp> gLevelClock;

bool gWatchHero = false;  // only the level has one
bool gHeroCopyingAtTheEnd = false;

void StampLevelFrame(int shownFrames)
{
    if (gWatchHero && shownFrames == kRenderedFrames - 1)
        if (Ref<Brenvik::Player> hero = Brenvik::Player::GetInstance(); hero.Get())
            gHeroCopyingAtTheEnd = hero->IsCheating();
    gLevelClock.push_back(ReadFrameClocks());
}

void RunRenderedLevel(benchmark::State& state, const std::string& (*makeBundle)(), const std::string& touches)
{
    LevelRunPlace place(makeBundle);
    std::string touchFile;
    if (!touches.empty())
    {
        touchFile = place.home.Path() + "/touches.txt";
        std::FILE* file = std::fopen(touchFile.c_str(), "w");
        std::fputs(touches.c_str(), file);
        std::fclose(file);
    }
    // The game's portrait screen, a view point per pixel, as the touches give it.
    const DeviceProfile savedProfile = GetDeviceProfile();
    DeviceProfile profile = savedProfile;
    profile.screenWidth = 1536;
    profile.screenHeight = 2048;
    SetDeviceProfile(profile);
    double wallTotal = 0;
    long framesTimed = 0;
    for (auto _ : state)
    {
        gLevelClock.clear();
        gWatchHero = !touches.empty();
        gHeroCopyingAtTheEnd = false;
        benchmark::DoNotOptimize(RunPlayerEngine(place.bundle, kRenderedFrames, touchFile, {}, &StampLevelFrame));
        const size_t stamps = gLevelClock.size();
        if (stamps < size_t(kRenderedTimedFrames) + 1)
        {
            state.SkipWithError("the player ran too few frames");
            break;
        }
        const size_t from = stamps - 1 - size_t(kRenderedTimedFrames);
        state.SetIterationTime(SecondsBetween(gLevelClock[from].cpu, gLevelClock.back().cpu) / kRenderedTimedFrames);
        wallTotal += SecondsBetween(gLevelClock[from].wall, gLevelClock.back().wall);
        framesTimed += kRenderedTimedFrames;
    }
    SetDeviceProfile(savedProfile);
    state.counters["wallUsPerFrame"] = framesTimed > 0 ? wallTotal / double(framesTimed) * 1e6 : 0.0;
    state.counters["heroCopyingAtEnd"] = gHeroCopyingAtTheEnd ? 1 : 0;
}

// A finger held on the classmate at table 5 from the end of the countdown.
constexpr const char* kCopyingTouches = "touch 270 0 began 780 1328\n";

void BM_ClassroomLevelRenderedFrame(benchmark::State& state)
{
    RunRenderedLevel(state, &BenchmarkLevelBundle, kCopyingTouches);
}
BENCHMARK(BM_ClassroomLevelRenderedFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2);

void BM_ClassroomEmptySceneRenderedFrame(benchmark::State& state) { RunRenderedLevel(state, &EmptySceneBundle, ""); }
BENCHMARK(BM_ClassroomEmptySceneRenderedFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2);
} // namespace
