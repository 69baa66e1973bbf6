/*
 * Measures hashing, string and lock primitives with Google Benchmark. Set-up stays outside the
 * timed loops, and computed results go through DoNotOptimize so that the compiler cannot drop the
 * work.
 */
#include "Runtime/Base/LightweightMutex.h"
#include "Runtime/Base/MurmurHash.h"
#include "Runtime/Base/Mutex.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Base/StringUtility.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
void BM_MurmurHash2A(benchmark::State& state)
{
    // One key length per Arg, built before timing starts.
    std::string key(state.range(0), 'k');
    for (auto _ : state)
        benchmark::DoNotOptimize(MurmurHash2A(key.data(), key.size(), 0xd00dd00d));
    // Adds bytes per second to the report, so the key lengths can be compared.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MurmurHash2A)->Arg(16)->Arg(256)->Arg(4096);

void BM_MurmurHash64A(benchmark::State& state)
{
    std::string key(state.range(0), 'k');
    for (auto _ : state)
        benchmark::DoNotOptimize(MurmurHash64A(key.data(), key.size(), 0));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MurmurHash64A)->Arg(16)->Arg(4096);

void BM_StrICmp(benchmark::State& state)
{
    // Equal but for case, so no early mismatch can cut the comparison short.
    std::string a = "DivivUvozev.Transform::INTERNAL_get_position";
    std::string b = "divivuvozev.transform::internal_get_position";
    for (auto _ : state)
        benchmark::DoNotOptimize(StrICmp(a, b));
}
BENCHMARK(BM_StrICmp);

void BM_Format(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Format("%s:%d:%s", "image", 42, "Class"));
}
BENCHMARK(BM_Format);

// Uncontended lock and unlock, the common case for both locks.
void BM_LightweightMutexUncontended(benchmark::State& state)
{
    // Local, so no other thread ever takes it.
    LightweightMutex mutex;
    for (auto _ : state)
    {
        mutex.Lock();
        mutex.Unlock();
    }
}
BENCHMARK(BM_LightweightMutexUncontended);

void BM_MutexUncontended(benchmark::State& state)
{
    Mutex mutex;
    for (auto _ : state)
    {
        mutex.Lock();
        mutex.Unlock();
    }
}
BENCHMARK(BM_MutexUncontended);

// Several threads on one lightweight mutex: the semaphore path.
void BM_LightweightMutexContended(benchmark::State& state)
{
    // Static, so the four threads share one lock; a local would give each its own and nothing
    // would contend.
    static LightweightMutex mutex;
    // A plain long is enough, as it is changed only while the lock is held.
    static long counter = 0;
    for (auto _ : state)
    {
        mutex.Lock();
        benchmark::DoNotOptimize(++counter);
        mutex.Unlock();
    }
}
BENCHMARK(BM_LightweightMutexContended)->Threads(4);
} // namespace
