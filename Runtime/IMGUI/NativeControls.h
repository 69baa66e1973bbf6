#pragma once
// The controls implemented natively on the current GUI state: the label
// (drawn on Repaint, no control ID), the button (clicked by a release over
// it after a press on it, or by space with the keyboard focus) and the
// toggle (the same input, flipping its value).
#include "Runtime/Core/Math/Rect.h"

class GUIState;
class GUIStyle;
struct GUIContent;

void DoLabel(const Rectf& position, const GUIContent& content, const GUIStyle& style);
// True when this event clicked the button.
bool DoButton(const Rectf& position, const GUIContent& content, const GUIStyle& style);
// Answers the new value.
bool DoToggle(GUIState& state, const Rectf& position, bool value, const GUIContent& content, const GUIStyle& style,
              int controlID);
