/*
 * Builds the scene around each event test and takes it down again. SetUp prepares the screen and
 * input manager before it makes the canvas, and a test then places rects, adds an event system and
 * drives frames, either with KeyFrame through the input manager or with a recorded playback. The
 * system and playback members stay null until AddEventSystem and StartPlayback have run. TearDown
 * deactivates what the test left, because the event system and the raycaster registry are shared
 * static state.
 */
#include "ScriptAPI/EventSystems/Testing/EventSceneTest.h"
#include "Platform/Application/PlatformServices.h"
#include "Platform/Application/TouchTable.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/UI/Canvas.h"
#include "ScriptAPI/Core/RectTransform.h"

namespace UITesting
{
InputManager* StartScreenAndInput(float width, float height)
{
    // Created only when there is none, so a later call reuses the manager and just sets its size
    // again.
    if (GetScreenManagerPtr() == nullptr)
        InitScreenManager();
    GetScreenManager().SetScreenSize(width, height);
    auto* input = static_cast<InputManager*>(Object::Produce(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    input->Reset();
    SetManagerPtrInContext(ManagerContext::kInputManager, input);
    StopPlatformServices();
    return input;
}

void EventSceneTest::SetUp()
{
    // The base fixture is set up first and torn down last, so the scene's objects live wholly
    // within it.
    UITest::SetUp();
    input = StartScreenAndInput(kEventScreenWidth, kEventScreenHeight);

    root = NewRectObject("Canvas");
    Place(root, 0, 0, kEventScreenWidth, kEventScreenHeight);
    canvas = root->AddComponent<DivivUvozev::Canvas>();
    canvas->set_renderMode(DivivUvozev::RenderMode::ScreenSpaceOverlay);
    raycaster = root->AddComponent<DivivUvozev::UI::GraphicRaycaster>();
}

void EventSceneTest::TearDown()
{
    // Every system goes, so the next test starts without a current one.
    if (system != nullptr)
        system->gameObject()->SetActive(false);
    // The current system may be one the test made itself, which the system member does not point
    // to.
    DivivUvozev::EventSystems::EventSystem::set_current(nullptr);
    if (root != nullptr)
        root->SetActive(false);
    // Raycasters the test made on objects of its own leave with them.
    std::vector<Ref<DivivUvozev::EventSystems::BaseRaycaster>> raycasters =
        DivivUvozev::EventSystems::RaycasterManager::GetRaycasters();
    // The loop runs over a copy because deactivating a raycaster takes it out of the registry,
    // which would change the list being walked.
    for (const Ref<DivivUvozev::EventSystems::BaseRaycaster>& r : raycasters)
        if (r != nullptr)
            r->gameObject()->SetActive(false);
    DivivUvozev::EventSystems::RaycasterManager::GetRaycasters().clear();
    // Elements left queued by a test are run now, while their objects still exist.
    DivivUvozev::Canvas::ForceUpdateCanvases();
    StopPlatformServices();
    UITest::TearDown();
}

void EventSceneTest::Place(const Ref<DivivUvozev::GameObject>& object, float x, float y, float width, float height)
{
    Ref<DivivUvozev::RectTransform> rect = As<DivivUvozev::RectTransform>(object->transform());
    // With equal anchors sizeDelta is the whole size, and with the pivot in the corner
    // anchoredPosition is that corner's offset: (200, 0, 100, 50) covers x 200 to 300 and y 0 to
    // 50 of the parent.
    rect->set_anchorMin({0, 0});
    rect->set_anchorMax({0, 0});
    rect->set_pivot({0, 0});
    rect->set_anchoredPosition({x, y});
    rect->set_sizeDelta({width, height});
}

Ref<DivivUvozev::GameObject> EventSceneTest::PlacedRect(const char* name, float x, float y, float width, float height,
                                                        const Ref<DivivUvozev::GameObject>& parent)
{
    Ref<DivivUvozev::GameObject> object = NewRectObject(name, parent != nullptr ? parent : root);
    Place(object, x, y, width, height);
    return object;
}

void EventSceneTest::UpdateCanvas()
{
    DivivUvozev::Canvas::ForceUpdateCanvases();
    ScriptingObjectToChecked<::UI::Canvas>(canvas.Get()).UpdateDrawOrder();
}

Ref<DivivUvozev::EventSystems::EventSystem> EventSceneTest::AddEventSystem()
{
    Ref<DivivUvozev::GameObject> systemObject = NewGameObject("EventSystem");
    system = systemObject->AddComponent<DivivUvozev::EventSystems::EventSystem>();
    return system;
}

void EventSceneTest::StartPlayback(std::vector<RecordedInputEvent> events)
{
    RecordedInputView view{kEventScreenWidth, kEventScreenHeight, kEventScreenWidth, kEventScreenHeight, kFrameStep};
    playback = std::make_unique<RecordedInputPlayback>(std::move(events), view);
    nextFrame = 0;
}

void EventSceneTest::KeyFrame(int keyCode, bool down)
{
    // The key state is set before the input is processed so that this frame sees it, and the input
    // frame ends only after the event system and the canvases have run.
    input->SetKeyState(keyCode, down ? 1 : 0);
    input->ProcessInput();
    RunFrame();
    DivivUvozev::Canvas::ForceUpdateCanvases();
    input->InputEndFrame();
}
} // namespace UITesting
