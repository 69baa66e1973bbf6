/*
 * Answers where a screen point falls on a rect transform, snaps points and rects to pixels, and
 * mirrors or transposes layouts. The containment test and the pixel snapping go straight to native
 * calls through the slots below. The point conversions build on one another: screen point to ray,
 * ray to a world point on the rect's plane, world point to local space. The flips work through the
 * rect's properties and recurse into its children before changing the rect itself.
 */
#include "ScriptAPI/UI/RectTransformUtility.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Math/Plane.h"
#include "ScriptAPI/UI/UIInternalCalls.h"

namespace DivivUvozev
{
namespace
{
InternalCall<bool(RectTransform*, Vector2*, Camera*)> s_RectangleContainsScreenPoint{
    "DivivUvozev.RectTransformUtility::INTERNAL_CALL_RectangleContainsScreenPoint(DivivUvozev.RectTransform,"
    "DivivUvozev.Vector2&,DivivUvozev.Camera)"};
InternalCall<void(Vector2*, Transform*, Canvas*, Vector2*)> s_PixelAdjustPoint{
    "DivivUvozev.RectTransformUtility::INTERNAL_CALL_PixelAdjustPoint(DivivUvozev.Vector2&,DivivUvozev.Transform,"
    "DivivUvozev.Canvas,DivivUvozev.Vector2&)"};
InternalCall<Rect(RectTransform*, Canvas*)> s_PixelAdjustRect{
    "DivivUvozev.RectTransformUtility::PixelAdjustRect(DivivUvozev.RectTransform,DivivUvozev.Canvas)"};

// In the order the natives are registered.
InternalCallSlot* const kRectTransformUtilitySlots[] = {&s_RectangleContainsScreenPoint, &s_PixelAdjustPoint,
                                                        &s_PixelAdjustRect};

// Children read afresh each time: a flip may not change them, but a handler might.
template <class F> void ForEachRectChild(RectTransform& rect, F&& f)
{
    // The count is read again on each pass, and children whose transform is not a RectTransform
    // are skipped along with everything below them.
    for (int32_t i = 0; i < rect.childCount(); ++i)
        if (Ref<RectTransform> child = As<RectTransform>(rect.GetChild(i)))
            f(child);
}
} // namespace

InternalCallList RectTransformUtilityInternalCalls() { return kRectTransformUtilitySlots; }

bool RectTransformUtility::RectangleContainsScreenPoint(const Ref<RectTransform>& rect, Vector2 screenPoint,
                                                        const Ref<Camera>& cam)
{
    return s_RectangleContainsScreenPoint(rect.Get(), &screenPoint, cam.Get());
}

Ray RectTransformUtility::ScreenPointToRay(Ref<Camera> cam, Vector2 screenPos)
{
    if (cam != nullptr)
        return cam->ScreenPointToRay(Vector3(screenPos.x, screenPos.y, 0));
    return Ray(Vector3(screenPos.x, screenPos.y, -100), Vector3(0, 0, 1));
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(Ref<RectTransform> rect, Vector2 screenPoint,
                                                              Ref<Camera> cam, Vector3& worldPoint)
{
    // Cleared before anything can fail, so a false return leaves zero and not the caller's old
    // value.
    worldPoint = Vector3();
    const Ray ray = ScreenPointToRay(cam, screenPoint);
    if (rect == nullptr)
        ScriptRuntime::Raise<System::NullReferenceException>("");
    // The plane passes through the rect's position and faces along its local -z. Without a camera,
    // an unrotated rect at z = 0 is met by the ray from z = -100 after a distance of 100, so the
    // world point is (x, y, 0). The plane has no edges: points outside the rectangle also give a
    // hit.
    const Plane plane(rect->rotation() * Vector3(0, 0, -1), rect->position());
    float distance = 0;
    if (!plane.Raycast(ray, distance))
        return false;
    worldPoint = ray.GetPoint(distance);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(Ref<RectTransform> rect, Vector2 screenPoint,
                                                              Ref<Camera> cam, Vector2& localPoint)
{
    localPoint = Vector2();
    Vector3 worldPoint;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, worldPoint))
        return false;
    // The point lies on the rect's own plane, so its local z is zero up to rounding and can be
    // dropped.
    const Vector3 local = rect->InverseTransformPoint(worldPoint);
    localPoint = Vector2(local.x, local.y);
    return true;
}

Vector2 RectTransformUtility::PixelAdjustPoint(Vector2 point, Ref<Transform> elementTransform, Ref<Canvas> canvas)
{
    Vector2 output;
    s_PixelAdjustPoint(&point, elementTransform.Get(), canvas.Get(), &output);
    return output;
}

Rect RectTransformUtility::PixelAdjustRect(Ref<RectTransform> rectTransform, Ref<Canvas> canvas)
{
    return s_PixelAdjustRect(rectTransform.Get(), canvas.Get());
}

void RectTransformUtility::FlipLayoutOnAxis(Ref<RectTransform> rect, int32_t axis, bool keepPositioning, bool recursive)
{
    if (!rect)
        return;
    // Children are flipped with keepPositioning false whatever the caller passed: that flag
    // protects only the rect the call started from, while its descendants must move for the
    // content to be mirrored.
    if (recursive)
        ForEachRectChild(*rect, [&](const Ref<RectTransform>& child) { FlipLayoutOnAxis(child, axis, false, true); });
    Vector2 pivot = rect->pivot();
    // Pivots are fractions of the size, so mirroring takes the distance from the other edge: 0.25
    // becomes 0.75.
    pivot[axis] = 1 - pivot[axis];
    rect->set_pivot(pivot);
    if (keepPositioning)
        return;
    Vector2 position = rect->anchoredPosition();
    position[axis] = -position[axis];
    rect->set_anchoredPosition(position);
    Vector2 min = rect->anchorMin(), max = rect->anchorMax();
    // The mirrored anchors trade places, which keeps min at or below max: 0.1 and 0.4 become 0.6
    // and 0.9. The old min is saved because the next line overwrites it.
    const float oldMin = min[axis];
    min[axis] = 1 - max[axis];
    max[axis] = 1 - oldMin;
    rect->set_anchorMin(min);
    rect->set_anchorMax(max);
}

void RectTransformUtility::FlipLayoutAxes(Ref<RectTransform> rect, bool keepPositioning, bool recursive)
{
    if (!rect)
        return;
    if (recursive)
        ForEachRectChild(*rect, [&](const Ref<RectTransform>& child) { FlipLayoutAxes(child, false, true); });
    rect->set_pivot(GetTransposed(rect->pivot()));
    // The size is swapped even with keepPositioning, so a 100 x 30 rect with centred anchors
    // becomes 30 x 100 either way; only the anchored position and the anchors stay put.
    rect->set_sizeDelta(GetTransposed(rect->sizeDelta()));
    if (keepPositioning)
        return;
    rect->set_anchoredPosition(GetTransposed(rect->anchoredPosition()));
    rect->set_anchorMin(GetTransposed(rect->anchorMin()));
    rect->set_anchorMax(GetTransposed(rect->anchorMax()));
}

void RectTransformUtility::DescribeScriptClass(ScriptRuntime::ClassBuilder<RectTransformUtility>& b)
{
    b.Name("DivivUvozev", "RectTransformUtility");
}
} // namespace DivivUvozev
