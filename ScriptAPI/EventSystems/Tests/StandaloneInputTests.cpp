// The mouse and navigation module over the input manager: clicks, click
// counts, hover, scrolling, and moves, submits and update-selected events to
// the selected object.
#include "Runtime/Input/InputManager.h"
#include "ScriptAPI/EventSystems/StandaloneInputModule.h"
#include "ScriptAPI/EventSystems/Tests/EventTestFixture.h"

namespace UITesting
{
namespace
{
using DivivUvozev::EventSystems::StandaloneInputModule;

constexpr int kRightArrow = 275;
constexpr int kReturn = 13;
} // namespace

class StandaloneInputTest : public EventTest
{
protected:
    void SetUp() override
    {
        EventTest::SetUp();
        AddEventSystem();
        module = system->gameObject()->AddComponent<StandaloneInputModule>();
        // No mouse is reported on the player's devices.
        module->set_allowActivationOnMobileDevice(true);
        selectable = NewGameObject("Selectable");
        handler = selectable->AddComponent<PlainHandler>();
        handler->label = "S";
    }
    // Moves the mouse onto A's corner so the module activates, then settles.
    void Activate()
    {
        MouseFrame(10, 10);
        MouseFrame(10, 10);
        EventLog::text.clear();
    }

    Ref<StandaloneInputModule> module;
    Ref<DivivUvozev::GameObject> selectable;
    Ref<PlainHandler> handler;
};

TEST_F(StandaloneInputTest, AMouseClickPressesBeforeEnteringAndClicksOnRelease)
{
    MouseFrame(10, 10);
    EXPECT_EQ(system->currentInputModule().Get(), module.Get());
    EventLog::text.clear();
    MouseFrame(50, 50, {0});
    EXPECT_EQ(EventLog::text, "A:down:-1 A:enter:-1 ");
    EXPECT_TRUE(system->IsPointerOverGameObject());
    EventLog::text.clear();
    MouseFrame(50, 50, {}, {0});
    EXPECT_EQ(EventLog::text, "A:up:-1 A:click:-1 ");
    EventLog::text.clear();
    // Resting without a press, release, move or scroll sends nothing.
    MouseFrame(50, 50);
    EXPECT_EQ(EventLog::text, "");
    MouseFrame(250, 50);
    EXPECT_EQ(EventLog::text, "A:exit:-1 B:enter:-1 ");
}

TEST_F(StandaloneInputTest, PressesOfOneObjectWithinThreeTenthsOfASecondCountUp)
{
    Activate();
    // Presses 2/30 s apart count up; after a pause of 10/30 s the count starts over.
    const int pauses[] = {0, 0, 0, 9};
    const int expected[] = {1, 2, 3, 1};
    for (int i = 0; i < 4; ++i)
    {
        for (int frame = 0; frame < pauses[i]; ++frame)
            MouseFrame(50, 50);
        MouseFrame(50, 50, {0});
        MouseFrame(50, 50, {}, {0});
        EXPECT_EQ(left->lastClickCount, expected[i]) << i;
    }
}

TEST_F(StandaloneInputTest, ActivationSelectsTheFirstSelectedObject)
{
    system->set_firstSelectedGameObject(selectable);
    MouseFrame(10, 10);
    EXPECT_EQ(system->currentSelectedGameObject().Get(), selectable.Get());
    EXPECT_EQ(EventLog::text, "S:select ");
}

TEST_F(StandaloneInputTest, AHeldDirectionMovesAtOnceThenRepeatsTenTimesASecond)
{
    Activate();
    system->SetSelectedGameObject(selectable);
    EventLog::text.clear();
    KeyFrame(kRightArrow, true);
    EXPECT_EQ(EventLog::text, "S:update S:move2 ");
    // A repeat needs more than 0.1 s: at 30 frames a second every fourth frame.
    std::string repeats;
    for (int frame = 1; frame <= 12; ++frame)
    {
        EventLog::text.clear();
        KeyFrame(kRightArrow, true);
        if (EventLog::text.find("move") != std::string::npos)
            repeats += std::to_string(frame) + " ";
    }
    EXPECT_EQ(repeats, "4 8 12 ");
}

TEST_F(StandaloneInputTest, AnUsedUpdateEventHoldsBackMoveAndSubmit)
{
    Activate();
    system->SetSelectedGameObject(selectable);
    EventLog::text.clear();
    KeyFrame(kReturn, true);
    EXPECT_EQ(EventLog::text, "S:update S:submit ");
    KeyFrame(kReturn, false);
    handler->useUpdate = true;
    EventLog::text.clear();
    KeyFrame(kReturn, true);
    EXPECT_EQ(EventLog::text, "S:update ");
}

TEST_F(StandaloneInputTest, WithoutNavigationEventsOnlyUpdateSelectedIsSent)
{
    Activate();
    system->SetSelectedGameObject(selectable);
    system->set_sendNavigationEvents(false);
    EventLog::text.clear();
    KeyFrame(kRightArrow, true);
    KeyFrame(kReturn, true);
    EXPECT_EQ(EventLog::text, "S:update S:update ");
}

TEST_F(StandaloneInputTest, ScrollingReachesTheNearestScrollHandlerAboveTheObject)
{
    Activate();
    // The scroll is the first mouse change since activation: A is entered now.
    input->SetMouseDelta({0, 0, 0, 1});
    MouseFrame(10, 10);
    EXPECT_EQ(EventLog::text, "A:enter:-1 ");

    root->AddComponent<DragHandle>()->label = "C";
    EventLog::text.clear();
    input->SetMouseDelta({0, 0, 0, 1});
    MouseFrame(10, 10);
    EXPECT_EQ(EventLog::text, "C:scroll ");
}

TEST_F(StandaloneInputTest, WithoutAMouseTheModuleIsNotSupportedUnlessAllowed)
{
    module->set_allowActivationOnMobileDevice(false);
    MouseFrame(10, 10, {0});
    EXPECT_EQ(system->currentInputModule(), nullptr);
}
} // namespace UITesting
