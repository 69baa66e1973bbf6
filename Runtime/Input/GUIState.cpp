/*
 * Decides which event type the GUI, or one of its controls, gets to see, without changing the
 * event itself. With no hot control, the per-control query falls back to the general one. Both
 * read the flags and control IDs of a GUIState, of which GetGUIState shares a single instance.
 */
#include "Runtime/Input/GUIState.h"

int GUIState::GetEventType(const InputEvent& event) const
{
    const int type = event.type;
    // Tested before unfilteredEvents, so that flag cannot bring events back to a disabled GUI.
    if (!enabled)
    {
        switch (type)
        {
        case InputEvent::kRepaint:
        case InputEvent::kLayout:
        case InputEvent::kUsed: return type;
        default: return InputEvent::kIgnore;
        }
    }
    if (unfilteredEvents)
        return type;
    switch (type)
    {
    case InputEvent::kMouseDown:
    case InputEvent::kMouseUp:
    case InputEvent::kDragUpdated:
    case InputEvent::kDragPerform: return InputEvent::kIgnore;
    default: return type;
    }
}

int GUIState::GetEventTypeForControl(const InputEvent& event, int controlID) const
{
    if (hotControl == 0)
        return GetEventType(event);
    const int type = event.type;
    switch (type)
    {
    case InputEvent::kKeyDown:
    case InputEvent::kKeyUp:
    case InputEvent::kScrollWheel:
        if (!enabled)
            return InputEvent::kIgnore;
        // With control 5 hot and 7 holding the keyboard, a key press reaches 5 and 7, while
        // control 3 reads Ignore.
        if (!unfilteredEvents && controlID != hotControl)
            return controlID == keyboardControl ? type : InputEvent::kIgnore;
        return type;
    case InputEvent::kMouseDown:
    case InputEvent::kMouseUp:
    case InputEvent::kMouseMove:
    case InputEvent::kMouseDrag:
        if (!enabled)
            return InputEvent::kIgnore;
        if (!unfilteredEvents)
            return controlID == hotControl ? type : InputEvent::kIgnore;
        return type;
    default: return type;
    }
}

GUIState& GetGUIState()
{
    static GUIState state;
    return state;
}
