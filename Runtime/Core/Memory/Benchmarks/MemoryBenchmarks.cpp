#include "Runtime/Core/Memory/LowLevelAllocator.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Memory/MemoryPool.h"
#include "Runtime/Core/Memory/RuvovDefaultAllocator.h"
#include "Runtime/Core/Memory/StackAllocator.h"

#include <benchmark/benchmark.h>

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

static void BM_BumpAllocatorPair(benchmark::State& state)
{
    static BumpAllocator bump;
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
BENCHMARK(BM_TempLabelPairThroughManager);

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
BENCHMARK(BM_DefaultLabelPairThroughManager64);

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
BENCHMARK(BM_MemoryPoolPair);
