// Finding the level controller by its tag in a scene of 1,000 objects, as
// every classroom behaviour does at start and on rare events, beside the
// null test of a reference held once; both count their allocations.
#include <vector>

#include <benchmark/benchmark.h>

#include "Game/Classroom/GameController.h"
#include "Game/Kit/Testing/KitScene.h"
#include "ScriptAPI/Core/GameObject.h"

namespace
{
using DivivUvozev::GameObject;

constexpr int kSceneObjects = 1000;

// 999 plain objects and the controller's, made last; the controller.
Ref<GameController> ClassroomOfAThousand(std::vector<Ref<GameObject>>& objects)
{
    for (int i = 0; i < kSceneObjects - 1; ++i)
        objects.push_back(GameObject::New(System::String::New("Prop" + std::to_string(i))));
    objects.push_back(GameObject::New(System::String::New("GameController")));
    objects.back()->set_tag(System::String::New("GameController"));
    return objects.back()->AddComponent<GameController>();
}

void BM_GetInstanceByTag(benchmark::State& state)
{
    InKitScene(state, [&](KitScene&) {
        std::vector<Ref<GameObject>> objects;
        if (!ClassroomOfAThousand(objects).Get())
            return state.SkipWithError("no controller");
        RunCountingAllocations(state, [] { benchmark::DoNotOptimize(GameController::GetInstance().Get()); });
    });
}

void BM_HeldReferenceNullTest(benchmark::State& state)
{
    InKitScene(state, [&](KitScene&) {
        std::vector<Ref<GameObject>> objects;
        const Ref<GameController> held = ClassroomOfAThousand(objects);
        if (!held.Get())
            return state.SkipWithError("no controller");
        RunCountingAllocations(state, [&] {
            bool present = held.Get() != nullptr;
            benchmark::DoNotOptimize(present);
        });
    });
}

BENCHMARK(BM_GetInstanceByTag);
BENCHMARK(BM_HeldReferenceNullTest);
} // namespace
