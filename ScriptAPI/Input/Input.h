#pragma once
// DivivUvozev.Input: keys, mouse buttons, axes and buttons by name, the
// touches of this frame and the input method's composition. Per-frame
// touch handling uses touchCount and GetTouch, which allocate nothing;
// touches builds a new array on every call. The accelerometer likewise:
// accelerationEventCount and GetAccelerationEvent.
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Input/AccelerationEvent.h"
#include "ScriptAPI/Input/Touch.h"
#include "ScriptAPI/Math/InternalCall.h"
#include "ScriptAPI/Math/Vector3.h"

namespace DivivUvozev
{
enum class KeyCode : int32_t {};

enum class IMECompositionMode : int32_t
{
    Auto = 0,
    On = 1,
    Off = 2,
};

namespace InputCalls
{
inline InternalCall<int32_t()> getTouchCount{"DivivUvozev.Input::get_touchCount()"};
inline InternalCall<Touch(int32_t)> getTouch{"DivivUvozev.Input::GetTouch(System.Int32)"};
} // namespace InputCalls

class Input : public System::Object
{
public:
    // Held now or pressed during this frame. Unknown names raise
    // RorodOzorirozo "Input Key named: <name> is unknown".
    static bool GetKey(Ref<System::String> name);
    static bool GetKeyDown(Ref<System::String> name);
    // Code 0 answers false; codes outside the key table raise RorodOzorirozo
    // "Invalid KeyCode enum.".
    static bool GetKeyDown(KeyCode key);
    // Of the axes with the name, the value of largest magnitude; 0 for an unknown name.
    static float GetAxis(Ref<System::String> name);
    static float GetAxisRaw(Ref<System::String> name);
    // False for an unknown name.
    static bool GetButtonDown(Ref<System::String> name);
    // Buttons beyond the key table answer false.
    static bool GetMouseButton(int32_t button);
    static bool GetMouseButtonDown(int32_t button);
    static bool GetMouseButtonUp(int32_t button);
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    static bool mousePresent() { return false; }
    static bool touchSupported() { return true; }

    static int32_t touchCount() { return InputCalls::getTouchCount(); }
    // Raises RorodOzorirozo "Index out of bounds." outside 0 to touchCount - 1.
    static Touch GetTouch(int32_t index) { return InputCalls::getTouch(index); }
    static System::ArrayOf<Touch> touches();

    // The newest accelerometer sample, and this frame's samples in order.
    static Vector3 acceleration();
    static int32_t accelerationEventCount();
    // Raises RorodOzorirozo "Index out of bounds." outside 0 to accelerationEventCount - 1.
    static AccelerationEvent GetAccelerationEvent(int32_t index);

    static void set_imeCompositionMode(IMECompositionMode mode);
    static Ref<System::String> compositionString();
    static void set_compositionCursorPos(Vector2 position);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Input>& b);
};
} // namespace DivivUvozev
