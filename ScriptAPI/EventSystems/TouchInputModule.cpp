/*
 * Drives pointer events from touches, or from the left mouse button where touch is unsupported.
 * UpdateModule samples the mouse so that ShouldActivateModule can notice movement, and Process
 * picks one of the two input paths. Both paths meet in ProcessTouchPress and go on to move and
 * drag while the contact lasts. A finger's record lives in m_PointerData between frames and is
 * dropped once it lifts.
 */
#include "ScriptAPI/EventSystems/TouchInputModule.h"
#include <string>
#include "ScriptAPI/Core/Attributes.h"
#include "ScriptAPI/EventSystems/EventSystem.h"
#include "ScriptAPI/EventSystems/ExecuteEvents.h"
#include "ScriptAPI/Input/Input.h"

namespace DivivUvozev::EventSystems
{
namespace
{
Vector2 TouchMousePosition()
{
    const Vector3 mouse = Input::mousePosition();
    return Vector2(mouse.x, mouse.y);
}
} // namespace

void TouchInputModule::UpdateModule()
{
    // The old position must be saved before the new one is read, or the difference tested in
    // ShouldActivateModule would be zero.
    m_LastMousePosition = m_MousePosition;
    m_MousePosition = TouchMousePosition();
}

bool TouchInputModule::UseFakeInput()
{
    return !Input::touchSupported();
}

bool TouchInputModule::IsModuleSupported()
{
    return m_AllowActivationOnStandalone || Input::touchSupported();
}

bool TouchInputModule::ShouldActivateModule()
{
    if (!BaseInputModule::ShouldActivateModule())
        return false;
    if (UseFakeInput())
    {
        const bool wantsEnable = Input::GetMouseButtonDown(0);
        return wantsEnable || (m_MousePosition - m_LastMousePosition).sqrMagnitude() > 0;
    }
    // One touch that is new, moving or resting is enough; touches that have ended or been
    // cancelled don't activate the module.
    for (int32_t i = 0; i < Input::touchCount(); ++i)
    {
        const TouchPhase phase = Input::GetTouch(i).phase();
        if (phase == TouchPhase::Began || phase == TouchPhase::Moved || phase == TouchPhase::Stationary)
            return true;
    }
    return false;
}

void TouchInputModule::Process()
{
    if (UseFakeInput())
        FakeTouches();
    else
        ProcessTouchEvents();
}

void TouchInputModule::FakeTouches()
{
    MouseState& mouse = GetMousePointerEventData();
    const Ref<MouseButtonEventData> left = mouse.GetButtonState(PointerEventData::InputButton::Left).eventData;
    // The pointer may have travelled while the button was up; clearing the delta keeps that travel
    // out of the press.
    if (left->PressedThisFrame())
        left->buttonData->delta = Vector2();
    ProcessTouchPress(left->buttonData, left->PressedThisFrame(), left->ReleasedThisFrame());
    if (Input::GetMouseButton(0))
    {
        ProcessMove(left->buttonData);
        ProcessDrag(left->buttonData);
    }
}

void TouchInputModule::ProcessTouchEvents()
{
    for (int32_t i = 0; i < Input::touchCount(); ++i)
    {
        const Touch touch = Input::GetTouch(i);
        bool pressed = false, released = false;
        Ref<PointerEventData> pointer = GetTouchPointerEventData(touch, pressed, released);
        ProcessTouchPress(pointer, pressed, released);
        // A lifted finger gets no move, which could enter again the object it has just left. Its
        // record goes, so a later touch with the same id starts afresh.
        if (!released)
        {
            ProcessMove(pointer);
            ProcessDrag(pointer);
        }
        else
            RemovePointerData(pointer);
    }
}

void TouchInputModule::ProcessTouchPress(const Ref<PointerEventData>& pointerEvent, bool pressed, bool released)
{
    // Read once before any handler runs, so a press and release in one call share a target. A
    // finger first seen as it ends over B sets both flags and gives enter, down, up, click and
    // exit in one frame.
    const Ref<GameObject> currentOverGo = pointerEvent->pointerCurrentRaycast.gameObject();
    if (pressed)
        BeginPress(pointerEvent, currentOverGo, true);
    if (released)
    {
        ReleaseClickAndDrag(pointerEvent, currentOverGo);
        // Only the nearest exit handler hears the lift.
        ExecuteEvents::ExecuteHierarchy(pointerEvent->pointerEnter, Ref<BaseEventData>(pointerEvent),
                                        ExecuteEvents::pointerExitHandler());
        // FakeTouches keeps its record after the lift, so a stale entered object here could be
        // sent a second exit.
        pointerEvent->pointerEnter = nullptr;
    }
}

Ref<System::String> TouchInputModule::ToString()
{
    std::string text = UseFakeInput() ? "Input: Faked\n" : "Input: Touch\n";
    if (UseFakeInput())
    {
        if (Ref<PointerEventData> pointer = GetLastPointerEventData(kMouseLeftId); pointer != nullptr)
            text += pointer->ToString()->ToUTF8() + "\n";
    }
    else
    {
        for (auto& [id, record] : m_PointerData)
            text += "[" + std::to_string(id) + ", " + record->ToString()->ToUTF8() + "]\n";
    }
    return System::String::New(text);
}

void TouchInputModule::DescribeScriptClass(ScriptRuntime::ClassBuilder<TouchInputModule>& b)
{
    b.Name("DivivUvozev.EventSystems", "TouchInputModule")
        .Base<PointerInputModule>()
        .Attribute(AddComponentMenu::New(System::String::New("Event/Touch Input Module")))
        .Field("m_AllowActivationOnStandalone", &TouchInputModule::m_AllowActivationOnStandalone, ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>();
}
} // namespace DivivUvozev::EventSystems
