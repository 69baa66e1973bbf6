#pragma once
// The immediate-mode GUI's state as the event bindings read it: the
// GUI-enabled flag, the unfiltered-events flag, the hot and keyboard
// control IDs and the current event (not owned). Main thread.
#include "Runtime/Input/InputEvent.h"

struct GUIState
{
    int keyboardControl = 0;
    int hotControl = 0;
    bool enabled = true;
    bool unfilteredEvents = false;
    bool mouseUsed = false;
    InputEvent* currentEvent = nullptr;

    // The type as the state lets it through: a disabled GUI keeps only
    // Repaint, Layout and Used; without the unfiltered flag the mouse-button
    // and drag types read as Ignore.
    int GetEventType(const InputEvent& event) const;
    // The type as one control sees it: while a control is hot, key and
    // scroll events reach only the hot or keyboard control, mouse events
    // only the hot one (unless events are unfiltered).
    int GetEventTypeForControl(const InputEvent& event, int controlID) const;
};

GUIState& GetGUIState();
