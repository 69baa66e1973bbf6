// Building each shipped level's scene, rendering off: the level's one-room
// bundle booted with the level chosen, its classroom scene loaded and the
// scene builder's set-up of the level from its data, up to the end of the
// scene's first frame (the level controller up, its first popup or the
// count-in begun). Level 1 is the baseline every other level is read
// against; each level builds in its own room, so the rooms' own costs show.
#include <string>

#include <benchmark/benchmark.h>

#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Testing/BundleRunScope.h"
#include "Game/Classroom/Testing/ShippedLevelList.h"
#include "Game/Map/MapInitializer.h"
#include "Game/Screens/Testing/UnrenderedPlayerRun.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/PlayerPrefs.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Base/Testing/LogCapture.h"

namespace
{
// The screen only places touches: nothing is drawn.
constexpr int kScreenWidth = 1536;
constexpr int kScreenHeight = 2048;
// Far more frames than a scene takes to come up.
constexpr int kFrameLimit = 30;

// Boots the level's bundle with level `levelIndex` chosen; true once the
// level controller of its scene has had its first frame.
bool BuildLevelScene(const std::string& bundle, int levelIndex)
{
    ::PlayerPrefs::DeleteAll();
    ::PlayerPrefs::SetInt("currentLevel", levelIndex);
    bool built = false;
    std::string error;
    UnrenderedRun run{bundle, {}, kFrameLimit, kScreenWidth, kScreenHeight, nullptr,
                      [&built] { return built = GameController::GetInstance() != nullptr; }};
    return PlayUnrendered(run, error) && built;
}

void BM_LevelSceneBuild(benchmark::State& state)
{
    const int number = int(state.range(0));
    if (size_t(number) > ShippedLevels().size())
    {
        state.SkipWithError("no such level in the shipped data");
        return;
    }
    const ShippedLevel& level = ShippedLevels()[size_t(number - 1)];
    const std::string bundle = RoomBundleOf(level.room);
    if (bundle.empty())
    {
        state.SkipWithError(("no bundle for the room " + level.room).c_str());
        return;
    }
    LogCapture quiet;
    BundleRunScope scope(kScreenWidth, kScreenHeight);
    TempFolder home;
    SetApplicationHomePath(home.Path());
    SetApplicationBundlePath(bundle);
    for (auto _ : state)
        if (!BuildLevelScene(bundle, number - 1))
        {
            state.SkipWithError("the level's scene did not come up");
            break;
        }
    state.SetLabel(level.room);
}
BENCHMARK(BM_LevelSceneBuild)->DenseRange(1, BrenvikRuvov::Map::MapInitializer::kRegularLevels)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(3);
} // namespace
