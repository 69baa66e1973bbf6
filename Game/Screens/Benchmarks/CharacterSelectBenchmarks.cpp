// One player frame of the character-select scene (two hero options with
// their frames and animators, and the scene controller) beside one frame
// of an empty scene.
#include <benchmark/benchmark.h>

#include "Game/Kit/Testing/KitScene.h"
#include "Game/Screens/CharacterSelectScr.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"

namespace
{
using DivivUvozev::GameObject;
using System::String;

Ref<CharacterOpn> BenchOption(const char* name)
{
    Ref<GameObject> holder = GameObject::New(String::New(name));
    Ref<GameObject> frame = GameObject::New(String::New("frame"));
    frame->transform()->set_parent(holder->transform());
    Ref<DivivUvozev::Animator> animator = holder->AddComponent<DivivUvozev::Animator>();
    holder->SetActive(false);
    Ref<CharacterOpn> option = holder->AddComponent<CharacterOpn>();
    option->animator = animator;
    option->frame = frame;
    holder->SetActive(true);
    return option;
}

void BM_CharacterSelectFrame(benchmark::State& state)
{
    InKitScene(state, [&](KitScene& scene) {
        Ref<GameObject> holder = GameObject::New(String::New("CharacterSelectScr"));
        holder->SetActive(false);
        Ref<CharacterSelectScr> screen = holder->AddComponent<CharacterSelectScr>();
        screen->options = System::ArrayOf<Ref<CharacterOpn>>::New(2);
        screen->options[0] = BenchOption("Jory");
        screen->options[1] = BenchOption("Duvur");
        holder->SetActive(true);
        scene.StepFrames(40);  // past the options' first half second
        for (auto _ : state)
            scene.StepFrames(1);
    });
}
BENCHMARK(BM_CharacterSelectFrame)->Unit(benchmark::kMicrosecond);

// The baseline: a frame of the same player with nothing in the scene.
void BM_EmptySceneFrame(benchmark::State& state)
{
    InKitScene(state, [&](KitScene& scene) {
        scene.StepFrames(40);
        for (auto _ : state)
            scene.StepFrames(1);
    });
}
BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMicrosecond);
} // namespace
