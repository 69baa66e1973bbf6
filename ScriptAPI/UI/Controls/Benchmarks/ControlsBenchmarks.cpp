// One frame of a scroll rect whose content holds 1000 images: its late update,
// the canvas update registry's passes and the canvas's preparation and
// batching. Coasting, the content moves every frame, so every image's
// renderer is dirty and the batch is rebuilt; the baseline is the same frame
// with the content at rest.
#include <benchmark/benchmark.h>
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/UI/Canvas.h"
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/UIBase/Testing/UITestFixture.h"
#include "ScriptAPI/UI/Canvas.h"
#include "ScriptAPI/UI/Controls/ScrollRect.h"
#include "ScriptAPI/UI/Controls/UIControlsClasses.h"
#include "ScriptAPI/UI/Core/Image.h"

namespace
{
using DivivUvozev::RectTransform;
using DivivUvozev::UI::ScrollRect;

constexpr int kImages = 1000;
constexpr float kRowHeight = 30;

void RegisterBenchClasses()
{
    DivivUvozev::UI::RegisterUIControlsClasses();
    ScriptRuntime::CreateImage("UITests.dll");
}

// Registered before any benchmark starts the environment, whichever runs first.
const bool kBenchClassesAdded = (UITesting::AddTestImageRegistration(&RegisterBenchClasses), true);

Ref<RectTransform> Placed(const char* name, const Ref<DivivUvozev::GameObject>& parent, DivivUvozev::Vector2 anchor,
                          DivivUvozev::Vector2 size, DivivUvozev::Vector2 position)
{
    Ref<DivivUvozev::GameObject> object = UITesting::MakeRectGameObject(name, parent);
    Ref<RectTransform> rect = As<RectTransform>(object->transform());
    rect->set_anchorMin(anchor);
    rect->set_anchorMax(anchor);
    rect->set_pivot(anchor);
    rect->set_sizeDelta(size);
    rect->set_anchoredPosition(position);
    return rect;
}

struct ScrollScene
{
    Ref<DivivUvozev::Canvas> canvas;
    Ref<ScrollRect> scroll;
    Ref<RectTransform> content;
};

ScrollScene& GetScene()
{
    static ScrollScene scene = [] {
        UITesting::StartUIEnvironment();
        ScrollScene made;
        Ref<DivivUvozev::GameObject> root = UITesting::MakeRectGameObject("Canvas");
        As<RectTransform>(root->transform())->set_sizeDelta({400, 300});
        made.canvas = root->AddComponent<DivivUvozev::Canvas>();
        made.canvas->set_renderMode(DivivUvozev::RenderMode::ScreenSpaceOverlay);
        Ref<RectTransform> view = Placed("View", root, {0, 0}, {300, 300}, {0, 0});
        made.scroll = view->gameObject()->AddComponent<ScrollRect>();
        made.scroll->set_horizontal(false);
        made.content = Placed("Content", view->gameObject(), {0, 1}, {300, kRowHeight * kImages}, {0, 0});
        for (int i = 0; i < kImages; ++i)
            Placed("Row", made.content->gameObject(), {0, 1}, {300, kRowHeight}, {0, -kRowHeight * float(i)})
                ->gameObject()
                ->AddComponent<DivivUvozev::UI::Image>();
        made.scroll->set_content(made.content);
        DivivUvozev::Canvas::ForceUpdateCanvases();
        ScriptingObjectToChecked<::UI::Canvas>(made.canvas.Get()).PrepareForRendering();
        return made;
    }();
    return scene;
}

// The frame after the scripts' updates: late update, will-render, prepare.
void RunScrollFrame(ScrollScene& scene)
{
    scene.scroll->LateUpdate();
    DivivUvozev::Canvas::ForceUpdateCanvases();
    benchmark::DoNotOptimize(ScriptingObjectToChecked<::UI::Canvas>(scene.canvas.Get()).PrepareForRendering());
}

void BM_ScrollRectCoastingFrame(benchmark::State& state)
{
    ScrollScene& scene = GetScene();
    scene.content->set_anchoredPosition({0, 1000});
    for (auto _ : state)
    {
        // Kept coasting upwards inside the content's range, away from the edges.
        if (scene.content->anchoredPosition().y > kRowHeight * kImages - 1000)
            scene.content->set_anchoredPosition({0, 1000});
        scene.scroll->set_velocity({0, 1000});
        RunScrollFrame(scene);
    }
}

void BM_ScrollRectAtRestFrame(benchmark::State& state)
{
    ScrollScene& scene = GetScene();
    scene.content->set_anchoredPosition({0, 1000});
    scene.scroll->StopMovement();
    RunScrollFrame(scene);
    for (auto _ : state)
        RunScrollFrame(scene);
}
} // namespace

BENCHMARK(BM_ScrollRectAtRestFrame);
BENCHMARK(BM_ScrollRectCoastingFrame);
