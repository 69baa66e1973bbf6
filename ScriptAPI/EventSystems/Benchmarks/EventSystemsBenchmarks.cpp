// One event system frame with 10 fingers held over an overlay canvas of 500
// graphics (raycast through the registry, sort, enter/exit and drag
// handling), still and with one graphic away from the fingers moving every
// frame, against a bare loop testing the same 500 rectangles per finger;
// IsPointerOverGameObject for 10 finger ids against a bare hash map lookup.
#include <benchmark/benchmark.h>
#include <unordered_map>
#include <vector>
#include "Platform/Application/PlatformServices.h"
#include "Platform/Application/TouchTable.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/UI/Canvas.h"
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/EventSystems/EventSystem.h"
#include "ScriptAPI/EventSystems/TouchInputModule.h"
#include "ScriptAPI/EventSystems/Testing/EventSceneTest.h"
#include "ScriptAPI/UIBase/Testing/UITestFixture.h"
#include "ScriptAPI/UI/Canvas.h"
#include "ScriptAPI/UI/Core/Graphic.h"
#include "ScriptAPI/UI/Core/GraphicRaycaster.h"
#include "ScriptAPI/UI/Core/UICoreClasses.h"

namespace
{
// The grid fills the width: 25 columns of 40 make 1000. Rows are only 20 apart, so the last of the
// 20 rows starts at 380 and ends at 420, within the height of 500.
constexpr int kGraphics = 500;
constexpr int kFingers = 10;
constexpr float kWidth = 1000, kHeight = 500, kCell = 40;

// Adds no behaviour to Graphic; it gives the cells a script class of their own in the benchmark's
// image.
class BenchTarget : public DivivUvozev::UI::Graphic
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<BenchTarget>& b)
    {
        b.Name("EventBench", "BenchTarget").Base<DivivUvozev::UI::Graphic>();
    }
};

void RegisterBenchClasses()
{
    // The core classes come first, because BenchTarget names Graphic as its base.
    DivivUvozev::UI::RegisterUICoreClasses();
    ScriptRuntime::RegisterClass<BenchTarget>(ScriptRuntime::CreateImage("EventBench.dll"));
}

struct Rectangle
{
    // The lower left corner and the size, in the units of the touch positions.
    float x, y, width, height;
};

// 500 cells of a 25 x 20 grid; the fingers rest on the first ten.
struct Scene
{
    Ref<DivivUvozev::EventSystems::EventSystem> system;
    std::vector<Rectangle> rectangles;
    std::vector<TouchRecord> fingers;
    Ref<DivivUvozev::RectTransform> last;  // the last cell, away from the fingers
};

// Anchors and pivot all sit at the lower left, so the anchored position is the rectangle's corner
// measured from the parent's corner and sizeDelta is its full size. That makes the numbers in r
// usable unchanged by the bare loop.
void Place(const Ref<DivivUvozev::GameObject>& object, Rectangle r)
{
    Ref<DivivUvozev::RectTransform> rect = As<DivivUvozev::RectTransform>(object->transform());
    rect->set_anchorMin({0, 0});
    rect->set_anchorMax({0, 0});
    rect->set_pivot({0, 0});
    rect->set_anchoredPosition({r.x, r.y});
    rect->set_sizeDelta({r.width, r.height});
}

Scene& GetScene()
{
    // Built on the first call and shared by the benchmarks. They call this ahead of their timed
    // loop, so the setup is not measured, and a repeated run of a benchmark function finds the
    // scene ready.
    static Scene* scene = [] {
        UITesting::AddTestImageRegistration(&RegisterBenchClasses);
        UITesting::StartUIEnvironment();
        UITesting::StartScreenAndInput(kWidth, kHeight);

        auto* made = new Scene();  // lives as long as the process
        Ref<DivivUvozev::GameObject> root = UITesting::MakeRectGameObject("Canvas");
        Place(root, {0, 0, kWidth, kHeight});
        Ref<DivivUvozev::Canvas> canvas = root->AddComponent<DivivUvozev::Canvas>();
        canvas->set_renderMode(DivivUvozev::RenderMode::ScreenSpaceOverlay);
        root->AddComponent<DivivUvozev::UI::GraphicRaycaster>();
        for (int i = 0; i < kGraphics; ++i)
        {
            // Neighbouring rows overlap by half a cell. Cell 26 is column 1, row 1, so it starts
            // at (40, 20) and covers the upper half of cell 1.
            Rectangle r{float(i % 25) * kCell, float(i / 25) * kCell * 0.5f, kCell, kCell};
            Ref<DivivUvozev::GameObject> object = UITesting::MakeRectGameObject("Cell", root);
            Place(object, r);
            object->AddComponent<BenchTarget>();
            made->rectangles.push_back(r);
            // Overwritten on each pass, so it ends as cell 499 at (960, 380).
            made->last = As<DivivUvozev::RectTransform>(object->transform());
        }
        DivivUvozev::Canvas::ForceUpdateCanvases();
        ScriptingObjectToChecked<::UI::Canvas>(canvas.Get()).UpdateDrawOrder();

        Ref<DivivUvozev::GameObject> systemObject = DivivUvozev::GameObject::New(System::String::New("EventSystem"));
        made->system = systemObject->AddComponent<DivivUvozev::EventSystems::EventSystem>();
        systemObject->AddComponent<DivivUvozev::EventSystems::TouchInputModule>();
        StopPlatformServices();
        // Five units inside the corner keeps each finger off the cell edges and below the second
        // row, which starts at 20. Finger 3 rests at (125, 5) and touches cell 3 alone.
        for (int f = 0; f < kFingers; ++f)
        {
            TouchRecord touch;
            touch.fingerId = f;
            touch.positionX = made->rectangles[f].x + 5;
            touch.positionY = made->rectangles[f].y + 5;
            touch.phase = 2;  // stationary
            GetTouchTable().RecordTouch(touch);
            made->fingers.push_back(touch);
        }
        // One frame to activate the module, one to see the fingers.
        GetTouchTable().AdvanceFrame();
        made->system->Update();
        made->system->Update();
        return made;
    }();
    return *scene;
}

void BM_EventSystemFrameTenFingers(benchmark::State& state)
{
    Scene& scene = GetScene();
    // The touch table is not advanced inside the loop, so the fingers stay put from one iteration
    // to the next.
    for (auto _ : state)
        scene.system->Update();
    benchmark::DoNotOptimize(scene.system->IsPointerOverGameObject(0));
}

void BM_EventSystemFrameTenFingersOneGraphicMoving(benchmark::State& state)
{
    Scene& scene = GetScene();
    const DivivUvozev::Vector2 home = scene.last->anchoredPosition();
    float step = 0;
    for (auto _ : state)
    {
        // Alternates 1, 0, 1, so x goes 961, 960, 961 and each frame sees a real change of
        // position; setting the same position again would not.
        step = step == 0 ? 1 : 0;
        scene.last->set_anchoredPosition({home.x + step, home.y});
        scene.system->Update();
    }
    // The scene is shared, so the cell goes back for whichever benchmark runs next.
    scene.last->set_anchoredPosition(home);
}

void BM_BareRectangleTestsTenFingers(benchmark::State& state)
{
    Scene& scene = GetScene();
    for (auto _ : state)
    {
        // Tests all 10 x 500 = 5000 pairs with no early exit. Each finger lies in one cell, so
        // hits ends at 10.
        int hits = 0;
        for (const TouchRecord& finger : scene.fingers)
            for (const Rectangle& r : scene.rectangles)
                hits += finger.positionX >= r.x && finger.positionX <= r.x + r.width && finger.positionY >= r.y &&
                        finger.positionY <= r.y + r.height;
        benchmark::DoNotOptimize(hits);
    }
}

void BM_IsPointerOverTenFingers(benchmark::State& state)
{
    Scene& scene = GetScene();
    for (auto _ : state)
    {
        // Summing the answers and handing the sum to DoNotOptimize keeps the compiler from
        // dropping the calls. The ids 0 to 9 are those recorded in GetScene.
        int over = 0;
        for (int f = 0; f < kFingers; ++f)
            over += scene.system->IsPointerOverGameObject(f);
        benchmark::DoNotOptimize(over);
    }
}

void BM_BareMapLookupTenFingers(benchmark::State& state)
{
    // Filled before the timed loop, so only lookups are measured. All ten ids are present and
    // true, so over ends at 10.
    std::unordered_map<int, bool> entered;
    for (int f = 0; f < kFingers; ++f)
        entered[f] = true;
    for (auto _ : state)
    {
        int over = 0;
        for (int f = 0; f < kFingers; ++f)
        {
            auto found = entered.find(f);
            over += found != entered.end() && found->second;
        }
        benchmark::DoNotOptimize(over);
    }
}
} // namespace

// The first benchmark to run that needs the scene builds it; the map lookup does not use it.
BENCHMARK(BM_EventSystemFrameTenFingers);
BENCHMARK(BM_EventSystemFrameTenFingersOneGraphicMoving);
BENCHMARK(BM_BareRectangleTestsTenFingers);
BENCHMARK(BM_IsPointerOverTenFingers);
BENCHMARK(BM_BareMapLookupTenFingers);
