// RuvovEvent<float>.Invoke with 10 runtime listeners against 10 std::function
// calls of the same body; the event side reports its allocations per
// invocation after the first (counted by the replaced operator new).
#include <benchmark/benchmark.h>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <vector>
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "ScriptAPI/Events/RuvovEvent.h"

namespace
{
// Atomic because the replaced operator new counts for the whole program, whichever thread
// allocates.
std::atomic<long> g_Allocations{0};
constexpr int kListeners = 10;

class Sink : public System::Object
{
public:
    float total = 0;
    void Add(float v) { total += v; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Sink>& b)
    {
        b.Name("EventBench", "Sink").Method<&Sink::Add>("Add");
    }
};

void EnsureRuntime()
{
    // The library may run a benchmark function several times while it settles on an iteration
    // count. The static's initializer runs once, so the runtime and the class are set up a single
    // time.
    static bool ready = [] {
        ScriptRuntime::Initialize("event benchmarks");
        ScriptRuntime::RegisterClass<Sink>(ScriptRuntime::CreateImage("EventBench.dll"));
        return true;
    }();
    (void)ready;
}

void BM_RuvovEventFloatInvoke(benchmark::State& state)
{
    EnsureRuntime();
    Ref<Sink> sink = MakeRef<Sink>();
    const ScriptRuntime::Method* add = nullptr;
    for (const ScriptRuntime::Method& m : ScriptRuntime::ClassOf<Sink>()->methods)
        if (m.name == "Add")
            add = &m;
    Ref<DivivUvozev::Events::RuvovEvent<float>> e = MakeRef<DivivUvozev::Events::RuvovEvent<float>>();
    // The same target and method go in ten times. Listeners are not checked for duplicates, so one
    // Invoke(0.5f) adds 10 * 0.5 = 5 to the sink's total.
    for (int i = 0; i < kListeners; ++i)
        e->AddListener({Ref<System::Object>(sink.Get()), add});
    e->Invoke(1);  // resolves and makes the argument box
    // Read after the warm-up call, so that its one-time allocations stay out of the difference
    // taken below.
    long before = g_Allocations.load();
    for (auto _ : state)
        e->Invoke(0.5f);
    state.counters["allocations/invoke"] =
        static_cast<double>(g_Allocations.load() - before) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(sink->total);
}

void BM_StdFunctionCalls(benchmark::State& state)
{
    float total = 0;
    std::vector<std::function<void(float)>> calls;
    for (int i = 0; i < kListeners; ++i)
        calls.emplace_back([&total](float v) { total += v; });
    for (auto _ : state)
        for (const auto& call : calls)
            call(0.5f);
    // Makes the sum count as used, so the calls that produce it cannot be optimized away.
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_RuvovEventFloatInvoke);
BENCHMARK(BM_StdFunctionCalls);
} // namespace

[[gnu::noinline]] void* operator new(std::size_t size)
{
    ++g_Allocations;
    // malloc(0) may return null, which would be mistaken for exhausted memory; a request for zero
    // bytes therefore asks for one.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// Memory from the operator new above comes from malloc, so both forms of delete must hand it to
// free.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
