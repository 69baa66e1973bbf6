// The kit's hot paths beside their baselines: the held singleton against a
// static read with the engine's null test, the weighted draw of ten states
// against the engine's draw alone, and one frame's kit work (the pause
// message's Update and 100 Instance reads) against the classroom's 1 ms frame.
#include <benchmark/benchmark.h>

#include "Game/Kit/Testing/KitScene.h"
#include "Game/Kit/Testing/KitTestClasses.h"
#include "Game/Kit/ZQUPauseMessageSc.h"
#include "Game/Kit/ZQUProbabilityGeneratorSc.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Math/Random.h"

namespace
{
using KitTests::Probe;

void BM_InstanceHeld(benchmark::State& state)
{
    InKitScene(state, [&](KitScene&) {
        RunCountingAllocations(state, [] { benchmark::DoNotOptimize(Probe::Instance().Get()); });
    });
}
BENCHMARK(BM_InstanceHeld);

// The baseline: a static reference read with the engine's null test.
Ref<Probe>& StaticProbe()
{
    static Ref<Probe>& probe = *new Ref<Probe>;
    return probe;
}

void BM_StaticReadWithEngineNullTest(benchmark::State& state)
{
    InKitScene(state, [&](KitScene&) {
        StaticProbe() = Probe::Instance();
        RunCountingAllocations(state, [] {
            Ref<Probe>& probe = StaticProbe();
            benchmark::DoNotOptimize(probe != nullptr ? probe.Get() : nullptr);
        });
        StaticProbe() = nullptr;
    });
}
BENCHMARK(BM_StaticReadWithEngineNullTest);

void BM_GetNextStateTenItems(benchmark::State& state)
{
    InKitScene(state, [&](KitScene&) {
        Ref<ZQUProbabilityGeneratorSc> generator = ZQUProbabilityGeneratorSc::New(System::String::New("none"));
        for (int i = 0; i < 10; ++i)
            generator->Add(System::String::New("state" + std::to_string(i)), i + 1);
        RunCountingAllocations(state, [&] { benchmark::DoNotOptimize(generator->GetNextState().Get()); });
    });
}
BENCHMARK(BM_GetNextStateTenItems);

void BM_RandomRangeAlone(benchmark::State& state)
{
    InKitScene(state, [&](KitScene&) {
        RunCountingAllocations(state, [] { benchmark::DoNotOptimize(DivivUvozev::Random::Range(0, 55)); });
    });
}
BENCHMARK(BM_RandomRangeAlone);

// One frame of kit work: the pause message's Update and 100 Instance reads.
void BM_KitFrameWork(benchmark::State& state)
{
    InKitScene(state, [&](KitScene&) {
        Ref<DivivUvozev::GameObject> message = DivivUvozev::GameObject::New(System::String::New("Message"));
        message->AddComponent(System::String::New("SpriteRenderer"));
        message->AddComponent(System::String::New("BoxCollider2D"));
        Ref<ZQUPauseMessageSc> pause = message->AddComponent<ZQUPauseMessageSc>();
        RunCountingAllocations(state, [&] {
            pause->Update();
            for (int i = 0; i < 100; ++i)
                benchmark::DoNotOptimize(Probe::Instance().Get());
        });
    });
}
BENCHMARK(BM_KitFrameWork)->Unit(benchmark::kMicrosecond);
} // namespace
