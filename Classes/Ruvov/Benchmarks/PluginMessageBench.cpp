// 10,000 plug-in messages sent from 4 threads, against pushing the same
// three texts into a vector under a mutex.
#include "Classes/Ruvov/PluginMessageQueue.h"

#include <benchmark/benchmark.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int kThreads = 4;
constexpr int kPerThread = 2500;

template <class Send> void RunSenders(Send send)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kPerThread; ++i)
                send();
        });
    for (std::thread& thread : threads)
        thread.join();
}

void BM_PluginMessageSend(benchmark::State& state)
{
    for (auto _ : state)
    {
        PluginMessageQueue queue;
        RunSenders([&] {
            PluginMessage message = MakePluginMessage("ZoltEventSystem", "OnConfigurationReady", "{\"ok\":true}");
            queue.Append(1, &message);
        });
        benchmark::DoNotOptimize(queue.GetCount());
    }
    state.SetItemsProcessed(state.iterations() * kThreads * kPerThread);
}

struct Texts
{
    std::string object, method, text;
};

void BM_MutexVectorPush(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::mutex mutex;
        std::vector<Texts> queue;
        RunSenders([&] {
            Texts texts{"ZoltEventSystem", "OnConfigurationReady", "{\"ok\":true}"};
            std::lock_guard<std::mutex> lock(mutex);
            queue.push_back(std::move(texts));
        });
        benchmark::DoNotOptimize(queue.size());
    }
    state.SetItemsProcessed(state.iterations() * kThreads * kPerThread);
}
} // namespace

BENCHMARK(BM_MutexVectorPush)->UseRealTime();
BENCHMARK(BM_PluginMessageSend)->UseRealTime();
