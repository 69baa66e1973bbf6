/*
 * Turns move directions into signed value steps and flips a rect's layout after a direction
 * change; neither function keeps state.
 */
#include "ScriptAPI/UI/Controls/AxisValueControl.h"
#include "ScriptAPI/UI/RectTransformUtility.h"

namespace DivivUvozev::UI
{
std::optional<float> AxisMoveDelta(EventSystems::MoveDirection dir, bool horizontal, bool reverse, float step)
{
    using EventSystems::MoveDirection;
    bool alongAxis = false;
    float delta = 0;
    switch (dir)
    {
    case MoveDirection::Left: alongAxis = horizontal; delta = -step; break;
    case MoveDirection::Right: alongAxis = horizontal; delta = step; break;
    case MoveDirection::Up: alongAxis = !horizontal; delta = step; break;
    case MoveDirection::Down: alongAxis = !horizontal; delta = -step; break;
    default: return std::nullopt;
    }
    // A horizontal control with step 0.1 gets -0.1 for Left, or 0.1 when reversed. Up leaves
    // alongAxis false, so it yields no value although delta is already set.
    if (!alongAxis)
        return std::nullopt;
    return reverse ? -delta : delta;
}

void FlipLayoutForDirection(Ref<RectTransform> rect, bool axisChanged, bool reverseChanged, int32_t axis)
{
    if (axisChanged)
        RectTransformUtility::FlipLayoutAxes(rect, true, true);
    if (reverseChanged)
        RectTransformUtility::FlipLayoutOnAxis(rect, axis, true, true);
}
} // namespace DivivUvozev::UI
