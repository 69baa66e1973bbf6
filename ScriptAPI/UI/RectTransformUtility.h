#pragma once
// DivivUvozev.RectTransformUtility: screen points on rect transforms, pixel
// snapping and the layout flips.
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Math/Ray.h"
#include "ScriptAPI/UI/Canvas.h"

namespace DivivUvozev
{
class RectTransformUtility : public System::Object
{
public:
    // A null or destroyed rect contains every point; a null camera reads the
    // rectangle's world x and y as pixels.
    // Taken by reference: asked for every graphic under every pointer.
    static bool RectangleContainsScreenPoint(const Ref<RectTransform>& rect, Vector2 screenPoint, const Ref<Camera>& cam);
    // The screen ray through cam; without a camera, from (x, y, -100) along +z.
    static Ray ScreenPointToRay(Ref<Camera> cam, Vector2 screenPos);
    // Where the screen ray meets the rectangle's plane; false and zero when it
    // does not.
    static bool ScreenPointToWorldPointInRectangle(Ref<RectTransform> rect, Vector2 screenPoint, Ref<Camera> cam,
                                                   Vector3& worldPoint);
    // That point in the rectangle's local space (relative to its pivot).
    static bool ScreenPointToLocalPointInRectangle(Ref<RectTransform> rect, Vector2 screenPoint, Ref<Camera> cam,
                                                   Vector2& localPoint);
    static Vector2 PixelAdjustPoint(Vector2 point, Ref<Transform> elementTransform, Ref<Canvas> canvas);
    static Rect PixelAdjustRect(Ref<RectTransform> rectTransform, Ref<Canvas> canvas);
    // Mirror the pivot (and, unless keepPositioning, the anchors and anchored
    // position) on one axis; recursive takes the rect transform children too.
    static void FlipLayoutOnAxis(Ref<RectTransform> rect, int32_t axis, bool keepPositioning, bool recursive);
    static void FlipLayoutAxes(Ref<RectTransform> rect, bool keepPositioning, bool recursive);
    static Vector2 GetTransposed(Vector2 input) { return {input.y, input.x}; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<RectTransformUtility>& b);
};
} // namespace DivivUvozev
