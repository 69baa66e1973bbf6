// The kit's hot paths beside their baselines: the held singleton against a
// static read with the engine's null test, the weighted draw of ten states
// against the engine's draw alone, and one frame's kit work (the pause
// message's Update and 100 Instance reads) against the classroom's 1 ms frame.
#include <atomic>

#include <benchmark/benchmark.h>

#include "Game/GameImage.h"
#include "Game/Kit/Testing/KitTestClasses.h"
#include "Game/Kit/ZQUPauseMessageSc.h"
#include "Game/Kit/ZQUProbabilityGeneratorSc.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Objects/ObjectTypes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Math/Random.h"

namespace
{
using KitTests::Probe;

std::atomic<bool> gCountKitAllocations{false};
std::atomic<long> gKitAllocations{0};

bool CountKitAllocation(size_t, MemoryLabel, void*)
{
    if (gCountKitAllocations.load(std::memory_order_relaxed))
        gKitAllocations.fetch_add(1, std::memory_order_relaxed);
    return false;
}

// The booted test player with the game's images and one Probe singleton.
class KitScene
{
public:
    KitScene()
    {
        SetApplicationHomePath(m_Home.Path());
        InstallPlayerScriptingHooks(&RegisterGameImages);
        WriteTestBundle(m_Bundle.Path());
        m_Booted = m_Player.BootBundle(m_Bundle.Path());
        if (!m_Booted)
            return;
        KitTests::RegisterKitTestImage();
        MonoManager& mono = GetMonoManager();
        mono.GetAssemblyNames() = {"DivivUvozev.dll", "Game.dll", "GameKitTests.dll"};
        mono.AwakeFromLoad(kDefaultAwakeFromLoad);
        ResetGameStatics();
        held = Probe::Instance();
    }
    ~KitScene()
    {
        held = nullptr;
        m_Player.Shutdown();
        ResetGameStatics();
    }
    bool Booted() const { return m_Booted; }

    Ref<Probe> held;

private:
    LogCapture m_Quiet;
    TempFolder m_Home;
    TempFolder m_Bundle;
    TestPlayer m_Player;
    bool m_Booted = false;
};

template <class Body>
void RunCountingAllocations(benchmark::State& state, Body body)
{
    body();
    GetMemoryManager().SetAllocationFailureHook(&CountKitAllocation, nullptr);
    gKitAllocations = 0;
    gCountKitAllocations = true;
    for (auto _ : state)
        body();
    gCountKitAllocations = false;
    GetMemoryManager().SetAllocationFailureHook(nullptr, nullptr);
    state.counters["allocs/call"] = double(gKitAllocations.load()) / double(state.iterations());
}

// Runs the benchmark body in a booted scene, or skips.
template <class Body>
void InKitScene(benchmark::State& state, Body body)
{
    KitScene scene;
    if (!scene.Booted())
    {
        state.SkipWithError("the test player did not boot");
        return;
    }
    body(scene);
}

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
    InKitScene(state, [&](KitScene& scene) {
        StaticProbe() = scene.held;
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
