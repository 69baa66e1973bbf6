// Ring throughput between two threads, for 4-byte values and for 4 KB
// chunks, against copying the same bytes with memcpy.
#include "Runtime/Jobs/ThreadedStreamBuffer.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <thread>
#include <vector>

namespace
{
// Both ring benchmarks move 4 MB per iteration (1,048,576 values of 4 bytes, or 1024 chunks of
// 4096), 64 times the ring's size, so the writer and the reader have to run at the same time.
constexpr uint32_t kRingSize = 64 * 1024;
constexpr uint32_t kValues = 1 << 20;
constexpr uint32_t kChunk = 4096;
constexpr uint32_t kChunks = 1024;
} // namespace

static void BM_RingValues(benchmark::State& state)
{
    ThreadedStreamBuffer ring;
    ring.Create(ThreadedStreamBuffer::kModeRing, kRingSize);
    for (auto _ : state)
    {
        std::thread writer([&] {
            for (uint32_t i = 0; i < kValues; ++i)
            {
                ring.WriteValueType<uint32_t>(i);
                // True at i = 63, 127 and so on, so the writer submits 256 bytes at a time instead
                // of paying for a submit per value.
                if ((i & 63) == 63)
                    ring.WriteSubmitData();
            }
            // Covers a tail shorter than 64 values. With 1 << 20 values the last index already
            // ends a batch, so this matters once kValues is no multiple of 64.
            ring.WriteSubmitData();
        });
        // Wraps around as unsigned arithmetic may; it exists to give every value read a use.
        uint32_t sum = 0;
        for (uint32_t i = 0; i < kValues; ++i)
        {
            sum += *ring.ReadValueType<uint32_t>();
            if ((i & 63) == 63)
                ring.ReadReleaseData();
        }
        ring.ReadReleaseData();
        // The next iteration starts a new writer on the same ring, so this one must have ended
        // first. Starting and joining the thread are part of the measured time.
        writer.join();
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kValues) * 4);
}
// Two threads share the work, so wall time is measured rather than the main thread's CPU time.
BENCHMARK(BM_RingValues)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_MemcpyValues(benchmark::State& state)
{
    std::vector<uint32_t> destination(kValues);
    for (auto _ : state)
    {
        for (uint32_t i = 0; i < kValues; ++i)
            std::memcpy(&destination[i], &i, 4);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kValues) * 4);
}
BENCHMARK(BM_MemcpyValues)->Unit(benchmark::kMillisecond);

static void BM_RingChunks(benchmark::State& state)
{
    ThreadedStreamBuffer ring;
    ring.Create(ThreadedStreamBuffer::kModeRing, kRingSize);
    std::vector<uint8_t> source(kChunk, 7), destination(kChunk);
    for (auto _ : state)
    {
        std::thread writer([&] {
            for (uint32_t i = 0; i < kChunks; ++i)
                ring.WriteStreamingData(source.data(), kChunk);
        });
        for (uint32_t i = 0; i < kChunks; ++i)
            ring.ReadStreamingData(destination.data(), kChunk);
        writer.join();
        benchmark::DoNotOptimize(destination.data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kChunks) * kChunk);
}
BENCHMARK(BM_RingChunks)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_MemcpyChunks(benchmark::State& state)
{
    std::vector<uint8_t> source(kChunk, 7), middle(kRingSize), destination(kChunk);
    for (auto _ : state)
    {
        // The ring copies each chunk twice: into the ring and out of it.
        for (uint32_t i = 0; i < kChunks; ++i)
        {
            // Walks the 16 chunk-sized slots of a ring-sized buffer: i = 15 gives offset 61440,
            // and i = 16 wraps to 0.
            uint8_t* slot = middle.data() + (i * kChunk) % kRingSize;
            std::memcpy(slot, source.data(), kChunk);
            std::memcpy(destination.data(), slot, kChunk);
        }
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kChunks) * kChunk);
}
BENCHMARK(BM_MemcpyChunks)->Unit(benchmark::kMillisecond);
