// The canvas update registry's graphic pass over 500 queued elements with
// empty rebuilds against the same 1000 virtual calls (500 elements, two
// stages) made directly; the indexed set's add, contains and remove against
// a vector and hash map written inline.
#include <benchmark/benchmark.h>
#include <unordered_map>
#include <vector>
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "ScriptAPI/UI/Base/IndexedSet.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/UI/Base/UIImage.h"
#include "ScriptAPI/UI/Canvas.h"
#include "ScriptAPI/UI/UIInternalCalls.h"
#include "ScriptAPI/UI/Core/CanvasUpdateRegistry.h"
#include "ScriptAPI/UI/Core/UICoreClasses.h"

namespace
{
constexpr int kElements = 500;

class EmptyElement : public System::Object, public DivivUvozev::UI::ICanvasElement
{
public:
    int rebuilds = 0;
    void Rebuild(DivivUvozev::UI::CanvasUpdate) override { ++rebuilds; }
    Ref<DivivUvozev::Transform> transform() override { return nullptr; }
    bool IsDestroyed() override { return false; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<EmptyElement>& b) { b.Name("UIBench", "EmptyElement"); }
};

void EnsureRuntime()
{
    static bool ready = [] {
        ScriptRuntime::Initialize("UI benchmarks");
        DivivUvozev::RegisterEngineImage();
        DivivUvozev::RegisterUIClasses();
        DivivUvozev::UI::RegisterUIBaseClasses();
        DivivUvozev::UI::RegisterUICoreClasses();
        ScriptRuntime::RegisterClass<EmptyElement>(ScriptRuntime::CreateImage("UIBench.dll"));
        return true;
    }();
    (void)ready;
}

std::vector<Ref<EmptyElement>> MakeElements()
{
    std::vector<Ref<EmptyElement>> elements;
    for (int i = 0; i < kElements; ++i)
        elements.push_back(MakeRef<EmptyElement>());
    return elements;
}

void BM_RegistryGraphicPass(benchmark::State& state)
{
    EnsureRuntime();
    std::vector<Ref<EmptyElement>> elements = MakeElements();
    using Registry = DivivUvozev::UI::CanvasUpdateRegistry;
    for (auto _ : state)
    {
        state.PauseTiming();
        for (const Ref<EmptyElement>& element : elements)
            Registry::RegisterCanvasElementForGraphicRebuild(element.Get());
        state.ResumeTiming();
        DivivUvozev::Canvas::ForceUpdateCanvases();
    }
    benchmark::DoNotOptimize(elements[0]->rebuilds);
}

void BM_DirectVirtualCalls(benchmark::State& state)
{
    EnsureRuntime();
    std::vector<Ref<EmptyElement>> elements = MakeElements();
    std::vector<DivivUvozev::UI::ICanvasElement*> calls;
    for (const Ref<EmptyElement>& element : elements)
        calls.push_back(element.Get());
    // Paused and resumed as the registry's loop is, so both carry that cost.
    for (auto _ : state)
    {
        state.PauseTiming();
        state.ResumeTiming();
        for (auto stage : {DivivUvozev::UI::CanvasUpdate::PreRender, DivivUvozev::UI::CanvasUpdate::LatePreRender})
            for (DivivUvozev::UI::ICanvasElement* element : calls)
            {
                benchmark::DoNotOptimize(element);
                element->Rebuild(stage);
            }
    }
    benchmark::DoNotOptimize(elements[0]->rebuilds);
}

// Add all, test all, remove all (from the front, so every removal swaps).
void BM_IndexedSetAddContainsRemove(benchmark::State& state)
{
    EnsureRuntime();
    std::vector<Ref<EmptyElement>> elements = MakeElements();
    DivivUvozev::UI::Collections::IndexedSet<Ref<EmptyElement>> set;
    for (auto _ : state)
    {
        for (const Ref<EmptyElement>& element : elements)
            set.Add(element);
        int found = 0;
        for (const Ref<EmptyElement>& element : elements)
            found += set.Contains(element);
        benchmark::DoNotOptimize(found);
        for (const Ref<EmptyElement>& element : elements)
            set.Remove(element);
    }
}

void BM_VectorAndMapInline(benchmark::State& state)
{
    EnsureRuntime();
    std::vector<Ref<EmptyElement>> elements = MakeElements();
    std::vector<Ref<EmptyElement>> list;
    std::unordered_map<const void*, int> index;
    for (auto _ : state)
    {
        for (const Ref<EmptyElement>& element : elements)
            if (index.emplace(element.Get(), static_cast<int>(list.size())).second)
                list.push_back(element);
        int found = 0;
        for (const Ref<EmptyElement>& element : elements)
            found += index.count(element.Get()) != 0;
        benchmark::DoNotOptimize(found);
        for (const Ref<EmptyElement>& element : elements)
        {
            auto at = index.find(element.Get());
            if (at == index.end())
                continue;
            int i = at->second;
            index.erase(at);
            if (i != static_cast<int>(list.size()) - 1)
            {
                list[i] = std::move(list.back());
                index[list[i].Get()] = i;
            }
            list.pop_back();
        }
    }
}
} // namespace

BENCHMARK(BM_RegistryGraphicPass);
BENCHMARK(BM_DirectVirtualCalls);
BENCHMARK(BM_IndexedSetAddContainsRemove);
BENCHMARK(BM_VectorAndMapInline);
