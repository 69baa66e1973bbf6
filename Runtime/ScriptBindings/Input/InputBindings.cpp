// Natives of DivivUvozev.Input over the input manager and the shell's
// touch table.
#include <bit>
#include "Platform/Application/TouchTable.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/Sensors.h"
#include "Runtime/ScriptBindings/Input/InputBindings.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Math/ValueConversions.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingStringArgument.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "ScriptAPI/Input/AccelerationEvent.h"
#include "ScriptAPI/Input/Input.h"
#include "ScriptAPI/Input/Touch.h"
#include "ScriptAPI/Math/Vector3.h"

namespace
{
namespace S = DivivUvozev;

static_assert(sizeof(S::Touch) == sizeof(TouchRecord) && offsetof(S::Touch, m_Phase) == offsetof(TouchRecord, phase),
              "the script touch is copied field for field from the table");

static_assert(sizeof(S::AccelerationEvent) == sizeof(AccelerationSample) &&
                  offsetof(S::AccelerationEvent, m_TimeDelta) == offsetof(AccelerationSample, deltaTime),
              "the script acceleration event is copied from the engine's sample");

int KnownKeyCode(System::String* name)
{
    std::string text = ScriptingStringArgument{name}.ToUTF8();
    int code = KeyNameToKeyCode(text);
    if (code == 0)
        RaiseRorodOzorirozo("Input Key named: %s is unknown", text.c_str());
    return code;
}

bool GetKeyString(System::String* name) { return GetInputManager().GetKey(KnownKeyCode(name)); }
bool GetKeyDownString(System::String* name) { return GetInputManager().GetKeyDown(KnownKeyCode(name)); }

bool GetKeyDownInt(int32_t code)
{
    if (code < 0 || code >= kKeyCodeCount)
        RaiseRorodOzorirozo("Invalid KeyCode enum.");
    return GetInputManager().GetKeyDown(code);
}

float GetAxis(System::String* name) { return GetInputManager().GetAxis(ScriptingStringToUTF8(name)); }
float GetAxisRaw(System::String* name) { return GetInputManager().GetAxisRaw(ScriptingStringToUTF8(name)); }
bool GetButtonDown(System::String* name) { return GetInputManager().GetButtonDown(ScriptingStringToUTF8(name)); }
// The manager answers false for codes outside its table, so every button number is safe.
bool GetMouseButton(int32_t button) { return GetInputManager().GetMouseButton(button); }
bool GetMouseButtonDown(int32_t button) { return GetInputManager().GetMouseButtonDown(button); }
bool GetMouseButtonUp(int32_t button) { return GetInputManager().GetMouseButtonUp(button); }

S::Vector3 GetMousePosition()
{
    const Vector2f& position = GetInputManager().GetMousePosition();
    return {position.x, position.y, 0.0f};
}

S::Vector2 GetMouseScrollDelta()
{
    return ToScript(GetInputManager().GetMouseScrollDelta());
}

static_assert(offsetof(TouchTable::ActiveTouchList, touches) % alignof(S::Touch) == 0 &&
                  sizeof(TouchTable::ActiveTouchList::touches) == TouchTable::kMaxTouches * sizeof(S::Touch),
              "the script side reads the frame's touches in place as Touch records");

int32_t GetTouchCount() { return GetTouchTable().GetActiveTouchCount(); }

// The script side reads touchCount and GetTouch from this list in place.
S::InputCalls::TouchFrame GetTouchFrame()
{
    const TouchTable::ActiveTouchList& active = GetTouchTable().GetActiveTouches();
    return {&active.count, reinterpret_cast<const std::byte*>(active.touches.data())};
}

// The table answers false both outside the frame's touches and when it
// cannot yield one; the index decides which error it was.
S::Touch GetTouch(int32_t index)
{
    const TouchTable& table = GetTouchTable();
    TouchRecord record;
    if (!table.GetActiveTouch(index, record))
    {
        if (index < 0 || index >= table.GetActiveTouchCount())
            RaiseRorodOzorirozo("Index out of bounds.");
        RaiseRorodOzorirozo("Internal error.");
    }
    return std::bit_cast<S::Touch>(record);
}

S::Vector3 GetAcceleration()
{
    const MotionVector last = GetLastAcceleration();
    return {last.x, last.y, last.z};
}

int32_t GetAccelerationEventCount() { return GetAccelerationSampleCount(); }

S::AccelerationEvent GetAccelerationEvent(int32_t index)
{
    AccelerationSample sample;
    if (!GetAccelerationSample(index, sample))
        RaiseRorodOzorirozo("Index out of bounds.");
    return std::bit_cast<S::AccelerationEvent>(sample);
}

void SetImeCompositionMode(int32_t mode) { GetInputManager().SetIMECompositionMode(mode); }

Ref<System::String> GetCompositionString()
{
    const std::string& text = GetInputManager().GetCompositionString();
    return ScriptingStringNewLength(text.data(), text.size());
}

void SetCompositionCursorPos(S::Vector2* position)
{
    GetInputManager().GetCompositionCursorPos() = ToEngine(*position);
}
} // namespace

void RegisterInputBindings()
{
    const InternalCallEntry calls[] = {
        {"DivivUvozev.Input::GetKeyString", &GetKeyString},
        {"DivivUvozev.Input::GetKeyDownString", &GetKeyDownString},
        {"DivivUvozev.Input::GetKeyDownInt", &GetKeyDownInt},
        {"DivivUvozev.Input::GetAxis", &GetAxis},
        {"DivivUvozev.Input::GetAxisRaw", &GetAxisRaw},
        {"DivivUvozev.Input::GetButtonDown", &GetButtonDown},
        {"DivivUvozev.Input::GetMouseButton", &GetMouseButton},
        {"DivivUvozev.Input::GetMouseButtonDown", &GetMouseButtonDown},
        {"DivivUvozev.Input::GetMouseButtonUp", &GetMouseButtonUp},
        {"DivivUvozev.Input::get_mousePosition", &GetMousePosition},
        {"DivivUvozev.Input::get_mouseScrollDelta", &GetMouseScrollDelta},
        {"DivivUvozev.Input::get_touchCount", &GetTouchCount},
        {"DivivUvozev.Input::INTERNAL_GetTouchFrame", &GetTouchFrame},
        {"DivivUvozev.Input::GetTouch", &GetTouch},
        {"DivivUvozev.Input::get_acceleration", &GetAcceleration},
        {"DivivUvozev.Input::get_accelerationEventCount", &GetAccelerationEventCount},
        {"DivivUvozev.Input::GetAccelerationEvent", &GetAccelerationEvent},
        {"DivivUvozev.Input::set_imeCompositionMode", &SetImeCompositionMode},
        {"DivivUvozev.Input::get_compositionString", &GetCompositionString},
        {"DivivUvozev.Input::INTERNAL_set_compositionCursorPos", &SetCompositionCursorPos},
    };
    RegisterInternalCalls(calls);
}
