#pragma once
// Screen-point tests and pixel snapping on rect transforms. Stateless, main
// thread only.
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"

class Transform;

namespace UI
{
class RectTransform;

// What snapping needs of the canvas an element draws on.
struct PixelSnapCanvas
{
    static constexpr int kWorldSpace = 2;
    int renderMode = 0;           // the canvas's effective render mode
    float scaleFactor = 1;        // the root canvas's scale factor
    RectTransform* rect = nullptr; // the canvas object's rect transform, exact class
};

namespace RectTransformUtility
{
// Without a camera: the rectangle's world x and y taken as screen pixels; a
// point on an edge is inside. A missing rect transform contains every point.
bool RectangleContainsScreenPoint(RectTransform* rect, const Vector2f& screenPoint);
// Snap a point of element `t`, or `t`'s rectangle, to the canvas's pixel
// grid; unchanged on a world-space canvas, at scale 0 or without inputs.
Vector2f PixelAdjustPoint(const Vector2f& point, Transform* t, const PixelSnapCanvas* canvas);
Rectf PixelAdjustRect(RectTransform* rect, const PixelSnapCanvas* canvas);
} // namespace RectTransformUtility

// Even-odd inside test, then the distance to the nearest edge (0 inside).
float DistancePointToQuad(const Vector3f quad[4], float x, float y);
float DistancePointToSegment(const Vector3f& p, const Vector3f& a, const Vector3f& b);
// The fractional parts (at scale s) of the local positions of t's ancestors
// below `stop`, rounded with 0.4999 so that an exact half goes down.
Vector3f GetAncestorRoundingOffset(Transform* t, Transform* stop, float s);
} // namespace UI
