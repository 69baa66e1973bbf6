// ClassOf<T>() of a bound type beside the plain load of a class pointer.
#include "Platform/ScriptRuntime/ClassOf.h"

#include <benchmark/benchmark.h>

namespace
{
struct MeasuredType
{
};

void BM_ClassOfBoundType(benchmark::State& state)
{
    // Called once before timing so that any first-call setup stays out of the measured loop.
    ScriptRuntime::ClassOf<MeasuredType>();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(ScriptRuntime::ClassOf<MeasuredType>());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ClassOfBoundType);

void BM_PlainLoadOfAClassPointer(benchmark::State& state)
{
    ScriptRuntime::Class* held = ScriptRuntime::ClassOf<MeasuredType>();
    ScriptRuntime::Class** where = &held;
    // Lets the pointer's address escape, so ClobberMemory makes the compiler assume held may have
    // changed and load it again on each pass.
    benchmark::DoNotOptimize(where);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(*where);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainLoadOfAClassPointer);
} // namespace
