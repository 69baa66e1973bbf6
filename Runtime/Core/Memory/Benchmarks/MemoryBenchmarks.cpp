#include "Runtime/Core/Memory/LowLevelAllocator.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/MemoryPool.h"
#include "Runtime/Core/Memory/RuvovDefaultAllocator.h"
#include "Runtime/Core/Memory/StackAllocator.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <vector>

namespace
{
MemoryManager& StartedManager()
{
    static bool started = (InitializeMemory(), true);
    (void)started;
    return GetMemoryManager();
}

// A run's setup is called on the main thread before its threads start: the
// manager is set up there, as the engine does, whichever benchmark runs first
// (a benchmark thread that did it would leave the main thread without a stack).
void StartOnMainThread(const benchmark::State&) { StartedManager(); }

// The reference: a bump pointer with nothing else.
struct BumpAllocator
{
    alignas(16) char block[1 << 16];
    char* top = block;
    void* Allocate(size_t size)
    {
        char* p = top;
        top += (size + 15) & ~size_t(15);
        return p;
    }
    void Deallocate(void* p) { top = static_cast<char*>(p); }
};
} // namespace

// On the benchmark's stack, as the stack allocator below is: as a static its
// speed hung on where the build placed it (0.6 or 0.8 to 1 ns a pair).
static void BM_BumpAllocatorPair(benchmark::State& state)
{
    BumpAllocator bump;
    for (auto _ : state)
    {
        void* p = bump.Allocate(64);
        benchmark::DoNotOptimize(p);
        bump.Deallocate(p);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BumpAllocatorPair);

static void BM_StackAllocatorPair(benchmark::State& state)
{
    StackAllocator stack(0x10000, "bench");
    for (auto _ : state)
    {
        void* p = stack.Allocate(64, 16);
        benchmark::DoNotOptimize(p);
        stack.Deallocate(p);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StackAllocatorPair);

static void BM_TempLabelPairThroughManager(benchmark::State& state)
{
    MemoryManager& manager = StartedManager();
    for (auto _ : state)
    {
        void* p = manager.Allocate(64, 16, kMemTempAlloc);
        benchmark::DoNotOptimize(p);
        manager.Deallocate(p, kMemTempAlloc);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TempLabelPairThroughManager)->Setup(StartOnMainThread);

static void BM_GlibcMallocFree64(benchmark::State& state)
{
    for (auto _ : state)
    {
        void* p = std::malloc(64);
        benchmark::DoNotOptimize(p);
        std::free(p);
    }
}
BENCHMARK(BM_GlibcMallocFree64);

static void BM_DefaultAllocatorPair64(benchmark::State& state)
{
    RuvovDefaultAllocator<LowLevelAllocator> heap("bench");
    void* keep = heap.Allocate(64, 16); // keeps the tree nodes alive
    for (auto _ : state)
    {
        void* p = heap.Allocate(64, 16);
        benchmark::DoNotOptimize(p);
        heap.Deallocate(p);
    }
    heap.Deallocate(keep);
}
BENCHMARK(BM_DefaultAllocatorPair64);

static void BM_DefaultLabelPairThroughManager64(benchmark::State& state)
{
    MemoryManager& manager = StartedManager();
    for (auto _ : state)
    {
        void* p = manager.Allocate(64, 16, kMemDefault);
        benchmark::DoNotOptimize(p);
        manager.Deallocate(p, kMemDefault);
    }
}
BENCHMARK(BM_DefaultLabelPairThroughManager64)->Setup(StartOnMainThread);

namespace
{
struct GlibcPair
{
    static void* Allocate(size_t size) { return std::malloc(size); }
    static void Free(void* p) { std::free(p); }
};

// What every container and make_shared in the engine goes through.
struct GlobalNewPair
{
    static void* Allocate(size_t size) { return ::operator new(size); }
    static void Free(void* p) { ::operator delete(p); }
};

struct DefaultLabelPair
{
    static void* Allocate(size_t size) { return GetMemoryManager().Allocate(size, 16, kMemDefault); }
    static void Free(void* p) { GetMemoryManager().Deallocate(p, kMemDefault); }
};

// A manager that is never started: what every thread allocates through in a
// program without InitializeMemory, and the player before it starts.
MemoryManager& UnstartedManager()
{
    static MemoryManager manager;
    return manager;
}

struct UnstartedNewDeletePair
{
    static void* Allocate(size_t size) { return UnstartedManager().Allocate(size, 16, kMemNewDelete); }
    static void Free(void* p) { UnstartedManager().Deallocate(p, kMemNewDelete); }
};

// Blocks handed from each benchmark thread to the next one, per kind of
// pair (a block left over is freed by the same kind in a later run).
constexpr int kMailboxSlots = 64;
template <class Pair>
std::atomic<void*> g_Mailboxes[8][kMailboxSlots];

// One thread: allocate and free in place. Several: every block is freed by
// the next thread, the worst case for per-thread heaps. Both sides run the
// same pattern.
template <class Pair>
void PairBenchmark(benchmark::State& state)
{
    StartedManager();
    size_t size = size_t(state.range(0));
    int threads = state.threads();
    if (threads == 1)
    {
        for (auto _ : state)
        {
            void* p = Pair::Allocate(size);
            benchmark::DoNotOptimize(p);
            Pair::Free(p);
        }
        return;
    }
    std::atomic<void*>* next = g_Mailboxes<Pair>[(state.thread_index() + 1) % threads];
    unsigned slot = 0;
    for (auto _ : state)
    {
        void* p = Pair::Allocate(size);
        benchmark::DoNotOptimize(p);
        if (void* theirs = next[slot++ % kMailboxSlots].exchange(p, std::memory_order_acq_rel))
            Pair::Free(theirs);
    }
    for (std::atomic<void*>& box : g_Mailboxes<Pair>[state.thread_index()])
        if (void* p = box.exchange(nullptr))
            Pair::Free(p);
}
} // namespace

static void BM_GlibcPair(benchmark::State& state) { PairBenchmark<GlibcPair>(state); }
static void BM_DefaultLabelPair(benchmark::State& state) { PairBenchmark<DefaultLabelPair>(state); }
static void BM_GlobalNewPair(benchmark::State& state) { PairBenchmark<GlobalNewPair>(state); }
static void BM_UnstartedNewDeletePair(benchmark::State& state) { PairBenchmark<UnstartedNewDeletePair>(state); }
BENCHMARK(BM_GlibcPair)->Arg(16)->Arg(64)->Arg(256)->Arg(4096)->Threads(1)->Threads(4)->UseRealTime()->Setup(
    StartOnMainThread);
BENCHMARK(BM_DefaultLabelPair)->Arg(16)->Arg(64)->Arg(256)->Arg(4096)->Threads(1)->Threads(4)->UseRealTime()->Setup(
    StartOnMainThread);
BENCHMARK(BM_GlobalNewPair)->Arg(16)->Arg(64)->Arg(256)->Arg(4096)->Threads(1)->Threads(4)->UseRealTime()->Setup(
    StartOnMainThread);
BENCHMARK(BM_UnstartedNewDeletePair)->Arg(16)->Arg(64)->Arg(256)->Arg(4096)->Threads(1)->Threads(4)->UseRealTime()->Setup(
    StartOnMainThread);

static void BM_DefaultAllocatorContains(benchmark::State& state)
{
    RuvovDefaultAllocator<LowLevelAllocator> heap("bench");
    std::vector<void*> blocks;
    for (int i = 0; i < 1024; ++i)
        blocks.push_back(heap.Allocate(64, 16));
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(heap.Contains(blocks[i++ & 1023]));
    }
    for (void* p : blocks)
        heap.Deallocate(p);
}
BENCHMARK(BM_DefaultAllocatorContains);

static void BM_MemoryPoolPair(benchmark::State& state)
{
    StartedManager();
    MemoryPool pool(false, "bench", 64, 32 * 1024);
    for (auto _ : state)
    {
        void* p = pool.Allocate();
        benchmark::DoNotOptimize(p);
        pool.Deallocate(p);
    }
}
BENCHMARK(BM_MemoryPoolPair)->Setup(StartOnMainThread);
