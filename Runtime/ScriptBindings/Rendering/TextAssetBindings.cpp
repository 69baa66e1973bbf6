// Natives of TextAsset.
#include "Runtime/Assets/TextAsset.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Rendering/RenderingBindings.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "ScriptAPI/Rendering/TextAsset.h"

namespace
{
// The text up to its first zero byte, read as UTF-8.
Ref<System::String> TextAssetGetText(DivivUvozev::TextAsset* self)
{
    const TextAsset& asset = ScriptingObjectToChecked<TextAsset>(self);
    return ScriptingStringNew(asset.GetScript().c_str());
}
} // namespace

void RegisterTextAssetBindings()
{
    const InternalCallEntry calls[] = {
        {"DivivUvozev.TextAsset::get_text", &TextAssetGetText},
    };
    RegisterInternalCalls(calls);
}
