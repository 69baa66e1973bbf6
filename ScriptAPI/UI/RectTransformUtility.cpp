#include "ScriptAPI/UI/RectTransformUtility.h"
#include "ScriptAPI/Core/Casts.h"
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
InternalCallSlot* const kSlots[] = {&s_RectangleContainsScreenPoint, &s_PixelAdjustPoint, &s_PixelAdjustRect};

// Children read afresh each time: a flip may not change them, but a handler might.
template <class F> void ForEachRectChild(RectTransform& rect, F&& f)
{
    for (int32_t i = 0; i < rect.childCount(); ++i)
        if (Ref<RectTransform> child = As<RectTransform>(rect.GetChild(i)))
            f(child);
}
} // namespace

InternalCallList RectTransformUtilityInternalCalls() { return kSlots; }

bool RectTransformUtility::RectangleContainsScreenPoint(Ref<RectTransform> rect, Vector2 screenPoint, Ref<Camera> cam)
{
    return s_RectangleContainsScreenPoint(rect.Get(), &screenPoint, cam.Get());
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
    if (recursive)
        ForEachRectChild(*rect, [&](const Ref<RectTransform>& child) { FlipLayoutOnAxis(child, axis, false, true); });
    Vector2 pivot = rect->pivot();
    pivot[axis] = 1 - pivot[axis];
    rect->set_pivot(pivot);
    if (keepPositioning)
        return;
    Vector2 position = rect->anchoredPosition();
    position[axis] = -position[axis];
    rect->set_anchoredPosition(position);
    Vector2 min = rect->anchorMin(), max = rect->anchorMax();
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
