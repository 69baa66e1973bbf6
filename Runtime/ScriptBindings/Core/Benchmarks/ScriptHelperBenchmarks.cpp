// Stack traces and the log callback against their baselines in one run:
// ExtractStackTrace at depth 20 against a bare shadow-stack capture, and
// Debug.Log reaching a script log callback against a bare LogMessage.
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/ShadowStack.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/Testing/ScriptTestStartup.h"
#include "Runtime/MonoCalls/MonoCallsSetup.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/StackTraceUtility.h"

namespace
{
namespace S = DivivUvozev;

// Four benchmarks share one lazily started script environment: each calls HelperBenchStart first,
// and the work outside its state loop is not timed. The two stack benchmarks hold a Depth20 for
// the whole loop, so both read the same twenty frames. The two logging benchmarks send the same
// text, one straight to LogMessage and one through Debug.Log with this listener registered as the
// callback. The listener only counts its calls, which keeps its own cost small and lets the
// benchmark confirm that the callback path was really taken.
class HelperBenchListener : public System::Object
{
public:
    static inline int heard = 0;
    void OnLog(Ref<System::String>, Ref<System::String>, S::LogType) { ++heard; }
};

int SilentConsole(int, const char*, va_list) { return 0; }

// The same start-up as the other benchmarks of this program, whichever runs first.
void HelperBenchMessageHandlers()
{
    InitializeMonoCalls();
    Ruvov::GameObject::InitializeMessageHandlers();
}

// The work sits in the initialiser of a function-local static, so it runs on the first call and
// later calls only pass the check. That matters because the library may enter a benchmark function
// several times.
void HelperBenchStart()
{
    static bool started = [] {
        ObjectTestStartup startup = MakeScriptTestStartup();
        startup.afterCallInitializeClass = &HelperBenchMessageHandlers;
        StartObjectTestEnvironment(startup);
        SetInternalCallRegistration(&RegisterAllInternalCalls);
        InitializeScriptingRuntime();
        S::RegisterEngineImage();
        // The image name has to match the entry given to GetAssemblyNames below.
        ScriptRuntime::Image& image = ScriptRuntime::CreateImage("ScriptHelperBench.dll");
        ScriptRuntime::ClassBuilder<HelperBenchListener>(image)
            .Name("Bench", "HelperBenchListener")
            .Method<&HelperBenchListener::OnLog>("OnLog");
        auto* manager = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        manager->GetAssemblyNames() = {"DivivUvozev.dll", "ScriptHelperBench.dll"};
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
        SetConsoleOutputHook(&SilentConsole);
        return true;
    }();
    (void)started;
}

// Twenty frames of a registered method on the calling thread's shadow stack.
struct Depth20
{
    Depth20()
    {
        // Reads the first registered method of Debug, so HelperBenchStart must have run before a
        // Depth20 is made. The method is only named by the frames, never called.
        const ScriptRuntime::Method* method = &ScriptRuntime::ClassOf<S::Debug>()->methods.front();
        for (int i = 0; i < 20; ++i)
            frames.push_back(std::make_unique<ScriptRuntime::ScriptFrame>(method));
    }
    ~Depth20()
    {
        // Frames must leave a stack in the reverse order of entry. Popping from the back ensures
        // that, while the vector's own destructor promises no order.
        while (!frames.empty())
            frames.pop_back();
    }
    std::vector<std::unique_ptr<ScriptRuntime::ScriptFrame>> frames;
};

void BM_ShadowStackCaptureDepth20(benchmark::State& state)
{
    HelperBenchStart();
    Depth20 depth;
    for (auto _ : state)
        benchmark::DoNotOptimize(ScriptRuntime::CaptureShadowStack());
}
BENCHMARK(BM_ShadowStackCaptureDepth20);

void BM_ExtractStackTraceDepth20(benchmark::State& state)
{
    HelperBenchStart();
    Depth20 depth;
    for (auto _ : state)
        benchmark::DoNotOptimize(S::StackTraceUtility::ExtractStackTrace());
}
BENCHMARK(BM_ExtractStackTraceDepth20);

void BM_LogMessageBare(benchmark::State& state)
{
    HelperBenchStart();
    for (auto _ : state)
        LogMessage("a message", 0, "", 0, kLogModeScriptLog, 0, 0);
}
BENCHMARK(BM_LogMessageBare);

void BM_DebugLogWithCallback(benchmark::State& state)
{
    HelperBenchStart();
    S::Application::RegisterLogCallback(
        S::Application::LogCallback::New<&HelperBenchListener::OnLog>(MakeRef<HelperBenchListener>()));
    Ref<System::String> message = System::String::New("a message");
    for (auto _ : state)
        S::Debug::Log(message);
    // Unregistered so that messages logged by later benchmarks do not reach the listener.
    S::Application::RegisterLogCallback(nullptr);
    if (HelperBenchListener::heard == 0)
        state.SkipWithError("the callback was not reached");
}
BENCHMARK(BM_DebugLogWithCallback);
} // namespace
