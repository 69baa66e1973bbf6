/*
 * Brackets one object's OnGUI pass and forwards control-ID, focus, mouse and copy-buffer requests
 * to the engine through internal-call slots. BeginGUI stores the skin mode and instance ID in two
 * statics. EndGUI uses that ID to select the object's layout list again before it leaves the pass,
 * and EndGUIFromException leaves it when the script ended with an exit exception. CheckOnGUI asks
 * the engine for the current depth, so no count is kept on this side.
 */
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUIStateObjects.h"
#include "ScriptAPI/IMGUI/ExitGUIException.h"
#include "ScriptAPI/IMGUI/GUIClip.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptAPI/IMGUI/IMGUIInternalCalls.h"

namespace DivivUvozev
{
namespace
{
InternalCall<int32_t(int32_t, int32_t)> s_GetControlID{"DivivUvozev.GUIUtility::GetControlID(System.Int32,DivivUvozev.FocusType)"};
// The rectangle goes by address, matching the & in the managed signature, and the focus type
// travels as its int32_t value.
InternalCall<int32_t(int32_t, int32_t, Rect*)> s_GetNextControlID2{
    "DivivUvozev.GUIUtility::INTERNAL_CALL_Internal_GetNextControlID2(System.Int32,DivivUvozev.FocusType,DivivUvozev.Rect&)"};
InternalCall<int32_t()> s_GetHotControl{"DivivUvozev.GUIUtility::Internal_GetHotControl()"};
InternalCall<void(int32_t)> s_SetHotControl{"DivivUvozev.GUIUtility::Internal_SetHotControl(System.Int32)"};
InternalCall<int32_t()> s_GetKeyboardControl{"DivivUvozev.GUIUtility::get_keyboardControl()"};
InternalCall<void(int32_t)> s_SetKeyboardControl{"DivivUvozev.GUIUtility::set_keyboardControl(System.Int32)"};
InternalCall<bool()> s_GetMouseUsed{"DivivUvozev.GUIUtility::get_mouseUsed()"};
InternalCall<void(bool)> s_SetMouseUsed{"DivivUvozev.GUIUtility::set_mouseUsed(System.Boolean)"};
InternalCall<Ref<System::String>()> s_GetSystemCopyBuffer{"DivivUvozev.GUIUtility::get_systemCopyBuffer()"};
InternalCall<void(System::String*)> s_SetSystemCopyBuffer{"DivivUvozev.GUIUtility::set_systemCopyBuffer(System.String)"};
InternalCall<int32_t()> s_GetGUIDepth{"DivivUvozev.GUIUtility::Internal_GetGUIDepth()"};
InternalCall<void()> s_ExitGUI{"DivivUvozev.GUIUtility::Internal_ExitGUI()"};
InternalCall<Ref<GUISkin>(int32_t)> s_GetDefaultSkin{"DivivUvozev.GUIUtility::Internal_GetDefaultSkin(System.Int32)"};

// CheckIMGUIInternalCalls reaches the slots through this list, so a new slot has to be added here
// to be covered by that check.
InternalCallSlot* const kGUIUtilitySlots[] = {&s_GetControlID,     &s_GetNextControlID2,    &s_GetHotControl,
                                              &s_SetHotControl,    &s_GetKeyboardControl,   &s_SetKeyboardControl,
                                              &s_GetMouseUsed,     &s_SetMouseUsed,         &s_GetSystemCopyBuffer,
                                              &s_SetSystemCopyBuffer, &s_GetGUIDepth,       &s_ExitGUI,
                                              &s_GetDefaultSkin};
} // namespace

InternalCallList GUIUtilityInternalCalls() { return kGUIUtilitySlots; }

int32_t GUIUtility::GetControlID(int32_t hint, FocusType focus) { return s_GetControlID(hint, static_cast<int32_t>(focus)); }

int32_t GUIUtility::Internal_GetNextControlID2(int32_t hint, FocusType focus, Rect position)
{
    // position is this function's own copy: its address holds for the length of the call, and a
    // write through it wouldn't reach the caller.
    return s_GetNextControlID2(hint, static_cast<int32_t>(focus), &position);
}

int32_t GUIUtility::hotControl() { return s_GetHotControl(); }
void GUIUtility::set_hotControl(int32_t value) { s_SetHotControl(value); }
int32_t GUIUtility::keyboardControl() { return s_GetKeyboardControl(); }
void GUIUtility::set_keyboardControl(int32_t value) { s_SetKeyboardControl(value); }
bool GUIUtility::mouseUsed() { return s_GetMouseUsed(); }
void GUIUtility::set_mouseUsed(bool value) { s_SetMouseUsed(value); }
Ref<System::String> GUIUtility::systemCopyBuffer() { return s_GetSystemCopyBuffer(); }
void GUIUtility::set_systemCopyBuffer(Ref<System::String> value) { s_SetSystemCopyBuffer(value.Get()); }
int32_t GUIUtility::Internal_GetGUIDepth() { return s_GetGUIDepth(); }
void GUIUtility::Internal_ExitGUI() { s_ExitGUI(); }

Ref<System::Object> GUIUtility::GetStateObject(System::Type* t, int32_t controlID)
{
    return GUIStateObjects::GetStateObject(t, controlID);
}

// Passes on the mode stored by BeginGUI; after ResetIMGUIStatics and before the next pass that is
// 0.
Ref<GUISkin> GUIUtility::GetDefaultSkin() { return Internal_GetDefaultSkin(s_SkinMode); }
Ref<GUISkin> GUIUtility::Internal_GetDefaultSkin(int32_t skinMode) { return s_GetDefaultSkin(skinMode); }

void GUIUtility::CheckOnGUI()
{
    // A depth of 1 or more means a pass is open, so calls from nested passes are accepted too.
    if (Internal_GetGUIDepth() <= 0)
        ScriptRuntime::Raise<System::ArgumentException>("You can only call GUI functions from inside OnGUI.");
}

void GUIUtility::BeginGUI(int32_t skinMode, int32_t instanceID, int32_t useGUILayout)
{
    s_SkinMode = skinMode;
    s_OriginalID = instanceID;
    // Done before layout and script code run, so that a skin set by one object's OnGUI isn't
    // carried into the next.
    GUI::set_skin(nullptr);
    if (useGUILayout != 0)
    {
        // The list is selected before Begin, under the same ID that EndGUI selects again through
        // s_OriginalID.
        GUILayoutUtility::SelectIDList(instanceID, false);
        GUILayoutUtility::Begin(instanceID);
    }
    GUI::set_changed(false);
}

void GUIUtility::EndGUI(int32_t layoutType)
{
    // Internal_ExitGUI runs also when the section raised; the exception goes on.
    try
    {
        // Sizes are worked out in the Layout event alone. In that event layoutType 1 runs Layout,
        // 2 runs LayoutFromEditorWindow and 0 runs neither. CurrentOrRaise stands inside the try
        // so that a raise from it still reaches Internal_ExitGUI.
        if (Event::CurrentOrRaise().type() == EventType::Layout)
        {
            if (layoutType == 1)
                GUILayoutUtility::Layout();
            else if (layoutType == 2)
                GUILayoutUtility::LayoutFromEditorWindow();
        }
        // Code run during the pass may have selected another list, so the one belonging to this
        // object is put back.
        GUILayoutUtility::SelectIDList(s_OriginalID, false);
        GUIContent::ClearStaticCache();
    }
    catch (...)
    {
        Internal_ExitGUI();
        throw;
    }
    Internal_ExitGUI();
}

bool GUIUtility::EndGUIFromException(Ref<System::Object> exception)
{
    if (!exception)
        return false;
    auto* thrown = dynamic_cast<System::Exception*>(exception.Get());
    // A failed cast gives null, so an object that isn't a System::Exception skips the inner test.
    // An ExitGUIException wrapped once counts; one wrapped twice doesn't.
    const bool exits = dynamic_cast<ExitGUIException*>(exception.Get()) ||
                       (thrown && dynamic_cast<ExitGUIException*>(thrown->InnerException().Get()));
    // On false Internal_ExitGUI hasn't run, and the exception is still the caller's to handle.
    if (!exits)
        return false;
    Internal_ExitGUI();
    return true;
}

void GUIUtility::RotateAroundPivot(float angle, Vector2 pivotPoint)
{
    const Matrix4x4 m = GUIClip::GetMatrix();
    // The identity matrix is in force while the pivot is unclipped, so the current transform, kept
    // in m, doesn't enter into p.
    GUIClip::SetMatrix(Matrix4x4::identity());
    const Vector2 p = GUIClip::Unclip(pivotPoint);
    const Quaternion q = Quaternion::Euler(0, 0, angle);
    const Vector3 one{1, 1, 1};
    // Applied right to left: pivot to the origin, rotate, move back. With pivot (10, 0) and 90
    // degrees, (20, 0) goes to (10, 0), then (0, 10), then (10, 10), while the pivot stays put.
    const Matrix4x4 r = Matrix4x4::TRS(Vector3{p.x, p.y, 0}, q, one) *
                        Matrix4x4::TRS(Vector3{-p.x, -p.y, 0}, Quaternion::identity(), one);
    // With r on the left, the rotation acts on coordinates that m has already transformed.
    GUIClip::SetMatrix(r * m);
}

void GUIUtility::DescribeScriptClass(ScriptRuntime::ClassBuilder<GUIUtility>& b)
{
    b.Name("DivivUvozev", "GUIUtility")
        .Method<&GUIUtility::BeginGUI>("BeginGUI")
        .Method<&GUIUtility::EndGUI>("EndGUI")
        .Method<&GUIUtility::EndGUIFromException>("EndGUIFromException")
        .Method<&GUIUtility::CheckOnGUI>("CheckOnGUI")
        .StaticField("s_SkinMode", &GUIUtility::s_SkinMode, ScriptRuntime::kFieldPrivate)
        .StaticField("s_OriginalID", &GUIUtility::s_OriginalID, ScriptRuntime::kFieldPrivate);
}

} // namespace DivivUvozev
