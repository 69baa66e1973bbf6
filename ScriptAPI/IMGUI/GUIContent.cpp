#include "ScriptAPI/IMGUI/GUIContent.h"

namespace DivivUvozev
{
namespace
{
const Ref<GUIContent>& MadeOnce(Ref<GUIContent>& slot)
{
    if (!slot)
        slot = MakeRef<GUIContent>();
    return slot;
}
} // namespace

const Ref<GUIContent>& GUIContent::none() { return MadeOnce(s_None); }

const Ref<GUIContent>& GUIContent::Temp(Ref<System::String> text)
{
    const Ref<GUIContent>& content = MadeOnce(s_Text);
    content->m_Text = std::move(text);
    return content;
}

void GUIContent::ClearStaticCache()
{
    MadeOnce(s_Text)->m_Text = nullptr;
    MadeOnce(s_TextImage)->m_Text = nullptr;
}

void GUIContent::DescribeScriptClass(ScriptRuntime::ClassBuilder<GUIContent>& b)
{
    b.Name("DivivUvozev", "GUIContent")
        .Flags(ScriptRuntime::kClassSerializable)
        .Field("m_Text", &GUIContent::m_Text, ScriptRuntime::kFieldPrivate)
        .Field("m_Tooltip", &GUIContent::m_Tooltip, ScriptRuntime::kFieldPrivate)
        .StaticField("none", &GUIContent::s_None)
        .StaticField("s_Text", &GUIContent::s_Text, ScriptRuntime::kFieldPrivate)
        .StaticField("s_TextImage", &GUIContent::s_TextImage, ScriptRuntime::kFieldPrivate);
}
} // namespace DivivUvozev
