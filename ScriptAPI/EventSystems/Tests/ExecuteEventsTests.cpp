// Dispatch to handler components: qualification, bubbling, handler errors,
// event data validation and the event trigger's callbacks.
#include "ScriptAPI/EventSystems/EventTrigger.h"
#include "ScriptAPI/EventSystems/ExecuteEvents.h"
#include "ScriptAPI/EventSystems/Tests/EventTestFixture.h"

namespace UITesting
{
namespace
{
using DivivUvozev::EventSystems::AxisEventData;
using DivivUvozev::EventSystems::BaseEventData;
using DivivUvozev::EventSystems::EventTrigger;
using DivivUvozev::EventSystems::EventTriggerType;
using DivivUvozev::EventSystems::ExecuteEvents;
using DivivUvozev::EventSystems::IPointerClickHandler;
using DivivUvozev::EventSystems::PointerEventData;

// Walks the method table of TriggerListener and returns a pointer into that table, or null when no
// method has the name "Heard". The lookup is by name, so renaming the method breaks the trigger
// test without a compile error.
const ScriptRuntime::Method* HeardMethod()
{
    for (const ScriptRuntime::Method& m : ScriptRuntime::ClassOf<TriggerListener>()->methods)
        if (m.name == "Heard")
            return &m;
    return nullptr;
}
} // namespace

class ExecuteEventsTest : public EventTest
{
protected:
    // The event system has to exist before the click data, which is constructed with it.
    void SetUp() override
    {
        EventTest::SetUp();
        AddEventSystem();
        click = MakeRef<PointerEventData>(system);
    }
    Ref<PlainHandler> AddHandler(const Ref<DivivUvozev::GameObject>& object, const char* label)
    {
        Ref<PlainHandler> handler = object->AddComponent<PlainHandler>();
        handler->label = label;
        return handler;
    }
    // Returns what Execute reports, which is whether a handler was found for the event, not
    // whether it ran without an error.
    bool Click(const Ref<DivivUvozev::GameObject>& target)
    {
        return ExecuteEvents::Execute(target, click, ExecuteEvents::pointerClickHandler());
    }

    // One event data object serves all the clicks of a test.
    Ref<PointerEventData> click;
};

// Both handlers log to the same text, so its order shows the order of the calls: the component
// added first is heard first.
TEST_F(ExecuteEventsTest, EveryEnabledHandlerOfTheObjectHearsTheEventInComponentOrder)
{
    Ref<DivivUvozev::GameObject> object = NewGameObject("Target");
    AddHandler(object, "first");
    AddHandler(object, "second");
    EXPECT_TRUE(Click(object));
    EXPECT_EQ(EventLog::text, "first:click second:click ");
}

TEST_F(ExecuteEventsTest, NoHandlerQualifiesOnNoneInactiveOrDisabledTargets)
{
    Ref<DivivUvozev::GameObject> inactive = NewGameObject("Inactive");
    AddHandler(inactive, "inactive");
    inactive->SetActive(false);
    Ref<DivivUvozev::GameObject> disabled = NewGameObject("Disabled");
    AddHandler(disabled, "disabled")->set_enabled(false);
    Ref<DivivUvozev::GameObject> plain = NewGameObject("Plain");

    // Four ways to have no handler: no object, an inactive object with a handler, an active object
    // whose handler is disabled, and an object without one. The handlers carry labels, so a wrong
    // call would show up in the log.
    const Ref<DivivUvozev::GameObject> targets[] = {nullptr, inactive, disabled, plain};
    for (const Ref<DivivUvozev::GameObject>& target : targets)
    {
        EXPECT_FALSE(Click(target));
        EXPECT_FALSE(ExecuteEvents::CanHandleEvent<IPointerClickHandler>(target));
    }
    EXPECT_EQ(EventLog::text, "");
}

TEST_F(ExecuteEventsTest, AFailingHandlerIsLoggedAndTheNextStillRuns)
{
    Ref<DivivUvozev::GameObject> object = NewGameObject("Target");
    // The first handler logs its click and then fails. The second entry in the log shows that the
    // error did not end the loop, and Execute still returns true.
    AddHandler(object, "first")->raise = true;
    AddHandler(object, "second");
    EXPECT_TRUE(Click(object));
    EXPECT_EQ(EventLog::text, "first:click second:click ");
    EXPECT_EQ(ConsoleCount("handler failed"), 1u);
}

// The child has no handler, so the search climbs to the parent and ends there. The grandparent
// also has one, and its absence from the log proves that the event went no further.
TEST_F(ExecuteEventsTest, BubblingStopsAtTheNearestObjectWithAHandler)
{
    Ref<DivivUvozev::GameObject> grandparent = NewGameObject("Grandparent");
    Ref<DivivUvozev::GameObject> parent = NewGameObject("Parent");
    Ref<DivivUvozev::GameObject> child = NewGameObject("Child");
    SetParent(parent, grandparent);
    SetParent(child, parent);
    AddHandler(grandparent, "grandparent");
    AddHandler(parent, "parent");

    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy(child, click, ExecuteEvents::pointerClickHandler()).Get(), parent.Get());
    EXPECT_EQ(EventLog::text, "parent:click ");
    // GetEventHandler finds the same object as ExecuteHierarchy but sends nothing; a null start
    // gives null from both.
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(child).Get(), parent.Get());
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy(nullptr, click, ExecuteEvents::pointerClickHandler()), nullptr);
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(nullptr), nullptr);
}

// The handler qualifies by its type, so Execute returns true even though the data is of the wrong
// type and the handler is never called. The mismatch goes to the console once, and the event log
// stays empty.
TEST_F(ExecuteEventsTest, AMoveHandlerGivenPlainEventDataIsNotCalled)
{
    Ref<DivivUvozev::GameObject> object = NewGameObject("Target");
    AddHandler(object, "mover");
    auto plain = MakeRef<BaseEventData>(system);
    EXPECT_TRUE(ExecuteEvents::Execute(object, plain, ExecuteEvents::moveHandler()));
    EXPECT_EQ(EventLog::text, "");
    EXPECT_EQ(ConsoleCount("Invalid type: DivivUvozev.EventSystems.BaseEventData passed to event expecting "
                           "DivivUvozev.EventSystems.AxisEventData"),
              1u);

    // The same object and handler with matching data now log the move, so the data type alone made
    // the difference.
    auto axis = MakeRef<AxisEventData>(system);
    EXPECT_TRUE(ExecuteEvents::Execute(object, axis, ExecuteEvents::moveHandler()));
    EXPECT_EQ(EventLog::text, "mover:move4 ");
}

// The parent has a click handler as well, so an event that bubbled past the trigger would log
// "parent:click".
TEST_F(ExecuteEventsTest, ATriggerFiresEveryEntryOfTheKindInListOrderAndStopsBubbling)
{
    Ref<DivivUvozev::GameObject> parent = NewGameObject("Parent");
    Ref<DivivUvozev::GameObject> child = NewGameObject("Child");
    SetParent(child, parent);
    AddHandler(parent, "parent");
    Ref<EventTrigger> trigger = child->AddComponent<EventTrigger>();

    // No list at all: the trigger still takes the event.
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy(child, click, ExecuteEvents::pointerClickHandler()).Get(), child.Get());
    EXPECT_EQ(EventLog::text, "");

    // Four entries in list order: "one" and "two" listen for clicks, "none" has no callback, and
    // "enter" is for another kind of event. The result "one two " shows that the two in between
    // are passed over without ending the walk.
    trigger->delegates = MakeRef<EventTrigger::EntryList>();
    const char* labels[] = {"one", "none", "enter", "two"};
    for (const char* label : labels)
    {
        auto entry = MakeRef<EventTrigger::Entry>();
        // The other entries keep the default eventID of a new entry, which the expected log shows
        // to be the click.
        if (std::string(label) == "enter")
            entry->eventID = EventTriggerType::PointerEnter;
        if (std::string(label) == "none")
            entry->callback = nullptr;
        else
        {
            auto listener = MakeRef<TriggerListener>();
            listener->label = label;
            // The callback is a pair of target object and method, so each listener answers with
            // its own label.
            entry->callback->AddListener({Ref<System::Object>(listener.Get()), HeardMethod()});
        }
        trigger->delegates->Add(entry);
    }
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy(child, click, ExecuteEvents::pointerClickHandler()).Get(), child.Get());
    EXPECT_EQ(EventLog::text, "one two ");
}

} // namespace UITesting
