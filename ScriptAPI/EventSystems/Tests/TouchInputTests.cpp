// Touches played through the shell's touch table reach two buttons on an
// overlay canvas: per-finger records, press, click and exit, and whether a
// finger is over the UI.
#include "Platform/Application/RecordedInputPlayback.h"
#include "Platform/Application/TouchTable.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/UI/Canvas.h"
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/EventSystems/EventSystem.h"
#include "ScriptAPI/EventSystems/Tests/EventTestClasses.h"
#include "ScriptAPI/EventSystems/TouchInputModule.h"
#include "ScriptAPI/UI/Base/Testing/UITestFixture.h"
#include "ScriptAPI/UI/Canvas.h"
#include "ScriptAPI/UI/Core/GraphicRaycaster.h"

namespace UITesting
{
namespace
{
using DivivUvozev::EventSystems::EventSystem;
using DivivUvozev::EventSystems::TouchInputModule;

constexpr float kTouchScreenWidth = 400, kTouchScreenHeight = 300;

// A touch in screen pixels (origin bottom-left) in the recorded file's terms.
RecordedInputEvent TouchAt(uint32_t frame, int32_t finger, int32_t phase, float x, float y)
{
    RecordedInputEvent event;
    event.frame = frame;
    event.finger = finger;
    event.phase = phase;
    event.x = x;
    event.y = kTouchScreenHeight - y;
    return event;
}
} // namespace

class TouchInputTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        if (GetScreenManagerPtr() == nullptr)
            InitScreenManager();
        GetScreenManager().SetScreenSize(kTouchScreenWidth, kTouchScreenHeight);
        SetManagerPtrInContext(ManagerContext::kInputManager,
                               Object::Produce(InputManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        GetTouchTable().Clear();
        EventLog::text.clear();

        root = NewRectObject("Canvas");
        Place(root, 0, 0, kTouchScreenWidth, kTouchScreenHeight);
        canvas = root->AddComponent<DivivUvozev::Canvas>();
        canvas->set_renderMode(DivivUvozev::RenderMode::ScreenSpaceOverlay);
        raycaster = root->AddComponent<DivivUvozev::UI::GraphicRaycaster>();
        left = AddButton("A", 0, 0);
        right = AddButton("B", 200, 0);
        DivivUvozev::Canvas::ForceUpdateCanvases();
        ScriptingObjectToChecked<::UI::Canvas>(canvas.Get()).UpdateDrawOrder();

        Ref<DivivUvozev::GameObject> systemObject = NewGameObject("EventSystem");
        system = systemObject->AddComponent<EventSystem>();
        module = systemObject->AddComponent<TouchInputModule>();
    }
    void TearDown() override
    {
        if (system != nullptr)
            system->gameObject()->SetActive(false);
        GetTouchTable().Clear();
        UITest::TearDown();
    }

    static void Place(const Ref<DivivUvozev::GameObject>& object, float x, float y, float width, float height)
    {
        Ref<DivivUvozev::RectTransform> rect = As<DivivUvozev::RectTransform>(object->transform());
        rect->set_anchorMin({0, 0});
        rect->set_anchorMax({0, 0});
        rect->set_pivot({0, 0});
        rect->set_anchoredPosition({x, y});
        rect->set_sizeDelta({width, height});
    }
    Ref<EventButton> AddButton(const char* label, float x, float y)
    {
        Ref<DivivUvozev::GameObject> object = NewRectObject(label, root);
        Place(object, x, y, 100, 100);
        Ref<EventButton> button = object->AddComponent<EventButton>();
        button->label = label;
        return button;
    }
    // Plays the recorded touches frame by frame, running one engine frame each.
    void Play(std::vector<RecordedInputEvent> events, uint32_t frames)
    {
        RecordedInputView view{kTouchScreenWidth, kTouchScreenHeight, kTouchScreenWidth, kTouchScreenHeight, kFrameStep};
        playback = std::make_unique<RecordedInputPlayback>(std::move(events), view);
        for (uint32_t frame = 0; frame < frames; ++frame)
            PlayFrame(frame);
    }
    void PlayFrame(uint32_t frame)
    {
        playback->PlayFrame(frame, GetTouchTable());
        RunFrame();
    }

    Ref<DivivUvozev::GameObject> root;
    Ref<DivivUvozev::Canvas> canvas;
    Ref<DivivUvozev::UI::GraphicRaycaster> raycaster;
    Ref<EventButton> left, right;
    Ref<EventSystem> system;
    Ref<TouchInputModule> module;
    std::unique_ptr<RecordedInputPlayback> playback;
};

TEST_F(TouchInputTest, TheTouchModuleBecomesCurrentOnTheFirstTouchAndProcessesFromTheNextFrame)
{
    EXPECT_EQ(EventSystem::current().Get(), system.Get());
    Play({TouchAt(0, 0, 0, 50, 50), TouchAt(1, 0, 2, 50, 50)}, 1);
    EXPECT_EQ(system->currentInputModule().Get(), module.Get());
    EXPECT_EQ(EventLog::text, "");
    PlayFrame(1);
    EXPECT_EQ(EventLog::text, "A:enter:0 A:down:0 ");
}

TEST_F(TouchInputTest, TwoFingersOnTwoButtonsEachGetTheirOwnPressAndClick)
{
    Play({TouchAt(0, 0, 0, 50, 50),
          TouchAt(1, 0, 2, 50, 50),
          TouchAt(2, 1, 0, 250, 50),
          TouchAt(3, 0, 3, 50, 50),
          TouchAt(4, 1, 2, 250, 50),
          TouchAt(5, 1, 3, 250, 50)},
         2);
    EXPECT_EQ(EventLog::text, "A:enter:0 A:down:0 ");
    EventLog::text.clear();
    PlayFrame(2);
    EXPECT_EQ(EventLog::text, "B:enter:1 B:down:1 ");
    EXPECT_TRUE(system->IsPointerOverGameObject(0));
    EXPECT_TRUE(system->IsPointerOverGameObject(1));
    // Touches leave no record of the left mouse pointer.
    EXPECT_FALSE(system->IsPointerOverGameObject());

    EventLog::text.clear();
    PlayFrame(3);
    EXPECT_EQ(EventLog::text, "A:up:0 A:click:0 A:exit:0 ");
    EXPECT_FALSE(system->IsPointerOverGameObject(0));
    EXPECT_TRUE(system->IsPointerOverGameObject(1));

    EventLog::text.clear();
    PlayFrame(4);
    EXPECT_EQ(EventLog::text, "");
    PlayFrame(5);
    EXPECT_EQ(EventLog::text, "B:up:1 B:click:1 B:exit:1 ");
    EXPECT_FALSE(system->IsPointerOverGameObject(1));
}

TEST_F(TouchInputTest, AFingerReleasedOverTheOtherButtonClicksNeither)
{
    Play({TouchAt(0, 0, 0, 50, 50), TouchAt(1, 0, 2, 50, 50), TouchAt(2, 0, 1, 250, 50), TouchAt(3, 0, 3, 250, 50)}, 4);
    EXPECT_EQ(EventLog::text, "A:enter:0 A:down:0 A:exit:0 B:enter:0 A:up:0 B:exit:0 ");
}

TEST_F(TouchInputTest, ATouchOutsideEveryGraphicIsNotOverTheUI)
{
    Play({TouchAt(0, 0, 0, 150, 250), TouchAt(1, 0, 2, 150, 250), TouchAt(2, 0, 2, 150, 250)}, 3);
    EXPECT_EQ(EventLog::text, "");
    EXPECT_FALSE(system->IsPointerOverGameObject(0));
}

TEST_F(TouchInputTest, AHandlerErrorIsLoggedAndTheExitStillFollows)
{
    left->raiseOnClick = true;
    Play({TouchAt(0, 0, 0, 50, 50), TouchAt(1, 0, 2, 50, 50), TouchAt(2, 0, 3, 50, 50)}, 3);
    EXPECT_EQ(EventLog::text, "A:enter:0 A:down:0 A:up:0 A:click:0 A:exit:0 ");
    EXPECT_EQ(ConsoleCount("click failed"), 1u);
}

TEST_F(TouchInputTest, AGraphicDrawnLaterIsHitFirst)
{
    // B moved on top of A: both contain the point, B has the greater depth.
    Place(right->gameObject(), 0, 0, 100, 100);
    DivivUvozev::Canvas::ForceUpdateCanvases();
    ScriptingObjectToChecked<::UI::Canvas>(canvas.Get()).UpdateDrawOrder();
    auto data = MakeRef<DivivUvozev::EventSystems::PointerEventData>(system);
    data->position = {50, 50};
    auto results = MakeRef<DivivUvozev::EventSystems::RaycastResultList>();
    system->RaycastAll(data, results);
    ASSERT_EQ(results->Count(), 2);
    EXPECT_EQ((*results)[0].gameObject().Get(), right->gameObject().Get());
    EXPECT_EQ((*results)[0].index, 0.0f);
    EXPECT_EQ((*results)[1].gameObject().Get(), left->gameObject().Get());
    EXPECT_EQ((*results)[1].distance, 0.0f);
}

TEST_F(TouchInputTest, TheScreenEdgeIsInsideAndBeyondItNothingIsHit)
{
    Place(right->gameObject(), 300, 0, 100, 100);
    auto data = MakeRef<DivivUvozev::EventSystems::PointerEventData>(system);
    auto results = MakeRef<DivivUvozev::EventSystems::RaycastResultList>();
    data->position = {kTouchScreenWidth, 50};
    system->RaycastAll(data, results);
    EXPECT_EQ(results->Count(), 1);
    data->position = {kTouchScreenWidth + 1, 50};
    system->RaycastAll(data, results);
    EXPECT_EQ(results->Count(), 0);
}
} // namespace UITesting
