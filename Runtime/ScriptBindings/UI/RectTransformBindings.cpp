// Natives of DivivUvozev.RectTransform and RectTransformUtility.
#include "Runtime/Camera/Camera.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Math/ValueConversions.h"
#include "Runtime/ScriptBindings/UI/UIBindings.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/RectTransformUtility.h"
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/UI/Canvas.h"

namespace
{
namespace S = DivivUvozev;

// Used by the property natives, where a destroyed or missing rectangle has to raise. The utility
// natives further down use ScriptingObjectTo instead, because they accept null.
UI::RectTransform& Self(S::RectTransform* self) { return ScriptingObjectToChecked<UI::RectTransform>(self); }

// Structs cross this boundary through pointers: getters write their result to out, setters read
// theirs from value, and both convert between the script and the engine type on the way.
void GetRect(S::RectTransform* self, S::Rect* out)
{
    const Rectf& r = Self(self).GetRect();
    *out = ToScript(r);
}
void GetAnchorMin(S::RectTransform* self, S::Vector2* out) { *out = ToScript(Self(self).GetAnchorMin()); }
void SetAnchorMin(S::RectTransform* self, S::Vector2* value) { Self(self).SetAnchorMin(ToEngine(*value)); }
void GetAnchorMax(S::RectTransform* self, S::Vector2* out) { *out = ToScript(Self(self).GetAnchorMax()); }
void SetAnchorMax(S::RectTransform* self, S::Vector2* value) { Self(self).SetAnchorMax(ToEngine(*value)); }
void GetAnchoredPosition(S::RectTransform* self, S::Vector2* out) { *out = ToScript(Self(self).GetAnchoredPosition()); }
void SetAnchoredPosition(S::RectTransform* self, S::Vector2* value) { Self(self).SetAnchoredPosition(ToEngine(*value)); }
void GetSizeDelta(S::RectTransform* self, S::Vector2* out) { *out = ToScript(Self(self).GetSizeDelta()); }
void SetSizeDelta(S::RectTransform* self, S::Vector2* value) { Self(self).SetSizeDelta(ToEngine(*value)); }
void GetPivot(S::RectTransform* self, S::Vector2* out) { *out = ToScript(Self(self).GetPivot()); }
void SetPivot(S::RectTransform* self, S::Vector2* value) { Self(self).SetPivot(ToEngine(*value)); }
// A camera takes the rectangle's world corners to the screen first.
bool RectangleContainsScreenPoint(S::RectTransform* rect, S::Vector2* screenPoint, S::Camera* cam)
{
    // The unchecked conversions let a null rectangle or camera through to the branch below instead
    // of raising.
    UI::RectTransform* engine = ScriptingObjectTo<UI::RectTransform>(rect);
    Camera* camera = ScriptingObjectTo<Camera>(cam);
    // Without a camera the point is handed on unprojected, along with a rectangle that may itself
    // be null. UIBindingsTests expects true for a null rectangle and the point (1, 1).
    if (engine == nullptr || camera == nullptr)
        return UI::RectTransformUtility::RectangleContainsScreenPoint(engine, ToEngine(*screenPoint));
    // The rectangle is in local space, measured from the pivot. A 100 by 50 one pivoted at its
    // centre has x = -50 and y = -25, which gives the corners (-50, -25), (-50, 25), (50, 25) and
    // (50, -25).
    const Rectf r = engine->GetRect();
    // The corners must follow the outline; swapping two neighbours would make the quad cross
    // itself.
    Vector3f corners[4] = {
        Vector3f(r.x, r.y, 0), Vector3f(r.x, r.y + r.height, 0), Vector3f(r.x + r.width, r.y + r.height, 0),
        Vector3f(r.x + r.width, r.y, 0)};
    // Each corner is replaced in place, first local to world, then world to screen, so the quad
    // ends up in the same space as screenPoint.
    for (Vector3f& corner : corners)
        corner = camera->WorldToScreenPoint(engine->TransformPoint(corner));
    // A point inside the quad has distance zero, which makes the exact comparison the inside test.
    return UI::DistancePointToQuad(corners, screenPoint->x, screenPoint->y) == 0;
}

// Fills the snapping inputs from a script canvas. For a null canvas it returns false and leaves
// out unwritten, so callers must check the result before using it.
bool SnapCanvasOf(S::Canvas* canvas, UI::PixelSnapCanvas& out)
{
    UI::Canvas* engine = ScriptingObjectTo<UI::Canvas>(canvas);
    if (engine == nullptr)
        return false;
    // The effective mode can differ from the mode that was set, for instance when camera mode is
    // chosen but no camera is assigned.
    out.renderMode = engine->GetEffectiveRenderMode();
    out.scaleFactor = engine->GetScaleFactor();
    out.rect = engine->GetRectTransform();
    return true;
}

void PixelAdjustPoint(S::Vector2* point, S::Transform* elementTransform, S::Canvas* canvas, S::Vector2* out)
{
    UI::PixelSnapCanvas snap;
    // The flag decides whether the utility gets the address of snap or null; with no canvas, snap
    // holds nothing worth reading.
    const bool hasCanvas = SnapCanvasOf(canvas, snap);
    *out = ToScript(UI::RectTransformUtility::PixelAdjustPoint(ToEngine(*point), ScriptingObjectTo<Transform>(elementTransform),
                                                               hasCanvas ? &snap : nullptr));
}

// Returns the rectangle by value, unlike PixelAdjustPoint, which writes through an out pointer.
S::Rect PixelAdjustRect(S::RectTransform* rect, S::Canvas* canvas)
{
    UI::PixelSnapCanvas snap;
    const bool hasCanvas = SnapCanvasOf(canvas, snap);
    const Rectf r = UI::RectTransformUtility::PixelAdjustRect(ScriptingObjectTo<UI::RectTransform>(rect),
                                                              hasCanvas ? &snap : nullptr);
    return ToScript(r);
}
} // namespace

void RegisterRectTransformBindings()
{
    // The INTERNAL_ names belong to natives that pass a struct through a pointer. PixelAdjustRect
    // takes only object references and returns its struct directly, so it is registered under its
    // plain name.
    const InternalCallEntry calls[] = {
        {"DivivUvozev.RectTransform::INTERNAL_get_rect", &GetRect},
        {"DivivUvozev.RectTransform::INTERNAL_get_anchorMin", &GetAnchorMin},
        {"DivivUvozev.RectTransform::INTERNAL_set_anchorMin", &SetAnchorMin},
        {"DivivUvozev.RectTransform::INTERNAL_get_anchorMax", &GetAnchorMax},
        {"DivivUvozev.RectTransform::INTERNAL_set_anchorMax", &SetAnchorMax},
        {"DivivUvozev.RectTransform::INTERNAL_get_anchoredPosition", &GetAnchoredPosition},
        {"DivivUvozev.RectTransform::INTERNAL_set_anchoredPosition", &SetAnchoredPosition},
        {"DivivUvozev.RectTransform::INTERNAL_get_sizeDelta", &GetSizeDelta},
        {"DivivUvozev.RectTransform::INTERNAL_set_sizeDelta", &SetSizeDelta},
        {"DivivUvozev.RectTransform::INTERNAL_get_pivot", &GetPivot},
        {"DivivUvozev.RectTransform::INTERNAL_set_pivot", &SetPivot},
        {"DivivUvozev.RectTransformUtility::INTERNAL_CALL_RectangleContainsScreenPoint", &RectangleContainsScreenPoint},
        {"DivivUvozev.RectTransformUtility::INTERNAL_CALL_PixelAdjustPoint", &PixelAdjustPoint},
        {"DivivUvozev.RectTransformUtility::PixelAdjustRect", &PixelAdjustRect},
    };
    RegisterInternalCalls(calls);
}
