// The GUI manager's event passes over script behaviours with OnGUI: input
// front to back by GUI depth, repaint back to front, used events leaving
// the input queue, keyboard focus moved by Tab and cleared by a free click.
#include <map>
#include <string>
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/ScriptBindings/Core/Tests/GUIFrameTest.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUI.h"

namespace BindingsTests
{
namespace
{
using S::GUI;
using S::GUIUtility;

// The default position 15,15 lies inside kButton, which spans x 10 to 50 and y 10 to 30, so an
// event made without a position hits the button. Tests that need a miss pass a point such as
// 200,200.
InputEvent MadeEvent(int type, Vector2f mouse = {15, 15}, char16_t character = 0, int modifiers = 0)
{
    InputEvent event;
    event.type = type;
    event.mousePosition = mouse;
    event.character = character;
    event.modifiers = modifiers;
    return event;
}

class GUIManagerTest : public GUIFrameTest
{
protected:
    void SetUp() override
    {
        GUIFrameTest::SetUp();
        // The queue is reached through a global accessor, so events left by an earlier test would
        // otherwise be processed here and counted by GetCount.
        GetInputEventQueue().Clear();
        skin = S::ScriptableObject::CreateInstance<S::GUISkin>();
        skin->Apply();
    }
    void TearDown() override
    {
        GetInputEventQueue().Clear();
        S::Object::DestroyImmediate(skin);
        skin = nullptr;
        GUIFrameTest::TearDown();
    }
    // A behaviour known by name to the shared body, which runs its part.
    void Add(const std::string& name, std::function<void()> part)
    {
        MonoBehaviour& behaviour = NewGUIScript();
        auto* script = S::ScriptAs<GUIScript>(behaviour.GetInstance());
        // The script object is the key, because the one static body has to find the part of
        // whichever behaviour is running. Inserting into a std::map keeps references to its other
        // elements valid, which matters when a part calls Add while it runs.
        m_Parts[script] = {name, std::move(part)};
        GUIScript::body = [this] {
            GUI::set_skin(skin);
            const Part& part = m_Parts.at(GUIScript::running);
            // The entry is written before the part runs, so it shows the type the pass began with.
            // A press that the button then uses is still logged as "front:MouseDown".
            seen.push_back(part.name + ":" + S::EventTypeName(S::Event::current()->rawType()));
            part.run();
        };
    }
    MonoBehaviour& Behaviour(const std::string& name)
    {
        for (auto& [script, part] : m_Parts)
            if (part.name == name)
                return ScriptingObjectToChecked<MonoBehaviour>(script);
        // An unknown name throws, since a reference return has no empty value to give back.
        throw std::out_of_range(name);
    }
    std::string Seen()
    {
        std::string text;
        for (const std::string& entry : seen)
            text += (text.empty() ? "" : " ") + entry;
        // Reading empties the log, so each call reports just the passes since the previous call,
        // and a test can check its events one by one.
        seen.clear();
        return text;
    }

    struct Part
    {
        std::string name;
        std::function<void()> run;
    };
    std::map<GUIScript*, Part> m_Parts;
    std::vector<std::string> seen;
    Ref<S::GUISkin> skin;
};

// Tests with two behaviours draw both buttons in this same rect, so the order of the passes alone
// decides which one gets the press.
const S::Rect kButton{10, 10, 40, 20};

TEST_F(GUIManagerTest, WithoutBehavioursEventsPassUnchangedAndTheMouseIsNotUsed)
{
    InputEvent event = MadeEvent(InputEvent::kMouseDown);
    GetGUIManager().DoGUIEvent(event, true);
    EXPECT_EQ(event.type, InputEvent::kMouseDown);
    EXPECT_FALSE(GetGUIManager().GetMouseUsed());
}

// Every pass, the first (which makes the script's master event current) and
// the ones after it, leaves the newest event but MouseMove current, the
// queue as it was and the mouse not used.
TEST_F(GUIManagerTest, WithoutBehavioursTheInputPassLeavesTheNewestEventButMouseMoveCurrent)
{
    InputEventQueue& queue = GetInputEventQueue();
    queue.Push(MadeEvent(InputEvent::kMouseDown, {1, 1}));
    queue.Push(MadeEvent(InputEvent::kKeyDown, {2, 2}, 'k'));
    queue.Push(MadeEvent(InputEvent::kMouseMove, {3, 3}));
    for (int pass = 0; pass < 3; ++pass)
    {
        // Both values are set wrong before every pass. Without this, the second and third pass
        // could succeed on what the first one left behind.
        GetGUIState().currentEvent->type = InputEvent::kIgnore;
        GetGUIManager().SetMouseUsed(true);
        GetGUIManager().ProcessInputEvents();
        EXPECT_EQ(GetGUIState().currentEvent->type, InputEvent::kKeyDown) << "pass " << pass;
        EXPECT_EQ(GetGUIState().currentEvent->character, u'k') << "pass " << pass;
        // The script-side event is checked as well as the engine's, since both must show the
        // KeyDown and not the newer MouseMove.
        EXPECT_EQ(S::Event::current()->rawType(), S::EventType::KeyDown) << "pass " << pass;
        EXPECT_FALSE(GetGUIManager().GetMouseUsed()) << "pass " << pass;
        ASSERT_EQ(queue.GetCount(), 3);
        EXPECT_EQ(queue.GetEvent(2).type, InputEvent::kMouseMove);
    }
    // Only mouse moves: nothing becomes current and the mouse flag stays.
    queue.Clear();
    queue.Push(MadeEvent(InputEvent::kMouseMove));
    GetGUIState().currentEvent->type = InputEvent::kIgnore;
    GetGUIManager().SetMouseUsed(true);
    GetGUIManager().ProcessInputEvents();
    EXPECT_EQ(GetGUIState().currentEvent->type, InputEvent::kIgnore);
    EXPECT_TRUE(GetGUIManager().GetMouseUsed());
}

TEST_F(GUIManagerTest, InputGoesFrontToBackByDepthAndRepaintBackToFront)
{
    int backClicks = 0, frontClicks = 0;
    Add("back", [&] {
        // The depth is set from inside the part, so it is known only once the part has run. That
        // is why the Layout passes go in joining order and the press after them goes by depth, -1
        // before 5.
        GUI::set_depth(5);
        // Button's bool result is added as 0 or 1, so the counter holds the number of passes that
        // reported a click.
        backClicks += GUI::Button(kButton, Str("back"));
    });
    Add("front", [&] {
        GUI::set_depth(-1);
        frontClicks += GUI::Button(kButton, Str("front"));
    });
    InputEvent down = MadeEvent(InputEvent::kMouseDown);
    GetGUIManager().DoGUIEvent(down, true);
    // Layout for both in joining order, then the front one takes the press.
    EXPECT_EQ(Seen(), "back:Layout front:Layout front:MouseDown");
    EXPECT_EQ(down.type, InputEvent::kUsed);
    EXPECT_TRUE(GetGUIManager().GetMouseUsed());
    InputEvent up = MadeEvent(InputEvent::kMouseUp);
    GetGUIManager().DoGUIEvent(up, true);
    EXPECT_EQ(Seen(), "back:Layout front:Layout front:MouseUp");
    // Press and release together make one click. The back button covers the same rect but got
    // neither event, as the front one had used them.
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);
    GetGUIManager().Repaint();
    // The back behaviour paints first, so the front one is drawn over it.
    EXPECT_EQ(Seen(), "back:Layout front:Layout back:Repaint front:Repaint");
}

TEST_F(GUIManagerTest, ABehaviourWithoutLayoutThatUsesTheEventHidesItFromTheOthers)
{
    Add("layout", [] { GUI::Button(kButton, Str("a")); });
    Add("plain", [] { GUI::Button(kButton, Str("b")); });
    // Without layout the behaviour gets no Layout pass, so it meets the MouseDown in the same walk
    // in which the other one is only being laid out.
    Behaviour("plain").SetUseGUILayout(false);
    InputEvent down = MadeEvent(InputEvent::kMouseDown);
    GetGUIManager().DoGUIEvent(down, true);
    // The plain one runs at once with the real event; nobody sees it after.
    EXPECT_EQ(Seen(), "plain:MouseDown layout:Layout");
    EXPECT_EQ(down.type, InputEvent::kUsed);
}

TEST_F(GUIManagerTest, TheInputPassSkipsMouseMovesAndRemovesOnlyUsedEvents)
{
    Add("panel", [] { GUI::Button(kButton, Str("ok")); });
    InputEventQueue& queue = GetInputEventQueue();
    const Vector2f outside{200, 200};
    queue.Push(MadeEvent(InputEvent::kMouseMove));
    queue.Push(MadeEvent(InputEvent::kMouseDown));            // used: on the button
    queue.Push(MadeEvent(InputEvent::kKeyDown, outside, 'x'));  // not used
    // This release is used because the press two events earlier was taken by the same button; the
    // unused key between them does not break the click.
    queue.Push(MadeEvent(InputEvent::kMouseUp));              // used: releases the button
    queue.Push(MadeEvent(InputEvent::kMouseDown, outside));   // not used
    GetGUIManager().ProcessInputEvents();
    EXPECT_EQ(Seen().find("MouseMove"), std::string::npos);
    // Five events went in and two were used, so three stay, in their old order.
    ASSERT_EQ(queue.GetCount(), 3);
    EXPECT_EQ(queue.GetEvent(0).type, InputEvent::kMouseMove);
    EXPECT_EQ(queue.GetEvent(1).type, InputEvent::kKeyDown);
    EXPECT_EQ(queue.GetEvent(2).type, InputEvent::kMouseDown);
    // The repaint is made from the newest event of the pass.
    GetGUIManager().Repaint();
    EXPECT_EQ(Seen(), "panel:Layout panel:Repaint");
}

TEST_F(GUIManagerTest, ThousandsOfEventsInOneFrameAreAllProcessed)
{
    int presses = 0;
    Add("panel", [&] {
        // The part runs for Layout too, and those passes must not be counted as presses.
        if (S::Event::current()->rawType() == S::EventType::MouseDown)
            ++presses;
    });
    for (int i = 0; i < 3000; ++i)
        GetInputEventQueue().Push(MadeEvent(InputEvent::kMouseDown, {500, 500}));
    GetGUIManager().ProcessInputEvents();
    EXPECT_EQ(presses, 3000);
    EXPECT_EQ(GetInputEventQueue().GetCount(), 3000);  // none used
}

TEST_F(GUIManagerTest, TabCyclesTheKeyboardFocusOverBehavioursAndAFreeClickClearsIt)
{
    std::map<std::string, std::vector<int>> ids;
    auto fields = [&](const char* name) {
        // The name is captured by value because it is a parameter of the outer lambda and is gone
        // when the part runs; the map outlives the parts' runs and is shared by reference.
        return [&ids, name] {
            std::vector<int>& mine = ids[name];
            // The ids are assigned, not appended, so the vector holds the two of the latest pass
            // however often the part has run.
            mine = {GUIUtility::GetControlID(7, S::FocusType::Keyboard), GUIUtility::GetControlID(7, S::FocusType::Keyboard)};
        };
    };
    Add("a", fields("a"));
    Add("b", fields("b"));
    // Sends one key press through a full event and returns the control that has the focus
    // afterwards, so each check below depends on the focus left by the one before.
    auto key = [](char16_t character, int modifiers = 0) {
        InputEvent event = MadeEvent(InputEvent::kKeyDown, {500, 500}, character, modifiers);
        GetGUIManager().DoGUIEvent(event, true);
        return GetGUIState().keyboardControl;
    };
    const int first = key(9);  // no focus yet: the first focusable control
    // The ids exist only after a pass has run. Indexing the map makes an empty vector for a part
    // that never ran, so this stops the test before element 0 is read.
    ASSERT_FALSE(ids["a"].empty());
    EXPECT_EQ(first, ids["a"][0]);
    EXPECT_EQ(key(9), ids["a"][1]);
    EXPECT_EQ(key(9), ids["b"][0]);
    EXPECT_EQ(key(9), ids["b"][1]);
    EXPECT_EQ(key(9), ids["a"][0]);  // wraps
    // Going back from the first control wraps to the last one, b's second.
    EXPECT_EQ(key(9, InputEvent::kShift), ids["b"][1]);
    EXPECT_EQ(key(25, InputEvent::kShift), ids["b"][0]);  // the back-tab character: Shift decides the way
    EXPECT_EQ(key(25), ids["b"][1]);
    // The parts only ask for ids and never use an event, so this press stays free. The focus was
    // on b's second control until now, so a 0 shows that the click cleared it.
    InputEvent click = MadeEvent(InputEvent::kMouseDown, {500, 500});
    GetGUIManager().DoGUIEvent(click, true);
    EXPECT_EQ(GetGUIState().keyboardControl, 0);
}

TEST_F(GUIManagerTest, ABehaviourThatJoinsDuringAnEventSeesTheNextOne)
{
    bool added = false;
    Add("host", [&] {
        // The part runs twice for the first event, for Layout and for KeyDown; without the flag
        // each run would add another guest.
        if (!added)
        {
            added = true;
            Add("guest", [] {});
        }
    });
    InputEvent first = MadeEvent(InputEvent::kKeyDown, {500, 500}, 'x');
    GetGUIManager().DoGUIEvent(first, true);
    // The guest joined during the Layout pass, yet it gets neither that pass nor the KeyDown that
    // follows.
    EXPECT_EQ(Seen(), "host:Layout host:KeyDown");
    InputEvent second = MadeEvent(InputEvent::kKeyDown, {500, 500}, 'y');
    GetGUIManager().DoGUIEvent(second, true);
    EXPECT_EQ(Seen(), "host:Layout guest:Layout host:KeyDown guest:KeyDown");
}
} // namespace
} // namespace BindingsTests
