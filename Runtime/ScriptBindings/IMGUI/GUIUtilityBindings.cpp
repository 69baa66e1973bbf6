// Natives of DivivUvozev.GUIUtility: control IDs, the hot and keyboard
// controls, the mouse-used flag and OnGUI depth of the current GUI state,
// and the process's copy buffer.
#include "Runtime/Base/ProcessSettings.h"
#include "Runtime/IMGUI/GUIDrawingResources.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "Runtime/ScriptBindings/IMGUI/IMGUIBindings.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Math/ValueConversions.h"
#include "Runtime/Scripting/ScriptingStringArgument.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "ScriptAPI/Math/Rect.h"

namespace
{
Ref<System::String> GetSystemCopyBuffer()
{
    const std::string text = GetCopyBuffer();
    return ScriptingStringNewLength(text.data(), text.size());
}

void SetSystemCopyBuffer(System::String* value) { SetCopyBuffer(ScriptingStringArgument{value}.ToUTF8()); }

int32_t UtilityGetControlID(int32_t hint, int32_t focus) { return GetGUIState().GetControlID(hint, focus); }
int32_t UtilityGetNextControlID2(int32_t hint, int32_t focus, DivivUvozev::Rect* position)
{
    return GetGUIState().GetControlID(hint, focus, ToEngine(*position));
}
int32_t UtilityGetHotControl() { return GetGUIState().GetHotControl(); }
void UtilitySetHotControl(int32_t id) { GetGUIState().SetHotControl(id); }
int32_t UtilityGetKeyboardControl() { return GetGUIState().keyboardControl; }
void UtilitySetKeyboardControl(int32_t id) { GetGUIState().keyboardControl = id; }
bool UtilityGetMouseUsed() { return GetGUIState().mouseUsed; }
void UtilitySetMouseUsed(bool used) { GetGUIState().mouseUsed = used; }
// 0 while no GUI state exists: no OnGUI can run then.
int32_t UtilityGetGUIDepth()
{
    const GUIState* state = GetGUIStateIfExists();
    return state ? state->onGUIDepth : 0;
}
void UtilityExitGUI() {}
// The skin mode is not consulted: there is one built-in skin.
Ref<DivivUvozev::GUISkin> UtilityGetDefaultSkin(int32_t)
{
    return Ref<DivivUvozev::GUISkin>(DivivUvozev::ScriptAs<DivivUvozev::GUISkin>(GetOrCreateScriptingWrapper(GetDefaultSkin())));
}
} // namespace

void RegisterGUIUtilityBindings()
{
    const InternalCallEntry calls[] = {
        {"DivivUvozev.GUIUtility::get_systemCopyBuffer", &GetSystemCopyBuffer},
        {"DivivUvozev.GUIUtility::set_systemCopyBuffer", &SetSystemCopyBuffer},
        {"DivivUvozev.GUIUtility::GetControlID", &UtilityGetControlID},
        {"DivivUvozev.GUIUtility::INTERNAL_CALL_Internal_GetNextControlID2", &UtilityGetNextControlID2},
        {"DivivUvozev.GUIUtility::Internal_GetHotControl", &UtilityGetHotControl},
        {"DivivUvozev.GUIUtility::Internal_SetHotControl", &UtilitySetHotControl},
        {"DivivUvozev.GUIUtility::get_keyboardControl", &UtilityGetKeyboardControl},
        {"DivivUvozev.GUIUtility::set_keyboardControl", &UtilitySetKeyboardControl},
        {"DivivUvozev.GUIUtility::get_mouseUsed", &UtilityGetMouseUsed},
        {"DivivUvozev.GUIUtility::set_mouseUsed", &UtilitySetMouseUsed},
        {"DivivUvozev.GUIUtility::Internal_GetGUIDepth", &UtilityGetGUIDepth},
        {"DivivUvozev.GUIUtility::Internal_ExitGUI", &UtilityExitGUI},
        {"DivivUvozev.GUIUtility::Internal_GetDefaultSkin", &UtilityGetDefaultSkin},
    };
    RegisterInternalCalls(calls);
}
