// Natives of DivivUvozev.RectTransform.
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/UI/UIBindings.h"
#include "Runtime/UI/RectTransform.h"
#include "ScriptAPI/Core/RectTransform.h"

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
    };
    RegisterInternalCalls(calls);
}
