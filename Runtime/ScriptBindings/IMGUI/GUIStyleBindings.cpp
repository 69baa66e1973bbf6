// Natives of DivivUvozev.GUIStyle and DivivUvozev.GUIStyleState: the life of
// their engine records, the record's fields, drawing and measuring.
#include <utility>
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUIDrawingResources.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/ScriptBindings/IMGUI/GUIContentConversion.h"
#include "Runtime/ScriptBindings/IMGUI/IMGUIBindings.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Math/ValueConversions.h"
#include "Runtime/Scripting/ScriptingStringArgument.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"

namespace
{
namespace S = DivivUvozev;

// A finalized or never-made record raises the null-reference error.
template <class Record, class Script>
Record& RecordOf(Script* self)
{
    if (!self || !self->m_Ptr)
        ScriptRuntime::Raise<System::NullReferenceException>("GetRef");
    return *static_cast<Record*>(self->m_Ptr);
}

::GUIStyle& Style(S::GUIStyle* self) { return RecordOf<::GUIStyle>(self); }
::GUIStyleState& State(S::GUIStyleState* self) { return RecordOf<::GUIStyleState>(self); }

// The engine object behind a wrapper when it is a T: its instance ID, else 0.
template <class T>
int InstanceIDIfA(const S::Object* wrapper)
{
    const int id = wrapper ? wrapper->m_RuvovRuntimeReferenceData.instanceID : 0;
    return PPtr<T>(id) ? id : 0;
}

template <class W, class T>
Ref<W> WrapperOf(int instanceID)
{
    T* object = PPtr<T>(instanceID);
    return Ref<W>(S::ScriptAs<W>(GetOrCreateScriptingWrapper(object)));
}

void StyleInit(S::GUIStyle* self) { self->m_Ptr = new ::GUIStyle(); }
void StyleCleanup(S::GUIStyle* self)
{
    if (self)
        delete static_cast<::GUIStyle*>(std::exchange(self->m_Ptr, nullptr));
}

Ref<System::String> StyleGetName(S::GUIStyle* self)
{
    const EngineString& name = Style(self).m_Name;
    return ScriptingStringNewLength(name.data(), name.size());
}
void StyleSetName(S::GUIStyle* self, System::String* value)
{
    ::GUIStyle& style = Style(self);
    const std::string utf8 = ScriptingStringArgument{value}.ToUTF8();
    style.m_Name.assign(utf8.data(), utf8.size());
}

void* StyleGetStatePtr(S::GUIStyle* self, int32_t index) { return &Style(self).m_States[index]; }
::RectOffset* OffsetAt(::GUIStyle& style, int32_t index)
{
    ::RectOffset* offsets[] = {&style.m_Border, &style.m_Margin, &style.m_Padding, &style.m_Overflow};
    return offsets[index];
}
void* StyleGetRectOffsetPtr(S::GUIStyle* self, int32_t index) { return OffsetAt(Style(self), index); }
void StyleAssignRectOffset(S::GUIStyle* self, int32_t index, void* source)
{
    *OffsetAt(Style(self), index) = *static_cast<const ::RectOffset*>(source);
}

int32_t StyleGetImagePosition(S::GUIStyle* self) { return Style(self).m_ImagePosition; }
void StyleSetAlignment(S::GUIStyle* self, int32_t value) { Style(self).m_Alignment = value; }
bool StyleGetWordWrap(S::GUIStyle* self) { return Style(self).m_WordWrap; }
void StyleSetWordWrap(S::GUIStyle* self, bool value) { Style(self).m_WordWrap = value; }
void StyleSetContentOffset(S::GUIStyle* self, S::Vector2* value) { Style(self).m_ContentOffset = ToEngine(*value); }
float StyleGetFixedWidth(S::GUIStyle* self) { return Style(self).m_FixedWidth; }
float StyleGetFixedHeight(S::GUIStyle* self) { return Style(self).m_FixedHeight; }
bool StyleGetStretchWidth(S::GUIStyle* self) { return Style(self).m_StretchWidth; }
void StyleSetStretchWidth(S::GUIStyle* self, bool value) { Style(self).m_StretchWidth = value; }
bool StyleGetStretchHeight(S::GUIStyle* self) { return Style(self).m_StretchHeight; }
void StyleSetStretchHeight(S::GUIStyle* self, bool value) { Style(self).m_StretchHeight = value; }
void StyleSetFontSize(S::GUIStyle* self, int32_t value) { Style(self).m_FontSize = value; }
void StyleSetFont(S::GUIStyle* self, S::Font* font)
{
    ::GUIStyle& style = Style(self);
    style.m_Font = InstanceIDIfA<::Font>(font);
}
Ref<S::Font> StyleGetFont(S::GUIStyle* self) { return WrapperOf<S::Font, ::Font>(Style(self).m_Font); }

// The calls that take the record's address trust the script side's own m_Ptr.
const ::GUIStyle& StyleAt(void* style) { return *static_cast<const ::GUIStyle*>(style); }

float StyleLineHeight(void* style) { return StyleAt(style).GetLineHeight(); }

void StyleDraw(S::GUIContent* content, S::Internal_DrawArguments* a)
{
    StyleAt(a->target).Draw(ToEngine(a->position), GUIContentFromManaged(content), a->isHover != 0, a->isActive != 0,
                            a->on != 0, a->hasKeyboardFocus != 0);
}
void StyleDraw2(void* style, S::Rect* position, S::GUIContent* content, int32_t controlID, bool on)
{
    StyleAt(style).DrawWithControlID(ToEngine(*position), GUIContentFromManaged(content), controlID, on);
}
void StyleSetDefaultFont(S::Font* font) { SetDefaultFont(PPtr<::Font>(InstanceIDIfA<::Font>(font))); }
void StyleCursorPixelPosition(void* style, S::Rect* position, S::GUIContent* content, int32_t index, S::Vector2* out)
{
    *out = ToScript(StyleAt(style).GetCursorPixelPosition(ToEngine(*position), GUIContentFromManaged(content), index));
}
void StyleCalcSize(void* style, S::GUIContent* content, S::Vector2* out)
{
    *out = ToScript(StyleAt(style).CalcSize(GUIContentFromManaged(content)));
}
float StyleCalcHeight(void* style, S::GUIContent* content, float width)
{
    return StyleAt(style).CalcHeight(GUIContentFromManaged(content), width);
}
void StyleCalcMinMaxWidth(void* style, S::GUIContent* content, float* minWidth, float* maxWidth)
{
    StyleAt(style).CalcMinMaxWidth(GUIContentFromManaged(content), *minWidth, *maxWidth);
}

void StateInit(S::GUIStyleState* self) { self->m_Ptr = new ::GUIStyleState(); }
void StateCleanup(S::GUIStyleState* self)
{
    if (self)
        delete static_cast<::GUIStyleState*>(std::exchange(self->m_Ptr, nullptr));
}
void StateSetBackground(S::GUIStyleState* self, S::Texture2D* texture)
{
    ::GUIStyleState& state = State(self);
    state.m_Background = InstanceIDIfA<::Texture2D>(texture);
}
Ref<S::Texture2D> StateGetBackground(S::GUIStyleState* self)
{
    return WrapperOf<S::Texture2D, ::Texture2D>(State(self).m_Background);
}
void StateGetTextColor(S::GUIStyleState* self, S::Color* out) { *out = ToScript(State(self).m_TextColor); }
void StateSetTextColor(S::GUIStyleState* self, S::Color* value) { State(self).m_TextColor = ToEngine(*value); }
} // namespace

void RegisterGUIStyleBindings()
{
    const InternalCallEntry calls[] = {
        {"DivivUvozev.GUIStyle::Init", &StyleInit},
        {"DivivUvozev.GUIStyle::Cleanup", &StyleCleanup},
        {"DivivUvozev.GUIStyle::get_name", &StyleGetName},
        {"DivivUvozev.GUIStyle::set_name", &StyleSetName},
        {"DivivUvozev.GUIStyle::GetStyleStatePtr", &StyleGetStatePtr},
        {"DivivUvozev.GUIStyle::GetRectOffsetPtr", &StyleGetRectOffsetPtr},
        {"DivivUvozev.GUIStyle::AssignRectOffset", &StyleAssignRectOffset},
        {"DivivUvozev.GUIStyle::get_imagePosition", &StyleGetImagePosition},
        {"DivivUvozev.GUIStyle::set_alignment", &StyleSetAlignment},
        {"DivivUvozev.GUIStyle::get_wordWrap", &StyleGetWordWrap},
        {"DivivUvozev.GUIStyle::set_wordWrap", &StyleSetWordWrap},
        {"DivivUvozev.GUIStyle::INTERNAL_set_contentOffset", &StyleSetContentOffset},
        {"DivivUvozev.GUIStyle::get_fixedWidth", &StyleGetFixedWidth},
        {"DivivUvozev.GUIStyle::get_fixedHeight", &StyleGetFixedHeight},
        {"DivivUvozev.GUIStyle::get_stretchWidth", &StyleGetStretchWidth},
        {"DivivUvozev.GUIStyle::set_stretchWidth", &StyleSetStretchWidth},
        {"DivivUvozev.GUIStyle::get_stretchHeight", &StyleGetStretchHeight},
        {"DivivUvozev.GUIStyle::set_stretchHeight", &StyleSetStretchHeight},
        {"DivivUvozev.GUIStyle::Internal_GetLineHeight", &StyleLineHeight},
        {"DivivUvozev.GUIStyle::SetFontInternal", &StyleSetFont},
        {"DivivUvozev.GUIStyle::GetFontInternal", &StyleGetFont},
        {"DivivUvozev.GUIStyle::set_fontSize", &StyleSetFontSize},
        {"DivivUvozev.GUIStyle::Internal_Draw", &StyleDraw},
        {"DivivUvozev.GUIStyle::INTERNAL_CALL_Internal_Draw2", &StyleDraw2},
        {"DivivUvozev.GUIStyle::SetDefaultFont", &StyleSetDefaultFont},
        {"DivivUvozev.GUIStyle::INTERNAL_CALL_Internal_GetCursorPixelPosition", &StyleCursorPixelPosition},
        {"DivivUvozev.GUIStyle::Internal_CalcSize", &StyleCalcSize},
        {"DivivUvozev.GUIStyle::Internal_CalcHeight", &StyleCalcHeight},
        {"DivivUvozev.GUIStyle::Internal_CalcMinMaxWidth", &StyleCalcMinMaxWidth},
        {"DivivUvozev.GUIStyleState::Init", &StateInit},
        {"DivivUvozev.GUIStyleState::Cleanup", &StateCleanup},
        {"DivivUvozev.GUIStyleState::SetBackgroundInternal", &StateSetBackground},
        {"DivivUvozev.GUIStyleState::GetBackgroundInternal", &StateGetBackground},
        {"DivivUvozev.GUIStyleState::INTERNAL_get_textColor", &StateGetTextColor},
        {"DivivUvozev.GUIStyleState::INTERNAL_set_textColor", &StateSetTextColor},
    };
    RegisterInternalCalls(calls);
}
