/*
 * Filters an event's type by whether the GUI is enabled, where the mouse is and which control is
 * hot. The event itself is not changed, so each control can see a different type for the same
 * event.
 */
#include "Runtime/IMGUI/GUIEventType.h"

#include "Runtime/IMGUI/GUIState.h"

int GetEventTypeForGUI(const GUIState& state, const InputEvent& event)
{
    const int type = event.type;
    if (!state.enabled)
    {
        switch (type)
        {
        case InputEvent::kRepaint:
        case InputEvent::kLayout:
        case InputEvent::kUsed: return type;
        default: return InputEvent::kIgnore;
        }
    }
    // Outside the visible rect only presses, releases and drag-and-drop are hidden; moves, mouse
    // drags and keys still pass.
    if (state.mouseInsideVisibleRect)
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

int GetEventTypeForControl(const GUIState& state, const InputEvent& event, int controlID)
{
    const int hot = state.GetHotControl();
    if (hot == 0)
        return GetEventTypeForGUI(state, event);
    const int type = event.type;
    switch (type)
    {
    case InputEvent::kKeyDown:
    case InputEvent::kKeyUp:
    case InputEvent::kScrollWheel:
        if (!state.enabled)
            return InputEvent::kIgnore;
        return state.mouseInsideVisibleRect || controlID == hot || controlID == state.keyboardControl
                   ? type
                   : int(InputEvent::kIgnore);
    case InputEvent::kMouseDown:
    case InputEvent::kMouseUp:
    case InputEvent::kMouseMove:
    case InputEvent::kMouseDrag:
        if (!state.enabled)
            return InputEvent::kIgnore;
        // With control 7 hot and the mouse outside, 7 still gets the MouseUp while control 8 sees
        // Ignore.
        return state.mouseInsideVisibleRect || controlID == hot ? type : int(InputEvent::kIgnore);
    // Repaint and Layout among others pass even when disabled.
    default: return type;
    }
}
