// GUI windows through the GUI manager's event passes: depth order after
// declarations and clicks, focus, a drag that moves the window, a modal
// window that takes every input event, the modal errors, and windows that
// raise or are no longer declared.
#include <map>
#include <string>
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/ScriptBindings/Core/Tests/GUIFrameTest.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUILayout.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/WindowFunction.h"

namespace BindingsTests
{
namespace
{
using S::GUI;
using S::Rect;

// Sends GUI events one at a time through the GUI manager to windows declared by a script body and
// checks what their callbacks saw. On each run the body walks a shared list of windows, declares
// them and stores the rect the engine answers back into the list. The window callback logs id and
// raw event type into one string, which Send clears before an event and returns after it, and
// which RepaintOrder cuts down to the ids that repainted. Tests edit the list or hook extra code
// into the callback between events, so a result depends on the events sent before it.
InputEvent WindowEvent(int type, Vector2f mouse)
{
    InputEvent event;
    event.type = type;
    event.mousePosition = mouse;
    return event;
}

struct DeclaredWindow
{
    int id;
    // Holds the starting place until the first pass, then the engine's last answer. That is how a
    // dragged window keeps its new place at the next declaration.
    Rect rect;
    bool modal = false;
};

class GUIWindowTest : public GUIFrameTest
{
protected:
    void SetUp() override
    {
        GUIFrameTest::SetUp();
        // Input left over from an earlier test would otherwise still be queued here.
        GetInputEventQueue().Clear();
        skin = S::ScriptableObject::CreateInstance<S::GUISkin>();
        skin->Apply();
        function = S::WindowFunction::New<&GUIScript::Window>();
        NewGUIScript();
        GUIScript::body = [this] {
            GUI::set_skin(skin);
            // As scripts do: the rect the engine answers is passed in next time.
            for (DeclaredWindow& w : windows)
                w.rect = answered[w.id] = w.modal ? GUI::ModalWindow(w.id, w.rect, function, Str("w"))
                                                  : GUI::Window(w.id, w.rect, function, Str("w"));
        };
        GUIScript::window = [this](int32_t id) {
            // Entries are joined by single spaces, as in "1:MouseDown 2:MouseDown", and
            // RepaintOrder and the tests cut the log at those spaces. The raw type is logged
            // because the filtered type can read Ignore for a window that did get the event.
            seen += (seen.empty() ? "" : " ") + std::to_string(id) + ":" + S::EventTypeName(S::Event::current()->rawType());
            // Runs after the log entry is written, so a hook that uses the event or raises can't
            // change or lose the entry.
            if (inside)
                inside(id);
        };
    }
    void TearDown() override
    {
        // The callback captures this fixture, so it must not stay installed once the fixture is
        // gone.
        GUIScript::window = nullptr;
        S::Object::DestroyImmediate(skin);
        skin = nullptr;
        GUIFrameTest::TearDown();
    }
    // One event through the manager; answers what the windows saw.
    std::string Send(int type, Vector2f mouse = {0, 0})
    {
        seen.clear();
        InputEvent event = WindowEvent(type, mouse);
        if (type == InputEvent::kRepaint)
        {
            GetGUIManager().DoGUIEvent(event, false);
            return seen;
        }
        GetGUIManager().DoGUIEvent(event, true);
        // The manager may rewrite the type to Used or Ignore, and the tests read the outcome here.
        // A repaint returns earlier and leaves the value of the last input event in place.
        lastType = event.type;
        return seen;
    }
    // The mouse is at (1000, 1000), outside the rects these tests declare. A log of "1:Layout
    // 2:Layout 2:Repaint 1:Repaint" gives "2 1": the back window first, the front one last.
    std::string RepaintOrder()
    {
        // Drawn back to front, after the layout pass that runs them front to back.
        const std::string all = Send(InputEvent::kRepaint, {1000, 1000});
        std::string order;
        std::size_t at = 0;
        while ((at = all.find(":Repaint", at)) != std::string::npos)
        {
            // The id runs from the last space before the match up to the colon; no space means it
            // is the first entry. In "2:Repaint 1:Repaint" the matches are at 1 and 11, giving "2"
            // from position 0 and "1" from position 10.
            std::size_t start = all.rfind(' ', at);
            start = start == std::string::npos ? 0 : start + 1;
            order += (order.empty() ? "" : " ") + all.substr(start, at - start);
            // Steps over the eight characters of ":Repaint", so the same match is not found again.
            at += 8;
        }
        return order;
    }

    Ref<S::GUISkin> skin;
    Ref<S::WindowFunction> function;
    std::vector<DeclaredWindow> windows;
    // Keyed by id, so when an id is declared twice in a pass the later answer replaces the
    // earlier.
    std::map<int, Rect> answered;
    std::function<void(int32_t)> inside;
    std::string seen;
    int lastType = -1;
};

TEST_F(GUIWindowTest, NewAndClickedWindowsGoToTheFront)
{
    windows = {{1, {0, 0, 100, 100}}, {2, {50, 0, 100, 100}}};
    EXPECT_EQ(RepaintOrder(), "2 1");  // 1 in front, drawn last
    // Windows first declared in the same pass stack with the first one in front, but a window
    // added in a later pass goes in front of those already there.
    windows.push_back({3, {200, 0, 50, 50}});
    EXPECT_EQ(RepaintOrder(), "2 1 3");
    // A press where only window 2 lies brings it in front; 2 gets the press.
    EXPECT_EQ(Send(InputEvent::kMouseDown, {120, 50}).substr(Send(InputEvent::kMouseDown, {120, 50}).rfind(' ') + 1), "2:MouseDown");
    // From "2 1 3" to "1 3 2": the pressed window moves, and the others keep their order among
    // themselves.
    EXPECT_EQ(RepaintOrder(), "1 3 2");
    // Where 1 and 2 overlap the front one takes it.
    const std::string overlap = Send(InputEvent::kMouseDown, {75, 50});
    // x 75 lies in window 1 (0 to 100) and in window 2 (50 to 150), and 2 was raised by the press
    // before. Text after the last space is the final entry, past those logged earlier for the same
    // event.
    EXPECT_EQ(overlap.substr(overlap.rfind(' ') + 1), "2:MouseDown");
    // A window no longer declared is gone.
    windows.erase(windows.begin());
    EXPECT_EQ(RepaintOrder(), "3 2");
}

TEST_F(GUIWindowTest, ScriptsBringWindowsForwardAndBackAndFocusThem)
{
    windows = {{1, {0, 0, 100, 100}}, {2, {50, 0, 100, 100}}, {3, {200, 0, 50, 50}}};
    EXPECT_EQ(RepaintOrder(), "3 2 1");
    std::function<void()> request;
    // The capture copies the present body before the assignment replaces it, so the windows are
    // still declared first and the request runs after them within the same GUI pass.
    GUIScript::body = [this, &request, declare = GUIScript::body] {
        declare();
        if (request)
            request();
        // One event can run the body more than once; clearing the request makes it act a single
        // time.
        request = nullptr;
    };
    request = [] { GUI::BringWindowToBack(1); };
    Send(InputEvent::kRepaint);
    // The request ran after its pass had declared the windows, so a second repaint reads the order
    // it left.
    EXPECT_EQ(RepaintOrder(), "1 3 2");
    request = [] { GUI::FocusWindow(3); };
    Send(InputEvent::kRepaint);
    // Focusing also raises: "1 3 2" became "1 2 3" with no separate call to bring 3 forward.
    EXPECT_EQ(RepaintOrder(), "1 2 3");
    // A key goes to the focused window; with none focused no window gets it.
    EXPECT_EQ(Send(InputEvent::kKeyDown).substr(Send(InputEvent::kKeyDown).rfind(' ') + 1), "3:KeyDown");
    request = [] { GUI::UnfocusWindow(); };
    Send(InputEvent::kRepaint);
    EXPECT_EQ(Send(InputEvent::kKeyDown).find(":KeyDown"), std::string::npos);
    request = [] { GUI::BringWindowToFront(1); };
    Send(InputEvent::kRepaint);
    EXPECT_EQ(RepaintOrder(), "2 3 1");
}

TEST_F(GUIWindowTest, ADragMovesTheWindowAndTheNextDeclarationKeepsTheMovedRect)
{
    windows = {{1, {10, 10, 100, 80}}};
    inside = [](int32_t) { GUI::DragWindow(); };
    Send(InputEvent::kMouseDown, {30, 30});
    Send(InputEvent::kMouseDrag, {50, 30});
    // DragWindow uses the drag event, which the manager hands back as Used.
    EXPECT_EQ(lastType, InputEvent::kUsed);
    Send(InputEvent::kMouseUp, {50, 30});
    // The pointer went from x 30 to x 50, so the left edge goes from 10 to 30; y and the size
    // stay.
    EXPECT_TRUE(answered[1] == Rect(30, 10, 100, 80)) << answered[1].x();
    Send(InputEvent::kRepaint, {0, 0});
    EXPECT_TRUE(answered[1] == Rect(30, 10, 100, 80)) << answered[1].x();
}

TEST_F(GUIWindowTest, AModalWindowTakesEveryInputEventAndIsDrawnLast)
{
    windows = {{1, {0, 0, 100, 100}}, {9, {150, 0, 50, 50}, true}};
    // The first event made the modal window; from the next one it is modal.
    Send(InputEvent::kRepaint);
    EXPECT_EQ(RepaintOrder(), "1 9");
    // A press on window 1 goes to the modal window and then counts for nothing.
    const std::string press = Send(InputEvent::kMouseDown, {20, 20});
    EXPECT_EQ(press.substr(press.rfind(' ') + 1), "9:MouseDown");
    // A press outside the modal window comes back as Ignore, while the key below reaches the same
    // window and keeps its type.
    EXPECT_EQ(lastType, InputEvent::kIgnore);
    const std::string key = Send(InputEvent::kKeyDown, {20, 20});
    EXPECT_EQ(key.substr(key.rfind(' ') + 1), "9:KeyDown");
    EXPECT_EQ(lastType, InputEvent::kKeyDown);
}

TEST_F(GUIWindowTest, ASecondModalWindowIsRefusedWithItsFileAndLine)
{
    windows = {{1, {0, 0, 100, 100}}, {9, {150, 0, 50, 50}, true}};
    Send(InputEvent::kRepaint);
    windows.push_back({10, {10, 150, 50, 50}, true});
    Send(InputEvent::kRepaint);
    EXPECT_GE(console->CountContaining("You cannot show two modal windows at once"), 1u) << Console();
    // File and line are matched as literal text, so a change to the location the engine reports
    // has to be repeated here.
    EXPECT_GE(console->CountContaining("(Filename: Runtime/IMGUI/GUIWindows Line: 145)"), 1u) << Console();
    // A refused modal window still gets its own rect back.
    EXPECT_TRUE(answered[10] == Rect(10, 150, 50, 50));
    windows.pop_back();
    // Id 1 is now declared twice, first as a plain window and then as a modal one while 9 is
    // already modal.
    windows.push_back({1, {0, 0, 100, 100}, true});
    Send(InputEvent::kRepaint);
    EXPECT_GE(console->CountContaining("Attempting to show modal windows at once; the newer windows will not be modal"), 1u) << Console();
    EXPECT_GE(console->CountContaining("(Filename: Runtime/IMGUI/GUIWindows Line: 183)"), 1u) << Console();
    EXPECT_EQ(RepaintOrder(), "1 9");
}

TEST_F(GUIWindowTest, AWindowThatRaisesLeavesTheOthersAndTheClipsAsTheyWere)
{
    windows = {{1, {0, 0, 100, 100}}, {2, {150, 0, 50, 50}}};
    inside = [](int32_t id) {
        if (id == 1)
        {
            // This clip is pushed and never popped, because the raise leaves the callback first.
            // The stack must still be empty after the event.
            S::GUIClip::Push(Rect(0, 0, 10, 10), {0, 0}, {0, 0}, false);
            ScriptRuntime::Raise<System::InvalidOperationException>("window 1 failed");
        }
    };
    EXPECT_EQ(RepaintOrder(), "2 1");
    EXPECT_TRUE(GetGUIState().clipState.GetStack().empty());
    EXPECT_EQ(console->CountContaining("GUIClip"), 0u) << Console();
}

TEST_F(GUIWindowTest, TabMovesTheKeyboardFocusInsideTheFocusedWindow)
{
    windows = {{1, {0, 0, 100, 100}}, {2, {150, 0, 100, 100}}};
    std::map<int, std::vector<int>> ids;
    int keyboardControl = 0;
    inside = [&](int32_t id) {
        keyboardControl = S::GUIUtility::keyboardControl();
        std::vector<int>& mine = ids[id];
        // The callback runs in more than one pass per event; clearing keeps just the two ids of
        // the latest pass.
        mine.clear();
        for (int i = 0; i < 2; ++i)
            mine.push_back(S::GUIUtility::GetControlID(S::FocusType::Keyboard, Rect(10, 10 + 30.0f * i, 50, 20)));
    };
    Send(InputEvent::kMouseDown, {170, 20});  // focuses window 2
    Send(InputEvent::kMouseUp, {170, 20});
    InputEvent tab = WindowEvent(InputEvent::kKeyDown, {0, 0});
    tab.character = 9;
    // The first Tab picks the first control, the second moves on, and the third wraps round to the
    // first.
    for (int expected : {0, 1, 0})
    {
        // Dispatch can rewrite the event's type, so each press starts from a fresh copy.
        InputEvent press = tab;
        GetGUIManager().DoGUIEvent(press, true);
        Send(InputEvent::kRepaint);
        EXPECT_EQ(keyboardControl, ids[2][std::size_t(expected)]) << expected;
    }
}

TEST_F(GUIWindowTest, LayoutContentInsideAWindowFillsItsFixedSize)
{
    windows = {{1, {10, 10, 200, 100}}};
    Rect button;
    inside = [&](int32_t) {
        button = S::GUILayoutUtility::GetRect(20, 20, S::GUIStyle::none(), S::GUILayout::Options({S::GUILayout::ExpandWidth(true)}));
    };
    Send(InputEvent::kRepaint);
    // The content asks for a width of 20, and ExpandWidth stretches it to the window's 200. The
    // rect is assigned on each pass, so this is the one from the repaint.
    EXPECT_FLOAT_EQ(button.width(), 200);
}
} // namespace
} // namespace BindingsTests
