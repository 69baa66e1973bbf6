#pragma once
// DivivUvozev.GUIUtility: opens and closes the pass that runs one object's
// OnGUI for one event, guards GUI calls made outside a pass, hands out
// control IDs and exposes the hot control, the keyboard control, the
// mouse-used flag and the process-wide copy buffer (not the operating
// system's pasteboard). The state itself lives in the engine's GUI state.
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"
#include "Platform/ScriptRuntime/TypeObject.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"

namespace DivivUvozev
{
class GUISkin;

enum class FocusType : int32_t
{
    Native = 0,
    Keyboard = 1,
    Passive = 2,
};

class GUIUtility : public System::Object
{
public:
    static int32_t GetControlID(FocusType focus) { return GetControlID(0, focus); }
    static int32_t GetControlID(int32_t hint, FocusType focus);
    static int32_t GetControlID(int32_t hint, FocusType focus, Rect position) { return Internal_GetNextControlID2(hint, focus, position); }
    static int32_t GetControlID(FocusType focus, Rect position) { return Internal_GetNextControlID2(0, focus, position); }
    static int32_t Internal_GetNextControlID2(int32_t hint, FocusType focus, Rect position);

    static int32_t hotControl();
    static void set_hotControl(int32_t value);
    static int32_t keyboardControl();
    static void set_keyboardControl(int32_t value);
    static bool mouseUsed();
    static void set_mouseUsed(bool value);
    static Ref<System::String> systemCopyBuffer();
    static void set_systemCopyBuffer(Ref<System::String> value);

    // The object of class t kept for the control ID, made on first use.
    static Ref<System::Object> GetStateObject(System::Type* t, int32_t controlID);
    // The engine's built-in skin, whatever the skin mode.
    static Ref<GUISkin> GetDefaultSkin();
    static Ref<GUISkin> Internal_GetDefaultSkin(int32_t skinMode);

    // Raises ArgumentException outside an OnGUI pass.
    static void CheckOnGUI();
    static int32_t Internal_GetGUIDepth();
    static void Internal_ExitGUI();

    // The pass hooks the engine's OnGUI driver calls.
    static void BeginGUI(int32_t skinMode, int32_t instanceID, int32_t useGUILayout);
    static void EndGUI(int32_t layoutType);
    // True when the exception, or its first inner exception, is an ExitGUIException.
    static bool EndGUIFromException(Ref<System::Object> exception);

    // Rotates the GUI matrix by angle degrees about a point given in the current clip space.
    static void RotateAroundPivot(float angle, Vector2 pivotPoint);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GUIUtility>& b);

    static inline int32_t s_SkinMode = 0;
    static inline int32_t s_OriginalID = 0;
};
} // namespace DivivUvozev
