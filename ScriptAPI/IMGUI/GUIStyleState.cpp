/*
 * Gives access to one state's background and text color in an engine record. The record is either
 * set up by the object itself or is part of a GUIStyle's record, in which case the view holds that
 * style and leaves cleanup to it. The background is also cached as a script reference, which the
 * setter and RefreshAssetReference keep in step with the record.
 */
#include "ScriptAPI/IMGUI/GUIStyleState.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/IMGUIInternalCalls.h"

namespace DivivUvozev
{
namespace
{
InternalCall<void(GUIStyleState*)> s_StateInit{"DivivUvozev.GUIStyleState::Init()"};
InternalCall<void(GUIStyleState*)> s_StateCleanup{"DivivUvozev.GUIStyleState::Cleanup()"};
InternalCall<void(GUIStyleState*, Texture2D*)> s_SetBackground{
    "DivivUvozev.GUIStyleState::SetBackgroundInternal(DivivUvozev.Texture2D)"};
InternalCall<Ref<Texture2D>(GUIStyleState*)> s_GetBackground{"DivivUvozev.GUIStyleState::GetBackgroundInternal()"};
InternalCall<void(GUIStyleState*, Color*)> s_GetTextColor{"DivivUvozev.GUIStyleState::INTERNAL_get_textColor(DivivUvozev.Color&)"};
InternalCall<void(GUIStyleState*, Color*)> s_SetTextColor{"DivivUvozev.GUIStyleState::INTERNAL_set_textColor(DivivUvozev.Color&)"};

InternalCallSlot* const kStyleStateSlots[] = {&s_StateInit,    &s_StateCleanup,  &s_SetBackground,
                                              &s_GetBackground, &s_GetTextColor, &s_SetTextColor};
} // namespace

InternalCallList GUIStyleStateInternalCalls() { return kStyleStateSlots; }

GUIStyleState::GUIStyleState() { s_StateInit(this); }

// Ownership is read from m_SourceStyle, not from the parameter, which has been moved from by then.
// This needs m_SourceStyle to be declared before m_OwnsRecord, since members initialize in
// declaration order.
GUIStyleState::GUIStyleState(Ref<GUIStyle> sourceStyle, void* source)
    : m_Ptr(source), m_SourceStyle(std::move(sourceStyle)), m_OwnsRecord(!m_SourceStyle.Get())
{
    m_BackgroundInternal = s_GetBackground(this);
}

GUIStyleState::~GUIStyleState()
{
    // A view must not clean up here, because its pointer leads into a record that the style's own
    // destructor releases.
    if (m_OwnsRecord)
        s_StateCleanup(this);
}

void GUIStyleState::set_background(Ref<Texture2D> value)
{
    // The record is updated first, while value still holds the texture; the move below empties it.
    s_SetBackground(this, value.Get());
    m_BackgroundInternal = std::move(value);
}

void GUIStyleState::RefreshAssetReference() { m_BackgroundInternal = s_GetBackground(this); }

Color GUIStyleState::textColor()
{
    // Starts as transparent black and is filled in by the engine.
    Color color{0, 0, 0, 0};
    s_GetTextColor(this, &color);
    return color;
}

void GUIStyleState::set_textColor(Color value) { s_SetTextColor(this, &value); }

void GUIStyleState::DescribeScriptClass(ScriptRuntime::ClassBuilder<GUIStyleState>& b)
{
    b.Name("DivivUvozev", "GUIStyleState")
        .Flags(ScriptRuntime::kClassSerializable | ScriptRuntime::kClassSealed)
        .Field("m_SourceStyle", &GUIStyleState::m_SourceStyle, ScriptRuntime::kFieldPrivate)
        .Field("m_BackgroundInternal", &GUIStyleState::m_BackgroundInternal, ScriptRuntime::kFieldPrivate);
}
} // namespace DivivUvozev
