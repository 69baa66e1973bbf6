// A script audio filter's block, "OnAudioFilterRead" doing nothing, beside
// copying the block into a float array and back: the cost of the round
// trip into script code.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Platform/AudioKit/AudioSystem.h"
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Audio/AudioClasses.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Core/Lifecycle/CreateGameObject.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/Testing/ScriptTestStartup.h"
#include "Runtime/MonoCalls/MonoCallsSetup.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "Runtime/Settings/SettingsClasses.h"
#include "Runtime/Time/TimeClasses.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/EngineImage.h"

namespace
{
// With two channels a block is 2048 floats, or 8192 bytes.
constexpr unsigned kBlockFrames = 1024;
constexpr int kBlockChannels = 2;

// The callback is empty, so what is timed is the way into script code and back, with no filter
// work in it.
class SilentFilter : public DivivUvozev::MonoBehaviour
{
public:
    void OnAudioFilterRead(System::ArrayOf<float>, int) {}
};

template<class T> T* ProduceForFilterBench()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// Handed to the startup as afterCallInitializeClass, so it runs once the classes are initialised.
// The script calls are set up before the game object's message handlers.
void BuildFilterBenchMessageHandlers()
{
    InitializeMonoCalls();
    Ruvov::GameObject::InitializeMessageHandlers();
}

// A script behaviour with the filter, its unit made, over the no-sound output.
AudioKit::DSP* FilterUnit()
{
    // The benchmark library may call the benchmark function several times while it settles the
    // iteration count. The static local starts the environment once and gives later calls the same
    // unit, or the same null.
    static AudioKit::DSP* unit = [] {
        ObjectTestStartup startup = MakeScriptTestStartup();
        // The script startup's own list is extended with the settings, time and audio classes,
        // which must be in it before the environment starts.
        for (const auto& list : {GetSettingsClassImplementations(), GetTimeClassImplementations(), GetAudioClassImplementations()})
            startup.classes.insert(startup.classes.end(), list.begin(), list.end());
        startup.afterCallInitializeClass = &BuildFilterBenchMessageHandlers;
        StartObjectTestEnvironment(startup);
        // Must precede InitializeScriptingRuntime, which needs the registration function in place.
        SetInternalCallRegistration(&RegisterAllInternalCalls);
        InitializeScriptingRuntime();
        DivivUvozev::RegisterEngineImage();
        // The filter class is built after the engine image because its base, MonoBehaviour, comes
        // from there. The method is registered by its name, which is how the behaviour's filter is
        // found.
        ScriptRuntime::ClassBuilder<SilentFilter>(ScriptRuntime::CreateImage("FilterBench.dll"))
            .Name("FilterBench", "SilentFilter")
            .Base<DivivUvozev::MonoBehaviour>()
            .Method<&SilentFilter::OnAudioFilterRead>("OnAudioFilterRead");
        auto* scripts = ProduceForFilterBench<MonoManager>();
        scripts->GetAssemblyNames() = {"DivivUvozev.dll"};
        scripts->AwakeFromLoad(kDefaultAwakeFromLoad);
        // The empty driver list leaves the no-sound output, so it is set before the audio manager
        // wakes and opens one.
        AudioKit::SetHostAudioDrivers({});
        auto* manager = ProduceForFilterBench<AudioManager>();
        // The manager is put in the context before it wakes, so code that looks it up during
        // AwakeFromLoad finds it.
        SetManagerPtrInContext(ManagerContext::kAudioManager, manager);
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
        InstallAudioModule();
        Ruvov::GameObject* gameObject = CreateGameObject("Filter", {"Transform"});
        auto* behaviour = ProduceForFilterBench<::MonoBehaviour>();
        // The behaviour needs its script class before it is attached and asked for a filter unit,
        // since the class decides whether there is a filter.
        behaviour->SetClass(ScriptRuntime::ClassOf<SilentFilter>());
        gameObject->AttachComponent(*behaviour);
        return static_cast<AudioKit::DSP*>(behaviour->GetOrCreateAudioFilterDSP());
    }();
    return unit;
}

std::vector<float> FilterBlock()
{
    std::vector<float> block(kBlockFrames * kBlockChannels);
    // A sine of amplitude 0.5 that runs on through both channels: sample 0 is 0 and sample 1 is
    // about 0.025.
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = 0.5f * std::sin(float(i) * 0.05f);
    return block;
}

void BM_ScriptFilterRoundTrip(benchmark::State& state)
{
    AudioKit::DSP* unit = FilterUnit();
    if (unit == nullptr)
    {
        // SkipWithError only marks the run as failed and does not leave the function, so the
        // return is needed to keep the null unit from being used.
        state.SkipWithError("no script filter unit");
        return;
    }
    std::vector<float> block = FilterBlock();
    for (auto _ : state)
    {
        // The block is processed in place, so each iteration takes the previous one's output as
        // its input.
        unit->Process(block.data(), kBlockFrames, kBlockChannels);
        benchmark::DoNotOptimize(block.data());
    }
}
BENCHMARK(BM_ScriptFilterRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_CopyBlockInAndOut(benchmark::State& state)
{
    std::vector<float> block = FilterBlock();
    // Allocated outside the loop, so the timing covers just the two copies of 8192 bytes.
    std::vector<float> array(block.size());
    for (auto _ : state)
    {
        std::memcpy(array.data(), block.data(), block.size() * sizeof(float));
        std::memcpy(block.data(), array.data(), block.size() * sizeof(float));
        benchmark::DoNotOptimize(block.data());
        // The second copy writes back values the block already holds. The barrier makes the
        // compiler treat memory as read and changed, so the copies are not optimised away.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyBlockInAndOut)->Unit(benchmark::kMicrosecond);
} // namespace
