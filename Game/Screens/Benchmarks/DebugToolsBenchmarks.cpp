// The memory overlay's list of 1,200 loaded objects beside the engine's
// search for them alone; and a frame with the debug-only children switch
// over 20 children and the HUD button's blink beside the same frame
// without them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Game/Kit/Testing/KitScene.h"
#include "Game/Map/XmasHudButtonBlink.h"
#include "Game/Screens/ActivateIfDebug.h"
#include "Game/Screens/DetectLeaks.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Rendering/Texture2D.h"
#include "ScriptAPI/UI/Core/Image.h"

namespace
{
using DivivUvozev::GameObject;
using System::String;

constexpr int kDebugBenchObjects = 1200;

void DebugBenchObjects()
{
    for (int i = 0; i < kDebugBenchObjects; ++i)
        GameObject::New(String::New("Object" + std::to_string(i)));
}

void BM_FindObjectsOfTypeAll1200(benchmark::State& state)
{
    InKitScene(state, [&](KitScene&) {
        DebugBenchObjects();
        RunCountingAllocations(state, [&] {
            benchmark::DoNotOptimize(
                DivivUvozev::Resources::FindObjectsOfTypeAll(DivivUvozev::TypeOf<GameObject>()).Get());
        });
    });
}
BENCHMARK(BM_FindObjectsOfTypeAll1200);

void BM_DetectLeaksList1200(benchmark::State& state)
{
    InKitScene(state, [&](KitScene&) {
        DebugBenchObjects();
        RunCountingAllocations(state, [&] {
            benchmark::DoNotOptimize(
                DetectLeaks::ListParts(DivivUvozev::Resources::FindObjectsOfTypeAll(DivivUvozev::TypeOf<GameObject>())));
        });
    });
}
BENCHMARK(BM_DetectLeaksList1200);

// A panel of 20 children; with the tools, the switch on it and a blinking button.
void DebugBenchFrame(benchmark::State& state, bool withTools)
{
    InKitScene(state, [&](KitScene& scene) {
        Ref<GameObject> panel = GameObject::New(String::New("DebugUI"));
        for (int i = 0; i < 20; ++i)
            GameObject::New(String::New("Debug" + std::to_string(i)))->transform()->SetParent(panel->transform());
        if (withTools)
        {
            panel->AddComponent<ActivateIfDebug>();
            Ref<GameObject> hud = GameObject::New(String::New("XmasButton"));
            hud->SetActive(false);
            Ref<XmasHudButtonBlink> blink = hud->AddComponent<XmasHudButtonBlink>();
            blink->myImage = hud->AddComponent<DivivUvozev::UI::Image>();
            blink->sprites = System::ArrayOf<Ref<DivivUvozev::Sprite>>::New(2);
            for (int i = 0; i < 2; ++i)
                blink->sprites[std::size_t(i)] = DivivUvozev::Sprite::Create(
                    DivivUvozev::Texture2D::New(4, 4), DivivUvozev::Rect(0, 0, 4, 4), {0.5f, 0.5f}, 100);
            blink->SwapTime = 1.0f / 60;  // a swap every frame: the blink's worst case
            hud->SetActive(true);
        }
        scene.StepFrames(2);
        RunCountingAllocations(state, [&] { scene.StepFrames(1); });
    });
}
BENCHMARK_CAPTURE(DebugBenchFrame, without_tools, false);
BENCHMARK_CAPTURE(DebugBenchFrame, with_debug_children_and_blink, true);
} // namespace
