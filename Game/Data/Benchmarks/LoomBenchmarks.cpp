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
#include "Game/GameImage.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/Threads.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Core/Objects/ObjectTypes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"

namespace
{
using BrenvikSocialServices::Loom;

constexpr int kQueueThreads = 8;
constexpr int kQueuedActions = 10000;

// Counts the actions the queue runs.
class LoomBenchCounter : public System::Object
{
public:
    long runs = 0;
    void Run() { ++runs; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<LoomBenchCounter>& b)
    {
        b.Name("LoomBench", "Counter").Method<&LoomBenchCounter::Run>("Run");
    }
};

// The booted test player with the game's images and the queue object.
class LoomScene
{
public:
    LoomScene()
    {
        SetApplicationHomePath(m_Home.Path());
        InstallPlayerScriptingHooks(&RegisterGameImages);
        WriteTestBundle(m_Bundle.Path());
        m_Booted = m_Player.BootBundle(m_Bundle.Path());
        if (!m_Booted)
            return;
        ScriptRuntime::RegisterClass<LoomBenchCounter>(ScriptRuntime::CreateImage("LoomBench.dll"));
        MonoManager& mono = GetMonoManager();
        mono.GetAssemblyNames() = {"DivivUvozev.dll", "Game.dll"};
        mono.AwakeFromLoad(kDefaultAwakeFromLoad);
        ResetGameStatics();
        queue = Loom::Current();
        counter = MakeRef<LoomBenchCounter>();
        action = DivivUvozev::Events::RuvovAction::New<&LoomBenchCounter::Run>(counter);
    }
    ~LoomScene()
    {
        action = nullptr;
        counter = nullptr;
        queue = nullptr;
        m_Player.Shutdown();
        ResetGameStatics();
    }
    bool Booted() const { return m_Booted && queue.Get(); }

    Ref<Loom> queue;
    Ref<LoomBenchCounter> counter;
    Ref<DivivUvozev::Events::RuvovAction> action;

private:
    LogCapture m_Quiet;
    TempFolder m_Home;
    TempFolder m_Bundle;
    TestPlayer m_Player;
    bool m_Booted = false;
};

LoomScene& Scene()
{
    static LoomScene scene;
    return scene;
}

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
        std::vector<std::thread> threads;
        for (int t = 0; t < kQueueThreads; ++t)
            threads.emplace_back([&scene] {
                ScriptRuntime::RuntimeThread* attached = ScriptRuntime::AttachThread(ScriptRuntime::GetDomain());
                for (int i = 0; i < kQueuedActions / kQueueThreads; ++i)
                    Loom::QueueOnMainThread(scene.action);
                ScriptRuntime::DetachThread(attached);
            });
        for (std::thread& thread : threads)
            thread.join();
        scene.queue->Update();
    }
    benchmark::DoNotOptimize(scene.counter->runs);
}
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
