// The GUI manager's share of a frame, each against its baseline in the same
// run: a frame (one input event through ProcessInputEvents, then Repaint)
// with five OnGUI behaviours of twenty controls each against the same frame
// with no behaviour, and ProcessInputEvents over ten queued events that no
// behaviour takes against copying the ten events. The device records
// nothing and has no graphics API, so the figures are the script, event-pass
// and text-layout side of the frame, without a GPU's share.
#include <array>
#include <map>
#include <string>
#include <benchmark/benchmark.h>
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Core/Lifecycle/DelayedCallManager.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/Testing/ObjectTestStartup.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Fonts/FontClasses.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Fonts/Testing/FontFixture.h"
#include "Runtime/Fonts/Testing/MemoryGlyphTexture.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Graphics/TextureClasses.h"
#include "Runtime/Materials/MaterialClasses.h"
#include "Runtime/Materials/Shader.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/Testing/ScriptTestStartup.h"
#include "Runtime/MonoCalls/MonoCallsSetup.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/Scripting/ScriptingRuntime.h"
#include "Runtime/Time/TimeClasses.h"
#include "Runtime/ZudadoDor/Testing/ShaderTestDevice.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "ScriptAPI/Core/Assets.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/ScriptableObject.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUILayout.h"
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/WindowFunction.h"

namespace
{
namespace S = DivivUvozev;

// Twenty controls a debug panel would show: eight labels, a box, six
// buttons and five toggles, with their texts made once as literals are.
class GUIBenchPanel : public S::MonoBehaviour
{
public:
    void OnGUI()
    {
        S::GUI::set_skin(skin);
        S::GUI::Box(S::Rect{0, 0, 300, 400}, texts[0]);
        for (int i = 0; i < 8; ++i)
            S::GUI::Label(S::Rect{10, 30.0f + 20 * i, 280, 20}, texts[1]);
        for (int i = 0; i < 6; ++i)
            clicks += S::GUI::Button(S::Rect{10, 200.0f + 25 * i, 130, 22}, texts[2]);
        for (int i = 0; i < 5; ++i)
            toggles[i] = S::GUI::Toggle(S::Rect{160, 200.0f + 25 * i, 130, 22}, toggles[i], texts[3]);
    }
    static inline Ref<S::GUISkin> skin;
    static inline std::array<Ref<System::String>, 4> texts;
    static inline int clicks = 0;
    std::array<bool, 5> toggles{};
};

// The game's debug window laid out automatically: a row of three toggles,
// a slider with its value and a scroll view of 40 labels capped in height.
class GUILayoutBenchPanel : public S::MonoBehaviour
{
public:
    void OnGUI()
    {
        using S::GUILayout;
        S::GUI::set_skin(GUIBenchPanel::skin);
        GUILayout::BeginVertical(S::GUIContent::none(), GUIBenchPanel::skin->box(), widthOption);
        GUILayout::BeginHorizontal();
        for (bool& flag : flags)
            flag = GUILayout::Toggle(flag, GUIBenchPanel::texts[3]);
        GUILayout::EndHorizontal();
        speed = GUILayout::HorizontalSlider(speed, 0, 10);
        GUILayout::Label(GUIBenchPanel::texts[1]);
        scroll = GUILayout::BeginScrollView(scroll, heightOption);
        for (int i = 0; i < 40; ++i)
            GUILayout::Label(GUIBenchPanel::texts[2]);
        GUILayout::EndScrollView();
        GUILayout::EndVertical();
    }
    static inline S::GUILayoutOptions widthOption, heightOption;
    std::array<bool, 3> flags{};
    float speed = 4;
    S::Vector2 scroll{0, 0};
};

// Ten controls: four labels, three buttons and three toggles.
void TenBenchControls(float x, float y, std::array<bool, 3>& toggles)
{
    for (int i = 0; i < 4; ++i)
        S::GUI::Label(S::Rect{x + 10, y + 20.0f + 20 * i, 180, 20}, GUIBenchPanel::texts[1]);
    for (int i = 0; i < 3; ++i)
        GUIBenchPanel::clicks += S::GUI::Button(S::Rect{x + 10, y + 100.0f + 25 * i, 80, 22}, GUIBenchPanel::texts[2]);
    for (int i = 0; i < 3; ++i)
        toggles[i] = S::GUI::Toggle(S::Rect{x + 100, y + 100.0f + 25 * i, 80, 22}, toggles[i], GUIBenchPanel::texts[3]);
}

// Three windows of ten controls each; and the same thirty controls drawn
// straight in one OnGUI, the baseline.
class GUIWindowBenchPanel : public S::MonoBehaviour
{
public:
    void OnGUI()
    {
        S::GUI::set_skin(GUIBenchPanel::skin);
        for (int i = 0; i < 3; ++i)
            rects[i] = S::GUI::Window(i + 1, rects[i], function, GUIBenchPanel::texts[0]);
    }
    static void DrawWindow(int32_t id) { TenBenchControls(0, 0, toggles[std::size_t(id - 1)]); }
    static inline Ref<S::WindowFunction> function;
    static inline std::array<std::array<bool, 3>, 3> toggles{};
    std::array<S::Rect, 3> rects{S::Rect{0, 0, 200, 180}, S::Rect{210, 0, 200, 180}, S::Rect{420, 0, 200, 180}};
};

class GUIFlatBenchPanel : public S::MonoBehaviour
{
public:
    void OnGUI()
    {
        S::GUI::set_skin(GUIBenchPanel::skin);
        for (int i = 0; i < 3; ++i)
            TenBenchControls(210.0f * float(i), 0, toggles[std::size_t(i)]);
    }
    std::array<std::array<bool, 3>, 3> toggles{};
};

std::map<std::string, Shader*>& GUIBenchShaders()
{
    static std::map<std::string, Shader*> shaders;
    return shaders;
}

Shader* FindGUIBenchShader(const char* name)
{
    auto found = GUIBenchShaders().find(name);
    return found == GUIBenchShaders().end() ? nullptr : found->second;
}

Shader* MakeShader(const std::string& name)
{
    Shader* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
    const std::string pass = "Program \"vp\" { SubProgram \"gles \" { \"!!GLES\" } } "
                             "Program \"fp\" { SubProgram \"gles \" { \"!!GLES\" } }";
    const std::string text = "Shader \"" + name + "\" { SubShader { Pass { " + pass + " } } }";
    shader->SetScriptText(EngineString(text.c_str()), false);
    return shader;
}

// A device without a graphics API that keeps no call log, the GUI's three
// shaders as built-in resources, and a 1024x768 screen.
void InstallDevice()
{
    ZudadoDor::StartUp();
    static ShaderTestDevice device;
    device.log.enabled = false;
    GetGraphicsCaps().hasFixedFunction = false;
    Shader::SetDefault(MakeShader("Hidden/InternalErrorShader"));
    for (const char* name : {"Internal-GUITextureClip.shader", "Internal-GUITextureClipText.shader", "Internal-GUITextureBlit.shader"})
        GUIBenchShaders()[name] = MakeShader(std::string("Hidden/") + name);
    GetEngineHooks().builtinShader = &FindGUIBenchShader;
    InitScreenManager();
    GetScreenManager().SetScreenSize(1024, 768);
}

void GUIBenchMessageHandlers()
{
    InitializeMonoCalls();
    Ruvov::GameObject::InitializeMessageHandlers();
}

// The same start-up as the other benchmarks of this program, whichever runs first.
void GUIBenchStart()
{
    static bool started = [] {
        // The engine's heaps as the player starts them: without this every
        // allocation goes to the start-up fallback heap and its lock.
        InitializeMemory();
        ObjectTestStartup startup = MakeScriptTestStartup();
        startup.afterCallInitializeClass = &GUIBenchMessageHandlers;
        for (const ClassImplementation& implementation : GetTimeClassImplementations())
            startup.classes.push_back(implementation);
        for (const ClassImplementation& implementation : GetFontClassImplementations())
            startup.classes.push_back(implementation);
        startup.classes.push_back(MakeClassImplementation<Mesh>());
        for (const ClassImplementation& implementation : GetTextureClassImplementations())
            startup.classes.push_back(implementation);
        for (const ClassImplementation& implementation : GetMaterialClassImplementations())
            startup.classes.push_back(implementation);
        StartObjectTestEnvironment(startup);
        SetInternalCallRegistration(&RegisterAllInternalCalls);
        InitializeScriptingRuntime();
        S::RegisterEngineImage();
        ScriptRuntime::Image& image = ScriptRuntime::CreateImage("GUIManagerBench.dll");
        ScriptRuntime::ClassBuilder<GUIBenchPanel>(image)
            .Name("Bench", "GUIBenchPanel")
            .Base<S::MonoBehaviour>()
            .Method<&GUIBenchPanel::OnGUI>("OnGUI");
        ScriptRuntime::ClassBuilder<GUIWindowBenchPanel>(image)
            .Name("Bench", "GUIWindowBenchPanel")
            .Base<S::MonoBehaviour>()
            .Method<&GUIWindowBenchPanel::OnGUI>("OnGUI")
            .Method<&GUIWindowBenchPanel::DrawWindow>("DrawWindow");
        ScriptRuntime::ClassBuilder<GUIFlatBenchPanel>(image)
            .Name("Bench", "GUIFlatBenchPanel")
            .Base<S::MonoBehaviour>()
            .Method<&GUIFlatBenchPanel::OnGUI>("OnGUI");
        ScriptRuntime::ClassBuilder<GUILayoutBenchPanel>(image)
            .Name("Bench", "GUILayoutBenchPanel")
            .Base<S::MonoBehaviour>()
            .Method<&GUILayoutBenchPanel::OnGUI>("OnGUI");
        auto* manager = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        manager->GetAssemblyNames() = {"DivivUvozev.dll", "GUIManagerBench.dll"};
        manager->AwakeFromLoad(kDefaultAwakeFromLoad);
        SetManagerPtrInContext(ManagerContext::kDelayedCallManager,
                               Object::Produce(DelayedCallManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        InitGUIManager();
        InstallDevice();
        // The labels measure with a real dynamic font, as the player's built-in one is.
        FontFixture::RestartEngine({});
        static MemoryGlyphTexture glyphs;
        GUIBenchPanel::skin = S::ScriptableObject::CreateInstance<S::GUISkin>();
        GUIBenchPanel::skin->set_font(ScriptingWrapperFor<S::Font>(FontFixture::MakeDynamicLiberationFont(glyphs)));
        GUIBenchPanel::texts = {System::String::New("Debug"), System::String::New("frame 1234: 16.6 ms"),
                                System::String::New("Reset"), System::String::New("Verbose")};
        GUIWindowBenchPanel::function = S::WindowFunction::New<&GUIWindowBenchPanel::DrawWindow>();
        GUILayoutBenchPanel::widthOption = S::GUILayout::Options({S::GUILayout::Width(200)});
        GUILayoutBenchPanel::heightOption = S::GUILayout::Options({S::GUILayout::MaxHeight(150)});
        return true;
    }();
    (void)started;
}

InputEvent Drag()
{
    // A drag over the empty part of the panel: every behaviour sees it, none takes it.
    InputEvent event;
    event.type = InputEvent::kMouseDrag;
    event.mousePosition = {150, 180};
    return event;
}

void RunFrame(benchmark::State& state)
{
    InputEventQueue& queue = GetInputEventQueue();
    queue.Clear();
    for (auto _ : state)
    {
        queue.Push(Drag());
        GetGUIManager().ProcessInputEvents();
        GetGUIManager().Repaint();
        queue.Clear();
    }
    queue.Clear();
}

void BM_GUIFrame_FiveBehavioursOfTwentyControls(benchmark::State& state)
{
    GUIBenchStart();
    std::vector<Ref<S::GameObject>> made;
    for (int i = 0; i < 5; ++i)
    {
        made.push_back(S::GameObject::New(System::String::New("panel")));
        made.back()->AddComponent<GUIBenchPanel>();
    }
    RunFrame(state);
    if (GUIBenchPanel::clicks != 0)
        state.SkipWithError("a button was clicked by a drag");
    for (const Ref<S::GameObject>& gameObject : made)
        S::Object::DestroyImmediate(gameObject);
}
BENCHMARK(BM_GUIFrame_FiveBehavioursOfTwentyControls);

void BM_GUIFrame_NoBehaviour(benchmark::State& state)
{
    GUIBenchStart();
    RunFrame(state);
}
BENCHMARK(BM_GUIFrame_NoBehaviour);

std::array<InputEvent, 10> TenEvents()
{
    std::array<InputEvent, 10> events{};
    for (int i = 0; i < 10; ++i)
    {
        events[i].type = (i % 2) ? InputEvent::kMouseDown : InputEvent::kMouseUp;
        events[i].mousePosition = {float(10 * i), float(5 * i)};
    }
    return events;
}

void BM_ProcessInputEvents_TenQueuedNoBehaviour(benchmark::State& state)
{
    GUIBenchStart();
    InputEventQueue& queue = GetInputEventQueue();
    queue.Clear();
    for (const InputEvent& event : TenEvents())
        queue.Push(event);
    for (auto _ : state)
        GetGUIManager().ProcessInputEvents();
    // Nothing took them, so all ten are still queued.
    if (queue.GetCount() != 10)
        state.SkipWithError("events were removed");
    queue.Clear();
}
BENCHMARK(BM_ProcessInputEvents_TenQueuedNoBehaviour);

void BM_ProcessInputEvents_CopyTenEvents(benchmark::State& state)
{
    const std::array<InputEvent, 10> events = TenEvents();
    std::array<InputEvent, 10> copies{};
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(events.data());
        copies = events;
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(copies.data());
}
BENCHMARK(BM_ProcessInputEvents_CopyTenEvents);

// Three windows of ten controls each, against the thirty controls in one OnGUI.
template <class Panel>
void RunPanelFrame(benchmark::State& state)
{
    GUIBenchStart();
    Ref<S::GameObject> panel = S::GameObject::New(System::String::New("windows"));
    panel->AddComponent<Panel>();
    RunFrame(state);
    S::Object::DestroyImmediate(panel);
}

void BM_GUIFrame_ThreeWindowsOfTenControls(benchmark::State& state) { RunPanelFrame<GUIWindowBenchPanel>(state); }
BENCHMARK(BM_GUIFrame_ThreeWindowsOfTenControls);

void BM_GUIFrame_ThirtyControlsWithoutWindows(benchmark::State& state) { RunPanelFrame<GUIFlatBenchPanel>(state); }
BENCHMARK(BM_GUIFrame_ThirtyControlsWithoutWindows);

// A frame of the automatically laid out debug window (its Layout pass, then
// the drag and the Repaint passes), against the frame with no behaviour above.
void BM_GUIFrame_LayoutDebugWindow(benchmark::State& state)
{
    GUIBenchStart();
    Ref<S::GameObject> panel = S::GameObject::New(System::String::New("debug"));
    panel->AddComponent<GUILayoutBenchPanel>();
    RunFrame(state);
    S::Object::DestroyImmediate(panel);
}
BENCHMARK(BM_GUIFrame_LayoutDebugWindow);

// 200 entries of measured labels in 20 nested groups: the tree built and
// laid out (CalcWidth, SetHorizontal, CalcHeight, SetVertical), against
// measuring the 200 contents alone.
constexpr int kBenchGroups = 20;
constexpr int kBenchEntriesPerGroup = 10;

// The skin's font becomes the default font, as it is inside OnGUI.
Ref<S::GUIStyle> LayoutBenchLabel()
{
    GUIBenchPanel::skin->MakeCurrent();
    return GUIBenchPanel::skin->label();
}

Ref<S::GUIContent> LayoutBenchContent()
{
    static Ref<S::GUIContent> content = MakeRef<S::GUIContent>(GUIBenchPanel::texts[1]);
    return content;
}

S::Vector2 MeasureBenchLabel(const Ref<S::GUIStyle>& label) { return label->CalcSize(LayoutBenchContent()); }

void BM_GUILayout_MeasureTwoHundredLabels(benchmark::State& state)
{
    GUIBenchStart();
    const Ref<S::GUIStyle> label = LayoutBenchLabel();
    for (auto _ : state)
        for (int i = 0; i < kBenchGroups * kBenchEntriesPerGroup; ++i)
            benchmark::DoNotOptimize(MeasureBenchLabel(label));
}
BENCHMARK(BM_GUILayout_MeasureTwoHundredLabels);

// The tree a Layout pass records for 200 labels in 20 groups nested one in another.
Ref<S::GUILayoutGroup> BuildBenchTree(const Ref<S::GUIStyle>& label)
{
    auto root = MakeRef<S::GUILayoutGroup>();
    S::GUILayoutGroup* parent = root.Get();
    for (int g = 0; g < kBenchGroups; ++g)
    {
        auto group = MakeRef<S::GUILayoutGroup>();
        group->isVertical = (g % 2) == 0;
        for (int i = 0; i < kBenchEntriesPerGroup; ++i)
        {
            const S::Vector2 size = MeasureBenchLabel(label);
            group->Add(MakeRef<S::GUILayoutEntry>(size.x, size.x, size.y, size.y, label));
        }
        parent->Add(group);
        parent = group.Get();
    }
    return root;
}

void LayOutBenchTree(S::GUILayoutGroup& root)
{
    root.CalcWidth();
    root.SetHorizontal(0, 1024);
    root.CalcHeight();
    root.SetVertical(0, 768);
}

void BM_GUILayout_MeasureAndLayOutTwoHundredEntriesInTwentyNestedGroups(benchmark::State& state)
{
    GUIBenchStart();
    const Ref<S::GUIStyle> label = LayoutBenchLabel();
    for (auto _ : state)
    {
        Ref<S::GUILayoutGroup> root = BuildBenchTree(label);
        LayOutBenchTree(*root);
        benchmark::DoNotOptimize(root->rect);
    }
}
BENCHMARK(BM_GUILayout_MeasureAndLayOutTwoHundredEntriesInTwentyNestedGroups);

// CalcWidth to SetVertical alone, on a tree recorded once.
void BM_GUILayout_LayOutTwoHundredEntriesInTwentyNestedGroups(benchmark::State& state)
{
    GUIBenchStart();
    Ref<S::GUILayoutGroup> root = BuildBenchTree(LayoutBenchLabel());
    for (auto _ : state)
    {
        LayOutBenchTree(*root);
        benchmark::DoNotOptimize(root->rect);
    }
}
BENCHMARK(BM_GUILayout_LayOutTwoHundredEntriesInTwentyNestedGroups);
} // namespace
