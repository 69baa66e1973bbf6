// The script runtime's hot paths beside their plain C++ counterparts.
#include <benchmark/benchmark.h>
#include <string>
#include <vector>
#include "Platform/ScriptRuntime/Collector.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/String.h"
#include "Runtime/Scripting/ScriptingArguments.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingMembers.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "Runtime/Scripting/ScriptingStrings.h"

namespace
{
class Empty : public System::Object
{
public:
    // Kept out of line and given a memory clobber, so the compiler can neither inline the call nor
    // drop it as having no effect.
    [[gnu::noinline]] void Nothing() { benchmark::ClobberMemory(); }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Empty>& b)
    {
        b.Name("Bench", "Empty").Method<&Empty::Nothing>("Nothing");
    }
};

class Link : public System::Object
{
public:
    Ref<Link> next;
    int value = 0;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Link>& b)
    {
        b.Name("Bench", "Link").Field("next", &Link::next).Field("value", &Link::value);
    }
};

// The new/delete counterpart of a script object: one int and a virtual destructor, outside the
// script runtime.
struct Plain
{
    virtual ~Plain() = default;
    int value = 0;
};

// The initialiser of a function-local static runs once, so each benchmark that needs the runtime
// can call this first and still work when it is the only one selected.
void Start()
{
    static bool started = [] {
        InitializeScriptingRuntime();
        ScriptRuntime::Image& image = ScriptRuntime::CreateImage("Bench.dll");
        ScriptRuntime::RegisterClass<Empty>(image);
        ScriptRuntime::RegisterClass<Link>(image);
        return true;
    }();
    (void)started;
}

void InvokeEmptyMethodThroughRuntime(benchmark::State& state)
{
    Start();
    Ref<Empty> target = MakeRef<Empty>();
    ScriptingMethod method;
    // The method is looked up before the loop, so the timing covers the invocation alone.
    ScriptingClassFindMethod(method, ScriptRuntime::ClassOf<Empty>(), "Nothing", 0);
    ScriptingArguments arguments;
    ScriptingExceptionRef exception;
    for (auto _ : state)
        benchmark::DoNotOptimize(ScriptingMethodInvoke(method.method, nullptr, target.Get(), arguments, &exception));
}
BENCHMARK(InvokeEmptyMethodThroughRuntime);

void CallEmptyMethodDirectly(benchmark::State& state)
{
    Start();
    Ref<Empty> target = MakeRef<Empty>();
    Empty* raw = target.Get();
    for (auto _ : state)
    {
        // Hides the pointer's value from the optimiser on each pass, so the call cannot be
        // specialised for a known object.
        benchmark::DoNotOptimize(raw);
        raw->Nothing();
    }
}
BENCHMARK(CallEmptyMethodDirectly);

void AllocateAndReleaseScriptObject(benchmark::State& state)
{
    Start();
    for (auto _ : state)
    {
        // The reference goes out of scope at the end of each pass, so one iteration covers both
        // the allocation and the release.
        Ref<Empty> object = MakeRef<Empty>();
        benchmark::DoNotOptimize(object.Get());
    }
}
BENCHMARK(AllocateAndReleaseScriptObject);

void AllocateAndReleaseWithNewDelete(benchmark::State& state)
{
    for (auto _ : state)
    {
        Plain* object = new Plain;
        benchmark::DoNotOptimize(object);
        delete object;
    }
}
BENCHMARK(AllocateAndReleaseWithNewDelete);

// Builds a chain in which each link refers to the one before it, with every hundredth link (0,
// 100, up to 99900) also held in roots. The chain has no cycle, so the timed collections work over
// live objects instead of freeing them.
void CollectCyclesOver100kLiveObjects(benchmark::State& state)
{
    Start();
    std::vector<Ref<Link>> roots;
    Ref<Link> previous;
    for (int i = 0; i < 100000; ++i)
    {
        Ref<Link> link = MakeRef<Link>();
        link->next = previous;
        previous = link;
        if (i % 100 == 0)
            roots.push_back(link);
    }
    // Lets go of the chain's head: links 99901 to 99999 are then held by nothing, while link 99900
    // and all before it stay reachable, 99,901 objects in all.
    previous.Reset();
    for (auto _ : state)
        benchmark::DoNotOptimize(ScriptRuntime::CollectCycles());
    state.counters["enrolled"] = static_cast<double>(ScriptRuntime::EnrolledObjectCount());
}
BENCHMARK(CollectCyclesOver100kLiveObjects)->Unit(benchmark::kMillisecond);

void ScriptingStringToUTF8Of1KB(benchmark::State& state)
{
    Start();
    std::u16string text;
    // 171 of the 512 characters are two-byte ones in UTF-8 and 341 are ASCII, so the conversion
    // yields 683 bytes and meets both kinds throughout.
    for (int i = 0; i < 512; ++i)
        text += (i % 3 == 0) ? u'\u00e9' : u'a';
    ScriptingStringRef s = System::String::New(std::u16string_view(text));
    for (auto _ : state)
        benchmark::DoNotOptimize(ScriptingStringToUTF8(s.Get()));
    // Throughput counts the UTF-16 input, 512 * 2 = 1024 bytes per iteration, not the UTF-8
    // output.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size() * sizeof(char16_t)));
}
BENCHMARK(ScriptingStringToUTF8Of1KB);
} // namespace
