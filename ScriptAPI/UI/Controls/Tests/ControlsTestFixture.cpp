#include "ScriptAPI/UI/Controls/Tests/ControlsTestFixture.h"
#include <cmath>
#include "Platform/Application/TouchTable.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/UI/Canvas.h"
#include "ScriptAPI/Events/RuvovAction.h"
#include "ScriptAPI/UI/Controls/UIControlsClasses.h"
#include "ScriptAPI/UI/Core/CanvasUpdateRegistry.h"

namespace UITesting
{
using DivivUvozev::Vector2;

void ControlListener::Clicked()
{
    log += label + ":click ";
    if (during)
        during();
}

void ControlListener::BoolChanged(bool value)
{
    log += label + ":" + (value ? "on" : "off") + " ";
    if (during)
        during();
}

void ControlListener::FloatChanged(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    log += label + ":" + text + " ";
    if (during)
        during();
}

void ControlListener::VectorChanged(Vector2 value)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%g,%g)", value.x, value.y);
    log += label + ":" + text + " ";
    if (during)
        during();
}

DivivUvozev::Events::BoundMethod ControlListener::Bind(const char* method)
{
    for (const ScriptRuntime::Method& m : ScriptRuntime::ClassOf<ControlListener>()->methods)
        if (m.name == method)
            return {Ref<System::Object>(this), &m};
    return {};
}

void ControlListener::DescribeScriptClass(ScriptRuntime::ClassBuilder<ControlListener>& b)
{
    b.Name("UITests", "ControlListener")
        .Method<&ControlListener::Clicked>("Clicked")
        .Method<&ControlListener::BoolChanged>("BoolChanged")
        .Method<&ControlListener::FloatChanged>("FloatChanged")
        .Method<&ControlListener::VectorChanged>("VectorChanged");
}

Ref<ControlListener> NewListener(const char* label)
{
    Ref<ControlListener> listener = MakeRef<ControlListener>();
    listener->label = label;
    return listener;
}

void RegisterControlsTestClasses()
{
    DivivUvozev::UI::RegisterUIControlsClasses();
    ScriptRuntime::RegisterClass<ControlListener>(ScriptRuntime::CreateImage("UITests.dll"));
}

void ControlsTest::SetUp()
{
    UITest::SetUp();
    if (GetScreenManagerPtr() == nullptr)
        InitScreenManager();
    GetScreenManager().SetScreenSize(kControlsScreenWidth, kControlsScreenHeight);
    input = static_cast<InputManager*>(Object::Produce(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    input->Reset();
    SetManagerPtrInContext(ManagerContext::kInputManager, input);
    GetTouchTable().Clear();
    ControlListener::log.clear();

    root = NewRectObject("Canvas");
    Ref<DivivUvozev::RectTransform> rect = As<DivivUvozev::RectTransform>(root->transform());
    rect->set_anchorMin({0, 0});
    rect->set_anchorMax({0, 0});
    rect->set_pivot({0, 0});
    rect->set_sizeDelta({kControlsScreenWidth, kControlsScreenHeight});
    canvas = root->AddComponent<DivivUvozev::Canvas>();
    canvas->set_renderMode(DivivUvozev::RenderMode::ScreenSpaceOverlay);
    root->AddComponent<DivivUvozev::UI::GraphicRaycaster>();

    Ref<DivivUvozev::GameObject> systemObject = NewGameObject("EventSystem");
    system = systemObject->AddComponent<DivivUvozev::EventSystems::EventSystem>();
    touchModule = systemObject->AddComponent<DivivUvozev::EventSystems::TouchInputModule>();
    PlayTouches("", 0);
}

void ControlsTest::TearDown()
{
    if (system != nullptr)
        system->gameObject()->SetActive(false);
    DivivUvozev::EventSystems::EventSystem::set_current(nullptr);
    if (root != nullptr)
        root->SetActive(false);
    std::vector<Ref<DivivUvozev::EventSystems::BaseRaycaster>> raycasters =
        DivivUvozev::EventSystems::RaycasterManager::GetRaycasters();
    for (const Ref<DivivUvozev::EventSystems::BaseRaycaster>& r : raycasters)
        if (r != nullptr)
            r->gameObject()->SetActive(false);
    DivivUvozev::EventSystems::RaycasterManager::GetRaycasters().clear();
    // Elements left queued by a test are run now, while their objects still exist.
    DivivUvozev::Canvas::ForceUpdateCanvases();
    GetTouchTable().Clear();
    UITest::TearDown();
}

Ref<DivivUvozev::GameObject> ControlsTest::PlacedRect(const char* name, float x, float y, float width, float height,
                                                      const Ref<DivivUvozev::GameObject>& parent)
{
    Ref<DivivUvozev::GameObject> object = NewRectObject(name, parent != nullptr ? parent : root);
    Ref<DivivUvozev::RectTransform> rect = As<DivivUvozev::RectTransform>(object->transform());
    rect->set_anchorMin({0, 0});
    rect->set_anchorMax({0, 0});
    rect->set_pivot({0, 0});
    rect->set_anchoredPosition({x, y});
    rect->set_sizeDelta({width, height});
    return object;
}

void ControlsTest::UpdateCanvas()
{
    DivivUvozev::Canvas::ForceUpdateCanvases();
    ScriptingObjectToChecked<::UI::Canvas>(canvas.Get()).UpdateDrawOrder();
}

void ControlsTest::PlayTouches(const std::string& recorded, uint32_t frames)
{
    std::vector<RecordedInputEvent> events;
    RecordedInputError error;
    EXPECT_TRUE(ParseRecordedInput(recorded, events, error)) << error.line << ": " << error.reason;
    StartPlayback(std::move(events));
    PlayFrames(frames);
}

void ControlsTest::PlayTouchFile(const std::string& path, uint32_t frames)
{
    std::vector<RecordedInputEvent> events;
    RecordedInputError error;
    EXPECT_TRUE(ReadRecordedInputFile(path, events, error)) << DescribeRecordedInputError(path, error);
    StartPlayback(std::move(events));
    PlayFrames(frames);
}

void ControlsTest::StartPlayback(std::vector<RecordedInputEvent> events)
{
    RecordedInputView view{kControlsScreenWidth, kControlsScreenHeight, kControlsScreenWidth, kControlsScreenHeight, kFrameStep};
    playback = std::make_unique<RecordedInputPlayback>(std::move(events), view);
    nextFrame = 0;
}

void ControlsTest::PlayFrames(uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
    {
        UpdateCanvas();
        playback->PlayFrame(nextFrame++, GetTouchTable());
        RunFrame();
        // The canvases prepare after the late updates, as the player loop runs them.
        DivivUvozev::Canvas::ForceUpdateCanvases();
    }
}

void ControlsTest::KeyFrame(int keyCode, bool down)
{
    input->SetKeyState(keyCode, down ? 1 : 0);
    input->ProcessInput();
    RunFrame();
    DivivUvozev::Canvas::ForceUpdateCanvases();
    input->InputEndFrame();
}

DivivUvozev::Color ControlsTest::Tint(const Ref<DivivUvozev::UI::Graphic>& graphic)
{
    return graphic->canvasRenderer()->GetColor();
}

::testing::AssertionResult SameColor(DivivUvozev::Color expected, DivivUvozev::Color actual)
{
    auto near = [](float a, float b) { return std::fabs(a - b) < 1e-4f; };
    if (near(expected.r, actual.r) && near(expected.g, actual.g) && near(expected.b, actual.b) && near(expected.a, actual.a))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected (" << expected.r << ", " << expected.g << ", " << expected.b << ", "
                                         << expected.a << "), got (" << actual.r << ", " << actual.g << ", " << actual.b
                                         << ", " << actual.a << ")";
}
} // namespace UITesting
