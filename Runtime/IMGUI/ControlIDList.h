#pragma once
// The control IDs of one OnGUI call (a behaviour's or a window's): the same
// control gets the same ID in every event as long as the controls ask in
// the same order with the same hints. Entries persist for the life of the
// list; each call start only rewinds the position. While a KeyDown event
// runs, the list also notes the keyboard-focusable IDs around the keyboard
// control for Tab handling.
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

class GUIState;

enum FocusType
{
    kFocusTypeNative = 0,
    kFocusTypeKeyboard = 1,
    kFocusTypePassive = 2,
};

struct ControlIDEntry
{
    std::int32_t hint;
    std::int32_t id;  // never 0
    std::uint8_t keyboardFocusable;
    Rectf rect;  // (-1, -1, -1, -1) until recorded
};

class ControlIDList
{
public:
    enum TabScan
    {
        kLookingForKeyboardControl = 1,
        kKeyboardControlSeen = 2,
        kTabScanDone = 3,
    };

    ControlIDList() = default;

    // Rewinds to the first entry and clears the tab-scan fields.
    void Reset();
    // -1 for a Used event, otherwise the control's ID (inline, in GUIState.h).
    int NextID(GUIState& state, int hint, int focusType);
    // NextID, recording the rect outside Layout for focusable controls.
    int NextIDWithRect(GUIState& state, int hint, int focusType, const Rectf& rect);
    int FindOrAddID(GUIState& state, int hint, bool focusable)
    {
        // The common case: the same control as last time at this position.
        // An entry's id is never 0 (IDs count up from 1), so the hint decides.
        if (m_Position < m_Entries.size() && m_Entries[m_Position].hint == hint) [[likely]]
            return m_Entries[m_Position++].id;
        return ScanOrAddID(state, hint, focusable);
    }

    const DynamicArray<ControlIDEntry>& GetEntries() const { return m_Entries; }
    std::size_t GetPosition() const { return m_Position; }

    int tabScan = kLookingForKeyboardControl;
    int firstFocusable = -1;
    int lastFocusable = -1;
    int beforeKeyboardControl = -1;
    int afterKeyboardControl = -1;
    bool keyboardControlSeen = false;

private:
    int ScanOrAddID(GUIState& state, int hint, bool focusable);
    void ScanForTab(const GUIState& state, int id);

    DynamicArray<ControlIDEntry> m_Entries;  // label 57, grows by doubling
    std::size_t m_Position = 0;  // the entry after the last one matched or added
};

// Neither Native nor Passive; any other value counts as focusable.
inline bool IsKeyboardFocusable(int focusType) { return focusType != kFocusTypeNative && focusType != kFocusTypePassive; }
