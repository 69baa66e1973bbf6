// One level's three layers read as the scene builder reads them: a real, an
// int and a bool per layer through GetPref, which goes through each value's
// text form, beside direct dictionary lookups that unbox the same values.
#include <benchmark/benchmark.h>

#include "Game/Classroom/SceneBuilderSc.h"
#include "Game/GameImage.h"
#include "Platform/Application/ApplicationFolders.h"
#include "Platform/Application/Testing/TempFolder.h"
#include "Platform/ScriptRuntime/Boxed.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Player/Testing/TestPlayer.h"
#include "Runtime/ScriptBindings/Player/PlayerScriptingHooks.h"
#include "ScriptAPI/Core/Casts.h"
#include "Sdk/Scripts/PropertyListReader.h"

namespace
{
using Brenvik::Plugins::ZOLT::PropertyListDictionary;
using Brenvik::Plugins::ZOLT::PropertyListReader;

// The booted player, and the three layers of one level.
class LevelLayers
{
public:
    // An early return leaves m_Booted false on an object that is still fully constructed, so a
    // benchmark has to test Booted() before it reads Layers(), which would then be empty.
    LevelLayers()
    {
        SetApplicationHomePath(m_Home.Path());
        InstallPlayerScriptingHooks(&RegisterGameImages);
        // The bundle is written first; if that fails, the || skips the boot.
        if (!WriteTestBundle(m_Bundle.Path()) || !m_Player.BootBundle(m_Bundle.Path()))
            return;
        // Each layer holds the same three keys, so no lookup in the direct benchmark misses. The
        // timer is a real and the pace an integer, which settles the boxed types that
        // BM_ThreeLayersDirect has to name.
        const char* layers[] = {
            "<key>levelTimer</key><real>90</real><key>rotationPace</key><integer>3</integer>"
            "<key>oneTouchMate</key><false/>",
            "<key>levelTimer</key><real>75.5</real><key>rotationPace</key><integer>4</integer>"
            "<key>oneTouchMate</key><true/>",
            "<key>levelTimer</key><real>60</real><key>rotationPace</key><integer>5</integer>"
            "<key>oneTouchMate</key><true/>"};
        // Parsing happens once per benchmark run, outside the timed loops, which only read the
        // finished dictionaries.
        for (const char* layer : layers)
            m_Layers.push_back(DivivUvozev::As<PropertyListDictionary>(PropertyListReader::Parse(
                std::string("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>") + layer + "</dict></plist>")));
        m_Booted = true;
    }
    // This also runs after a failed boot, because the constructor returned normally.
    ~LevelLayers() { m_Player.Shutdown(); }
    bool Booted() const { return m_Booted; }
    const std::vector<Ref<PropertyListDictionary>>& Layers() const { return m_Layers; }

private:
    // Members are destroyed in reverse order: the player goes before the two folders it ran from,
    // and the log capture, made first, goes last.
    LogCapture m_Quiet;
    TempFolder m_Home;
    TempFolder m_Bundle;
    TestPlayer m_Player;
    std::vector<Ref<PropertyListDictionary>> m_Layers;
    bool m_Booted = false;
};

// The key strings are made on the first call and kept for the whole process, so later iterations
// of both benchmarks pay for no string creation.
const Ref<System::String>& TimerKey()
{
    static const Ref<System::String> key = System::String::New("levelTimer");
    return key;
}
const Ref<System::String>& PaceKey()
{
    static const Ref<System::String> key = System::String::New("rotationPace");
    return key;
}
const Ref<System::String>& OneTouchKey()
{
    static const Ref<System::String> key = System::String::New("oneTouchMate");
    return key;
}

void BM_ThreeLayersThroughGetPref(benchmark::State& state)
{
    LevelLayers level;
    if (!level.Booted())
    {
        state.SkipWithError("the test player did not boot");
        return;
    }
    for (auto _ : state)
    {
        float timer = 0;
        int32_t pace = 0;
        bool oneTouch = false;
        for (const Ref<PropertyListDictionary>& layer : level.Layers())
        {
            // The value so far goes in as the third argument of the next layer's call, so the
            // reads form a chain from layer to layer.
            timer = SceneBuilderSc::GetPref(layer, TimerKey(), timer);
            pace = SceneBuilderSc::GetPref(layer, PaceKey(), pace);
            oneTouch = SceneBuilderSc::GetPref(layer, OneTouchKey(), oneTouch);
        }
        // Without these the compiler could drop reads whose results nothing else uses.
        benchmark::DoNotOptimize(timer);
        benchmark::DoNotOptimize(pace);
        benchmark::DoNotOptimize(oneTouch);
    }
}

void BM_ThreeLayersDirect(benchmark::State& state)
{
    LevelLayers level;
    if (!level.Booted())
    {
        state.SkipWithError("the test player did not boot");
        return;
    }
    for (auto _ : state)
    {
        float timer = 0;
        int32_t pace = 0;
        bool oneTouch = false;
        for (const Ref<PropertyListDictionary>& layer : level.Layers())
        {
            Ref<System::Object> value;
            // The unboxed pointer is dereferenced untested, so the named type must be the one the
            // parser boxed: double for a real, then narrowed to float, which holds 75.5 exactly.
            // Each layer overwrites the last, so an iteration ends with 60, 5 and true.
            if (layer->TryGetValue(TimerKey(), value))
                timer = static_cast<float>(*ScriptRuntime::Unbox<double>(value.Get()));
            if (layer->TryGetValue(PaceKey(), value))
                pace = *ScriptRuntime::Unbox<int32_t>(value.Get());
            if (layer->TryGetValue(OneTouchKey(), value))
                oneTouch = *ScriptRuntime::Unbox<bool>(value.Get());
        }
        benchmark::DoNotOptimize(timer);
        benchmark::DoNotOptimize(pace);
        benchmark::DoNotOptimize(oneTouch);
    }
}

BENCHMARK(BM_ThreeLayersThroughGetPref);
BENCHMARK(BM_ThreeLayersDirect);
} // namespace
