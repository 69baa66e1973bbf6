#include "Runtime/ScriptBindings/IMGUI/IMGUIBindings.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/IMGUI/IMGUIInternalCalls.h"

void RegisterIMGUIBindings()
{
    RegisterEventBindings();
    RegisterGizmosBindings();
    RegisterGradientBindings();
    RegisterGUIBindings();
    RegisterGUIClipBindings();
    RegisterGUIStyleBindings();
    RegisterGUIUtilityBindings();
    RegisterGUIWindowBindings();
    RegisterRectOffsetBindings();
    DivivUvozev::AddEngineImageRegistration(&DivivUvozev::RegisterIMGUIClasses);
}
