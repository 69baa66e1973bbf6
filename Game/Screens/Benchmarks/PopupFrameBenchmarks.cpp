// The popups' share of a frame's script work: the cover's fade step, a
// count-in step growing back to size and the tween runner moving a popup
// that grows and shrinks without end, beside the same frame's tween step
// with nothing running. Both count their allocations.
#include <benchmark/benchmark.h>

#include "Game/Kit/Testing/KitScene.h"
#include "Game/Screens/PopUpFadeInOutSc.h"
#include "Game/Screens/PopUpTextMextMeshSc.h"
#include "Game/Tween/Tween.h"
#include "Game/Tween/TweenRunner.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace
{
using DivivUvozev::GameObject;
constexpr float kFrame = 1.0f / 60.0f;

void BM_FrameWithPopups(benchmark::State& state)
{
    InKitScene(state, [&](KitScene&) {
        Ref<GameObject> cover = GameObject::New(System::String::New("Cover"));
        cover->AddComponent<DivivUvozev::SpriteRenderer>()->set_color({0, 0, 0, 0.6f});
        Ref<PopUpFadeInOutSc> fade = cover->AddComponent<PopUpFadeInOutSc>();
        fade->Start();
        fade->_initialAlpha = 2;  // keeps stepping up: the fade's busiest frame
        Ref<GameObject> popup = GameObject::New(System::String::New("PausePopup"));
        Tween::Scale(popup, {1, 1, 1}, 0.4f)->SetPingPongForever();
        Ref<GameObject> number = GameObject::New(System::String::New("Ready"));
        number->AddComponent<DivivUvozev::SpriteRenderer>();
        Ref<PopUpTextMextMeshSc> step = number->AddComponent<PopUpTextMextMeshSc>();
        step->Start();
        RunCountingAllocations(state, [&] {
            fade->Update();
            step->StartAnimate();
            step->Update();
            TweenRunner::Get().Step(kFrame);
        });
    });
}

void BM_FrameWithoutPopups(benchmark::State& state)
{
    InKitScene(state, [&](KitScene&) { RunCountingAllocations(state, [] { TweenRunner::Get().Step(kFrame); }); });
}

BENCHMARK(BM_FrameWithPopups);
BENCHMARK(BM_FrameWithoutPopups);
} // namespace
