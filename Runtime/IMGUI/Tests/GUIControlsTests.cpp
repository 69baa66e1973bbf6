// The native button and toggle driven by event sequences: press and release
// inside or outside, drags while hot, space with the keyboard focus.
#include "Runtime/IMGUI/ControlIDList.h"
#include "Runtime/IMGUI/NativeControls.h"
#include "Runtime/IMGUI/Tests/GUITestFixture.h"

#include <gtest/gtest.h>

namespace
{
// The control-ID list lives as long as the test, so the button gets the same ID in every simulated
// call. The hot control in the GUI state links a press in one step to the release in a later one.
class GUIControlsTest : public ::testing::Test
{
protected:
    struct Step
    {
        int type;
        Vector2f mouse;
        char16_t character = 0;
    };
    struct Outcome
    {
        bool result;
        // kUsed here means the button consumed the event; any other type came through untouched.
        int typeAfter;
        bool hot;
    };

    // One OnGUI call per step with the button at (10, 10, 80, 20).
    std::vector<Outcome> RunButton(const std::vector<Step>& steps, bool focusButton = false)
    {
        std::vector<Outcome> outcomes;
        GUIState& state = GetGUIState();
        for (const Step& step : steps)
        {
            InputEvent event;
            event.type = step.type;
            event.mousePosition = step.mouse;
            event.character = step.character;
            state.SetEvent(event);
            // Clip stack first, then the OnGUI bracket, in the same nesting as a real behaviour
            // call.
            state.clipState.Begin(*state.currentEvent);
            state.BeginOnGUI(m_List);
            const bool clicked = DoButton(kRect, GUIContent::Fill(u"OK", {}, 0), m_Style);
            // The button is the only control in the call, so the first entry of the list is its
            // ID.
            const int id = m_List.GetEntries()[0].id;
            // The ID is known only once the button has run, so the focus can first matter in the
            // next call.
            if (focusButton)
                state.keyboardControl = id;
            state.EndOnGUI();
            outcomes.push_back({clicked, state.currentEvent->type, state.GetHotControl() == id});
            state.clipState.End(*state.currentEvent);
        }
        return outcomes;
    }

    static constexpr Rectf kRect{10, 10, 80, 20};
    GUITestObjects m_Objects;
    ControlIDList m_List;
    GUIStyle m_Style;
};

TEST_F(GUIControlsTest, AButtonClicksOnAReleaseOverItAfterAPressOnIt)
{
    using E = InputEvent;
    // The button covers x 10 to 90 and y 10 to 30, so x 200 misses it.
    const Vector2f in{20, 15}, out{200, 15};
    struct Case
    {
        const char* what;
        std::vector<Step> steps;
        // A press on the button makes it hot, and from then on it uses drags and the release
        // wherever the mouse is. Only a release over it counts as a click. Without that press it
        // leaves the events alone, even a release right on top of it.
        std::vector<Outcome> expected;
    };
    const Case cases[] = {
        {"press and release inside",
         {{E::kMouseDown, in}, {E::kMouseUp, in}},
         {{false, E::kUsed, true}, {true, E::kUsed, false}}},
        {"press inside, release outside",
         {{E::kMouseDown, in}, {E::kMouseUp, out}},
         {{false, E::kUsed, true}, {false, E::kUsed, false}}},
        {"press outside, release inside",
         {{E::kMouseDown, out}, {E::kMouseUp, in}},
         {{false, E::kMouseDown, false}, {false, E::kMouseUp, false}}},
        {"a drag that started on the button is used while it is hot",
         {{E::kMouseDown, in}, {E::kMouseDrag, out}, {E::kMouseUp, out}, {E::kMouseDrag, out}},
         {{false, E::kUsed, true}, {false, E::kUsed, true}, {false, E::kUsed, false}, {false, E::kMouseDrag, false}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::vector<Outcome> outcomes = RunButton(c.steps);
        ASSERT_EQ(outcomes.size(), c.expected.size());
        for (std::size_t i = 0; i < outcomes.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(outcomes[i].result, c.expected[i].result);
            EXPECT_EQ(outcomes[i].typeAfter, c.expected[i].typeAfter);
            EXPECT_EQ(outcomes[i].hot, c.expected[i].hot);
        }
        // The hot control belongs to the GUI state and not to the list, so a failing case could
        // otherwise pass it on to the next.
        GetGUIState().SetHotControl(0);
    }
}

TEST_F(GUIControlsTest, SpaceClicksTheButtonWithTheKeyboardFocus)
{
    GetGUIState().changed = false;
    // The first pass learns the ID and gives the button the focus.
    RunButton({{InputEvent::kLayout, {}}}, true);
    // The same list yields the same ID, so the focus set in the first pass still points at the
    // button. The x must pass through unused, while the space clicks and is used.
    const std::vector<Outcome> outcomes =
        RunButton({{InputEvent::kKeyDown, {}, u'x'}, {InputEvent::kKeyDown, {}, u' '}});
    EXPECT_FALSE(outcomes[0].result);
    EXPECT_EQ(outcomes[0].typeAfter, InputEvent::kKeyDown);
    EXPECT_TRUE(outcomes[1].result);
    EXPECT_EQ(outcomes[1].typeAfter, InputEvent::kUsed);
}

TEST_F(GUIControlsTest, AToggleFlipsOnAClickAndOnSpaceButNotOnTheSpaceKeyCodeAlone)
{
    GUIState& state = GetGUIState();
    // The ID is taken once and handed to every call, so the hot control and the focus keep
    // matching this toggle.
    const int id = state.GetControlID(0, kFocusTypeKeyboard);
    // Runs one event through the toggle and returns the value it ends up with; the caller passes
    // the current value in each time, as nothing stores it.
    auto run = [&](int type, Vector2f mouse, bool value, char16_t character = 0, std::uint16_t keyCode = 0) {
        InputEvent event;
        event.type = type;
        event.mousePosition = mouse;
        event.character = character;
        event.keyCode = keyCode;
        state.SetEvent(event);
        state.clipState.Begin(*state.currentEvent);
        const bool result = DoToggle(state, kRect, value, GUIContent::Fill({}, {}, 0), m_Style, id);
        state.clipState.End(*state.currentEvent);
        return result;
    };
    state.changed = false;
    // The press only makes the toggle hot; the value can flip no earlier than the release.
    EXPECT_TRUE(run(InputEvent::kMouseDown, {20, 15}, true));
    EXPECT_EQ(state.GetHotControl(), id);
    EXPECT_TRUE(run(InputEvent::kMouseUp, {200, 15}, true));  // released outside: unchanged
    EXPECT_EQ(state.GetHotControl(), 0);
    EXPECT_FALSE(state.changed);
    run(InputEvent::kMouseDown, {20, 15}, true);
    EXPECT_FALSE(run(InputEvent::kMouseUp, {20, 15}, true));
    // A flip also raises the changed flag, which the cancelled click above left down.
    EXPECT_TRUE(state.changed);

    state.keyboardControl = id;
    // Lowered again so that the flag reflects the key events alone.
    state.changed = false;
    EXPECT_FALSE(run(InputEvent::kKeyDown, {}, false, 0, 32));  // key code Space, character 0
    EXPECT_FALSE(state.changed);
    EXPECT_TRUE(run(InputEvent::kKeyDown, {}, false, u' '));
    EXPECT_TRUE(state.changed);
}
} // namespace
