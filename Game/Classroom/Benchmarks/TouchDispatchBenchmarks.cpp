// A frame of the touch dispatcher with five moving fingers, each held by a
// touchable box, beside reading the same five touches alone; both sides feed
// the touch table the same frame first.
#include <array>

#include <benchmark/benchmark.h>

#include "Game/Classroom/ITouchable.h"
#include "Game/Classroom/InputManager.h"
#include "Game/Kit/Testing/KitScene.h"
#include "Platform/Application/TouchTable.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Core/Objects/ObjectTypes.h"
#include "Runtime/Mono/MonoManager.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Input/Input.h"
#include "ScriptAPI/Physics2D/Physics2D.h"

namespace
{
constexpr int kFingers = 5;

// Counts what it hears, so the calls are not optimised away.
class CountingTouchable : public DivivUvozev::MonoBehaviour, public ITouchable
{
public:
    void OnTouchBegin(DivivUvozev::Vector2) override { ++heard; }
    void OnTouchMove(DivivUvozev::Vector2 at) override { heard += at.x > 0; }
    void OnTouchEnd(DivivUvozev::Vector2) override { ++heard; }
    int64_t heard = 0;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<CountingTouchable>& b)
    {
        b.Name("TouchBench", "CountingTouchable").Base<DivivUvozev::MonoBehaviour>();
    }
};

// Five fingers down on five boxes, the dispatcher holding each box.
class FiveFingers
{
public:
    FiveFingers()
    {
        // The first class's shell, kept by the runtime's state, says whether this ran.
        if (!ScriptRuntime::ClassOf<CountingTouchable>()->registered)
        {
            ScriptRuntime::RegisterClass<CountingTouchable>(ScriptRuntime::CreateImage("TouchBench.dll"));
        }
        if (!m_Scene.Booted())
            return;
        MonoManager& mono = GetMonoManager();
        mono.GetAssemblyNames().push_back("TouchBench.dll");
        mono.AwakeFromLoad(kDefaultAwakeFromLoad);
        TouchTable& table = GetTouchTable();
        table.SetScreenSize(640, 960);
        for (int i = 0; i < kFingers; ++i)
        {
            m_Touches[i].identity = m_All[i] = &m_Touches[i];
            m_Touches[i].viewWidth = 320;
            m_Touches[i].viewHeight = 480;
            m_Touches[i].x = m_Touches[i].engineX = 20.0f + 60.0f * float(i);
            m_Touches[i].y = m_Touches[i].engineY = 240;
        }
        table.UpdateTouches(m_Touches, m_All);  // began
        table.ProcessTouchesForFrame();
        for (int i = 0; i < DivivUvozev::Input::touchCount(); ++i)
        {
            Ref<DivivUvozev::GameObject> box = DivivUvozev::GameObject::New(System::String::New("Box"));
            const DivivUvozev::Vector2 at = DivivUvozev::Input::GetTouch(i).position();
            box->transform()->set_position({at.x, at.y, 0});
            box->AddComponent<DivivUvozev::BoxCollider2D>()->set_size({100, 100});
            box->AddComponent<CountingTouchable>();
        }
        m_Scene.StepFrames(1);
        m_Manager = DivivUvozev::GameObject::New(System::String::New("Input"))->AddComponent<ClassroomTouch::InputManager>();
        m_Manager->set_enabled(false);
        m_Manager->Start();
        m_Manager->UpdateTouchs();
        m_Ready = m_Manager->HeldBy(0) != nullptr;
    }
    bool Ready() const { return m_Ready; }
    // The next frame of the five fingers, each a point further right.
    void MoveFingers()
    {
        m_Time += 1.0 / 60.0;
        for (PlatformTouch& touch : m_Touches)
        {
            touch.phase = 1;
            touch.previousX = touch.x;
            touch.enginePreviousX = touch.engineX;
            touch.x += 0.01f;
            touch.engineX = touch.x;
            touch.timestamp = m_Time;
        }
        GetTouchTable().UpdateTouches(m_Touches, m_All);
        GetTouchTable().ProcessTouchesForFrame();
    }
    ClassroomTouch::InputManager& Manager() { return *m_Manager.Get(); }
    // The five fingers down again after a lift, the dispatcher taking each box.
    void Press()
    {
        if (DivivUvozev::Input::touchCount() == kFingers)
            return;
        for (PlatformTouch& touch : m_Touches)
            touch.phase = 0;
        GetTouchTable().UpdateTouches(m_Touches, m_All);
        GetTouchTable().ProcessTouchesForFrame();
        m_Manager->UpdateTouchs();
    }
    // The fingers off the table: the player is kept for the run, and no
    // later benchmark may find them down.
    void Lift() { GetTouchTable().ResetTouches(); }

private:
    KitScene m_Scene;
    std::array<PlatformTouch, kFingers> m_Touches{};
    std::array<const void*, kFingers> m_All{};
    Ref<ClassroomTouch::InputManager> m_Manager;
    double m_Time = 0;
    bool m_Ready = false;
};

FiveFingers& Fingers()
{
    static FiveFingers* const fingers = new FiveFingers;  // one booted player for the run
    return *fingers;
}

void BM_DispatchFiveMovingFingers(benchmark::State& state)
{
    FiveFingers& fingers = Fingers();
    if (!fingers.Ready())
        return state.SkipWithError("the five boxes were not touched");
    fingers.Press();
    for (auto _ : state)
    {
        fingers.MoveFingers();
        fingers.Manager().UpdateTouchs();
    }
    fingers.Lift();
}
BENCHMARK(BM_DispatchFiveMovingFingers);

void BM_ReadFiveMovingFingers(benchmark::State& state)
{
    FiveFingers& fingers = Fingers();
    if (!fingers.Ready())
        return state.SkipWithError("the five boxes were not touched");
    fingers.Press();
    for (auto _ : state)
    {
        fingers.MoveFingers();
        float sum = 0;
        for (int i = 0; i < DivivUvozev::Input::touchCount(); ++i)
            sum += DivivUvozev::Input::GetTouch(i).position().x;
        benchmark::DoNotOptimize(sum);
    }
    fingers.Lift();
}
BENCHMARK(BM_ReadFiveMovingFingers);
} // namespace
