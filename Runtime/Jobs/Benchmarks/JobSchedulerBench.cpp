// Per-job cost of the scheduler: 10,000 jobs of about a microsecond in one
// group, against calling the same function in a plain loop.
#include "Runtime/Jobs/JobScheduler.h"

#include "Platform/Application/SystemInfo.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace
{
constexpr int kJobs = 10000;

// Roughly a microsecond of arithmetic.
void* MicrosecondOfWork(void* userData)
{
    uint64_t value = reinterpret_cast<uintptr_t>(userData) | 1;
    for (int i = 0; i < 900; ++i)
        value = value * 6364136223846793005ULL + 1442695040888963407ULL;
    benchmark::DoNotOptimize(value);
    return reinterpret_cast<void*>(static_cast<uintptr_t>(value));
}

void RunGroup(benchmark::State& state, int workers)
{
    JobScheduler scheduler(workers, 16, -1);
    for (auto _ : state)
    {
        int group = scheduler.BeginGroup(kJobs);
        for (int i = 0; i < kJobs; ++i)
            scheduler.SubmitJob(group, &MicrosecondOfWork, reinterpret_cast<void*>(uintptr_t(i)));
        scheduler.WaitForGroup(group);
    }
    state.SetItemsProcessed(state.iterations() * kJobs);
    state.counters["workers"] = workers;
}
} // namespace

static void BM_PlainLoop(benchmark::State& state)
{
    for (auto _ : state)
        for (int i = 0; i < kJobs; ++i)
            benchmark::DoNotOptimize(MicrosecondOfWork(reinterpret_cast<void*>(uintptr_t(i))));
    state.SetItemsProcessed(state.iterations() * kJobs);
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond);

// No workers: every job runs inside SubmitJob, so this is the pure bookkeeping cost.
static void BM_JobsInline(benchmark::State& state) { RunGroup(state, 0); }
BENCHMARK(BM_JobsInline)->Unit(benchmark::kMillisecond);

static void BM_JobsOneGroup(benchmark::State& state) { RunGroup(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_JobsOneGroup)->Arg(1)->Arg(3)->Arg(JobWorkerCountForProcessors(SystemInfo::GetProcessorCount()))
    ->Unit(benchmark::kMillisecond)->UseRealTime();
