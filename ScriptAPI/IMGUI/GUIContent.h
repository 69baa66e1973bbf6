#pragma once
// DivivUvozev.GUIContent: what a GUI control shows; here its text.
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"

namespace DivivUvozev
{
class GUIContent : public System::Object
{
public:
    GUIContent() : m_Text(System::String::Empty()) {}
    static Ref<GUIContent> New(Ref<System::String> text)
    {
        Ref<GUIContent> content = MakeRef<GUIContent>();
        content->set_text(std::move(text));
        return content;
    }

    Ref<System::String> text() { return m_Text; }
    void set_text(Ref<System::String> value) { m_Text = std::move(value); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GUIContent>& b);

    Ref<System::String> m_Text;
};
} // namespace DivivUvozev
