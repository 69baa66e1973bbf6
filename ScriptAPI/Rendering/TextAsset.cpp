#include "ScriptAPI/Rendering/TextAsset.h"
#include "ScriptAPI/Rendering/RenderingInternalCalls.h"

namespace DivivUvozev
{
namespace
{
InternalCall<Ref<System::String>(TextAsset*)> s_GetText{"DivivUvozev.TextAsset::get_text()"};
InternalCallSlot* const kTextAssetSlots[] = {&s_GetText};
} // namespace

InternalCallList TextAssetInternalCalls() { return kTextAssetSlots; }

Ref<System::String> TextAsset::text() { return s_GetText(this); }

void TextAsset::DescribeScriptClass(ScriptRuntime::ClassBuilder<TextAsset>& b)
{
    b.Name("DivivUvozev", "TextAsset").Base<Object>();
}
} // namespace DivivUvozev
