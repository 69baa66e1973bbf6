#include <benchmark/benchmark.h>
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Mono/Benchmarks/BenchmarkStartup.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingMethodLookup.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "ScriptAPI/Core/EngineImage.h"

namespace
{
int Silent(int, const char*, va_list) { return 0; }

class Logger : public System::Object
{
public:
    static void Log() { ErrorString("benchmark message"); }
};

MonoManager& Manager()
{
    static MonoManager* manager = [] {
        StartBenchmarkObjects();
        SetInternalCallRegistration(&RegisterAllInternalCalls);
        InitializeScriptingRuntime();
        DivivUvozev::RegisterEngineImage();
        ScriptRuntime::Image& image = ScriptRuntime::CreateImage("Bench.dll");
        ScriptRuntime::ClassBuilder<Logger>(image).Name("Bench", "Logger").Method<&Logger::Log>("Log");
        SetConsoleOutputHook(&Silent);
        auto* m = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m->GetAssemblyNames() = {"DivivUvozev.dll", "Bench.dll"};
        m->AwakeFromLoad(kDefaultAwakeFromLoad);
        return m;
    }();
    return *manager;
}

// One engine error logged from inside a script call: the provider runs the
// script-side stack trace and its post-processing.
void BM_MainThreadLogMessageWithStackTrace(benchmark::State& state)
{
    Manager();
    ScriptingInvocationNoArgs invocation(FindScriptingMethodByClassName("Bench.dll", "Bench", "Logger", "Log"));
    for (auto _ : state)
        invocation.Invoke();
}
BENCHMARK(BM_MainThreadLogMessageWithStackTrace);

void BM_ClassIDToScriptingClass(benchmark::State& state)
{
    MonoManager& manager = Manager();
    int classID = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(manager.ClassIDToScriptingClass(classID));
        classID = (classID + 1) & 127;
    }
}
BENCHMARK(BM_ClassIDToScriptingClass);
} // namespace
