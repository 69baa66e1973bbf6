#include "Runtime/Mono/Benchmarks/BenchmarkStartup.h"
#include "Runtime/Mono/Testing/ScriptTestStartup.h"

void StartBenchmarkObjects()
{
    static bool started = [] {
        StartObjectTestEnvironment(MakeScriptTestStartup());
        return true;
    }();
    (void)started;
}
