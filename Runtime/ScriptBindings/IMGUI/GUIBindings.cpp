// Natives of DivivUvozev.GUI: the colours and flags of the current GUI state,
// the engine's label, button and toggle, and the texture materials.
#include "Runtime/IMGUI/GUIDrawingResources.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/NativeControls.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/ScriptBindings/IMGUI/GUIContentConversion.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Rendering/Material.h"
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

const ::GUIStyle& ControlStyle(void* style) { return *static_cast<const ::GUIStyle*>(style); }

void GUIDoLabel(S::Rect* position, S::GUIContent* content, void* style)
{
    DoLabel(ToEngine(*position), GUIContentFromManaged(content), ControlStyle(style));
}
bool GUIDoButton(S::Rect* position, S::GUIContent* content, void* style)
{
    return DoButton(ToEngine(*position), GUIContentFromManaged(content), ControlStyle(style));
}
bool GUIDoToggle(S::Rect* position, int32_t id, bool value, S::GUIContent* content, void* style)
{
    return DoToggle(GetGUIState(), ToEngine(*position), value, GUIContentFromManaged(content), ControlStyle(style), id);
}
Ref<S::Material> MaterialWrapper(Ruvov::Material* material)
{
    return Ref<S::Material>(S::ScriptAs<S::Material>(GetOrCreateScriptingWrapper(material)));
}
Ref<S::Material> GUIGetBlendMaterial() { return MaterialWrapper(GetClipMaterial()); }
Ref<S::Material> GUIGetBlitMaterial() { return MaterialWrapper(GetBlitMaterial()); }
void GUIRepaintEditorWindow() {}
} // namespace

void RegisterGUIBindings()
{
    const InternalCallEntry calls[] = {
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
        {"DivivUvozev.GUI::INTERNAL_CALL_DoLabel", &GUIDoLabel},
        {"DivivUvozev.GUI::INTERNAL_CALL_DoButton", &GUIDoButton},
        {"DivivUvozev.GUI::INTERNAL_CALL_DoToggle", &GUIDoToggle},
        {"DivivUvozev.GUI::get_blendMaterial", &GUIGetBlendMaterial},
        {"DivivUvozev.GUI::get_blitMaterial", &GUIGetBlitMaterial},
        {"DivivUvozev.GUI::InternalRepaintEditorWindow", &GUIRepaintEditorWindow},
    };
    RegisterInternalCalls(calls);
}
