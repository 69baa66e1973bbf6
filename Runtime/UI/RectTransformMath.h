#pragma once
// The rectangle a rect transform takes inside its parent's rectangle, and the
// local position that puts its pivot there. Shared by the rect transform and
// anything that lays rectangles out without one.
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"

namespace UI
{
struct RectLayout
{
    Vector2f anchorMin{0.5f, 0.5f};
    Vector2f anchorMax{0.5f, 0.5f};
    Vector2f anchoredPosition{0, 0};
    Vector2f sizeDelta{100, 100};
    Vector2f pivot{0.5f, 0.5f};
};

// The anchor terms cancel down to: min = P.min + P.size * anchorMin +
// anchoredPosition - sizeDelta * pivot, size = sizeDelta + P.size * (anchorMax - anchorMin).
inline Rectf RectInParent(const Rectf& parent, const RectLayout& layout)
{
    Rectf r;
    r.x = parent.x + parent.width * layout.anchorMin.x + layout.anchoredPosition.x - layout.sizeDelta.x * layout.pivot.x;
    r.y = parent.y + parent.height * layout.anchorMin.y + layout.anchoredPosition.y - layout.sizeDelta.y * layout.pivot.y;
    r.width = layout.sizeDelta.x + parent.width * (layout.anchorMax.x - layout.anchorMin.x);
    r.height = layout.sizeDelta.y + parent.height * (layout.anchorMax.y - layout.anchorMin.y);
    return r;
}

// The pivot's point in the parent's rectangle, which is the local position.
inline Vector2f PivotPoint(const Rectf& inParent, const Vector2f& pivot)
{
    return {inParent.x + inParent.width * pivot.x, inParent.y + inParent.height * pivot.y};
}
} // namespace UI
