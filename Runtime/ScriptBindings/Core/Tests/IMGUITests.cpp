// Event, Gizmos and Gradient as script code uses them, over the GUI state
// and the input event queue.
#include "Runtime/Core/Math/Gradient.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Core/Tests/BindingsTestSupport.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/Gizmos.h"
#include "ScriptAPI/IMGUI/Gradient.h"

namespace BindingsTests
{
namespace S = DivivUvozev;
using T = S::EventType;

// Tests the script side of Event, Gizmos, Gradient and OnGUI dispatch against the native state
// behind them. The event tests write straight into the native record an Event points to, or into
// the global GUI state, and then read the result through the script accessors. A derived fixture
// adds the GUI manager and behaviours whose OnGUI is dispatched by hand, with the current event's
// type set first. The GUI state and the input queue are global, so setup and teardown renew them
// for each test.
class EventBindingsTest : public BindingsTest
{
protected:
    void SetUp() override
    {
        BindingsTest::SetUp();
        CreateGUIState();
        GetInputEventQueue().Clear();
    }
    void TearDown() override
    {
        DestroyGUIState();
        GetInputEventQueue().Clear();
        BindingsTest::TearDown();
    }
    // Views the script event's pointer as the native record, so a test can set fields directly.
    // The event must still own a record; after Cleanup the pointer is null.
    static InputEvent& Record(const Ref<S::Event>& event) { return *static_cast<InputEvent*>(event->m_Ptr); }
    static Ref<S::Event> EventOfType(int type)
    {
        Ref<S::Event> event = MakeRef<S::Event>();
        Record(event).type = type;
        return event;
    }
};

TEST_F(EventBindingsTest, ANewEventIsAnEmptyIgnore)
{
    Ref<S::Event> event = MakeRef<S::Event>();
    ASSERT_NE(event->m_Ptr, nullptr);
    EXPECT_EQ(event->rawType(), T::Ignore);
    EXPECT_EQ(event->commandName()->ToUTF8(), "");
    EXPECT_EQ(event->mousePosition(), S::Vector2(0, 0));
    EXPECT_EQ(event->clickCount(), 0);

    Record(event).SetCommandName("Copy");
    Record(event).mousePosition = Vector2f{3, 4};
    Record(event).delta = Vector2f{-1, 2};
    Record(event).character = u'é';
    Record(event).keyCode = 275;
    // Shift is 1 and Alt is 4 in the script's EventModifiers, so together they read back as 5.
    Record(event).modifiers = InputEvent::kShift | InputEvent::kAlt;
    EXPECT_EQ(event->commandName()->ToUTF8(), "Copy");
    EXPECT_EQ(event->mousePosition(), S::Vector2(3, 4));
    EXPECT_EQ(event->delta(), S::Vector2(-1, 2));
    EXPECT_EQ(event->character(), u'é');
    EXPECT_EQ(static_cast<int>(event->keyCode()), 275);
    EXPECT_EQ(static_cast<int>(event->modifiers()), 5);
}

TEST_F(EventBindingsTest, TheGUIStateFiltersTheType)
{
    struct Case
    {
        int raw;
        bool enabled, mouseInside;
        T expected;
    };
    // With the GUI disabled, just the layout and repaint rows keep their type. With it enabled but
    // the mouse outside the visible rect, press, release and drop read Ignore, while a drag still
    // passes.
    const Case cases[] = {
        {InputEvent::kMouseDown, false, false, T::Ignore}, {InputEvent::kRepaint, false, false, T::Repaint},
        {InputEvent::kLayout, false, true, T::Layout},     {InputEvent::kDragUpdated, false, true, T::Ignore},
        {InputEvent::kKeyDown, false, false, T::Ignore},   {InputEvent::kMouseDown, true, false, T::Ignore},
        {InputEvent::kMouseUp, true, false, T::Ignore},    {InputEvent::kDragPerform, true, false, T::Ignore},
        {InputEvent::kMouseDrag, true, false, T::MouseDrag}, {InputEvent::kMouseDown, true, true, T::MouseDown},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.raw << " enabled " << c.enabled << " mouse inside " << c.mouseInside);
        GetGUIState().enabled = c.enabled;
        GetGUIState().mouseInsideVisibleRect = c.mouseInside;
        Ref<S::Event> event = EventOfType(c.raw);
        EXPECT_EQ(event->type(), c.expected);
        // Filtering happens on the read and leaves the record alone, so the raw type is the same
        // in every row.
        EXPECT_EQ(static_cast<int>(event->rawType()), c.raw);
    }
    // A used event reads Used even while the GUI is disabled.
    GetGUIState().enabled = false;
    Ref<S::Event> event = EventOfType(InputEvent::kMouseDown);
    event->Use();
    EXPECT_EQ(event->rawType(), T::Used);
    EXPECT_EQ(event->type(), T::Used);
}

TEST_F(EventBindingsTest, WhileAControlIsHotOnlyItSeesTheMouse)
{
    GUIState& state = GetGUIState();
    // Control 5 is hot and control 9 has the keyboard. Control 1 further down has neither, so it
    // shows what the others are denied.
    state.SetHotControl(5);
    state.keyboardControl = 9;
    Ref<S::Event> mouse = EventOfType(InputEvent::kMouseDown);
    // The pointer is outside the visible rect, where a press would normally read Ignore; being hot
    // is what lets control 5 see it.
    EXPECT_EQ(mouse->GetTypeForControl(5), T::MouseDown);
    EXPECT_EQ(mouse->GetTypeForControl(9), T::Ignore);
    Ref<S::Event> key = EventOfType(InputEvent::kKeyDown);
    // Keys go to the hot control as well as to the one with keyboard focus.
    EXPECT_EQ(key->GetTypeForControl(5), T::KeyDown);
    EXPECT_EQ(key->GetTypeForControl(9), T::KeyDown);
    EXPECT_EQ(key->GetTypeForControl(1), T::Ignore);
    EXPECT_EQ(EventOfType(InputEvent::kRepaint)->GetTypeForControl(1), T::Repaint);

    state.mouseInsideVisibleRect = true;
    // With the pointer inside, the plain filter already lets the event through, so controls that
    // are not hot see it too.
    EXPECT_EQ(mouse->GetTypeForControl(9), T::MouseDown);
    EXPECT_EQ(key->GetTypeForControl(1), T::KeyDown);
    state.enabled = false;
    // Disabling the GUI wins even over being hot.
    EXPECT_EQ(mouse->GetTypeForControl(5), T::Ignore);
    EXPECT_EQ(key->GetTypeForControl(5), T::Ignore);

    // Without a hot control the plain filter decides.
    state.SetHotControl(0);
    state.enabled = true;
    state.mouseInsideVisibleRect = false;
    // Control 5 has lost its claim, so a press outside the visible rect is ignored again, while
    // the mouse move below is not subject to that rule.
    EXPECT_EQ(mouse->GetTypeForControl(5), T::Ignore);
    EXPECT_EQ(EventOfType(InputEvent::kMouseMove)->GetTypeForControl(5), T::MouseMove);
}

TEST_F(EventBindingsTest, PopEventTakesTheOldestQueuedEventWithItsCommandName)
{
    Ref<S::Event> event = EventOfType(InputEvent::kRepaint);
    // On an empty queue the call answers false and leaves the event's own record as it was, here
    // still a repaint.
    EXPECT_FALSE(event->PopEvent());
    EXPECT_EQ(event->rawType(), T::Repaint);

    InputEvent first;
    first.type = InputEvent::kExecuteCommand;
    first.SetCommandName("Paste");
    InputEvent second;
    second.type = InputEvent::kKeyDown;
    GetInputEventQueue().Push(first);
    GetInputEventQueue().Push(second);
    // Changes the local event after it was pushed; the queue must hold its own copy of the name,
    // so "Paste" is still what comes out.
    first.SetCommandName("Changed");

    ASSERT_TRUE(event->PopEvent());
    EXPECT_EQ(event->rawType(), T::ExecuteCommand);
    EXPECT_EQ(event->commandName()->ToUTF8(), "Paste");
    ASSERT_TRUE(event->PopEvent());
    EXPECT_EQ(event->rawType(), T::KeyDown);
    // The second event has no command name, so popping it must clear the "Paste" left in the same
    // script event.
    EXPECT_EQ(event->commandName()->ToUTF8(), "");
    EXPECT_FALSE(event->PopEvent());
}

TEST_F(EventBindingsTest, AnEventWithoutARecordRaisesOnEveryRead)
{
    // The call is bound through its full signature as text, so this string must match the
    // registered name exactly.
    S::InternalCall<void(S::Event*)> cleanup{"DivivUvozev.Event::Cleanup()"};
    Ref<S::Event> event = MakeRef<S::Event>();
    cleanup(event.Get());
    EXPECT_EQ(event->m_Ptr, nullptr);
    cleanup(event.Get());  // twice, and a null instance, do nothing
    cleanup(nullptr);
    // One text serves all the reads below, since each of them fails in the same way before
    // touching a record.
    const std::string expected = "System.NullReferenceException: GetRef";
    EXPECT_EQ(Raised([&] { event->rawType(); }), expected);
    EXPECT_EQ(Raised([&] { event->type(); }), expected);
    EXPECT_EQ(Raised([&] { event->GetTypeForControl(1); }), expected);
    EXPECT_EQ(Raised([&] { event->mousePosition(); }), expected);
    EXPECT_EQ(Raised([&] { event->commandName(); }), expected);
    EXPECT_EQ(Raised([&] { event->Use(); }), expected);
    EXPECT_EQ(Raised([&] { event->PopEvent(); }), expected);
}

TEST_F(EventBindingsTest, SetNativeEventMakesTheRecordCurrent)
{
    // Taken before the record is replaced, so the end of the test can tell that this very event
    // came back.
    InputEvent* own = GetGUIState().currentEvent;
    InputEvent record;
    S::Event::Internal_SetNativeEvent(&record);
    // The state points at the local record itself and not at a copy, so it has to be switched back
    // before the record goes out of scope.
    EXPECT_EQ(GetGUIState().currentEvent, &record);
    // A null record leaves GUI code the state's own event, never none.
    S::Event::Internal_SetNativeEvent(nullptr);
    EXPECT_EQ(GetGUIState().currentEvent, own);
}

using GizmosGradientBindingsTest = BindingsTest;

TEST_F(GizmosGradientBindingsTest, GizmosCallsRunAndDrawNothing)
{
    // Raised answers an empty string when the call raises nothing.
    EXPECT_EQ(Raised([] {
                  S::Gizmos::set_color(S::Color(1, 0, 0, 1));
                  S::Gizmos::set_matrix(S::Matrix4x4());
                  S::Gizmos::DrawLine(S::Vector3(0, 0, 0), S::Vector3(1, 1, 1));
                  S::Gizmos::DrawWireCube(S::Vector3(0, 0, 0), S::Vector3(1, 1, 1));
                  S::Gizmos::DrawCube(S::Vector3(0, 0, 0), S::Vector3(1, 1, 1));
              }),
              "");
    EXPECT_EQ(Console(), "");
}

TEST_F(GizmosGradientBindingsTest, AGradientOwnsADefaultEngineGradient)
{
    Ref<S::Gradient> gradient = MakeRef<S::Gradient>();
    ASSERT_NE(gradient->m_Ptr, nullptr);
    EXPECT_EQ(*static_cast<GradientNEW*>(gradient->m_Ptr), GradientNEW());
    S::InternalCall<void(S::Gradient*)> cleanup{"DivivUvozev.Gradient::Cleanup()"};
    cleanup(gradient.Get());
    EXPECT_EQ(gradient->m_Ptr, nullptr);
    // The pointer is already null here, and a second cleanup must do nothing.
    cleanup(gradient.Get());
}
class OnGUIDispatchTest : public EventBindingsTest
{
protected:
    void SetUp() override
    {
        EventBindingsTest::SetUp();
        // The manager is set up after the GUI state and taken down before it.
        InitGUIManager();
        // These members are static and would carry ids and the throw flag over from an earlier
        // test.
        GUIUser::ids.clear();
        GUIUser::throwInside = false;
    }
    void TearDown() override
    {
        // Behaviours give their GUI records back to the hooks that made them.
        for (const Ref<S::GameObject>& made : m_Made)
            S::Object::DestroyImmediate(made);
        m_Made.clear();
        CleanupGUIManager();
        EventBindingsTest::TearDown();
    }
    // Makes a game object with a GUIUser on it and answers the native behaviour, on which
    // DispatchOnGUI can be called directly. The object is kept in m_Made so that TearDown can
    // destroy it while the GUI manager still exists.
    MonoBehaviour& NewGUIUser()
    {
        m_Made.push_back(NewGameObject("gui"));
        return ScriptingObjectToChecked<MonoBehaviour>(m_Made.back()->AddComponent<GUIUser>().Get());
    }
    std::vector<Ref<S::GameObject>> m_Made;
};

TEST_F(OnGUIDispatchTest, EachBehaviourKeepsItsControlIDsAcrossCalls)
{
    MonoBehaviour& first = NewGUIUser();
    MonoBehaviour& second = NewGUIUser();
    GetGUIState().currentEvent->type = InputEvent::kLayout;
    first.DispatchOnGUI(1, 0);
    second.DispatchOnGUI(1, 0);
    GetGUIState().currentEvent->type = InputEvent::kRepaint;
    first.DispatchOnGUI(1, 0);
    second.DispatchOnGUI(1, 0);
    const std::vector<int>& ids = GUIUser::ids;
    // Four dispatches add two ids each. Entries 0 to 3 come from the layout calls and 4 to 7 from
    // the repaints, in the order first, second.
    ASSERT_EQ(ids.size(), 8u);
    EXPECT_EQ(ids[1], ids[0] + 1);
    EXPECT_EQ(ids[2], ids[0] + 2);  // the second behaviour's list takes fresh IDs
    // Ids must agree between layout and repaint, or a control would lose its state between the two
    // passes.
    EXPECT_EQ((std::vector<int>{ids[4], ids[5], ids[6], ids[7]}), (std::vector<int>{ids[0], ids[1], ids[2], ids[3]}));
    // Dispatch has to undo what it set up: nesting depth, current control list and clip stack.
    EXPECT_EQ(GetGUIState().onGUIDepth, 0);
    EXPECT_EQ(GetGUIState().controlList, nullptr);
    EXPECT_TRUE(GetGUIState().clipState.GetStack().empty());
    EXPECT_EQ(console->CountContaining("GUI"), 0u) << console->Text();
}

TEST_F(OnGUIDispatchTest, AThrowInsideOnGUIEmptiesTheClipStackWithoutBalanceErrors)
{
    MonoBehaviour& behaviour = NewGUIUser();
    GetGUIState().currentEvent->type = InputEvent::kRepaint;
    GUIUser::throwInside = true;
    // The exception does not leave DispatchOnGUI; it ends up in the console, where it is counted
    // once below.
    behaviour.DispatchOnGUI(1, 0);
    EXPECT_TRUE(GetGUIState().clipState.GetStack().empty());
    EXPECT_EQ(GetGUIState().onGUIDepth, 0);
    EXPECT_EQ(console->CountContaining("GUIClips"), 0u) << console->Text();
    EXPECT_EQ(console->CountContaining("inside OnGUI"), 1u) << console->Text();
    // The next call starts clean.
    GUIUser::throwInside = false;
    // Drops the exception's text so that the check below sees just the second call.
    console->Clear();
    behaviour.DispatchOnGUI(1, 0);
    EXPECT_EQ(console->CountContaining("GUIClip"), 0u) << console->Text();
}
} // namespace BindingsTests
