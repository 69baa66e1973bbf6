// The configuration's parse and merge of a 1,000-key document beside the
// JSON library's parse alone, and a frame of the player while the network
// check's polling loop rests beside a frame without it.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "Game/GameImage.h"
#include "Game/Kit/ZQUNetworkCheck.h"
#include "Game/Kit/ZQURemoteConfigAsFile.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Objects/ObjectTypes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"

namespace
{
std::string ThousandKeyDocument()
{
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    for (int i = 0; i < 1000; ++i)
    {
        const std::string key = "key" + std::to_string(i);
        switch (i % 4)
        {
        case 0: document[key] = i; break;
        case 1: document[key] = i * 0.5; break;
        case 2: document[key] = "value " + std::to_string(i); break;
        default: document[key] = (i % 8) == 3; break;
        }
    }
    return document.dump();
}

void BM_LibraryParseThousandKeys(benchmark::State& state)
{
    const std::string text = ThousandKeyDocument();
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
}
BENCHMARK(BM_LibraryParseThousandKeys);

void BM_ConfigParseAndMergeThousandKeys(benchmark::State& state)
{
    if (!ScriptRuntime::IsInitialized())
        ScriptRuntime::Initialize("bench");
    RegisterGameImages();
    const Ref<System::String> text = System::String::New(ThousandKeyDocument());
    Ref<ZQURemoteConfigAsFile::JsonObject> merged = MakeRef<ZQURemoteConfigAsFile::JsonObject>();
    for (auto _ : state)
        benchmark::DoNotOptimize(ZQURemoteConfigAsFile::MergeJson(*merged, text));
}
BENCHMARK(BM_ConfigParseAndMergeThousandKeys);

// A booted test player, with or without the network check's loop resting
// between probes (the probe address refuses at once).
void StepFramesWithPolling(benchmark::State& state, bool polling)
{
    LogCapture quiet;
    TempFolder home, bundle;
    SetApplicationHomePath(home.Path());
    InstallPlayerScriptingHooks(&RegisterGameImages);
    WriteTestBundle(bundle.Path());
    TestPlayer player;
    if (!player.BootBundle(bundle.Path()))
    {
        state.SkipWithError("the test player did not boot");
        return;
    }
    MonoManager& mono = GetMonoManager();
    mono.GetAssemblyNames() = {"DivivUvozev.dll", "Game.dll"};
    mono.AwakeFromLoad(kDefaultAwakeFromLoad);
    ResetGameStatics();
    if (polling)
    {
        ZQUNetworkCheck::SetUrlToCheck(System::String::New("http://127.0.0.1:1/"));
        ZQUNetworkCheck::Instance();
        player.StepFrames(30);  // the refused probe has ended: the loop rests
    }
    for (auto _ : state)
        player.StepFrames(1, 1.0 / 600.0);  // short frames: the 5 s rest lasts the whole run
    player.Shutdown();
    ResetGameStatics();
}

void BM_FrameWithoutNetworkCheck(benchmark::State& state) { StepFramesWithPolling(state, false); }
BENCHMARK(BM_FrameWithoutNetworkCheck)->Iterations(2000);
void BM_FrameWithNetworkCheckResting(benchmark::State& state) { StepFramesWithPolling(state, true); }
BENCHMARK(BM_FrameWithNetworkCheckResting)->Iterations(2000);
} // namespace
