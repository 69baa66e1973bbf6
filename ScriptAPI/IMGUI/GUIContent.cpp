/*
 * Builds the shared contents on first use and refills them in place, so that drawing a plain
 * string or image allocates no new GUIContent. Both Temp overloads return a reference to a shared
 * object, which the next call of the same kind overwrites.
 */
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace DivivUvozev
{
namespace
{
// Returns the slot itself by reference, not a copy, creating the object only while the slot is
// null.
const Ref<GUIContent>& MadeOnce(Ref<GUIContent>& slot)
{
    if (!slot.Get())
        slot = MakeRef<GUIContent>();
    return slot;
}
} // namespace

GUIContent::GUIContent(const Ref<GUIContent>& src) : GUIContent()
{
    if (!src.Get())
        ScriptRuntime::Raise<System::NullReferenceException>("");
    // The copy shares the source's string and texture references.
    m_Text = src->m_Text;
    m_Image = src->m_Image;
    m_Tooltip = src->m_Tooltip;
}

const Ref<GUIContent>& GUIContent::none() { return MadeOnce(s_None); }

const Ref<GUIContent>& GUIContent::Temp(Ref<System::String> text)
{
    const Ref<GUIContent>& content = MadeOnce(s_Text);
    // Only the text changes; image and tooltip keep what the shared object already held.
    content->m_Text = std::move(text);
    return content;
}

const Ref<GUIContent>& GUIContent::Temp(Ref<Texture> image)
{
    const Ref<GUIContent>& content = MadeOnce(s_Image);
    content->m_Image = std::move(image);
    return content;
}

void GUIContent::ClearStaticCache()
{
    // MadeOnce guards against a temporary that was never used; the last line can reach s_TextImage
    // directly because the line before has created it.
    MadeOnce(s_Text)->m_Text = nullptr;
    MadeOnce(s_Image)->m_Image = nullptr;
    MadeOnce(s_TextImage)->m_Text = nullptr;
    s_TextImage->m_Image = nullptr;
}

void GUIContent::DescribeScriptClass(ScriptRuntime::ClassBuilder<GUIContent>& b)
{
    b.Name("DivivUvozev", "GUIContent")
        .Flags(ScriptRuntime::kClassSerializable)
        .Field("m_Text", &GUIContent::m_Text, ScriptRuntime::kFieldPrivate)
        .Field("m_Image", &GUIContent::m_Image, ScriptRuntime::kFieldPrivate)
        .Field("m_Tooltip", &GUIContent::m_Tooltip, ScriptRuntime::kFieldPrivate)
        .StaticField("none", &GUIContent::s_None)
        .StaticField("s_Text", &GUIContent::s_Text, ScriptRuntime::kFieldPrivate)
        .StaticField("s_Image", &GUIContent::s_Image, ScriptRuntime::kFieldPrivate)
        .StaticField("s_TextImage", &GUIContent::s_TextImage, ScriptRuntime::kFieldPrivate);
}
} // namespace DivivUvozev
