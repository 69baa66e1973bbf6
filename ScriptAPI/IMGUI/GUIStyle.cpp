/*
 * Forwards style properties, drawing and measuring to the engine through a table of internal call
 * slots. Construction has the engine set up the record and destruction has it cleaned up, so the
 * calls in between rely on m_Ptr. State and offset views are made on demand and hold a reference
 * back to their style, while the font is kept both in the record and in a script-side field that
 * has to follow it. Names given in place of styles are resolved through the current GUISkin.
 */
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include <cmath>
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/RuvovString.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/IMGUIInternalCalls.h"

namespace DivivUvozev
{
namespace
{
// The template signature of a slot has to agree with the parameter list in its string, since the
// call goes out with the C++ types. Enums travel as int32_t, and structs such as Vector2 and Rect
// travel by pointer.
InternalCall<void(GUIStyle*)> s_StyleInit{"DivivUvozev.GUIStyle::Init()"};
InternalCall<void(GUIStyle*)> s_StyleCleanup{"DivivUvozev.GUIStyle::Cleanup()"};
InternalCall<Ref<System::String>(GUIStyle*)> s_GetName{"DivivUvozev.GUIStyle::get_name()"};
InternalCall<void(GUIStyle*, System::String*)> s_SetName{"DivivUvozev.GUIStyle::set_name(System.String)"};
InternalCall<void*(GUIStyle*, int32_t)> s_GetStyleStatePtr{"DivivUvozev.GUIStyle::GetStyleStatePtr(System.Int32)"};
InternalCall<void*(GUIStyle*, int32_t)> s_GetRectOffsetPtr{"DivivUvozev.GUIStyle::GetRectOffsetPtr(System.Int32)"};
InternalCall<void(GUIStyle*, int32_t, void*)> s_AssignRectOffset{"DivivUvozev.GUIStyle::AssignRectOffset(System.Int32,System.IntPtr)"};
InternalCall<int32_t(GUIStyle*)> s_GetImagePosition{"DivivUvozev.GUIStyle::get_imagePosition()"};
InternalCall<void(GUIStyle*, int32_t)> s_SetAlignment{"DivivUvozev.GUIStyle::set_alignment(DivivUvozev.TextAnchor)"};
InternalCall<bool(GUIStyle*)> s_GetWordWrap{"DivivUvozev.GUIStyle::get_wordWrap()"};
InternalCall<void(GUIStyle*, bool)> s_SetWordWrap{"DivivUvozev.GUIStyle::set_wordWrap(System.Boolean)"};
InternalCall<void(GUIStyle*, Vector2*)> s_SetContentOffset{"DivivUvozev.GUIStyle::INTERNAL_set_contentOffset(DivivUvozev.Vector2&)"};
InternalCall<float(GUIStyle*)> s_GetFixedWidth{"DivivUvozev.GUIStyle::get_fixedWidth()"};
InternalCall<float(GUIStyle*)> s_GetFixedHeight{"DivivUvozev.GUIStyle::get_fixedHeight()"};
InternalCall<bool(GUIStyle*)> s_GetStretchWidth{"DivivUvozev.GUIStyle::get_stretchWidth()"};
InternalCall<void(GUIStyle*, bool)> s_SetStretchWidth{"DivivUvozev.GUIStyle::set_stretchWidth(System.Boolean)"};
InternalCall<bool(GUIStyle*)> s_GetStretchHeight{"DivivUvozev.GUIStyle::get_stretchHeight()"};
InternalCall<void(GUIStyle*, bool)> s_SetStretchHeight{"DivivUvozev.GUIStyle::set_stretchHeight(System.Boolean)"};
// From here on, several calls take the record pointer (System.IntPtr in the name) instead of the
// style object. Callers pass m_Ptr to those and this to the others.
InternalCall<float(void*)> s_GetLineHeight{"DivivUvozev.GUIStyle::Internal_GetLineHeight(System.IntPtr)"};
InternalCall<void(GUIStyle*, Font*)> s_SetFont{"DivivUvozev.GUIStyle::SetFontInternal(DivivUvozev.Font)"};
InternalCall<Ref<Font>(GUIStyle*)> s_GetFont{"DivivUvozev.GUIStyle::GetFontInternal()"};
InternalCall<void(GUIStyle*, int32_t)> s_SetFontSize{"DivivUvozev.GUIStyle::set_fontSize(System.Int32)"};
InternalCall<void(GUIContent*, Internal_DrawArguments*)> s_Draw{
    "DivivUvozev.GUIStyle::Internal_Draw(DivivUvozev.GUIContent,DivivUvozev.Internal_DrawArguments&)"};
InternalCall<void(void*, Rect*, GUIContent*, int32_t, bool)> s_Draw2{
    "DivivUvozev.GUIStyle::INTERNAL_CALL_Internal_Draw2(System.IntPtr,DivivUvozev.Rect&,DivivUvozev.GUIContent,System.Int32,System.Boolean)"};
InternalCall<void(Font*)> s_SetDefaultFont{"DivivUvozev.GUIStyle::SetDefaultFont(DivivUvozev.Font)"};
InternalCall<void(void*, Rect*, GUIContent*, int32_t, Vector2*)> s_GetCursorPixelPosition{
    "DivivUvozev.GUIStyle::INTERNAL_CALL_Internal_GetCursorPixelPosition(System.IntPtr,DivivUvozev.Rect&,DivivUvozev.GUIContent,System.Int32,DivivUvozev.Vector2&)"};
InternalCall<void(void*, GUIContent*, Vector2*)> s_CalcSize{
    "DivivUvozev.GUIStyle::Internal_CalcSize(System.IntPtr,DivivUvozev.GUIContent,DivivUvozev.Vector2&)"};
InternalCall<float(void*, GUIContent*, float)> s_CalcHeight{
    "DivivUvozev.GUIStyle::Internal_CalcHeight(System.IntPtr,DivivUvozev.GUIContent,System.Single)"};
InternalCall<void(void*, GUIContent*, float*, float*)> s_CalcMinMaxWidth{
    "DivivUvozev.GUIStyle::Internal_CalcMinMaxWidth(System.IntPtr,DivivUvozev.GUIContent,System.Single&,System.Single&)"};

// Holds the address of each slot declared above. A new slot has to be added here as well, or
// GUIStyleInternalCalls() will not hand it out.
InternalCallSlot* const kStyleSlots[] = {
    &s_StyleInit,       &s_StyleCleanup,     &s_GetName,          &s_SetName,          &s_GetStyleStatePtr,
    &s_GetRectOffsetPtr, &s_AssignRectOffset, &s_GetImagePosition, &s_SetAlignment,     &s_GetWordWrap,
    &s_SetWordWrap,     &s_SetContentOffset, &s_GetFixedWidth,    &s_GetFixedHeight,   &s_GetStretchWidth,
    &s_SetStretchWidth, &s_GetStretchHeight, &s_SetStretchHeight, &s_GetLineHeight,    &s_SetFont,
    &s_GetFont,         &s_SetFontSize,      &s_Draw,             &s_Draw2,            &s_SetDefaultFont,
    &s_GetCursorPixelPosition, &s_CalcSize,  &s_CalcHeight,       &s_CalcMinMaxWidth};
} // namespace

InternalCallList GUIStyleInternalCalls() { return kStyleSlots; }

GUIStyle::GUIStyle()
{
    // Has to come first: the members that pass m_Ptr to the engine depend on the record existing.
    s_StyleInit(this);
    // The shared styles (none, error) live to the end of the process.
    s_StyleCleanup.Bind();
}
GUIStyle::~GUIStyle() { s_StyleCleanup(this); }

// Serves the eight state accessors, which differ just in slot and index: normal() passes 0 and
// onNormal() passes 4, so the "on" variant of a state is its index plus 4. Repeated reads return
// the same view object, so a caller may keep it and still see the style's state.
Ref<GUIStyleState> GUIStyle::StateView(Ref<GUIStyleState>& slot, int32_t index)
{
    // The view gets a reference to this style, which keeps the record's owner alive while the view
    // is held and marks the view as not owning the record.
    if (!slot.Get())
        slot = MakeRef<GUIStyleState>(Ref<GUIStyle>(this), s_GetStyleStatePtr(this, index));
    return slot;
}

// Works like StateView for the offsets, with border 0, margin 1 and padding 2. These numbers
// follow the accessors, not the order in which the fields are declared.
Ref<RectOffset> GUIStyle::OffsetView(Ref<RectOffset>& slot, int32_t index)
{
    if (!slot.Get())
        slot = MakeRef<RectOffset>(Ref<GUIStyle>(this), s_GetRectOffsetPtr(this, index));
    return slot;
}

void GUIStyle::set_padding(const Ref<RectOffset>& value)
{
    // The check comes before value->m_Ptr is read, so a null offset raises a script exception
    // instead of dereferencing a null pointer.
    if (!value.Get())
        ScriptRuntime::Raise<System::NullReferenceException>("");
    // Index 2 is the one padding() uses, and the two have to stay equal. The cached m_Padding view
    // is left in place and value is not stored in it.
    s_AssignRectOffset(this, 2, value->m_Ptr);
}

Ref<System::String> GUIStyle::name() { return s_GetName(this); }
void GUIStyle::set_name(Ref<System::String> value) { s_SetName(this, value.Get()); }

void GUIStyle::set_font(Ref<Font> value)
{
    // The engine call has to come before the move, because value is empty afterwards. Both steps
    // are needed: the first changes the record, the second keeps the script-side reference in line
    // with it. A null font is passed on as null.
    s_SetFont(this, value.Get());
    m_FontInternal = std::move(value);
}

void GUIStyle::set_fontSize(int32_t value) { s_SetFontSize(this, value); }
ImagePosition GUIStyle::imagePosition() { return static_cast<ImagePosition>(s_GetImagePosition(this)); }
void GUIStyle::set_alignment(TextAnchor value) { s_SetAlignment(this, static_cast<int32_t>(value)); }
bool GUIStyle::wordWrap() { return s_GetWordWrap(this); }
void GUIStyle::set_wordWrap(bool value) { s_SetWordWrap(this, value); }
void GUIStyle::set_contentOffset(Vector2 value) { s_SetContentOffset(this, &value); }
float GUIStyle::fixedWidth() { return s_GetFixedWidth(this); }
float GUIStyle::fixedHeight() { return s_GetFixedHeight(this); }
bool GUIStyle::stretchWidth() { return s_GetStretchWidth(this); }
void GUIStyle::set_stretchWidth(bool value) { s_SetStretchWidth(this, value); }
bool GUIStyle::stretchHeight() { return s_GetStretchHeight(this); }
void GUIStyle::set_stretchHeight(bool value) { s_SetStretchHeight(this, value); }

// Rounding gives whole line heights: 13.4 becomes 13 and 13.5 becomes 14.
float GUIStyle::lineHeight() { return std::round(s_GetLineHeight(m_Ptr)); }

bool GUIStyle::isHeightDependantOnWidth()
{
    // A fixed height other than 0 settles the answer at once. Otherwise the height can change with
    // the width just when text wraps, which an image-only style has no text to do. For example,
    // fixedHeight 0 with word wrap and ImageLeft gives true, while fixedHeight 20 gives false.
    return fixedHeight() == 0 && wordWrap() && imagePosition() != ImagePosition::ImageOnly;
}

void GUIStyle::Draw(Rect position, const Ref<GUIContent>& content, int32_t controlID, bool on)
{
    if (!content.Get())
    {
        Debug::LogError(System::String::New("Style.Draw may not be called with GUIContent that is null."));
        return;
    }
    // position is a by-value copy, so its address can go to the engine without exposing the
    // caller's rectangle.
    s_Draw2(m_Ptr, &position, content.Get(), controlID, on);
}

void GUIStyle::Draw(Rect position, const Ref<GUIContent>& content, bool isHover, bool isActive, bool on,
                    bool hasKeyboardFocus)
{
    // This form states the look directly through flags, where the control ID form passes an ID and
    // the on flag. Each bool is widened to an int32_t of 1 or 0 to fit the argument struct.
    Internal_DrawArguments arguments;
    arguments.target = m_Ptr;
    arguments.position = position;
    arguments.isHover = isHover ? 1 : 0;
    arguments.isActive = isActive ? 1 : 0;
    arguments.on = on ? 1 : 0;
    arguments.hasKeyboardFocus = hasKeyboardFocus ? 1 : 0;
    s_Draw(content.Get(), &arguments);
}

Vector2 GUIStyle::CalcSize(const Ref<GUIContent>& content)
{
    // The engine returns the size through a pointer, so the result starts as a defined 0 by 0.
    Vector2 size{0, 0};
    s_CalcSize(m_Ptr, content.Get(), &size);
    return size;
}

float GUIStyle::CalcHeight(const Ref<GUIContent>& content, float width) { return s_CalcHeight(m_Ptr, content.Get(), width); }

void GUIStyle::CalcMinMaxWidth(const Ref<GUIContent>& content, float& minWidth, float& maxWidth)
{
    // The engine writes straight into the caller's two variables; nothing is preset here.
    s_CalcMinMaxWidth(m_Ptr, content.Get(), &minWidth, &maxWidth);
}

Vector2 GUIStyle::GetCursorPixelPosition(Rect position, const Ref<GUIContent>& content, int32_t cursorStringIndex)
{
    Vector2 pixel{0, 0};
    s_GetCursorPixelPosition(m_Ptr, &position, content.Get(), cursorStringIndex, &pixel);
    return pixel;
}

void GUIStyle::CreateObjectReferences()
{
    // Reads the font back from the record, the reverse direction of set_font, for when the record
    // has changed without going through the setters.
    m_FontInternal = s_GetFont(this);
    // The accessors create any view that does not exist yet, so all eight states have one after
    // this call. A view made earlier still holds the background it read before, which is why each
    // is refreshed explicitly.
    normal()->RefreshAssetReference();
    hover()->RefreshAssetReference();
    active()->RefreshAssetReference();
    focused()->RefreshAssetReference();
    onNormal()->RefreshAssetReference();
    onHover()->RefreshAssetReference();
    onActive()->RefreshAssetReference();
    onFocused()->RefreshAssetReference();
}

void GUIStyle::SetDefaultFont(const Ref<Font>& font) { s_SetDefaultFont(font.Get()); }

const Ref<GUIStyle>& GUIStyle::none()
{
    // Created on first use and then shared, so a change made to the returned style shows up for
    // all users of none().
    if (!s_None.Get())
        s_None = MakeRef<GUIStyle>();
    return s_None;
}

Ref<System::String> GUIStyle::ToString()
{
    // The name fills placeholder {0}, so a style named box yields GUIStyle 'box'.
    auto args = System::ArrayOf<Ref<System::Object>>::New(1);
    args[0] = name();
    return RuvovString::Format(System::String::New("GUIStyle '{0}'").Get(), args);
}

Ref<GUIStyle> GUIStyle::op_Implicit(Ref<System::String> str)
{
    // Without a current skin there is nothing to search, so the shared error style is returned and
    // the caller still gets a style object. With a skin, GetStyle answers an unknown name with
    // that same style and a warning.
    if (!GUISkin::current())
    {
        Debug::LogError(System::String::New("Unable to use a named GUIStyle without a current skin. Most likely you "
                                            "need to move your GUIStyle initialization code to OnGUI"));
        return GUISkin::error();
    }
    return GUISkin::current()->GetStyle(std::move(str));
}

void GUIStyle::DescribeScriptClass(ScriptRuntime::ClassBuilder<GUIStyle>& b)
{
    using ScriptRuntime::kFieldPrivate;
    // Registers the cached views and the font reference under their script field names. m_Ptr is
    // not among them, so the record pointer is not visible as a script field.
    b.Name("DivivUvozev", "GUIStyle")
        .Flags(ScriptRuntime::kClassSerializable | ScriptRuntime::kClassSealed)
        .Field("m_Normal", &GUIStyle::m_Normal, kFieldPrivate)
        .Field("m_Hover", &GUIStyle::m_Hover, kFieldPrivate)
        .Field("m_Active", &GUIStyle::m_Active, kFieldPrivate)
        .Field("m_Focused", &GUIStyle::m_Focused, kFieldPrivate)
        .Field("m_OnNormal", &GUIStyle::m_OnNormal, kFieldPrivate)
        .Field("m_OnHover", &GUIStyle::m_OnHover, kFieldPrivate)
        .Field("m_OnActive", &GUIStyle::m_OnActive, kFieldPrivate)
        .Field("m_OnFocused", &GUIStyle::m_OnFocused, kFieldPrivate)
        .Field("m_Border", &GUIStyle::m_Border, kFieldPrivate)
        .Field("m_Padding", &GUIStyle::m_Padding, kFieldPrivate)
        .Field("m_Margin", &GUIStyle::m_Margin, kFieldPrivate)
        .Field("m_Overflow", &GUIStyle::m_Overflow, kFieldPrivate)
        .Field("m_FontInternal", &GUIStyle::m_FontInternal, kFieldPrivate)
        .StaticField("showKeyboardFocus", &GUIStyle::showKeyboardFocus)
        .StaticField("s_None", &GUIStyle::s_None, kFieldPrivate);
}
} // namespace DivivUvozev
