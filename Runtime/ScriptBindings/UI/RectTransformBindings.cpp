// Natives of DivivUvozev.RectTransform and RectTransformUtility.
#include "Runtime/Camera/Camera.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/UI/UIBindings.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/RectTransform.h"
#include "Runtime/UI/RectTransformUtility.h"
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/UI/Canvas.h"

namespace
{
namespace S = DivivUvozev;

UI::RectTransform& Self(S::RectTransform* self) { return ScriptingObjectToChecked<UI::RectTransform>(self); }
void Write(const Vector2f& from, S::Vector2* to) { *to = S::Vector2{from.x, from.y}; }
Vector2f Read(const S::Vector2* from) { return Vector2f{from->x, from->y}; }

void GetRect(S::RectTransform* self, S::Rect* out)
{
    const Rectf& r = Self(self).GetRect();
    *out = S::Rect(r.x, r.y, r.width, r.height);
}
void GetAnchorMin(S::RectTransform* self, S::Vector2* out) { Write(Self(self).GetAnchorMin(), out); }
void SetAnchorMin(S::RectTransform* self, S::Vector2* value) { Self(self).SetAnchorMin(Read(value)); }
void GetAnchorMax(S::RectTransform* self, S::Vector2* out) { Write(Self(self).GetAnchorMax(), out); }
void SetAnchorMax(S::RectTransform* self, S::Vector2* value) { Self(self).SetAnchorMax(Read(value)); }
void GetAnchoredPosition(S::RectTransform* self, S::Vector2* out) { Write(Self(self).GetAnchoredPosition(), out); }
void SetAnchoredPosition(S::RectTransform* self, S::Vector2* value) { Self(self).SetAnchoredPosition(Read(value)); }
void GetSizeDelta(S::RectTransform* self, S::Vector2* out) { Write(Self(self).GetSizeDelta(), out); }
void SetSizeDelta(S::RectTransform* self, S::Vector2* value) { Self(self).SetSizeDelta(Read(value)); }
void GetPivot(S::RectTransform* self, S::Vector2* out) { Write(Self(self).GetPivot(), out); }
void SetPivot(S::RectTransform* self, S::Vector2* value) { Self(self).SetPivot(Read(value)); }
// A camera takes the rectangle's world corners to the screen first.
bool RectangleContainsScreenPoint(S::RectTransform* rect, S::Vector2* screenPoint, S::Camera* cam)
{
    UI::RectTransform* engine = ScriptingObjectTo<UI::RectTransform>(rect);
    Camera* camera = ScriptingObjectTo<Camera>(cam);
    if (engine == nullptr || camera == nullptr)
        return UI::RectTransformUtility::RectangleContainsScreenPoint(engine, Read(screenPoint));
    const Rectf r = engine->GetRect();
    Vector3f corners[4] = {
        Vector3f(r.x, r.y, 0), Vector3f(r.x, r.y + r.height, 0), Vector3f(r.x + r.width, r.y + r.height, 0),
        Vector3f(r.x + r.width, r.y, 0)};
    for (Vector3f& corner : corners)
        corner = camera->WorldToScreenPoint(engine->TransformPoint(corner));
    return UI::DistancePointToQuad(corners, screenPoint->x, screenPoint->y) == 0;
}

bool SnapCanvasOf(S::Canvas* canvas, UI::PixelSnapCanvas& out)
{
    UI::Canvas* engine = ScriptingObjectTo<UI::Canvas>(canvas);
    if (engine == nullptr)
        return false;
    out.renderMode = engine->GetEffectiveRenderMode();
    out.scaleFactor = engine->GetScaleFactor();
    out.rect = engine->GetRectTransform();
    return true;
}

void PixelAdjustPoint(S::Vector2* point, S::Transform* elementTransform, S::Canvas* canvas, S::Vector2* out)
{
    UI::PixelSnapCanvas snap;
    const bool hasCanvas = SnapCanvasOf(canvas, snap);
    Write(UI::RectTransformUtility::PixelAdjustPoint(Read(point), ScriptingObjectTo<Transform>(elementTransform),
                                                     hasCanvas ? &snap : nullptr),
          out);
}

S::Rect PixelAdjustRect(S::RectTransform* rect, S::Canvas* canvas)
{
    UI::PixelSnapCanvas snap;
    const bool hasCanvas = SnapCanvasOf(canvas, snap);
    const Rectf r = UI::RectTransformUtility::PixelAdjustRect(ScriptingObjectTo<UI::RectTransform>(rect),
                                                              hasCanvas ? &snap : nullptr);
    return S::Rect(r.x, r.y, r.width, r.height);
}
} // namespace

void RegisterRectTransformBindings()
{
    static const InternalCallEntry calls[] = {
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
