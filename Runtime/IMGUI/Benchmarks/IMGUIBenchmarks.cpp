// Control IDs for 1000 controls per OnGUI pass beside 1000 push_backs into
// a reserved vector; measuring a cached 20-character label beside the text
// mesh cache lookup alone.
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontClasses.h"
#include "Runtime/Fonts/Testing/FontFixture.h"
#include "Runtime/Fonts/Testing/MemoryGlyphTexture.h"
#include "Runtime/IMGUI/ControlIDList.h"
#include "Runtime/IMGUI/GUIDrawingResources.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Settings/BuiltinResourceManager.h"
#include "Runtime/TextRendering/TextMeshGenerator.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr int kControls = 1000;
// Lives at namespace scope so that it outlasts the benchmark calls, as does the font built on it,
// which is kept in a function static.
MemoryGlyphTexture gGUIBenchGlyphs;

Font* GUIBenchFont()
{
    // The static's initializer starts the managers, the object environment and the font engine
    // once, in that order; later calls return the same font, so both text benchmarks share it and
    // neither repeats the start-up.
    static Font* font = [] {
        CreateBuiltinResourceManagers();
        ObjectTestStartup startup;
        startup.classes = GetFontClassImplementations();
        startup.classes.push_back(MakeClassImplementation<Mesh>());
        StartObjectTestEnvironment(startup);
        FontFixture::RestartEngine({});
        return FontFixture::MakeDynamicLiberationFont(gGUIBenchGlyphs);
    }();
    return font;
}

GUIState& GUIBenchState()
{
    // One state serves all benchmarks of the process. Creating it only when none exists keeps what
    // an earlier benchmark left in it.
    if (GetGUIStateIfExists() == nullptr)
        CreateGUIState();
    GUIState& state = GetGUIState();
    state.currentEvent->type = InputEvent::kRepaint;
    return state;
}

const std::u16string kLabel = u"Settings and options";  // 20 characters
constexpr ColorRGBA32 kBlack{0, 0, 0, 255};
} // namespace

static void BM_NextIDFor1000Controls(benchmark::State& state)
{
    GUIState& gui = GUIBenchState();
    ControlIDList list;
    for (auto _ : state)
    {
        // The hints cycle through 0 to 7 in the same order on each pass. The first pass has to add
        // 1000 entries; later ones find the expected hint at the current position, so the inline
        // match is what gets measured.
        gui.BeginOnGUI(list);
        int sum = 0;
        for (int i = 0; i < kControls; ++i)
            sum += gui.GetControlID(i & 7, kFocusTypeKeyboard);
        // Makes the sum count as used, otherwise the compiler could drop the loop that computes
        // it.
        benchmark::DoNotOptimize(sum);
        gui.EndOnGUI();
    }
    // Unchanged after the first pass: no allocation in later passes.
    state.counters["capacity"] = double(list.GetEntries().capacity());
}
BENCHMARK(BM_NextIDFor1000Controls);

static void BM_ReservedVectorPushBackBaseline(benchmark::State& state)
{
    std::vector<int> ids;
    ids.reserve(kControls);
    for (auto _ : state)
    {
        // Clearing keeps the reserved capacity, so no pass allocates.
        ids.clear();
        for (int i = 0; i < kControls; ++i)
            ids.push_back(i);
        benchmark::DoNotOptimize(ids.data());
    }
}
BENCHMARK(BM_ReservedVectorPushBackBaseline);

static void BM_CalcSizeOfACachedLabel(benchmark::State& state)
{
    Font* font = GUIBenchFont();
    // The state has to exist before SetDefaultFont, which remembers the font only in a current
    // state.
    GUIBenchState();
    SetDefaultFont(font);
    GUIStyle style;
    const GUIContent& content = GUIContent::Fill(kLabel, {}, 0);
    // An untimed first call fills the cache, so the loop times hits and not the building of the
    // mesh.
    style.CalcSize(content);
    for (auto _ : state)
        benchmark::DoNotOptimize(style.CalcSize(content));
    TextMeshGenerator::Flush();
}
BENCHMARK(BM_CalcSizeOfACachedLabel);

static void BM_TextMeshLookupBaseline(benchmark::State& state)
{
    Font* font = GUIBenchFont();
    // The arguments must equal those in the loop, or the first timed lookup would miss.
    TextMeshGenerator::Get(kLabel, font, 0, 3, 0, 16, 1, true, true, kBlack, 0, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(&TextMeshGenerator::Get(kLabel, font, 0, 3, 0, 16, 1, true, true, kBlack, 0, 0));
    TextMeshGenerator::Flush();
}
BENCHMARK(BM_TextMeshLookupBaseline);
