#pragma once
// Benchmark support: the test player booted on the engine's test bundle with
// the game's images and fresh statics, the log kept quiet; and a runner that
// counts the memory manager's allocations per call of a body.
#include <atomic>

#include <benchmark/benchmark.h>

#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Player/Testing/TestPlayer.h"

class KitScene
{
public:
    KitScene();
    ~KitScene();
    bool Booted() const { return m_Booted; }
    // Runs player frames of 1/60 s.
    void StepFrames(int count) { m_Player.StepFrames(count); }

private:
    LogCapture m_Quiet;
    TempFolder m_Home;
    TempFolder m_Bundle;
    TestPlayer m_Player;
    bool m_Booted = false;
};

// Starts counting the memory manager's allocations (through its hook).
void StartCountingKitAllocations();
// Stops counting; the allocations counted since the start.
long StopCountingKitAllocations();

// Runs `body` once to warm up, then per iteration, and reports "allocs/call".
template <class Body>
void RunCountingAllocations(benchmark::State& state, Body body)
{
    body();
    StartCountingKitAllocations();
    for (auto _ : state)
        body();
    state.counters["allocs/call"] = double(StopCountingKitAllocations()) / double(state.iterations());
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
