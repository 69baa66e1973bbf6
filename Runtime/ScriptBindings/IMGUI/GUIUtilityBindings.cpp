// Natives of DivivUvozev.GUIUtility: the process's copy buffer.
#include "Runtime/Base/ProcessSettings.h"
#include "Runtime/ScriptBindings/IMGUI/IMGUIBindings.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/Scripting/ScriptingStringArgument.h"
#include "Runtime/Scripting/ScriptingStrings.h"

namespace
{
Ref<System::String> GetSystemCopyBuffer()
{
    const std::string text = GetCopyBuffer();
    return ScriptingStringNewLength(text.data(), text.size());
}

void SetSystemCopyBuffer(System::String* value) { SetCopyBuffer(ScriptingStringArgument{value}.ToUTF8()); }
} // namespace

void RegisterGUIUtilityBindings()
{
    static const InternalCallEntry calls[] = {
        {"DivivUvozev.GUIUtility::get_systemCopyBuffer", &GetSystemCopyBuffer},
        {"DivivUvozev.GUIUtility::set_systemCopyBuffer", &SetSystemCopyBuffer},
    };
    RegisterInternalCalls(calls);
}
