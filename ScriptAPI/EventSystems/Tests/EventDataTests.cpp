// The event records and the input module helpers: press bookkeeping, raycast
// results, move directions and enter/exit along the hierarchy.
#include "ScriptAPI/EventSystems/Tests/EventTestFixture.h"

namespace UITesting
{
namespace
{
using DivivUvozev::EventSystems::MoveDirection;
using DivivUvozev::EventSystems::PointerEventData;
using DivivUvozev::EventSystems::RaycastResult;
} // namespace

// Gives each test a fresh event system, a scripted module and a pointer record. The module is
// never activated here: the tests call its helpers directly, without running a frame.
class EventDataTest : public EventTest
{
protected:
    void SetUp() override
    {
        EventTest::SetUp();
        AddEventSystem();
        module = system->gameObject()->AddComponent<ScriptedModule>();
        pointer = MakeRef<PointerEventData>(system);
        // Differs from the default of -1, so a 7 in the log shows that this very record reached
        // the handler.
        pointer->pointerId = 7;
    }

    Ref<ScriptedModule> module;
    Ref<PointerEventData> pointer;
};

TEST_F(EventDataTest, ANewPointerRecordHasItsDefaults)
{
    auto fresh = MakeRef<PointerEventData>(system);
    EXPECT_EQ(fresh->pointerId, -1);
    EXPECT_TRUE(fresh->useDragThreshold);
    EXPECT_EQ(fresh->button, PointerEventData::InputButton::Left);
    EXPECT_FALSE(fresh->used());
    EXPECT_EQ(fresh->enterEventCamera(), nullptr);
}

TEST_F(EventDataTest, OnlyARealPressChangeMovesThePressedObjectIntoLastPress)
{
    Ref<DivivUvozev::GameObject> a = left->gameObject(), b = right->gameObject();
    pointer->set_pointerPress(a);
    EXPECT_EQ(pointer->lastPress(), nullptr);
    // Setting the same object again is no change. If it were handled as one, a would already move
    // into lastPress here.
    pointer->set_pointerPress(a);
    EXPECT_EQ(pointer->lastPress(), nullptr);
    pointer->set_pointerPress(nullptr);
    EXPECT_EQ(pointer->lastPress().Get(), a.Get());
    pointer->set_pointerPress(b);
    // lastPress takes whatever was pressed just before, and that was null, so a is forgotten once
    // b is pressed.
    EXPECT_EQ(pointer->lastPress(), nullptr);
    EXPECT_EQ(pointer->pointerPress().Get(), b.Get());
}

TEST_F(EventDataTest, AResultIsValidWithBothObjectAndModuleAndClearingSetsTheUpNormal)
{
    RaycastResult result;
    EXPECT_FALSE(result.isValid());
    // A new result has a zero normal, while Clear leaves (0, 1, 0), so a cleared result is not
    // equal to a new one.
    EXPECT_EQ(result.worldNormal.y, 0.0f);
    result.set_gameObject(left->gameObject());
    EXPECT_FALSE(result.isValid());
    result.module = raycaster;
    EXPECT_TRUE(result.isValid());
    result.set_gameObject(nullptr);
    EXPECT_FALSE(result.isValid());

    result.depth = 4;
    result.Clear();
    EXPECT_EQ(result.module, nullptr);
    EXPECT_EQ(result.depth, 0);
    EXPECT_EQ(result.worldNormal.x, 0.0f);
    EXPECT_EQ(result.worldNormal.y, 1.0f);
}

TEST_F(EventDataTest, MoveDirectionsHonourTheDeadZoneAndFavourVerticalOnDiagonals)
{
    struct Case
    {
        float x, y;
        MoveDirection expected;
    };
    // The dead zone is measured on the vector's length, not on each axis: (0.5, 0.3) is about 0.58
    // long and gives None, (0.6, 0) just counts, and (0.5, -0.5) counts at about 0.71 although
    // neither axis reaches 0.6. Equal amounts on both axes go to the vertical direction.
    const Case cases[] = {{0.5f, 0.3f, MoveDirection::None}, {0.6f, 0, MoveDirection::Right}, {-0.9f, 0.2f, MoveDirection::Left},
                          {0.5f, -0.5f, MoveDirection::Down}, {-0.7f, 0.7f, MoveDirection::Up}, {0, 0, MoveDirection::None}};
    for (const Case& c : cases)
        EXPECT_EQ(ScriptedModule::DetermineMoveDirection(c.x, c.y), c.expected) << c.x << ", " << c.y;
}

TEST_F(EventDataTest, EntersAndExitsWalkTheHierarchyBelowTheCommonRoot)
{
    // A and B under P under the canvas; moves between them and onto P.
    Ref<DivivUvozev::GameObject> parentObject = NewRectObject("P", root);
    Place(parentObject, 0, 0, 400, 300);
    Ref<EventButton> parent = parentObject->AddComponent<EventButton>();
    parent->label = "P";
    Ref<EventButton> a = AddButton("a", 0, 0, parentObject);
    Ref<EventButton> b = AddButton("b", 200, 0, parentObject);
    // The canvas root gets a handler too, so the log shows how far up each walk goes.
    root->AddComponent<EventButton>()->label = "C";

    module->HandlePointerExitAndEnter(pointer, a->gameObject());
    // Nothing was entered before, so there is no common root and the walk goes from a up to the
    // canvas.
    EXPECT_EQ(EventLog::text, "a:enter:7 P:enter:7 C:enter:7 ");
    EventLog::text.clear();
    module->HandlePointerExitAndEnter(pointer, b->gameObject());
    // P is the common root of a and b. It and everything above it stay entered, so they hear
    // nothing.
    EXPECT_EQ(EventLog::text, "a:exit:7 b:enter:7 ");
    EventLog::text.clear();
    module->HandlePointerExitAndEnter(pointer, parentObject);
    // The target is itself the common root: b is left, and P is not entered a second time.
    EXPECT_EQ(EventLog::text, "b:exit:7 ");
    EventLog::text.clear();
    module->HandlePointerExitAndEnter(pointer, parentObject);
    EXPECT_EQ(EventLog::text, "");
    module->HandlePointerExitAndEnter(pointer, nullptr);
    // Without a target there is no common root to stop at, so every object still entered hears its
    // exit, from the innermost outwards.
    EXPECT_EQ(EventLog::text, "P:exit:7 C:exit:7 ");
    EXPECT_EQ(pointer->pointerEnter, nullptr);
    EXPECT_EQ(ScriptedModule::FindCommonRoot(a->gameObject(), b->gameObject()).Get(), parentObject.Get());
    EXPECT_EQ(ScriptedModule::FindCommonRoot(a->gameObject(), nullptr), nullptr);
}
} // namespace UITesting
