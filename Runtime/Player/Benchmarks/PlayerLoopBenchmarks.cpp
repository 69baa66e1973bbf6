// 1,000 behaviours' Update through the player loop against 1,000 direct calls
// of the same body, with the engine allocations a frame makes (every labelled
// allocation asks the memory manager's failure hook, which counts them); an
// empty frame; and
// start-up from a small bundle and from managers made in code.
#include "Runtime/Base/Testing/LogCapture.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Runtime/Core/Lifecycle/BehaviourManager.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/Testing/PlayerTestClasses.h"
#include "Runtime/Player/Testing/TestPlayer.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <vector>

namespace
{
constexpr int kBehaviours = 1000;

// Counting is gated by this flag as well as by the installed hook, so only allocations made inside
// the timed loop reach the total.
std::atomic<bool> gCountAllocations{false};
std::atomic<long> gAllocations{0};

// Answers false every time, so it counts without ever asking for an allocation to fail.
bool CountEngineAllocation(size_t, MemoryLabel, void*)
{
    if (gCountAllocations.load(std::memory_order_relaxed))
        gAllocations.fetch_add(1, std::memory_order_relaxed);
    return false;
}

// Each benchmark calls this first, and the library may enter a benchmark function more than once,
// so the flag keeps runtime initialization to one run per process. The class hook has to be set
// before a player boots, because engine start-up calls it while registering classes.
void PrepareProcess()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    RuntimeInitialize();
    GetPlayerStartupHooks().registerClasses = &RegisterPlayerTestClasses;
}

std::vector<CountingBehaviour*> MakeCountingBehaviours()
{
    std::vector<CountingBehaviour*> behaviours;
    for (int i = 0; i < kBehaviours; ++i)
    {
        // The component is requested by class name but fetched by C++ type, so the two have to
        // stay matched: callers use the returned pointers directly. The vector does not own the
        // behaviours.
        Ruvov::GameObject* gameObject = CreateGameObject("Counter", {"NavMeshObstacle"});
        behaviours.push_back(gameObject->QueryComponent<CountingBehaviour>());
    }
    return behaviours;
}

// Frames through the loop; reports allocations per frame.
void RunFrames(benchmark::State& state, TestPlayer& player)
{
    // Three frames run before counting starts, which keeps first-frame work out of the allocation
    // figure. Callers that divide by frames have to add these three.
    player.StepFrames(3);
    GetMemoryManager().SetAllocationFailureHook(&CountEngineAllocation, nullptr);
    gAllocations = 0;
    gCountAllocations = true;
    for (auto _ : state)
        PlayerLoop(false, false, nullptr);
    gCountAllocations = false;
    GetMemoryManager().SetAllocationFailureHook(nullptr, nullptr);
    // Dividing as doubles keeps fractions: 50 allocations over 200 frames reports 0.25.
    state.counters["allocs/frame"] = double(gAllocations.load()) / double(state.iterations());
}
} // namespace

static void BM_FrameWith1000BehavioursThroughTheLoop(benchmark::State& state)
{
    PrepareProcess();
    // Declared before the player, so it is destroyed after it and still captures what shutdown
    // logs.
    LogCapture quiet;
    TestPlayer player;
    player.BootWithCodeManagers();
    const std::vector<CountingBehaviour*> behaviours = MakeCountingBehaviours();
    RunFrames(state, player);
    // The behaviour also counted the three warm-up frames: after 500 timed iterations a count of
    // 503 over 503 gives 1, meaning one Update per frame.
    state.counters["updates/frame"] = double(behaviours.front()->count) / double(state.iterations() + 3);
}
BENCHMARK(BM_FrameWith1000BehavioursThroughTheLoop);

static void BM_UpdatePassOf1000Behaviours(benchmark::State& state)
{
    PrepareProcess();
    LogCapture quiet;
    TestPlayer player;
    player.BootWithCodeManagers();
    const std::vector<CountingBehaviour*> behaviours = MakeCountingBehaviours();
    // Times the behaviour manager's pass alone; the gap to the full-loop benchmark is the cost of
    // the rest of the frame.
    for (auto _ : state)
        GetBehaviourManager().Update();
    benchmark::DoNotOptimize(behaviours.front()->count);
}
BENCHMARK(BM_UpdatePassOf1000Behaviours);

static void BM_1000DirectCallsOfTheSameBody(benchmark::State& state)
{
    PrepareProcess();
    LogCapture quiet;
    TestPlayer player;
    player.BootWithCodeManagers();
    const std::vector<CountingBehaviour*> behaviours = MakeCountingBehaviours();
    for (auto _ : state)
    {
        for (CountingBehaviour* behaviour : behaviours)
            behaviour->Count();
        // Makes the compiler treat the counters as observed after every pass, so it cannot merge
        // the increments of several iterations into one.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(behaviours.front()->count);
}
BENCHMARK(BM_1000DirectCallsOfTheSameBody);

// The same body reached as the loop reaches it: a virtual Update per object.
static void BM_1000DirectVirtualUpdateCalls(benchmark::State& state)
{
    PrepareProcess();
    LogCapture quiet;
    TestPlayer player;
    player.BootWithCodeManagers();
    const std::vector<CountingBehaviour*> counting = MakeCountingBehaviours();
    // Converting to base pointers makes the loop below call Update through Behaviour, as the
    // manager would, instead of through the concrete type.
    const std::vector<Behaviour*> behaviours(counting.begin(), counting.end());
    for (auto _ : state)
    {
        for (Behaviour* behaviour : behaviours)
            behaviour->Update();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(counting.front()->count);
}
BENCHMARK(BM_1000DirectVirtualUpdateCalls);

// The baseline for the 1,000-behaviour frame: same boot, same warm-up and same allocation counter,
// with no behaviours added.
static void BM_EmptyFrame(benchmark::State& state)
{
    PrepareProcess();
    LogCapture quiet;
    TestPlayer player;
    player.BootWithCodeManagers();
    RunFrames(state, player);
}
BENCHMARK(BM_EmptyFrame);

static void BM_StartUpAndShutDownFromABundle(benchmark::State& state)
{
    PrepareProcess();
    LogCapture quiet;
    TempFolder bundle;
    // Written once outside the timed loop, so the measurement covers booting from the bundle but
    // not creating it.
    WriteTestBundle(bundle.Path(), {{}, {"Main Camera", "Board"}});
    for (auto _ : state)
    {
        TestPlayer player;
        if (!player.BootBundle(bundle.Path()))
            state.SkipWithError("the bundle did not boot");
    }
}
BENCHMARK(BM_StartUpAndShutDownFromABundle)->Unit(benchmark::kMillisecond)->Iterations(10);

static void BM_StartUpAndShutDownWithCodeManagers(benchmark::State& state)
{
    PrepareProcess();
    LogCapture quiet;
    for (auto _ : state)
    {
        // Constructed inside the loop so that its destructor, and with it the shutdown, falls
        // within each timed iteration.
        TestPlayer player;
        player.BootWithCodeManagers();
    }
}
// The fixed count of 10 replaces the library's own search for an iteration count; the unit changes
// only how times are printed.
BENCHMARK(BM_StartUpAndShutDownWithCodeManagers)->Unit(benchmark::kMillisecond)->Iterations(10);
