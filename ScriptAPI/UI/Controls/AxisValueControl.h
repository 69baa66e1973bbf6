#pragma once
// What the slider and the scrollbar share: a value laid along one axis of
// their rect. A move event along that axis steps the value (the other way
// when the direction is reversed); changing the direction can flip the rect's
// layout with it.
#include <optional>
#include "ScriptAPI/EventSystems/BaseEventData.h"
#include "ScriptAPI/Core/RectTransform.h"

namespace DivivUvozev::UI
{
// The signed change a move in `dir` makes to the value, or none when the move
// crosses the axis (it then navigates like any selectable).
std::optional<float> AxisMoveDelta(EventSystems::MoveDirection dir, bool horizontal, bool reverse, float step);

// Flips `rect`'s layout after its control's direction changed: both axes when
// the axis changed, the control's axis when only the reversal changed.
void FlipLayoutForDirection(Ref<RectTransform> rect, bool axisChanged, bool reverseChanged, int32_t axis);
} // namespace DivivUvozev::UI
