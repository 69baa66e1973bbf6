/*
 * Handles the asks that do not match the next entry, and tracks the neighbours of the keyboard
 * control for Tab. Both work on the order of calls within one pass, which Reset restarts.
 */
#include "Runtime/IMGUI/ControlIDList.h"

#include "Runtime/IMGUI/GUIState.h"

void ControlIDList::Reset()
{
    tabScan = kLookingForKeyboardControl;
    firstFocusable = lastFocusable = beforeKeyboardControl = afterKeyboardControl = -1;
    keyboardControlSeen = false;
    m_Position = 0;
}

int ControlIDList::ScanOrAddID(GUIState& state, int hint, bool focusable)
{
    for (std::size_t i = m_Position; i < m_Entries.size(); ++i)
    {
        if (m_Entries[i].hint != hint)
            continue;
        // Entries skipped on the way are not matched again before Reset.
        m_Position = i + 1;
        if (m_Entries[i].id != 0)
            return m_Entries[i].id;
        break;
    }
    const int id = state.controlState->nextControlID++;
    m_Entries.push_back(ControlIDEntry{hint, id, std::uint8_t(focusable ? 1 : 0), Rectf{-1, -1, -1, -1}});
    m_Position = m_Entries.size();
    return id;
}

void ControlIDList::ScanForTab(const GUIState& state, int id)
{
    if (tabScan == kKeyboardControlSeen)
    {
        afterKeyboardControl = id;
        tabScan = kTabScanDone;
    }
    else if (tabScan == kLookingForKeyboardControl)
    {
        if (firstFocusable == -1)
            firstFocusable = id;
        // With focusable IDs 3, 4, 5 and keyboard control 4, before becomes 3 and after becomes 5.
        if (id == state.keyboardControl)
        {
            tabScan = kKeyboardControlSeen;
            keyboardControlSeen = true;
        }
        else
            beforeKeyboardControl = id;
    }
    lastFocusable = id;
}
