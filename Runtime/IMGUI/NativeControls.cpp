/*
 * Runs label, button and toggle directly on the current GUI state. Button and toggle share
 * ClickedByEvent, which tracks a press through the hot control: a press inside takes it, later
 * events are matched by control ID, and the release gives it back. A click sets the state's
 * changed flag; the new toggle value is only returned, so the caller must store it.
 */
#include "Runtime/IMGUI/NativeControls.h"

#include "Runtime/IMGUI/GUIEventType.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"

namespace
{
constexpr int kButtonHint = 2001146706;
constexpr char16_t kSpace = 32;

bool MouseInPosition(const GUIState& state, const Rectf& r)
{
    const Vector2f p = state.currentEvent->mousePosition;
    return r.x <= p.x && p.x < r.x + r.width && r.y <= p.y && p.y < r.y + r.height;
}

void UseEvent(GUIState& state) { state.currentEvent->type = InputEvent::kUsed; }

// The shared press-release logic of button and toggle; true when clicked.
bool ClickedByEvent(GUIState& state, const Rectf& position, const GUIContent& content, const GUIStyle& style, int id, bool on)
{
    switch (GetEventTypeForControl(state, *state.currentEvent, id))
    {
    case InputEvent::kMouseDown:
        if (MouseInPosition(state, position))
        {
            state.SetHotControl(id);
            UseEvent(state);
        }
        return false;
    case InputEvent::kMouseUp:
        if (state.GetHotControl() != id)
            return false;
        // Given back before the position is tested, so a release outside ends the press without a
        // click.
        state.SetHotControl(0);
        UseEvent(state);
        return MouseInPosition(state, position);
    case InputEvent::kMouseDrag:
        if (state.GetHotControl() == id)
            UseEvent(state);
        return false;
    case InputEvent::kKeyDown:
        // Space counts only for the control with keyboard focus; otherwise the event stays unused
        // for others.
        if (state.currentEvent->character != kSpace || state.keyboardControl != id)
            return false;
        UseEvent(state);
        return true;
    case InputEvent::kRepaint: style.DrawWithControlID(position, content, id, on); return false;
    default: return false;
    }
}
} // namespace

void DoLabel(const Rectf& position, const GUIContent& content, const GUIStyle& style)
{
    if (GetGUIState().currentEvent->type == InputEvent::kRepaint)
        style.Draw(position, content, false, false, false, false);
}

bool DoButton(const Rectf& position, const GUIContent& content, const GUIStyle& style)
{
    GUIState& state = GetGUIState();
    // The ID is requested on each call, whatever the event, so the sequence of IDs stays the same
    // between Layout and the events after it.
    const int id = state.GetControlID(kButtonHint, kFocusTypeNative, position);
    if (!ClickedByEvent(state, position, content, style, id, false))
        return false;
    state.changed = true;
    return true;
}

bool DoToggle(GUIState& state, const Rectf& position, bool value, const GUIContent& content, const GUIStyle& style,
              int controlID)
{
    if (!ClickedByEvent(state, position, content, style, controlID, value))
        return value;
    state.changed = true;
    return !value;
}
