#include "ScriptAPI/Rendering/TextMesh.h"
#include "ScriptAPI/Rendering/RenderingInternalCalls.h"

namespace DivivUvozev
{
namespace
{
InternalCall<Ref<System::String>(TextMesh*)> s_TextMeshGetText{"DivivUvozev.TextMesh::get_text()"};
InternalCall<void(TextMesh*, System::String*)> s_TextMeshSetText{"DivivUvozev.TextMesh::set_text(System.String)"};
InternalCall<void(TextMesh*, Color*)> s_TextMeshGetColor{"DivivUvozev.TextMesh::INTERNAL_get_color(DivivUvozev.Color&)"};
InternalCall<void(TextMesh*, Color*)> s_TextMeshSetColor{"DivivUvozev.TextMesh::INTERNAL_set_color(DivivUvozev.Color&)"};

InternalCallSlot* const kTextMeshSlots[] = {&s_TextMeshGetText, &s_TextMeshSetText, &s_TextMeshGetColor,
                                            &s_TextMeshSetColor};
} // namespace

InternalCallList TextMeshInternalCalls() { return kTextMeshSlots; }

Ref<System::String> TextMesh::text() { return s_TextMeshGetText(this); }
void TextMesh::set_text(Ref<System::String> value) { s_TextMeshSetText(this, value.Get()); }

Color TextMesh::color()
{
    Color value{0, 0, 0, 0};
    s_TextMeshGetColor(this, &value);
    return value;
}

void TextMesh::set_color(Color value) { s_TextMeshSetColor(this, &value); }

void TextMesh::DescribeScriptClass(ScriptRuntime::ClassBuilder<TextMesh>& b)
{
    b.Name("DivivUvozev", "TextMesh").Base<Component>();
}
} // namespace DivivUvozev
