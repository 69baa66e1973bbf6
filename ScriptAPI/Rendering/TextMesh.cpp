#include "ScriptAPI/Rendering/TextMesh.h"
#include "ScriptAPI/Rendering/RenderingInternalCalls.h"

namespace DivivUvozev
{
namespace
{
InternalCall<Ref<System::String>(TextMesh*)> s_GetText{"DivivUvozev.TextMesh::get_text()"};
InternalCall<void(TextMesh*, System::String*)> s_SetText{"DivivUvozev.TextMesh::set_text(System.String)"};
InternalCall<void(TextMesh*, Color*)> s_GetColor{"DivivUvozev.TextMesh::INTERNAL_get_color(DivivUvozev.Color&)"};
InternalCall<void(TextMesh*, Color*)> s_SetColor{"DivivUvozev.TextMesh::INTERNAL_set_color(DivivUvozev.Color&)"};

InternalCallSlot* const kSlots[] = {&s_GetText, &s_SetText, &s_GetColor, &s_SetColor};
} // namespace

InternalCallList TextMeshInternalCalls() { return kSlots; }

Ref<System::String> TextMesh::text() { return s_GetText(this); }
void TextMesh::set_text(Ref<System::String> value) { s_SetText(this, value.Get()); }

Color TextMesh::color()
{
    Color value{0, 0, 0, 0};
    s_GetColor(this, &value);
    return value;
}

void TextMesh::set_color(Color value) { s_SetColor(this, &value); }

void TextMesh::DescribeScriptClass(ScriptRuntime::ClassBuilder<TextMesh>& b)
{
    b.Name("DivivUvozev", "TextMesh").Base<Component>();
}
} // namespace DivivUvozev
