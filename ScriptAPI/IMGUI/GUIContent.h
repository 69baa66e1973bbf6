#pragma once
// DivivUvozev.GUIContent: what a GUI control shows, its text and tooltip.
// Controls that take a plain string fill a shared temporary content in place
// (Temp) instead of allocating one per call; every completed GUI pass clears
// the temporaries (ClearStaticCache).
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"

namespace DivivUvozev
{
class GUIContent : public System::Object
{
public:
    GUIContent() : m_Text(System::String::Empty()), m_Tooltip(System::String::Empty()) {}
    explicit GUIContent(Ref<System::String> text) : GUIContent() { m_Text = std::move(text); }
    static Ref<GUIContent> New(Ref<System::String> text) { return MakeRef<GUIContent>(std::move(text)); }

    Ref<System::String> text() { return m_Text; }
    void set_text(Ref<System::String> value) { m_Text = std::move(value); }
    Ref<System::String> tooltip() { return m_Tooltip; }

    // The shared content with its text replaced; valid until the next Temp.
    static const Ref<GUIContent>& Temp(Ref<System::String> text);
    static void ClearStaticCache();
    static const Ref<GUIContent>& none();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GUIContent>& b);

    Ref<System::String> m_Text;
    Ref<System::String> m_Tooltip;
    static inline Ref<GUIContent> s_None;
    static inline Ref<GUIContent> s_Text;
    static inline Ref<GUIContent> s_TextImage;
};
} // namespace DivivUvozev
