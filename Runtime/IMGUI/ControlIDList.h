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
    // -1 for a Used event, otherwise the control's ID.
    int NextID(GUIState& state, int hint, int focusType);
    // NextID, recording the rect outside Layout for focusable controls.
    int NextIDWithRect(GUIState& state, int hint, int focusType, const Rectf& rect);
    int FindOrAddID(GUIState& state, int hint, bool focusable);

    const DynamicArray<ControlIDEntry>& GetEntries() const { return m_Entries; }
    std::uint32_t GetPosition() const { return m_Position; }

    int tabScan = kLookingForKeyboardControl;
    int firstFocusable = -1;
    int lastFocusable = -1;
    int beforeKeyboardControl = -1;
    int afterKeyboardControl = -1;
    bool keyboardControlSeen = false;

private:
    void ScanForTab(const GUIState& state, int id);

    DynamicArray<ControlIDEntry> m_Entries;  // label 57, grows by doubling
    std::uint32_t m_Position = 0;
};

// Neither Native nor Passive; any other value counts as focusable.
inline bool IsKeyboardFocusable(int focusType) { return focusType != 0 && focusType != 2; }
