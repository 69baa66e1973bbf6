// A playing frame of the classroom level with the failed popup and the
// cover open over it, beside the same frame without them: the benchmark
// level of the classroom bundle, rendering off, one engine frame of the test
// player per iteration after the count-in. Its time is the game's scripts
// (the popup's behaviours, its buttons, the cover's fade among them) with
// the engine's frame work beneath them.
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "Game/Classroom/GameController.h"
#include "Game/GameImage.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"
#include "Sdk/Scripts/Testing/SdkPlayerTest.h"

namespace
{
namespace fs = std::filesystem;

// Past the count-in; the popup grows in the frames before the timed ones.
constexpr int kPopupWarmFrames = 330;
constexpr int kPopupSettleFrames = 60;
constexpr int kPopupTimedFrames = 1500;

const std::string& PopupLevelBundle()
{
    static TempFolder folder;
    static const std::string bundle = [] {
        const std::string copy = folder.Path() + "/BundleClassroom";
        fs::copy(RUVOV_CLASSROOM_BUNDLE, copy, fs::copy_options::recursive);
        fs::copy_file(RUVOV_CONTENT_DIR "/Fixtures/ClassroomLevels/Benchmark.plist", copy + "/Data/Raw/Info.plist",
                      fs::copy_options::overwrite_existing);
        return copy;
    }();
    return bundle;
}

// The failed popup as the level makes it, and the controller's cover shown
// and fading in, while play goes on.
void OpenPopupAndCover()
{
    Ref<GameController> controller = GameController::GetInstance();
    DivivUvozev::Object::Instantiate(
        DivivUvozev::Resources::Load(System::String::New("Prefabs/popups/BustedPopup")));
    if (controller.Get() && controller->_coverPopUp.Get())
        controller->_coverPopUp->SetActive(true);
}

void RunPlayingFrames(benchmark::State& state, bool withPopup)
{
    LogCapture quiet;
    TempFolder home;
    const std::string previousBundle = GetApplicationBundlePath();
    SetApplicationHomePath(home.Path());
    SetApplicationBundlePath(PopupLevelBundle());
    UseZoltNativeFakesInPlayerRuns();
    InstallPlayerScriptingHooks(&RegisterGameImages);
    {
        TestPlayer player;
        if (!player.BootBundle(PopupLevelBundle()))
            state.SkipWithError("the bundle did not boot");
        else
        {
            player.StepFrames(kPopupWarmFrames);
            if (withPopup)
                OpenPopupAndCover();
            player.StepFrames(kPopupSettleFrames);
            for (auto _ : state)
                player.StepFrames(1);
            Ref<GameController> controller = GameController::GetInstance();
            if (!controller.Get() || !controller->IsPlaying())
                state.SkipWithError("the level was not playing through the timed frames");
            player.Shutdown();
        }
    }
    SetApplicationBundlePath(previousBundle);
}

void BM_PlayingFrameWithPopupAndCover(benchmark::State& state) { RunPlayingFrames(state, true); }
BENCHMARK(BM_PlayingFrameWithPopupAndCover)->Unit(benchmark::kMicrosecond)->Iterations(kPopupTimedFrames);

void BM_PlayingFrameWithoutPopup(benchmark::State& state) { RunPlayingFrames(state, false); }
BENCHMARK(BM_PlayingFrameWithoutPopup)->Unit(benchmark::kMicrosecond)->Iterations(kPopupTimedFrames);
} // namespace
