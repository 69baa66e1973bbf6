// Natives of the GUI windows: declaring a window (ordinary or modal) and
// reading and moving a window's rect, over the current GUI state's windows.
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/ScriptBindings/IMGUI/GUIContentConversion.h"
#include "Runtime/ScriptBindings/IMGUI/IMGUIBindings.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Math/ValueConversions.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/WindowFunction.h"

namespace
{
namespace S = DivivUvozev;

S::Rect DeclareWindow(int32_t id, S::Rect* clientRect, S::WindowFunction* func, S::GUIContent* title, S::GUIStyle* style,
                      S::GUISkin* skin, bool forceRect, bool modal)
{
    const ::GUIContent& content = GUIContentFromManaged(title);
    GUIWindowDeclaration declaration;
    declaration.id = id;
    declaration.rect = ToEngine(*clientRect);
    declaration.function = func;
    declaration.titleText = content.text;
    declaration.titleTooltip = content.tooltip;
    declaration.titleImage = content.image;
    declaration.style = style;
    declaration.styleRecord = style ? static_cast<::GUIStyle*>(style->m_Ptr) : nullptr;
    declaration.skin = skin;
    declaration.forceRect = forceRect;
    declaration.modal = modal;
    return ToScript(DoWindow(GetGUIState(), declaration));
}

S::Rect GUIDoWindow(int32_t id, S::Rect* clientRect, S::WindowFunction* func, S::GUIContent* title, S::GUIStyle* style, S::GUISkin* skin,
                    bool forceRect)
{
    return DeclareWindow(id, clientRect, func, title, style, skin, forceRect, false);
}

S::Rect GUIDoModalWindow(int32_t id, S::Rect* clientRect, S::WindowFunction* func, S::GUIContent* title, S::GUIStyle* style,
                         S::GUISkin* skin)
{
    return DeclareWindow(id, clientRect, func, title, style, skin, true, true);
}

S::Rect LayoutGetWindowRect(int32_t id) { return ToScript(GetWindowRect(GetGUIState(), id)); }
void LayoutMoveWindow(int32_t id, S::Rect* rect) { MoveWindow(GetGUIState(), id, ToEngine(*rect)); }
void GUIFocusWindow(int32_t id) { FocusWindow(GetGUIState(), id); }
void GUIBringWindowToFront(int32_t id) { BringWindowToFront(GetGUIState(), id); }
void GUIBringWindowToBack(int32_t id) { BringWindowToBack(GetGUIState(), id); }
} // namespace

void RegisterGUIWindowBindings()
{
    const InternalCallEntry calls[] = {
        {"DivivUvozev.GUI::INTERNAL_CALL_DoWindow", &GUIDoWindow},
        {"DivivUvozev.GUI::INTERNAL_CALL_DoModalWindow", &GUIDoModalWindow},
        {"DivivUvozev.GUILayoutUtility::Internal_GetWindowRect", &LayoutGetWindowRect},
        {"DivivUvozev.GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow", &LayoutMoveWindow},
        {"DivivUvozev.GUI::FocusWindow", &GUIFocusWindow},
        {"DivivUvozev.GUI::BringWindowToFront", &GUIBringWindowToFront},
        {"DivivUvozev.GUI::BringWindowToBack", &GUIBringWindowToBack},
    };
    RegisterInternalCalls(calls);
}
