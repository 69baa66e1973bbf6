// Natives of DivivUvozev.RectOffset: its engine record's life and sides.
#include <utility>
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/MonoSerialize/RectOffset.h"
#include "Runtime/ScriptBindings/IMGUI/IMGUIBindings.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "ScriptAPI/IMGUI/RectOffset.h"
#include "ScriptAPI/Math/Rect.h"

namespace
{
namespace S = DivivUvozev;

// A finalized or never-made record raises the null-reference error.
::RectOffset& Record(S::RectOffset* self)
{
    if (!self || !self->m_Ptr)
        ScriptRuntime::Raise<System::NullReferenceException>("GetRef");
    return *static_cast<::RectOffset*>(self->m_Ptr);
}

void RectOffsetInit(S::RectOffset* self) { self->m_Ptr = new ::RectOffset(); }

void RectOffsetCleanup(S::RectOffset* self)
{
    if (self)
        delete static_cast<::RectOffset*>(std::exchange(self->m_Ptr, nullptr));
}

int32_t GetLeft(S::RectOffset* self) { return Record(self).m_Left; }
void SetLeft(S::RectOffset* self, int32_t value) { Record(self).m_Left = value; }
int32_t GetRight(S::RectOffset* self) { return Record(self).m_Right; }
void SetRight(S::RectOffset* self, int32_t value) { Record(self).m_Right = value; }
int32_t GetTop(S::RectOffset* self) { return Record(self).m_Top; }
void SetTop(S::RectOffset* self, int32_t value) { Record(self).m_Top = value; }
int32_t GetBottom(S::RectOffset* self) { return Record(self).m_Bottom; }
void SetBottom(S::RectOffset* self, int32_t value) { Record(self).m_Bottom = value; }
int32_t GetHorizontal(S::RectOffset* self) { return Record(self).m_Left + Record(self).m_Right; }
int32_t GetVertical(S::RectOffset* self) { return Record(self).m_Top + Record(self).m_Bottom; }

// The integer offsets become floats before the single-precision sums.
S::Rect OffsetAdd(S::RectOffset* self, S::Rect* rect)
{
    const ::RectOffset& o = Record(self);
    const float l = float(o.m_Left), r = float(o.m_Right), t = float(o.m_Top), b = float(o.m_Bottom);
    return {rect->m_XMin - l, rect->m_YMin - t, rect->m_Width + l + r, rect->m_Height + t + b};
}

S::Rect OffsetRemove(S::RectOffset* self, S::Rect* rect)
{
    const ::RectOffset& o = Record(self);
    const float l = float(o.m_Left), r = float(o.m_Right), t = float(o.m_Top), b = float(o.m_Bottom);
    return {rect->m_XMin + l, rect->m_YMin + t, rect->m_Width - l - r, rect->m_Height - t - b};
}
} // namespace

void RegisterRectOffsetBindings()
{
    const InternalCallEntry calls[] = {
        {"DivivUvozev.RectOffset::Init", &RectOffsetInit},
        {"DivivUvozev.RectOffset::Cleanup", &RectOffsetCleanup},
        {"DivivUvozev.RectOffset::get_left", &GetLeft},
        {"DivivUvozev.RectOffset::set_left", &SetLeft},
        {"DivivUvozev.RectOffset::get_right", &GetRight},
        {"DivivUvozev.RectOffset::set_right", &SetRight},
        {"DivivUvozev.RectOffset::get_top", &GetTop},
        {"DivivUvozev.RectOffset::set_top", &SetTop},
        {"DivivUvozev.RectOffset::get_bottom", &GetBottom},
        {"DivivUvozev.RectOffset::set_bottom", &SetBottom},
        {"DivivUvozev.RectOffset::get_horizontal", &GetHorizontal},
        {"DivivUvozev.RectOffset::get_vertical", &GetVertical},
        {"DivivUvozev.RectOffset::INTERNAL_CALL_Add", &OffsetAdd},
        {"DivivUvozev.RectOffset::INTERNAL_CALL_Remove", &OffsetRemove},
    };
    RegisterInternalCalls(calls);
}
