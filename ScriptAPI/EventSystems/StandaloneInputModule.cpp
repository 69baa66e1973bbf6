/*
 * Turns keyboard, gamepad and mouse input into events for the selected object and the objects
 * under the pointer. UpdateModule tracks the mouse so that ShouldActivateModule can notice
 * movement, ActivateModule restores a selection, and Process does the work of a frame. Process
 * runs navigation first, where a used event stops the later navigation steps, and then the mouse,
 * which runs regardless. The mouse part relies on the records and button states that the base
 * class refreshes at its start.
 */
#include "ScriptAPI/EventSystems/StandaloneInputModule.h"
#include "ScriptAPI/Core/Attributes.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/EventSystems/EventSystem.h"
#include "ScriptAPI/EventSystems/ExecuteEvents.h"
#include "ScriptAPI/Input/Input.h"
#include "ScriptAPI/Math/Mathf.h"

namespace DivivUvozev::EventSystems
{
namespace
{
// Passed to GetAxisEventData with the raw axis values. A fresh press is first raised to a full
// step, so a small starting value such as 0.2 arrives as 1.
constexpr float kMoveDeadZone = 0.6f;

// Drops the z of the mouse position.
Vector2 MousePosition()
{
    const Vector3 mouse = Input::mousePosition();
    return Vector2(mouse.x, mouse.y);
}

// A fresh press is a full step; 0 stays 0.
float FullStep(float value)
{
    if (value < 0)
        return -1;
    return value > 0 ? 1 : 0;
}
} // namespace

// These names are the keys passed to Input for its axes and buttons; they are also serialized
// fields.
StandaloneInputModule::StandaloneInputModule()
    : m_HorizontalAxis(System::String::New("Horizontal")),
      m_VerticalAxis(System::String::New("Vertical")),
      m_SubmitButton(System::String::New("Submit")),
      m_CancelButton(System::String::New("Cancel"))
{
}

void StandaloneInputModule::UpdateModule()
{
    // The old position must be saved before the new one is read, or the difference tested in
    // ShouldActivateModule would be zero every time.
    m_LastMousePosition = m_MousePosition;
    m_MousePosition = MousePosition();
}

bool StandaloneInputModule::IsModuleSupported()
{
    return m_AllowActivationOnMobileDevice || Input::mousePresent();
}

// Any one sign of use is enough once the base class agrees: submit, cancel, a tilted axis, a moved
// mouse or a left press.
bool StandaloneInputModule::ShouldActivateModule()
{
    if (!BaseInputModule::ShouldActivateModule())
        return false;
    bool shouldActivate = Input::GetButtonDown(m_SubmitButton);
    shouldActivate |= Input::GetButtonDown(m_CancelButton);
    shouldActivate |= !Mathf::Approximately(Input::GetAxisRaw(m_HorizontalAxis), 0);
    shouldActivate |= !Mathf::Approximately(Input::GetAxisRaw(m_VerticalAxis), 0);
    // Compares the positions of the last two UpdateModule calls, so it sees movement only while
    // that method keeps running.
    shouldActivate |= (m_MousePosition - m_LastMousePosition).sqrMagnitude() > 0;
    shouldActivate |= Input::GetMouseButtonDown(0);
    return shouldActivate;
}

void StandaloneInputModule::ActivateModule()
{
    // Both positions start equal, so movement from before the activation is not taken for new
    // movement.
    m_MousePosition = MousePosition();
    m_LastMousePosition = MousePosition();
    // Keeps an existing selection and falls back to the event system's first object only when
    // there is none.
    Ref<GameObject> toSelect = eventSystem()->currentSelectedGameObject();
    if (toSelect == nullptr)
        toSelect = eventSystem()->firstSelectedGameObject();
    eventSystem()->SetSelectedGameObject(toSelect, GetBaseEventData());
}

// The selected object's update event goes out even when navigation events are switched off. If a
// handler uses it, move and submit are skipped; a used move skips submit as well.
void StandaloneInputModule::Process()
{
    bool usedEvent = SendUpdateEventToSelectedObject();
    if (eventSystem()->sendNavigationEvents())
    {
        if (!usedEvent)
            usedEvent |= SendMoveEventToSelectedObject();
        if (!usedEvent)
            SendSubmitEventToSelectedObject();
    }
    ProcessMouseEvent();
}

// True only if a handler marked the event as used; without a selection nothing is sent.
bool StandaloneInputModule::SendUpdateEventToSelectedObject()
{
    Ref<GameObject> selected = eventSystem()->currentSelectedGameObject();
    if (selected == nullptr)
        return false;
    Ref<BaseEventData> data = GetBaseEventData();
    ExecuteEvents::Execute(selected, data, ExecuteEvents::updateSelectedHandler());
    return data->used();
}

bool StandaloneInputModule::AllowMoveEventProcessing(float time)
{
    // A fresh press of either axis passes at once; a held axis has to wait until m_NextAction has
    // gone by.
    bool allow = Input::GetButtonDown(m_HorizontalAxis);
    allow |= Input::GetButtonDown(m_VerticalAxis);
    allow |= time > m_NextAction;
    return allow;
}

// Held axes keep their raw value, while an axis pressed this frame becomes -1, 0 or 1. A fresh
// press reading -0.3 gives -1.
Vector2 StandaloneInputModule::GetRawMoveVector()
{
    Vector2 move(Input::GetAxisRaw(m_HorizontalAxis), Input::GetAxisRaw(m_VerticalAxis));
    if (Input::GetButtonDown(m_HorizontalAxis))
        move.x = FullStep(move.x);
    if (Input::GetButtonDown(m_VerticalAxis))
        move.y = FullStep(move.y);
    return move;
}

// Sends at most one move event per call and reports whether a handler used it.
bool StandaloneInputModule::SendMoveEventToSelectedObject()
{
    const float time = Time::unscaledTime();
    if (!AllowMoveEventProcessing(time))
        return false;
    const Vector2 movement = GetRawMoveVector();
    Ref<AxisEventData> axisEventData = GetAxisEventData(movement.x, movement.y, kMoveDeadZone);
    const Vector2 moveVector = axisEventData->moveVector();
    // The event data's own vector decides, not the raw input, so input that GetAxisEventData
    // reduced to zero sends nothing.
    if (!Mathf::Approximately(moveVector.x, 0) || !Mathf::Approximately(moveVector.y, 0))
        ExecuteEvents::Execute(eventSystem()->currentSelectedGameObject(), Ref<BaseEventData>(axisEventData),
                               ExecuteEvents::moveHandler());
    // Restarts the wait even if no move was sent. At 10 actions per second the next repeat is
    // allowed after 0.1 s.
    m_NextAction = time + 1.0f / m_InputActionsPerSecond;
    return axisEventData->used();
}

bool StandaloneInputModule::SendSubmitEventToSelectedObject()
{
    if (eventSystem()->currentSelectedGameObject() == nullptr)
        return false;
    // Submit and cancel share one event object, so the result is true if either handler used it.
    Ref<BaseEventData> data = GetBaseEventData();
    if (Input::GetButtonDown(m_SubmitButton))
        ExecuteEvents::Execute(eventSystem()->currentSelectedGameObject(), data, ExecuteEvents::submitHandler());
    if (Input::GetButtonDown(m_CancelButton))
        ExecuteEvents::Execute(eventSystem()->currentSelectedGameObject(), data, ExecuteEvents::cancelHandler());
    return data->used();
}

// Lets the frame's mouse handling be skipped when no button changed and the pointer neither moved
// nor scrolled.
bool StandaloneInputModule::UseMouse(bool pressed, bool released, const PointerEventData& pointerData)
{
    return pressed || released || pointerData.IsPointerMoving() || pointerData.IsScrolling();
}

// Handles left, right and middle in turn, each press step before its drag step. Only the left
// record goes through ProcessMove, since the three share one pointer and would otherwise repeat
// its enter and exit events.
void StandaloneInputModule::ProcessMouseEvent()
{
    MouseState& mouseData = GetMousePointerEventData();
    const bool pressed = mouseData.AnyPressesThisFrame();
    const bool released = mouseData.AnyReleasesThisFrame();
    // Copies the reference, not the ButtonState, so the data stays alive while handlers run.
    const Ref<MouseButtonEventData> leftButton = mouseData.GetButtonState(PointerEventData::InputButton::Left).eventData;
    if (!UseMouse(pressed, released, *leftButton->buttonData))
        return;
    ProcessMousePress(*leftButton);
    // Follows the press step, so objects hear the pointer-down before the mouse's enter event.
    ProcessMove(leftButton->buttonData);
    ProcessDrag(leftButton->buttonData);
    const Ref<MouseButtonEventData> rightButton = mouseData.GetButtonState(PointerEventData::InputButton::Right).eventData;
    ProcessMousePress(*rightButton);
    ProcessDrag(rightButton->buttonData);
    const Ref<MouseButtonEventData> middleButton = mouseData.GetButtonState(PointerEventData::InputButton::Middle).eventData;
    ProcessMousePress(*middleButton);
    ProcessDrag(middleButton->buttonData);

    const Ref<PointerEventData>& left = leftButton->buttonData;
    // The squared length is zero only without scrolling, whatever the direction: (0, -1) gives 1.
    // The left record serves here because it holds the frame's scroll and hit.
    if (!Mathf::Approximately(left->scrollDelta.sqrMagnitude(), 0))
    {
        Ref<GameObject> scrollHandler = ExecuteEvents::GetEventHandler<IScrollHandler>(left->pointerCurrentRaycast.gameObject());
        ExecuteEvents::ExecuteHierarchy(scrollHandler, Ref<BaseEventData>(left), ExecuteEvents::scrollHandler());
    }
}

// A state of PressedAndReleased runs both halves in order, so a click within one frame gets its
// full sequence of events.
void StandaloneInputModule::ProcessMousePress(const MouseButtonEventData& data)
{
    const Ref<PointerEventData> pointerEvent = data.buttonData;
    // Kept in a local so that press and release work on the same object even if a handler changes
    // the record's hit.
    const Ref<GameObject> currentOverGo = pointerEvent->pointerCurrentRaycast.gameObject();
    if (data.PressedThisFrame())
        BeginPress(pointerEvent, currentOverGo, false);
    if (data.ReleasedThisFrame())
    {
        ReleaseClickAndDrag(pointerEvent, currentOverGo);
        // Objects passed over while another held the press hear their enters now.
        if (!DivivUvozev::Object::CompareBaseObjects(currentOverGo, pointerEvent->pointerEnter))
        {
            HandlePointerExitAndEnter(pointerEvent, nullptr);
            HandlePointerExitAndEnter(pointerEvent, currentOverGo);
        }
    }
}

void StandaloneInputModule::DescribeScriptClass(ScriptRuntime::ClassBuilder<StandaloneInputModule>& b)
{
    // Each SerializeField attribute applies to the field registered just before it, so the order
    // of this chain matters.
    b.Name("DivivUvozev.EventSystems", "StandaloneInputModule")
        .Base<PointerInputModule>()
        .Attribute(AddComponentMenu::New(System::String::New("Event/Standalone Input Module")))
        .Field("m_HorizontalAxis", &StandaloneInputModule::m_HorizontalAxis, ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>()
        .Field("m_VerticalAxis", &StandaloneInputModule::m_VerticalAxis, ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>()
        .Field("m_SubmitButton", &StandaloneInputModule::m_SubmitButton, ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>()
        .Field("m_CancelButton", &StandaloneInputModule::m_CancelButton, ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>()
        .Field("m_InputActionsPerSecond", &StandaloneInputModule::m_InputActionsPerSecond, ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>()
        .Field("m_AllowActivationOnMobileDevice", &StandaloneInputModule::m_AllowActivationOnMobileDevice,
               ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>();
}
} // namespace DivivUvozev::EventSystems
