// The current GUI state across OnGUI calls, control IDs from the shared
// counter, the lists' ID stability across events and the event filters.
#include "Runtime/IMGUI/ControlIDList.h"
#include "Runtime/IMGUI/GUIEventType.h"
#include "Runtime/IMGUI/GUIState.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Each test starts with a newly created current state and its own m_List. The list outlives the
// single OnGUI call, so a second Pass meets the entries the first one left, which is what the ID
// stability tests rely on.
class GUIStateTest : public ::testing::Test
{
protected:
    void SetUp() override { CreateGUIState(); }
    void TearDown() override { DestroyGUIState(); }

    static GUIState& State() { return GetGUIState(); }
    // Writes through currentEvent, so the change lands in whichever record the state points to at
    // that moment.
    static void SetEventType(int type) { State().currentEvent->type = type; }

    // One OnGUI call asking for the hints in order; answers their IDs.
    std::vector<int> Pass(const std::vector<int>& hints, int eventType = InputEvent::kRepaint)
    {
        // The type is set before the list is handed over, so the whole call, from BeginOnGUI to
        // the last ID, runs under one event type.
        SetEventType(eventType);
        State().BeginOnGUI(m_List);
        std::vector<int> ids;
        for (int hint : hints)
            ids.push_back(State().GetControlID(hint, kFocusTypeKeyboard));
        State().EndOnGUI();
        return ids;
    }

    ControlIDList m_List;
};

TEST_F(GUIStateTest, EveryOnGUICallStartsWhiteEnabledAtDepthOne)
{
    GUIState& state = State();
    ControlIDList outer, window;
    // BeginOnGUI answers the nesting depth after entering: 1 for an outermost call, 2 for one
    // inside it.
    EXPECT_EQ(state.BeginOnGUI(outer), 1);
    // Each field gets a value other than its starting one, so that the checks after the later
    // BeginOnGUI have something to detect.
    state.color = ColorRGBAf{1, 0, 0, 1};
    state.backgroundColor = state.contentColor = ColorRGBAf{0, 0, 0, 0};
    state.enabled = false;
    state.changed = true;
    state.depth = 5;
    // A window function inside the behaviour's call nests.
    EXPECT_EQ(state.BeginOnGUI(window), 2);
    EXPECT_EQ(state.controlList, &window);
    state.EndOnGUI();
    EXPECT_EQ(state.onGUIDepth, 1);
    // Set once more because the nested call may already have put depth back; the check after the
    // next outermost call needs a stale value here.
    state.depth = 5;
    state.EndOnGUI();
    // With the outermost call closed no list is current and the depth is 0 again, so the next
    // BeginOnGUI answers 1 and not 2.
    EXPECT_EQ(state.controlList, nullptr);
    EXPECT_EQ(state.onGUIDepth, 0);

    EXPECT_EQ(state.BeginOnGUI(outer), 1);
    EXPECT_EQ(state.depth, 1);
    EXPECT_TRUE(state.enabled);
    EXPECT_FALSE(state.changed);
    EXPECT_EQ(state.color, (ColorRGBAf{1, 1, 1, 1}));
    EXPECT_EQ(state.backgroundColor, (ColorRGBAf{1, 1, 1, 1}));
    EXPECT_EQ(state.contentColor, (ColorRGBAf{1, 1, 1, 1}));
    state.EndOnGUI();
}

TEST_F(GUIStateTest, IDsOutsideOnGUIAndInListsShareOneCounterThatOutlivesTheState)
{
    // No list is current here, so the ID comes straight from the counter. Its value depends on
    // what ran earlier in the process, which is why only offsets from first are compared.
    const int first = State().GetControlID(0, kFocusTypeNative);
    EXPECT_EQ(State().GetControlID(0, kFocusTypeNative), first + 1);
    // The empty list has no entry for hint 7, so a new one is made and takes the next number from
    // the same counter.
    EXPECT_EQ(Pass({7}), std::vector<int>{first + 2});
    // A new state reuses the process-wide record: no ID is handed out twice.
    DestroyGUIState();
    // Creating a state again also leaves TearDown one to destroy.
    CreateGUIState();
    EXPECT_EQ(State().GetControlID(0, kFocusTypeNative), first + 3);
    // The counter carries on, yet no control is hot (0 means none) and hovering is allowed.
    EXPECT_EQ(State().GetHotControl(), 0);
    EXPECT_TRUE(State().controlState->hoverAllowed);
}

TEST_F(GUIStateTest, SetEventCopiesIntoTheStatesOwnRecord)
{
    InputEvent event;
    event.type = InputEvent::kKeyDown;
    event.character = u'x';
    // Taken before the pointer is moved, so the test can tell the state's own record from
    // scriptRecord afterwards.
    InputEvent* own = State().currentEvent;
    InputEvent scriptRecord;
    State().SetCurrentEvent(&scriptRecord);
    // Null leads back to the state's own record. Without that step SetEvent would have
    // scriptRecord as the current event, and the pointer check below would fail.
    State().SetCurrentEvent(nullptr);
    State().SetEvent(event);
    ASSERT_EQ(State().currentEvent, own);
    EXPECT_EQ(own->type, InputEvent::kKeyDown);
    EXPECT_EQ(own->character, u'x');
}

TEST_F(GUIStateTest, IDsStayStableWhenControlsAreSkippedOrAdded)
{
    // The first pass creates the entries n, n + 1 and n + 2 for the hints 5, 5 and 9. The expected
    // IDs below are offsets from n because the counter's start is not fixed.
    const int n = Pass({5, 5, 9})[0];
    struct Case
    {
        const char* what;
        std::vector<int> hints;
        std::vector<int> expected;  // offsets from n
    };
    // The cases run in this order on one list, and each builds on the entries left before it. In
    // "B skipped" hint 9 searches past the second 5 and still finds n + 2. After "D added" the
    // list holds the hints 5, 5, 9, 5, 9, so "D again" finds n + 3 and n + 4 instead of appending.
    const Case cases[] = {
        {"same order", {5, 5, 9}, {0, 1, 2}},
        {"B skipped", {5, 9}, {0, 2}},
        {"B back", {5, 5, 9}, {0, 1, 2}},
        // D (hint 5) after B finds no later hint-5 entry: appended, and C after it too.
        {"D added", {5, 5, 5, 9}, {0, 1, 3, 4}},
        {"D again", {5, 5, 5, 9}, {0, 1, 3, 4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<int> expected;
        for (int offset : c.expected)
            expected.push_back(n + offset);
        EXPECT_EQ(Pass(c.hints), expected);
    }
}

TEST_F(GUIStateTest, WithEqualHintsALeftOutControlHandsItsIDToTheNext)
{
    // The search knows controls by hint only. If the middle one of three equal hints is left out,
    // the third control asks second and receives ids[1], the ID the middle one had.
    const std::vector<int> ids = Pass({5, 5, 5});
    EXPECT_EQ(Pass({5, 5}), (std::vector<int>{ids[0], ids[1]}));
}

TEST_F(GUIStateTest, AUsedEventGetsMinusOneAndLeavesThePosition)
{
    // Makes both entries in one go, so their IDs are consecutive and the second can be expected as
    // first + 1.
    Pass({1, 2});
    SetEventType(InputEvent::kRepaint);
    State().BeginOnGUI(m_List);
    const int first = State().GetControlID(1, kFocusTypeNative);
    // The event is used up in the middle of the call, as when a control consumes it.
    SetEventType(InputEvent::kUsed);
    EXPECT_EQ(State().GetControlID(2, kFocusTypeNative), -1);
    // One entry has been passed, so the position is 1. Had the refused request moved it on, the
    // search for hint 2 would start behind its entry and the next check would get a new ID.
    EXPECT_EQ(m_List.GetPosition(), 1u);
    SetEventType(InputEvent::kRepaint);
    EXPECT_EQ(State().GetControlID(2, kFocusTypeNative), first + 1);
    State().EndOnGUI();
}

TEST_F(GUIStateTest, RectsAreRecordedOutsideLayoutForFocusableControlsOnly)
{
    const Rectf rect{1, 2, 3, 4};
    // What an entry's rect reads as long as none has been recorded.
    const Rectf unset{-1, -1, -1, -1};
    // Layout has to come first: the list is kept between the two rounds, and a rect recorded by
    // Repaint could still be in the entry when Layout is checked.
    for (int type : {InputEvent::kLayout, InputEvent::kRepaint})
    {
        SetEventType(type);
        State().BeginOnGUI(m_List);
        State().GetControlID(1, kFocusTypeKeyboard, rect);
        State().GetControlID(2, kFocusTypePassive, rect);
        State().EndOnGUI();
        const auto& entries = m_List.GetEntries();
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].rect, type == InputEvent::kLayout ? unset : rect);
        EXPECT_EQ(entries[1].rect, unset);
    }
}

TEST_F(GUIStateTest, KeyDownFillsTheTabScanAroundTheKeyboardControl)
{
    // A Repaint pass makes the IDs known, since the keyboard control has to be set before the
    // KeyDown pass that scans around it.
    const std::vector<int> ids = Pass({1, 2, 3, 4});
    State().keyboardControl = ids[1];
    Pass({1, 2, 3, 4}, InputEvent::kKeyDown);
    // With ids[1] holding the keyboard, its neighbours are ids[0] and ids[2], while first and last
    // span the whole list.
    EXPECT_EQ(m_List.firstFocusable, ids[0]);
    EXPECT_EQ(m_List.beforeKeyboardControl, ids[0]);
    EXPECT_EQ(m_List.afterKeyboardControl, ids[2]);
    EXPECT_EQ(m_List.lastFocusable, ids[3]);
    EXPECT_TRUE(m_List.keyboardControlSeen);
    EXPECT_EQ(m_List.tabScan, ControlIDList::kTabScanDone);

    // With the GUI disabled the fields stay as Reset left them.
    SetEventType(InputEvent::kKeyDown);
    State().BeginOnGUI(m_List);
    // Has to follow BeginOnGUI, which switches enabled back on.
    State().enabled = false;
    for (int hint : {1, 2, 3, 4})
        State().GetControlID(hint, kFocusTypeKeyboard);
    State().EndOnGUI();
    EXPECT_EQ(m_List.firstFocusable, -1);
    EXPECT_EQ(m_List.lastFocusable, -1);
    EXPECT_FALSE(m_List.keyboardControlSeen);
}

TEST_F(GUIStateTest, ThousandsOfControlsGrowTheListByDoublingWithStableIDs)
{
    // Only seven different hints for 5000 controls, so nearly every search has many later entries
    // with an equal hint and must take the nearest.
    std::vector<int> hints(5000);
    for (int i = 0; i < 5000; ++i)
        hints[std::size_t(i)] = i % 7;
    const std::vector<int> first = Pass(hints);
    const std::size_t capacity = m_List.GetEntries().capacity();
    // The expression is 0 for powers of two: 8192 & 8191 is 0, while 5000 & 4999 is 4992. A list
    // grown to the exact size would fail.
    EXPECT_EQ(capacity & (capacity - 1), 0u) << capacity;
    EXPECT_EQ(Pass(hints), first);
    // The second pass finds all its entries, so nothing is appended and the storage does not grow.
    EXPECT_EQ(m_List.GetEntries().capacity(), capacity);
}

TEST_F(GUIStateTest, EventTypesForGUIAndForOneControl)
{
    // Made-up IDs are enough, as the filter is given no list. They differ from each other and from
    // 0, which means no hot control.
    constexpr int kHot = 40, kKeyboard = 41, kOther = 42;
    struct Case
    {
        int type;
        bool enabled, mouseInside;
        int hot;
        int forControl;
        int expected;
    };
    using E = InputEvent;
    // The forControl column matters once a control is hot. With 40 hot and 41 holding the
    // keyboard, a KeyDown outside the visible area reaches both 40 and 41, but 42 gets kIgnore.
    const Case cases[] = {
        // No hot control: the GUI filter.
        {E::kKeyDown, false, true, 0, kOther, E::kIgnore},
        {E::kRepaint, false, false, 0, kOther, E::kRepaint},
        {E::kLayout, false, false, 0, kOther, E::kLayout},
        {E::kUsed, false, false, 0, kOther, E::kUsed},
        {E::kDragUpdated, false, true, 0, kOther, E::kIgnore},
        {E::kContextClick, false, true, 0, kOther, E::kIgnore},
        {E::kMouseDown, true, false, 0, kOther, E::kIgnore},
        {E::kMouseUp, true, false, 0, kOther, E::kIgnore},
        {E::kDragPerform, true, false, 0, kOther, E::kIgnore},
        {E::kMouseMove, true, false, 0, kOther, E::kMouseMove},
        {E::kMouseDrag, true, false, 0, kOther, E::kMouseDrag},
        {E::kContextClick, true, false, 0, kOther, E::kContextClick},
        {E::kMouseDown, true, true, 0, kOther, E::kMouseDown},
        // A hot control, the mouse outside the visible area.
        {E::kMouseDrag, true, false, kHot, kHot, E::kMouseDrag},
        {E::kMouseDrag, true, false, kHot, kOther, E::kIgnore},
        {E::kMouseDown, true, true, kHot, kOther, E::kMouseDown},
        {E::kKeyDown, true, false, kHot, kHot, E::kKeyDown},
        {E::kKeyDown, true, false, kHot, kKeyboard, E::kKeyDown},
        {E::kKeyDown, true, false, kHot, kOther, E::kIgnore},
        {E::kScrollWheel, true, true, kHot, kOther, E::kScrollWheel},
        {E::kMouseDrag, false, true, kHot, kHot, E::kIgnore},
        {E::kKeyUp, false, true, kHot, kHot, E::kIgnore},
        // Other types pass unchanged while a control is hot, even disabled.
        {E::kRepaint, false, false, kHot, kOther, E::kRepaint},
        {E::kDragUpdated, false, false, kHot, kOther, E::kDragUpdated},
        {E::kContextClick, false, false, kHot, kOther, E::kContextClick},
    };
    GUIState& state = State();
    state.keyboardControl = kKeyboard;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " enabled " << c.enabled << " inside " << c.mouseInside
                                        << " hot " << c.hot << " control " << c.forControl);
        state.enabled = c.enabled;
        state.mouseInsideVisibleRect = c.mouseInside;
        state.SetHotControl(c.hot);
        InputEvent event;
        event.type = c.type;
        EXPECT_EQ(GetEventTypeForControl(state, event, c.forControl), c.expected);
        // Without a hot control both functions must agree, so these rows check the GUI filter a
        // second time.
        if (c.hot == 0)
        {
            EXPECT_EQ(GetEventTypeForGUI(state, event), c.expected);
        }
    }
    // The control record is shared across the process, so a hot control left here could reach into
    // later tests.
    state.SetHotControl(0);
}
} // namespace
