#include <benchmark/benchmark.h>
#include <string>
#include <utility>
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Core/Lifecycle/BehaviourManager.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Mono/Benchmarks/BenchmarkStartup.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/EngineImage.h"

namespace
{
class Ticker : public DivivUvozev::MonoBehaviour
{
public:
    int ticks = 0;
    void Update() { ++ticks; }
};

// A behaviour class with 200 instance methods.
class Wide : public DivivUvozev::MonoBehaviour
{
public:
    template<int I> void Method() {}
};

template<size_t... I> void AddWideMethods(ScriptRuntime::ClassBuilder<Wide>& b, std::index_sequence<I...>)
{
    (b.template Method<&Wide::Method<int(I)>>(("Method" + std::to_string(I)).c_str()), ...);
}

template<class T> T* Produce()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

void StartScripts()
{
    static bool started = [] {
        StartBenchmarkObjects();
        SetInternalCallRegistration(&RegisterAllInternalCalls);
        InitializeScriptingRuntime();
        DivivUvozev::RegisterEngineImage();
        ScriptRuntime::Image& image = ScriptRuntime::CreateImage("BehaviourBench.dll");
        ScriptRuntime::ClassBuilder<Ticker>(image).Name("Bench", "Ticker").Base<DivivUvozev::MonoBehaviour>()
            .Method<&Ticker::Update>("Update");
        ScriptRuntime::ClassBuilder<Wide> wide(image);
        wide.Name("Bench", "Wide").Base<DivivUvozev::MonoBehaviour>();
        AddWideMethods(wide, std::make_index_sequence<200>{});
        auto* manager = Produce<MonoManager>();
        manager->GetAssemblyNames() = {"DivivUvozev.dll", "BehaviourBench.dll"};
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
        return true;
    }();
    (void)started;
}

MonoBehaviour* AddTicker()
{
    auto* gameObject = Produce<Ruvov::GameObject>();
    gameObject->Reset();
    Transform* transform = Produce<Transform>();
    transform->Reset();
    gameObject->AttachComponent(*transform);
    gameObject->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    gameObject->Activate();
    auto* behaviour = Produce<MonoBehaviour>();
    behaviour->SetClass(ScriptRuntime::ClassOf<Ticker>());
    gameObject->AttachComponent(*behaviour);
    return behaviour;
}

void BM_UpdateDispatchTo10kBehaviours(benchmark::State& state)
{
    StartScripts();
    static bool made = [] {
        for (int i = 0; i < 10000; ++i)
            AddTicker()->EnsureStarted();
        return true;
    }();
    (void)made;
    for (auto _ : state)
        GetBehaviourManager().Update();
}
BENCHMARK(BM_UpdateDispatchTo10kBehaviours)->Unit(benchmark::kMicrosecond);

void BM_BuildCacheOfClassWith200Methods(benchmark::State& state)
{
    StartScripts();
    for (auto _ : state)
    {
        MonoScriptCache* cache = MonoScriptCache::Build(ScriptRuntime::ClassOf<Wide>(), nullptr);
        benchmark::DoNotOptimize(cache->methods.data());
        MonoScriptCache::Release(cache);
    }
}
BENCHMARK(BM_BuildCacheOfClassWith200Methods)->Unit(benchmark::kMicrosecond);
} // namespace
