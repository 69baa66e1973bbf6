// Natives of DivivUvozev.GUI: the colours and flags of the current GUI state.
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/ScriptBindings/IMGUI/IMGUIBindings.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Math/ValueConversions.h"
#include "ScriptAPI/Math/Color.h"

namespace
{
namespace S = DivivUvozev;

void GUIGetColor(S::Color* color) { *color = ToScript(GetGUIState().color); }
void GUISetColor(S::Color* color) { GetGUIState().color = ToEngine(*color); }
void GUISetBackgroundColor(S::Color* color) { GetGUIState().backgroundColor = ToEngine(*color); }
void GUISetContentColor(S::Color* color) { GetGUIState().contentColor = ToEngine(*color); }
// BeginGUI clears the flag also where the engine runs without a GUI state.
void GUISetChanged(bool changed)
{
    if (GUIState* state = GetGUIStateIfExists())
        state->changed = changed;
}
bool GUIGetEnabled() { return GetGUIState().enabled; }
void GUISetEnabled(bool enabled) { GetGUIState().enabled = enabled; }
void GUISetTooltip(System::String*) {}
void GUISetDepth(int32_t depth) { GetGUIState().depth = depth; }
bool GUIGetUsePageScrollbars() { return true; }
void GUIRepaintEditorWindow() {}
} // namespace

void RegisterGUIBindings()
{
    static const InternalCallEntry calls[] = {
        {"DivivUvozev.GUI::INTERNAL_get_color", &GUIGetColor},
        {"DivivUvozev.GUI::INTERNAL_set_color", &GUISetColor},
        {"DivivUvozev.GUI::INTERNAL_set_backgroundColor", &GUISetBackgroundColor},
        {"DivivUvozev.GUI::INTERNAL_set_contentColor", &GUISetContentColor},
        {"DivivUvozev.GUI::set_changed", &GUISetChanged},
        {"DivivUvozev.GUI::get_enabled", &GUIGetEnabled},
        {"DivivUvozev.GUI::set_enabled", &GUISetEnabled},
        {"DivivUvozev.GUI::Internal_SetTooltip", &GUISetTooltip},
        {"DivivUvozev.GUI::set_depth", &GUISetDepth},
        {"DivivUvozev.GUI::get_usePageScrollbars", &GUIGetUsePageScrollbars},
        {"DivivUvozev.GUI::InternalRepaintEditorWindow", &GUIRepaintEditorWindow},
    };
    RegisterInternalCalls(calls);
}
