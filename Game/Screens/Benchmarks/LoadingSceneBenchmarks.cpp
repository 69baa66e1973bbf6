// One player frame of the loading scene while it loads (the bar check every
// 0.3 s, the texts every 1.5 s, both as coroutines) beside one frame of an
// empty scene.
#include <benchmark/benchmark.h>

#include "Game/Classroom/LevelDownloader.h"
#include "Game/Kit/Testing/KitScene.h"
#include "Game/Screens/FirstLoadingScene.h"
#include "ScriptAPI/Core/GameObject.h"

namespace
{
using DivivUvozev::GameObject;
using System::String;

void BM_EmptySceneFrame(benchmark::State& state)
{
    InKitScene(state, [&](KitScene& scene) {
        scene.StepFrames(1);
        for (auto _ : state)
            scene.StepFrames(1);
    });
}
BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMicrosecond);

void BM_LoadingSceneFrame(benchmark::State& state)
{
    InKitScene(state, [&](KitScene& scene) {
        Ref<FirstLoadingScene> loading = GameObject::New(String::New("Loading"))->AddComponent<FirstLoadingScene>();
        loading->loadingBarGo = GameObject::New(String::New("Bar"));
        loading->controlsGo = GameObject::New(String::New("Controls"));
        loading->loadingText = GameObject::New(String::New("Text"))->AddComponent<DivivUvozev::TextMesh>();
        loading->loadingTextOutline = GameObject::New(String::New("Outline"))->AddComponent<DivivUvozev::TextMesh>();
        loading->levelDownloaderRef = GameObject::New(String::New("Downloader"))->AddComponent<LevelDownloader>();
        scene.StepFrames(1);
        for (auto _ : state)
            scene.StepFrames(1);
    });
}
BENCHMARK(BM_LoadingSceneFrame)->Unit(benchmark::kMicrosecond);
} // namespace
