#pragma once
// DivivUvozev.Input: keys, mouse buttons, axes and buttons by name, the
// touches of this frame and the input method's composition. Per-frame
// touch handling uses touchCount and GetTouch, which allocate nothing and
// read the shell's list of the frame's touches in place; touches builds a
// new array on every call. The accelerometer likewise:
// accelerationEventCount and GetAccelerationEvent.
#include <cstddef>
#include <cstring>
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
// The shell's list of this frame's touches: its count, then the records laid
// out as Touch. The list stays at one address and is relisted every input
// frame, so one call finds it for the process's life.
struct TouchFrame
{
    const int32_t* count = nullptr;
    const std::byte* touches = nullptr;
};
inline InternalCall<TouchFrame()> getTouchFrame{"DivivUvozev.Input::INTERNAL_GetTouchFrame()"};
inline InternalCall<Touch(int32_t)> getTouch{"DivivUvozev.Input::GetTouch(System.Int32)"};

// The list once found; until then an empty one, so that the hot paths below
// make no call.
inline constexpr int32_t kNoTouches = 0;
inline TouchFrame knownTouchFrame{&kNoTouches, nullptr};
void FindTouchFrame();
// For an index outside the known list: finds the list when it is not yet
// known; raises as the engine does when the index is outside it still.
void CheckTouchIndex(int32_t index);

// One record of the list, field by field, so that a caller reading one
// field loads only that one.
inline Touch ReadTouch(const std::byte* record)
{
    Touch touch;
    std::memcpy(&touch.m_FingerId, record + offsetof(Touch, m_FingerId), sizeof(touch.m_FingerId));
    std::memcpy(&touch.m_Position, record + offsetof(Touch, m_Position), sizeof(touch.m_Position));
    std::memcpy(&touch.m_RawPosition, record + offsetof(Touch, m_RawPosition), sizeof(touch.m_RawPosition));
    std::memcpy(&touch.m_PositionDelta, record + offsetof(Touch, m_PositionDelta), sizeof(touch.m_PositionDelta));
    std::memcpy(&touch.m_TimeDelta, record + offsetof(Touch, m_TimeDelta), sizeof(touch.m_TimeDelta));
    std::memcpy(&touch.m_TapCount, record + offsetof(Touch, m_TapCount), sizeof(touch.m_TapCount));
    std::memcpy(&touch.m_Phase, record + offsetof(Touch, m_Phase), sizeof(touch.m_Phase));
    return touch;
}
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

    static int32_t touchCount()
    {
        if (InputCalls::knownTouchFrame.touches == nullptr)
            InputCalls::FindTouchFrame();
        return *InputCalls::knownTouchFrame.count;
    }
    // Raises RorodOzorirozo "Index out of bounds." outside 0 to touchCount - 1.
    static Touch GetTouch(int32_t index)
    {
        const InputCalls::TouchFrame& frame = InputCalls::knownTouchFrame;
        if (index < 0 || index >= *frame.count)
            InputCalls::CheckTouchIndex(index);
        return InputCalls::ReadTouch(frame.touches + std::size_t(index) * sizeof(Touch));
    }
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
