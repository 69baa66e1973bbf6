// Touches played through the shell's touch table reach two buttons on an
// overlay canvas: per-finger records, press, click, drag and exit, and
// whether a finger is over the UI.
#include <cmath>
#include "Platform/Application/TouchTable.h"
#include "Platform/ScriptRuntime/ObjectCount.h"
#include "ScriptAPI/EventSystems/Tests/EventTestFixture.h"
#include "ScriptAPI/EventSystems/TouchInputModule.h"

namespace UITesting
{
using DivivUvozev::EventSystems::EventSystem;
using DivivUvozev::EventSystems::TouchInputModule;

class TouchInputTest : public EventTest
{
protected:
    void SetUp() override
    {
        EventTest::SetUp();
        AddEventSystem();
        module = system->gameObject()->AddComponent<TouchInputModule>();
    }
    // One frame of finger 0 written straight into the touch table.
    void TableFrame(int32_t phase, float x, float y)
    {
        TouchRecord touch;
        touch.positionX = x;
        touch.positionY = y;
        touch.phase = phase;
        GetTouchTable().RecordTouch(touch);
        GetTouchTable().AdvanceFrame();
        RunFrame();
        if (phase >= 3)
            GetTouchTable().ReleaseTouch(0);
    }
    // Two frames that make the module current and press A with finger 0.
    std::vector<RecordedInputEvent> PressA() { return {TouchAt(0, 0, 0, 50, 50), TouchAt(1, 0, 2, 50, 50)}; }

    Ref<TouchInputModule> module;
};

TEST_F(TouchInputTest, TheModuleBecomesCurrentOnTheFirstTouchAndProcessesFromTheNextFrame)
{
    EXPECT_EQ(EventSystem::current().Get(), system.Get());
    Play(PressA(), 1);
    EXPECT_EQ(system->currentInputModule().Get(), module.Get());
    EXPECT_EQ(EventLog::text, "");
    PlayFrame(1);
    // The touch is first seen now, so it counts as a press although it is stationary.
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

TEST_F(TouchInputTest, ACancelledTouchStillClicks)
{
    Play({TouchAt(0, 0, 0, 50, 50), TouchAt(1, 0, 2, 50, 50), TouchAt(2, 0, 4, 50, 50)}, 3);
    EXPECT_EQ(EventLog::text, "A:enter:0 A:down:0 A:up:0 A:click:0 A:exit:0 ");
}

TEST_F(TouchInputTest, ATouchFirstSeenAsItEndsTapsInOneFrameAndLeavesNoRecord)
{
    Play(PressA(), 2);
    EventLog::text.clear();
    // Straight into the table: finger 3 appears already lifted over B.
    TouchRecord touch;
    touch.fingerId = 3;
    touch.positionX = 250;
    touch.positionY = 50;
    touch.phase = 3;
    GetTouchTable().RecordTouch(touch);
    GetTouchTable().AdvanceFrame();
    RunFrame();
    EXPECT_EQ(EventLog::text, "B:enter:3 B:down:3 B:up:3 B:click:3 B:exit:3 ");
    EXPECT_FALSE(system->IsPointerOverGameObject(3));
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

// The drag threshold is 5 pixels from the press position, not accumulated:
// (3, 3) away stays below it, (3, 4) reaches it. The touches go straight
// into the table, so the positions are exact.
TEST_F(TouchInputTest, ADragBeginsOnceTheFingerIsThresholdAwayFromThePress)
{
    Ref<DragHandle> drag = left->gameObject()->AddComponent<DragHandle>();
    drag->label = "A";
    const float path[][3] = {{0, 50, 50}, {2, 50, 50}, {1, 53, 53}, {1, 53, 54}, {1, 54, 54}, {3, 54, 54}};
    const char* expected[] = {"", "A:enter:0 A:down:0 A:initdrag ", "", "A:begindrag A:drag ", "A:drag ",
                              "A:up:0 A:click:0 A:enddrag A:exit:0 "};
    for (int frame = 0; frame < 6; ++frame)
    {
        EventLog::text.clear();
        TableFrame(int32_t(path[frame][0]), path[frame][1], path[frame][2]);
        EXPECT_EQ(EventLog::text, expected[frame]) << frame;
    }
}

TEST_F(TouchInputTest, WithoutTheThresholdADragBeginsAtTheFirstMove)
{
    Ref<DragHandle> drag = left->gameObject()->AddComponent<DragHandle>();
    drag->label = "A";
    drag->keepThreshold = false;
    Play({TouchAt(0, 0, 0, 50, 50), TouchAt(1, 0, 2, 50, 50), TouchAt(2, 0, 1, 51, 50)}, 3);
    EXPECT_EQ(EventLog::text, "A:enter:0 A:down:0 A:initdrag A:begindrag A:drag ");
}

TEST_F(TouchInputTest, ADragFromAnotherObjectCancelsTheClickAndDropsOnTheTarget)
{
    // The drag handle is the canvas, above both buttons; the press goes to A.
    Ref<DragHandle> drag = root->AddComponent<DragHandle>();
    drag->label = "C";
    Play({TouchAt(0, 0, 0, 50, 50), TouchAt(1, 0, 2, 50, 50), TouchAt(2, 0, 1, 250, 50), TouchAt(3, 0, 3, 250, 50)}, 4);
    EXPECT_EQ(EventLog::text,
              "A:enter:0 A:down:0 C:initdrag "
              "A:exit:0 B:enter:0 C:begindrag A:up:0 C:drag "
              "C:drop C:enddrag B:exit:0 ");
}

TEST_F(TouchInputTest, DeactivationExitsEveryEnteredObject)
{
    Play({TouchAt(0, 0, 0, 50, 50), TouchAt(1, 0, 2, 50, 50)}, 2);
    EventLog::text.clear();
    module->set_enabled(false);
    system->set_enabled(false);
    EXPECT_EQ(EventLog::text, "A:exit:0 ");
    EXPECT_FALSE(system->IsPointerOverGameObject(0));
}

TEST_F(TouchInputTest, AGraphicDrawnLaterIsHitFirst)
{
    // B moved on top of A: both contain the point, B has the greater depth.
    Place(right->gameObject(), 0, 0, 100, 100);
    UpdateCanvas();
    auto data = MakeRef<DivivUvozev::EventSystems::PointerEventData>(system);
    data->position = {50, 50};
    auto results = MakeRef<DivivUvozev::EventSystems::RaycastResultList>();
    system->RaycastAll(data, results);
    ASSERT_EQ(results->Count(), 2);
    EXPECT_EQ((*results)[0].gameObject().Get(), right->gameObject().Get());
    EXPECT_EQ((*results)[0].index, 0.0f);
    EXPECT_EQ((*results)[1].gameObject().Get(), left->gameObject().Get());
    EXPECT_EQ((*results)[1].index, 1.0f);
    EXPECT_EQ((*results)[1].distance, 0.0f);
    EXPECT_GT((*results)[0].depth, (*results)[1].depth);
}

TEST_F(TouchInputTest, TheScreenEdgeIsInsideAndBeyondItNothingIsHit)
{
    Place(right->gameObject(), 300, 0, 100, 100);
    auto data = MakeRef<DivivUvozev::EventSystems::PointerEventData>(system);
    auto results = MakeRef<DivivUvozev::EventSystems::RaycastResultList>();
    data->position = {kEventScreenWidth, 50};
    system->RaycastAll(data, results);
    EXPECT_EQ(results->Count(), 1);
    data->position = {kEventScreenWidth + 1, 50};
    system->RaycastAll(data, results);
    EXPECT_EQ(results->Count(), 0);
}

TEST_F(TouchInputTest, DisabledAndReversedGraphicsAreNotHit)
{
    auto data = MakeRef<DivivUvozev::EventSystems::PointerEventData>(system);
    auto results = MakeRef<DivivUvozev::EventSystems::RaycastResultList>();
    data->position = {250, 50};
    right->set_enabled(false);
    system->RaycastAll(data, results);
    EXPECT_EQ(results->Count(), 0);

    right->set_enabled(true);
    UpdateCanvas();
    right->transform()->set_localRotation(DivivUvozev::Quaternion::Euler(0, 180, 0));
    system->RaycastAll(data, results);
    EXPECT_EQ(results->Count(), 0);
    raycaster->set_ignoreReversedGraphics(false);
    // Turned about its left edge, B now spans x 100..200.
    data->position = {150, 50};
    system->RaycastAll(data, results);
    EXPECT_EQ(results->Count(), 1);
}
} // namespace UITesting

namespace UITesting
{
TEST_F(TouchInputTest, TheSystemDescribesItsSelectionAndEachFingersRecord)
{
    Play(PressA(), 2);
    const std::string text = system->ToString()->ToUTF8();
    EXPECT_EQ(text.rfind("<b>Selected:</b>\n\n\nInput: Touch\n[0, <b>Position</b>: ", 0), 0u) << text;
    EXPECT_NE(text.find("<b>pointerEnter</b>: A"), std::string::npos) << text;
    EXPECT_NE(text.find("<b>pointerPress</b>: A"), std::string::npos) << text;
    EXPECT_NE(text.find("<b>Use Drag Threshold</b>: True\n]"), std::string::npos) << text;
}
} // namespace UITesting

namespace UITesting
{
TEST_F(TouchInputTest, SteadyFramesAllocateNoScriptObjects)
{
    std::vector<RecordedInputEvent> events = PressA();
    events.push_back(TouchAt(6, 0, 3, 50, 50));
    Play(events, 3);
    const size_t held = ScriptRuntime::ScriptObjectsMade();
    PlayFrame(3);
    PlayFrame(4);
    PlayFrame(5);
    EXPECT_EQ(ScriptRuntime::ScriptObjectsMade(), held) << "with a finger held";
    PlayFrame(6);
    PlayFrame(7);
    const size_t idle = ScriptRuntime::ScriptObjectsMade();
    PlayFrame(8);
    PlayFrame(9);
    EXPECT_EQ(ScriptRuntime::ScriptObjectsMade(), idle) << "without touches";
}

TEST_F(TouchInputTest, TouchesOffScreenOrAtNaNHitNothingAndLeaveNoRecord)
{
    const float nan = std::nanf("");
    const float spots[][2] = {{-50, 50}, {500, 50}, {50, 400}, {nan, 50}, {50, nan}};
    for (const auto& spot : spots)
    {
        EventLog::text.clear();
        TableFrame(0, spot[0], spot[1]);
        TableFrame(2, spot[0], spot[1]);
        EXPECT_FALSE(system->IsPointerOverGameObject(0));
        TableFrame(3, spot[0], spot[1]);
        EXPECT_EQ(EventLog::text, "") << spot[0] << ", " << spot[1];
        EXPECT_FALSE(system->IsPointerOverGameObject(0));
    }
}

TEST_F(TouchInputTest, AFullTouchTableStillGivesEveryRecordedFingerItsEvents)
{
    // More fingers than the table holds: the extra ones are refused by the shell's table.
    for (int32_t finger = 0; finger < TouchTable::kMaxTouches + 8; ++finger)
    {
        TouchRecord touch;
        touch.fingerId = finger;
        touch.positionX = 250;
        touch.positionY = 50;
        GetTouchTable().RecordTouch(touch);
    }
    GetTouchTable().AdvanceFrame();
    RunFrame();
    RunFrame();
    for (int32_t finger = 0; finger < TouchTable::kMaxTouches + 8; ++finger)
        EXPECT_EQ(system->IsPointerOverGameObject(finger), finger < TouchTable::kMaxTouches) << finger;
}

TEST_F(TouchInputTest, AButtonDestroyedByItsOwnPressEndsTheTouchQuietly)
{
    left->destroyOnDown = left->gameObject();
    Play({TouchAt(0, 0, 0, 50, 50), TouchAt(1, 0, 2, 50, 50), TouchAt(3, 0, 3, 50, 50)}, 4);
    EXPECT_EQ(EventLog::text, "A:enter:0 A:down:0 ");
    EXPECT_FALSE(system->IsPointerOverGameObject(0));
}

// Finger 0 rests where nothing is; then fingers 1 and 2 press in the same
// frame, finger 2 where nothing is yet, and A's press places B under finger 2
// in one way or another. Finger 2's raycast comes after it and finds B where
// it is now.
class TouchPlacementTest : public TouchInputTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(TouchPlacementTest, AGraphicPlacedByAPressIsHitByTheNextFingerOfTheFrame)
{
    const std::string change = GetParam();
    Ref<DivivUvozev::RectTransform> b = As<DivivUvozev::RectTransform>(right->transform());
    left->onDown = [&] {
        if (change == "moved")
            b->set_anchoredPosition({300, 0});
        else if (change == "resized")
            b->set_sizeDelta({300, 100});  // pivot and anchors at 0: only the rectangle changes
        else if (change == "scaled")
            b->set_localScale({2, 1, 1});
    };
    std::vector<RecordedInputEvent> events;
    for (uint32_t frame = 0; frame < 5; ++frame)
        events.push_back(TouchAt(frame, 0, frame == 0 ? 0 : 2, 150, 250));
    for (int32_t finger : {1, 2})
        for (uint32_t frame = 3; frame < 5; ++frame)
            events.push_back(TouchAt(frame, finger, frame == 3 ? 0 : 2, finger == 1 ? 50 : 350, 50));
    Play(events, 5);
    EXPECT_EQ(EventLog::text, "A:enter:1 A:down:1 B:enter:2 B:down:2 ");
    EXPECT_TRUE(system->IsPointerOverGameObject(2));
}

INSTANTIATE_TEST_SUITE_P(Changes, TouchPlacementTest, ::testing::Values("moved", "resized", "scaled"));

// A's raycast filter, asked while finger 1's raycast walks the graphics,
// moves B onto the same point: B, after A in the canvas and drawn above it,
// is hit by that same raycast.
TEST_F(TouchInputTest, AGraphicMovedDuringARaycastIsTestedWhereItIsNow)
{
    Ref<DivivUvozev::RectTransform> b = As<DivivUvozev::RectTransform>(right->transform());
    Ref<ArmedFilter> filter = left->gameObject()->AddComponent<ArmedFilter>();
    std::vector<RecordedInputEvent> events;
    for (uint32_t frame = 0; frame < 5; ++frame)
        events.push_back(TouchAt(frame, 0, frame == 0 ? 0 : 2, 150, 250));
    events.push_back(TouchAt(3, 1, 0, 50, 50));
    events.push_back(TouchAt(4, 1, 2, 50, 50));
    Play(events, 3);
    filter->action = [&] { b->set_anchoredPosition({0, 0}); };
    PlayFrame(3);
    PlayFrame(4);
    EXPECT_EQ(EventLog::text, "B:enter:1 B:down:1 ");
}

TEST_F(TouchInputTest, AHandlerMayDestroyTheEventSystemMidFrame)
{
    // Both fingers press in the same frame; A's press takes the system away.
    left->destroyOnDown = system->gameObject();
    Play({TouchAt(0, 0, 0, 50, 50), TouchAt(0, 1, 0, 250, 50), TouchAt(1, 0, 2, 50, 50), TouchAt(1, 1, 2, 250, 50)}, 3);
    EXPECT_EQ(EventLog::text.rfind("A:enter:0 A:down:0 ", 0), 0u) << EventLog::text;
    EXPECT_EQ(EventSystem::current(), nullptr);
    system = nullptr;
}
} // namespace UITesting

namespace UITesting
{
TEST_F(TouchInputTest, PressingTheSelectedObjectKeepsItAndPressingElsewhereDeselects)
{
    system->SetSelectedGameObject(left->gameObject());
    Play({TouchAt(0, 0, 0, 50, 50),
          TouchAt(1, 0, 2, 50, 50),
          TouchAt(2, 0, 3, 50, 50),
          TouchAt(4, 0, 0, 150, 250),
          TouchAt(5, 0, 3, 150, 250)},
         3);
    EXPECT_EQ(EventLog::text, "A:select:0 A:enter:0 A:down:0 A:up:0 A:click:0 A:exit:0 ");
    EXPECT_EQ(system->currentSelectedGameObject().Get(), left->gameObject().Get());
    EventLog::text.clear();
    for (uint32_t frame = 3; frame < 7; ++frame)
        PlayFrame(frame);
    EXPECT_EQ(EventLog::text, "A:deselect:0 ");
    EXPECT_EQ(system->currentSelectedGameObject(), nullptr);
}
} // namespace UITesting
