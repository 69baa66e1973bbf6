/*
 * Forwards the input queries to the engine through named internal-call slots. Most methods make a
 * single call: strings go as raw pointers, enums as int32_t, and the result comes straight back.
 * Touches take another path: the list is found once, kept in knownTouchFrame and then read in
 * place by the header's inline methods, which come back here only when the list is not yet known
 * or an index lies outside it. kInputSlots gathers the slots for the module's self-test.
 */
#include "ScriptAPI/Input/Input.h"
#include "ScriptAPI/Input/InputInternalCalls.h"

namespace DivivUvozev
{
namespace
{
using System::String;

// The signature in the template argument has to be kept in step with the name by hand: the name is
// only text, so the compiler cannot compare the two.
InternalCall<bool(String*)> s_GetKeyString{"DivivUvozev.Input::GetKeyString(System.String)"};
InternalCall<bool(String*)> s_GetKeyDownString{"DivivUvozev.Input::GetKeyDownString(System.String)"};
InternalCall<bool(int32_t)> s_GetKeyDownInt{"DivivUvozev.Input::GetKeyDownInt(DivivUvozev.KeyCode)"};
InternalCall<float(String*)> s_GetAxis{"DivivUvozev.Input::GetAxis(System.String)"};
InternalCall<float(String*)> s_GetAxisRaw{"DivivUvozev.Input::GetAxisRaw(System.String)"};
InternalCall<bool(String*)> s_GetButtonDown{"DivivUvozev.Input::GetButtonDown(System.String)"};
InternalCall<bool(int32_t)> s_GetMouseButton{"DivivUvozev.Input::GetMouseButton(System.Int32)"};
InternalCall<bool(int32_t)> s_GetMouseButtonDown{"DivivUvozev.Input::GetMouseButtonDown(System.Int32)"};
InternalCall<bool(int32_t)> s_GetMouseButtonUp{"DivivUvozev.Input::GetMouseButtonUp(System.Int32)"};
InternalCall<Vector3()> s_GetMousePosition{"DivivUvozev.Input::get_mousePosition()"};
InternalCall<Vector2()> s_GetMouseScrollDelta{"DivivUvozev.Input::get_mouseScrollDelta()"};
InternalCall<void(int32_t)> s_SetImeCompositionMode{"DivivUvozev.Input::set_imeCompositionMode(DivivUvozev.IMECompositionMode)"};
InternalCall<Ref<String>()> s_GetCompositionString{"DivivUvozev.Input::get_compositionString()"};
// The script signature takes the vector by reference, so this slot passes a pointer where the
// others pass values.
InternalCall<void(Vector2*)> s_SetCompositionCursorPos{
    "DivivUvozev.Input::INTERNAL_set_compositionCursorPos(DivivUvozev.Vector2&)"};

InternalCall<Vector3()> s_GetAcceleration{"DivivUvozev.Input::get_acceleration()"};
InternalCall<int32_t()> s_GetAccelerationEventCount{"DivivUvozev.Input::get_accelerationEventCount()"};
InternalCall<AccelerationEvent(int32_t)> s_GetAccelerationEvent{"DivivUvozev.Input::GetAccelerationEvent(System.Int32)"};

// A slot added above must be added here too, or CheckInputInternalCalls does not cover it. The two
// touch slots are defined in the header but belong to this list.
InternalCallSlot* const kInputSlots[] = {&s_GetKeyString, &s_GetKeyDownString, &s_GetKeyDownInt, &s_GetAxis,
                                         &s_GetAxisRaw, &s_GetButtonDown, &s_GetMouseButton, &s_GetMouseButtonDown,
                                         &s_GetMouseButtonUp, &s_GetMousePosition, &s_GetMouseScrollDelta,
                                         &InputCalls::getTouchFrame, &InputCalls::getTouch, &s_SetImeCompositionMode,
                                         &s_GetCompositionString, &s_SetCompositionCursorPos, &s_GetAcceleration,
                                         &s_GetAccelerationEventCount, &s_GetAccelerationEvent};
} // namespace

InternalCallList InputInternalCalls() { return kInputSlots; }

void InputCalls::FindTouchFrame() { knownTouchFrame = getTouchFrame(); }

// Until the list is known the count reads 0, so GetTouch comes here for every index. With two
// touches down, a first GetTouch(1) fails against 0, the list is found here, 1 passes against 2,
// and the caller reads the record through its reference to knownTouchFrame, which by then holds
// the new pointers.
void InputCalls::CheckTouchIndex(int32_t index)
{
    if (knownTouchFrame.touches == nullptr)
        FindTouchFrame();
    // The caller reads the record as soon as this returns, so it relies on getTouch raising for
    // such an index.
    if (index < 0 || index >= *knownTouchFrame.count)
        getTouch(index);  // outside the same list the engine raises the error
}

bool Input::GetKey(Ref<String> name) { return s_GetKeyString(name.Get()); }
bool Input::GetKeyDown(Ref<String> name) { return s_GetKeyDownString(name.Get()); }
bool Input::GetKeyDown(KeyCode key) { return s_GetKeyDownInt(static_cast<int32_t>(key)); }
float Input::GetAxis(Ref<String> name) { return s_GetAxis(name.Get()); }
float Input::GetAxisRaw(Ref<String> name) { return s_GetAxisRaw(name.Get()); }
bool Input::GetButtonDown(Ref<String> name) { return s_GetButtonDown(name.Get()); }
bool Input::GetMouseButton(int32_t button) { return s_GetMouseButton(button); }
bool Input::GetMouseButtonDown(int32_t button) { return s_GetMouseButtonDown(button); }
bool Input::GetMouseButtonUp(int32_t button) { return s_GetMouseButtonUp(button); }
Vector3 Input::mousePosition() { return s_GetMousePosition(); }
Vector2 Input::mouseScrollDelta() { return s_GetMouseScrollDelta(); }

System::ArrayOf<Touch> Input::touches()
{
    // Read once, so the array's length and the loop's bound agree. It also finds the list, so the
    // GetTouch calls below take their short path; with no touches the result is an empty array.
    int32_t count = touchCount();
    auto result = System::ArrayOf<Touch>::New(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        result[static_cast<std::size_t>(i)] = GetTouch(i);
    return result;
}

Vector3 Input::acceleration() { return s_GetAcceleration(); }
int32_t Input::accelerationEventCount() { return s_GetAccelerationEventCount(); }
AccelerationEvent Input::GetAccelerationEvent(int32_t index) { return s_GetAccelerationEvent(index); }

void Input::set_imeCompositionMode(IMECompositionMode mode) { s_SetImeCompositionMode(static_cast<int32_t>(mode)); }
Ref<String> Input::compositionString() { return s_GetCompositionString(); }
// The pointer is to this function's own copy, so it is good only until the call returns.
void Input::set_compositionCursorPos(Vector2 position) { s_SetCompositionCursorPos(&position); }

// Property getters are registered under their get_ names, so touchCount becomes get_touchCount.
// Methods left out of this chain, such as touches, remain plain C++ calls.
void Input::DescribeScriptClass(ScriptRuntime::ClassBuilder<Input>& b)
{
    b.Name("DivivUvozev", "Input")
        .Method<static_cast<bool (*)(Ref<String>)>(&Input::GetKey)>("GetKey")
        .Method<&Input::GetAxis>("GetAxis")
        .Method<&Input::GetAxisRaw>("GetAxisRaw")
        .Method<&Input::GetButtonDown>("GetButtonDown")
        .Method<&Input::touchCount>("get_touchCount")
        .Method<&Input::acceleration>("get_acceleration")
        .Method<&Input::accelerationEventCount>("get_accelerationEventCount");
}
} // namespace DivivUvozev
