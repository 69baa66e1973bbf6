// 100 running tweens stepped once per frame beside a hand-written loop doing
// the same interpolations on the same objects, in the booted player.
#include <vector>

#include <benchmark/benchmark.h>

#include "Game/Kit/Testing/KitScene.h"
#include "Game/Tween/Tween.h"
#include "Game/Tween/TweenRunner.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"

namespace
{
using DivivUvozev::GameObject;
using DivivUvozev::Transform;
using DivivUvozev::Vector3;

// Shared by both benchmarks, so each frame moves the same number of objects by the same time step
// and the two timings can be compared.
constexpr int kTweens = 100;
constexpr float kStep = 1.0f / 60.0f;

std::vector<Ref<GameObject>> MakeObjects()
{
    std::vector<Ref<GameObject>> objects;
    for (int i = 0; i < kTweens; ++i)
        objects.push_back(GameObject::New(System::String::New("Tweened")));
    return objects;
}

void BM_HundredTweensStep(benchmark::State& state)
{
    InKitScene(state, [&](KitScene&) {
        std::vector<Ref<GameObject>> objects = MakeObjects();
        // Each object gets its own x target, from 100 up to 199. The endless ping-pong keeps the
        // load constant: no tween ends, however many steps the benchmark takes.
        for (int i = 0; i < kTweens; ++i)
            Tween::Move(objects[size_t(i)], {100.0f + float(i), 50, 0}, 1)->SetEase(TweenEase::SineInOut)->SetPingPongForever();
        TweenRunner& runner = TweenRunner::Get();
        // Objects and tweens are made before this call, so the repeated work is the runner's step
        // alone.
        RunCountingAllocations(state, [&] { runner.Step(kStep); });
    });
}
BENCHMARK(BM_HundredTweensStep)->Unit(benchmark::kMicrosecond);

// The baseline: the same eased ping-pong moves written out by hand, each
// object with its own clock.
void BM_HundredHandWrittenMoves(benchmark::State& state)
{
    InKitScene(state, [&](KitScene&) {
        std::vector<Ref<GameObject>> objects = MakeObjects();
        std::vector<Ref<Transform>> transforms;
        // Transforms are looked up once here, which keeps the lookup out of the repeated loop.
        for (const Ref<GameObject>& object : objects)
            transforms.push_back(object->transform());
        std::vector<float> elapsed(kTweens, 0.0f);
        std::vector<uint8_t> back(kTweens, 0);
        RunCountingAllocations(state, [&] {
            for (size_t i = 0; i < size_t(kTweens); ++i)
            {
                elapsed[i] += kStep;
                if (elapsed[i] >= 1)
                {
                    // Subtracting 1 instead of resetting to 0 carries the overshoot into the next
                    // leg: 1.01 becomes 0.01 with the direction flipped.
                    elapsed[i] -= 1;
                    back[i] = !back[i];
                }
                // The way back runs the same curve in reverse: 0.25 s into it, the ease is asked
                // for 0.75.
                const float eased = EvaluateTweenEase(TweenEase::SineInOut, back[i] ? 1 - elapsed[i] : elapsed[i]);
                const Vector3 to{100.0f + float(i), 50, 0};
                // The objects start at the origin, so target times eased progress is the whole
                // interpolation.
                transforms[i]->set_position({to.x * eased, to.y * eased, 0});
            }
        });
    });
}
BENCHMARK(BM_HundredHandWrittenMoves)->Unit(benchmark::kMicrosecond);
} // namespace
