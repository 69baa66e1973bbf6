/*
 * Checks which control receives the keyboard focus when Tab, forward or backward, moves through
 * several control lists. No OnGUI call runs: Note writes the results of a KeyDown pass straight
 * into the lists, and their addresses go in order to GUIState::CycleKeyboardFocus. The answer is a
 * control ID, or 0 if nothing can take the focus.
 */
#include "Runtime/IMGUI/ControlIDList.h"
#include "Runtime/IMGUI/GUIState.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace
{
// What one list noted in the last KeyDown pass.
struct Noted
{
    // In each of these -1 means that there is no such control. A -1 in before or after, in the
    // list holding the keyboard control, sends the search on to a neighbouring list.
    int first, last, before, after;
    bool holdsKeyboardControl;
};

void Note(ControlIDList& list, const Noted& noted)
{
    list.firstFocusable = noted.first;
    list.lastFocusable = noted.last;
    list.beforeKeyboardControl = noted.before;
    list.afterKeyboardControl = noted.after;
    list.keyboardControlSeen = noted.holdsKeyboardControl;
}

TEST(KeyboardFocusCycle, TabMovesInsideAListThenOnToTheNextAndWraps)
{
    constexpr Noted kNone{-1, -1, -1, -1, false};
    struct Case
    {
        const char* name;
        std::vector<Noted> lists;
        bool forward;
        int expected;
    };
    // With the lists 1 to 3 and 7 to 8 and the focus on 3, forward finds no control after it and
    // goes on to 7. With the focus on 1, backward wraps round to the last list and takes 8.
    const Case cases[] = {
        {"next in the holder", {{1, 3, 1, 3, true}, {7, 8, -1, -1, false}}, true, 3},
        {"previous in the holder", {{1, 3, 1, 3, true}, {7, 8, -1, -1, false}}, false, 1},
        {"past the holder's last: the next list's first", {{1, 3, 2, -1, true}, {7, 8, -1, -1, false}}, true, 7},
        {"before the holder's first: the previous list's last, wrapping",
         {{1, 3, -1, 2, true}, {7, 8, -1, -1, false}}, false, 8},
        {"the last list wraps to the first", {{1, 3, -1, -1, false}, {7, 8, 7, -1, true}}, true, 1},
        {"lists without focusable controls are passed over",
         {{1, 3, 2, -1, true}, kNone, {9, 9, -1, -1, false}}, true, 9},
        {"a single list wraps onto itself", {{4, 6, 5, -1, true}}, true, 4},
        {"no holder: forward from the first list", {kNone, {7, 8, -1, -1, false}}, true, 7},
        {"no holder: backward from the last list", {{1, 3, -1, -1, false}, kNone}, false, 3},
        {"nothing focusable anywhere", {kNone, kNone}, true, 0},
        {"no lists", {}, false, 0},
    };
    for (const Case& c : cases)
    {
        // All lists are made before an address is taken, so the pointers stay valid during the
        // call.
        std::deque<ControlIDList> lists(c.lists.size());
        std::vector<ControlIDList*> pointers;
        for (std::size_t i = 0; i < c.lists.size(); ++i)
        {
            Note(lists[i], c.lists[i]);
            pointers.push_back(&lists[i]);
        }
        EXPECT_EQ(GUIState::CycleKeyboardFocus(pointers, c.forward), c.expected) << c.name;
    }
}
} // namespace
