// The main-thread queue beside its baselines: one Update with both queues
// empty against a call of an empty function, and 10,000 actions queued from
// 8 threads then run by one Update against a mutex-guarded vector of
// functions filled and drained the same way.
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "Game/Data/Loom.h"
#include "Game/Data/Testing/BootedGamePlayer.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/Threads.h"

namespace
{
using BrenvikSocialServices::Loom;

// 10,000 / 8 gives 1,250 actions per thread with nothing left over. With a thread count that does
// not divide evenly, the integer division would queue fewer actions than kQueuedActions says.
constexpr int kQueueThreads = 8;
constexpr int kQueuedActions = 10000;

// Counts the actions the queue runs.
class LoomBenchCounter : public System::Object
{
public:
    // A plain number is enough because the worker threads only queue the action; the increments
    // happen in Update, on the benchmark's thread.
    long runs = 0;
    void Run() { ++runs; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<LoomBenchCounter>& b)
    {
        b.Name("LoomBench", "Counter").Method<&LoomBenchCounter::Run>("Run");
    }
};

// The booted player with the queue object and one counting action.
class LoomScene
{
public:
    LoomScene()
    {
        if (!m_Player.Booted())
            return;
        // The class is registered before the first counter is made and before a delegate is bound
        // to its Run method.
        ScriptRuntime::RegisterClass<LoomBenchCounter>(ScriptRuntime::CreateImage("LoomBench.dll"));
        queue = Loom::Current();
        counter = MakeRef<LoomBenchCounter>();
        action = DivivUvozev::Events::RuvovAction::New<&LoomBenchCounter::Run>(counter);
    }
    // Lets go of the action before the counter it is bound to, and of all three while m_Player
    // still exists, since members are destroyed after this body.
    ~LoomScene()
    {
        action = nullptr;
        counter = nullptr;
        queue = nullptr;
    }
    // Also false when the player booted but there was no current queue object, so a benchmark that
    // passes this check can call queue->Update().
    bool Booted() const { return m_Player.Booted() && queue.Get(); }

    BootedGamePlayer m_Player;
    Ref<Loom> queue;
    Ref<LoomBenchCounter> counter;
    Ref<DivivUvozev::Events::RuvovAction> action;
};

LoomScene& Scene()
{
    // One player and one queue serve all the benchmarks that ask for the scene, set up on the
    // first call.
    static LoomScene scene;
    return scene;
}

// The attribute forbids inlining and the empty volatile asm counts as an effect, so the compiler
// cannot drop the call and leave an empty loop to be timed.
[[gnu::noinline]] void EmptyFunction() { asm volatile(""); }

void BM_LoomUpdateWithEmptyQueues(benchmark::State& state)
{
    LoomScene& scene = Scene();
    if (!scene.Booted())
        return state.SkipWithError("the player did not boot");
    for (auto _ : state)
        scene.queue->Update();
}
BENCHMARK(BM_LoomUpdateWithEmptyQueues);

void BM_EmptyFunctionCall(benchmark::State& state)
{
    for (auto _ : state)
        EmptyFunction();
}
BENCHMARK(BM_EmptyFunctionCall);

void BM_LoomQueueFromEightThreadsThenUpdate(benchmark::State& state)
{
    LoomScene& scene = Scene();
    if (!scene.Booted())
        return state.SkipWithError("the player did not boot");
    for (auto _ : state)
    {
        // Threads are started and joined in each pass, here and in the mutex baseline, so both
        // times include the same thread cost.
        std::vector<std::thread> threads;
        for (int t = 0; t < kQueueThreads; ++t)
            threads.emplace_back([&scene] {
                // Each worker attaches to the runtime before it handles script objects and
                // detaches as its last step.
                ScriptRuntime::RuntimeThread* attached = ScriptRuntime::AttachThread(ScriptRuntime::GetDomain());
                for (int i = 0; i < kQueuedActions / kQueueThreads; ++i)
                    Loom::QueueOnMainThread(scene.action);
                ScriptRuntime::DetachThread(attached);
            });
        // All workers must have ended before Update, so that this one call finds the full 10,000
        // actions.
        for (std::thread& thread : threads)
            thread.join();
        scene.queue->Update();
    }
    benchmark::DoNotOptimize(scene.counter->runs);
}
// Wall-clock time is used because the main thread mostly waits in join; its own CPU time would
// leave out the workers' share.
BENCHMARK(BM_LoomQueueFromEightThreadsThenUpdate)->UseRealTime();

void BM_MutexVectorFromEightThreadsThenDrain(benchmark::State& state)
{
    std::mutex mutex;
    std::vector<std::function<void()>> functions, batch;
    long runs = 0;
    const std::function<void()> action = [&runs] { ++runs; };
    for (auto _ : state)
    {
        std::vector<std::thread> threads;
        for (int t = 0; t < kQueueThreads; ++t)
            threads.emplace_back([&] {
                for (int i = 0; i < kQueuedActions / kQueueThreads; ++i)
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    functions.push_back(action);
                }
            });
        for (std::thread& thread : threads)
            thread.join();
        {
            // The lock covers only the copy, and the functions run after it is released. The batch
            // is cleared first, or the actions of the last pass would run again. Clearing a vector
            // keeps its capacity, so later passes rarely allocate.
            std::lock_guard<std::mutex> lock(mutex);
            batch.clear();
            batch.insert(batch.end(), functions.begin(), functions.end());
            functions.clear();
        }
        for (const std::function<void()>& f : batch)
            f();
    }
    benchmark::DoNotOptimize(runs);
}
BENCHMARK(BM_MutexVectorFromEightThreadsThenDrain)->UseRealTime();
} // namespace
