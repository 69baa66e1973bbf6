#pragma once
// The current event's type as GUI code sees it: a disabled GUI, a mouse
// outside the innermost clip area and a hot or keyboard control owned by
// someone else turn events into Ignore.
struct InputEvent;
class GUIState;

int GetEventTypeForGUI(const GUIState& state, const InputEvent& event);
int GetEventTypeForControl(const GUIState& state, const InputEvent& event, int controlID);
