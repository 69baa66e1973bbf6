#pragma once
// DivivUvozev.GUIContent: what a GUI control shows, its text, image and
// tooltip. Controls that take a plain string or image fill a shared
// temporary content in place (Temp) instead of allocating one per call;
// every completed GUI pass clears the temporaries (ClearStaticCache).
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Core/Assets.h"

namespace DivivUvozev
{
class GUIContent : public System::Object
{
public:
    GUIContent() : m_Text(System::String::Empty()), m_Tooltip(System::String::Empty()) {}
    explicit GUIContent(Ref<System::String> text) : GUIContent() { m_Text = std::move(text); }
    // A null source raises NullReferenceException after the defaults are set.
    explicit GUIContent(const Ref<GUIContent>& src);
    static Ref<GUIContent> New(Ref<System::String> text) { return MakeRef<GUIContent>(std::move(text)); }

    Ref<System::String> text() { return m_Text; }
    void set_text(Ref<System::String> value) { m_Text = std::move(value); }
    Ref<Texture> image() { return m_Image; }
    void set_image(Ref<Texture> value) { m_Image = std::move(value); }
    Ref<System::String> tooltip() { return m_Tooltip; }

    // The shared content with its text (or image) replaced; valid until the next Temp of that kind.
    static const Ref<GUIContent>& Temp(Ref<System::String> text);
    static const Ref<GUIContent>& Temp(Ref<Texture> image);
    static void ClearStaticCache();
    static const Ref<GUIContent>& none();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GUIContent>& b);

    Ref<System::String> m_Text;
    Ref<Texture> m_Image;
    Ref<System::String> m_Tooltip;
    static inline Ref<GUIContent> s_None;
    static inline Ref<GUIContent> s_Text;
    static inline Ref<GUIContent> s_Image;
    static inline Ref<GUIContent> s_TextImage;
};
} // namespace DivivUvozev
