#include "ScriptAPI/EventSystems/Tests/EventTestFixture.h"
#include "Platform/Application/TouchTable.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/KeyNames.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/UI/Canvas.h"

namespace UITesting
{
RecordedInputEvent TouchAt(uint32_t frame, int32_t finger, int32_t phase, float x, float y)
{
    RecordedInputEvent event;
    event.frame = frame;
    event.finger = finger;
    event.phase = phase;
    event.x = x;
    event.y = kEventScreenHeight - y;
    return event;
}

void EventTest::SetUp()
{
    UITest::SetUp();
    if (GetScreenManagerPtr() == nullptr)
        InitScreenManager();
    GetScreenManager().SetScreenSize(kEventScreenWidth, kEventScreenHeight);
    input = static_cast<InputManager*>(Object::Produce(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    input->Reset();
    SetManagerPtrInContext(ManagerContext::kInputManager, input);
    GetTouchTable().Clear();
    EventLog::text.clear();

    root = NewRectObject("Canvas");
    Place(root, 0, 0, kEventScreenWidth, kEventScreenHeight);
    canvas = root->AddComponent<DivivUvozev::Canvas>();
    canvas->set_renderMode(DivivUvozev::RenderMode::ScreenSpaceOverlay);
    raycaster = root->AddComponent<DivivUvozev::UI::GraphicRaycaster>();
    left = AddButton("A", 0, 0);
    right = AddButton("B", 200, 0);
    UpdateCanvas();
}

void EventTest::TearDown()
{
    // Every system goes, so the next test starts without a current one.
    if (system != nullptr)
        system->gameObject()->SetActive(false);
    DivivUvozev::EventSystems::EventSystem::set_current(nullptr);
    if (root != nullptr)
        root->SetActive(false);
    // Raycasters the test made on objects of its own leave with them.
    std::vector<Ref<DivivUvozev::EventSystems::BaseRaycaster>> raycasters = DivivUvozev::EventSystems::RaycasterManager::GetRaycasters();
    for (const Ref<DivivUvozev::EventSystems::BaseRaycaster>& r : raycasters)
        if (r != nullptr)
            r->gameObject()->SetActive(false);
    DivivUvozev::EventSystems::RaycasterManager::GetRaycasters().clear();
    GetTouchTable().Clear();
    UITest::TearDown();
}

void EventTest::Place(const Ref<DivivUvozev::GameObject>& object, float x, float y, float width, float height)
{
    Ref<DivivUvozev::RectTransform> rect = As<DivivUvozev::RectTransform>(object->transform());
    rect->set_anchorMin({0, 0});
    rect->set_anchorMax({0, 0});
    rect->set_pivot({0, 0});
    rect->set_anchoredPosition({x, y});
    rect->set_sizeDelta({width, height});
}

Ref<EventButton> EventTest::AddButton(const char* label, float x, float y, const Ref<DivivUvozev::GameObject>& parent)
{
    Ref<DivivUvozev::GameObject> object = NewRectObject(label, parent != nullptr ? parent : root);
    Place(object, x, y, 100, 100);
    Ref<EventButton> button = object->AddComponent<EventButton>();
    button->label = label;
    return button;
}

void EventTest::UpdateCanvas()
{
    DivivUvozev::Canvas::ForceUpdateCanvases();
    ScriptingObjectToChecked<::UI::Canvas>(canvas.Get()).UpdateDrawOrder();
}

Ref<DivivUvozev::EventSystems::EventSystem> EventTest::AddEventSystem()
{
    Ref<DivivUvozev::GameObject> systemObject = NewGameObject("EventSystem");
    system = systemObject->AddComponent<DivivUvozev::EventSystems::EventSystem>();
    return system;
}

void EventTest::Play(std::vector<RecordedInputEvent> events, uint32_t frames)
{
    RecordedInputView view{kEventScreenWidth, kEventScreenHeight, kEventScreenWidth, kEventScreenHeight, kFrameStep};
    playback = std::make_unique<RecordedInputPlayback>(std::move(events), view);
    nextFrame = 0;
    for (uint32_t frame = 0; frame < frames; ++frame)
        PlayFrame(frame);
}

void EventTest::PlayFrame(uint32_t frame)
{
    playback->PlayFrame(frame, GetTouchTable());
    nextFrame = frame + 1;
    RunFrame();
}

void EventTest::MouseFrame(float x, float y, std::vector<int> pressed, std::vector<int> released)
{
    input->SetMousePosition({x, y});
    for (int button : pressed)
        input->SetKeyState(kFirstMouseButtonKeyCode + button, 1);
    for (int button : released)
        input->SetKeyState(kFirstMouseButtonKeyCode + button, 0);
    input->ProcessInput();
    RunFrame();
    input->InputEndFrame();
}

void EventTest::KeyFrame(int keyCode, bool down)
{
    input->SetKeyState(keyCode, down ? 1 : 0);
    input->ProcessInput();
    RunFrame();
    input->InputEndFrame();
}
} // namespace UITesting
