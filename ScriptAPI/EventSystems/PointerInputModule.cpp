/*
 * Keeps a record per pointer id and drives it from raw input to events. A touch or mouse update
 * finds or creates the record, sets position and delta, raycasts and stores the first hit; the
 * press, move, drag and release steps then work from that record and send events to the objects
 * found. The mouse raycasts once, for the left button, and shares the result with the other two.
 * The steps rely on fields left by earlier ones, so the record must be refreshed before they run,
 * and a press must come before its drag and release.
 */
#include "ScriptAPI/EventSystems/PointerInputModule.h"
#include <string>
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/EventSystems/EventSystem.h"
#include "ScriptAPI/EventSystems/ExecuteEvents.h"
#include "ScriptAPI/Input/Input.h"

namespace DivivUvozev::EventSystems
{
namespace
{
using FramePressState = PointerEventData::FramePressState;
using InputButton = PointerEventData::InputButton;

// Presses of one object closer together than this count as one multi-click.
constexpr float kMultiClickSeconds = 0.3f;
} // namespace

bool PointerInputModule::MouseButtonEventData::PressedThisFrame() const
{
    // A press and release within one frame answers true here and in ReleasedThisFrame, so neither
    // half is lost.
    return buttonState == FramePressState::Pressed || buttonState == FramePressState::PressedAndReleased;
}

bool PointerInputModule::MouseButtonEventData::ReleasedThisFrame() const
{
    return buttonState == FramePressState::Released || buttonState == FramePressState::PressedAndReleased;
}

void PointerInputModule::MouseButtonEventData::DescribeScriptClass(ScriptRuntime::ClassBuilder<MouseButtonEventData>& b)
{
    // The slash marks the class as nested in PointerInputModule.
    b.Name("DivivUvozev.EventSystems", "PointerInputModule/MouseButtonEventData")
        .Field("buttonState", &MouseButtonEventData::buttonState)
        .Field("buttonData", &MouseButtonEventData::buttonData);
}

bool PointerInputModule::MouseState::AnyPressesThisFrame() const
{
    for (const ButtonState& state : m_TrackedButtons)
        if (state.eventData->PressedThisFrame())
            return true;
    return false;
}

bool PointerInputModule::MouseState::AnyReleasesThisFrame() const
{
    for (const ButtonState& state : m_TrackedButtons)
        if (state.eventData->ReleasedThisFrame())
            return true;
    return false;
}

// The returned reference points into the vector and may dangle once another button is added. To
// hold on to a button's data, copy the eventData reference instead.
PointerInputModule::ButtonState& PointerInputModule::MouseState::GetButtonState(InputButton button)
{
    for (ButtonState& state : m_TrackedButtons)
        if (state.button == button)
            return state;
    // A new entry has no buttonData until SetButtonState supplies it.
    m_TrackedButtons.push_back(ButtonState{button, MakeRef<MouseButtonEventData>()});
    return m_TrackedButtons.back();
}

void PointerInputModule::MouseState::SetButtonState(InputButton button, FramePressState stateForMouseButton,
                                                    Ref<PointerEventData> data)
{
    ButtonState& state = GetButtonState(button);
    state.eventData->buttonState = stateForMouseButton;
    state.eventData->buttonData = std::move(data);
}

PointerInputModule::PointerInputModule() = default;

// Returns true only for a new record. A known id gives false with data set; an unknown id without
// create gives false with data null.
bool PointerInputModule::GetPointerData(int32_t id, Ref<PointerEventData>& data, bool create)
{
    if (const Ref<PointerEventData>* found = m_PointerData.Find(id))
    {
        // Copied at once, because the found pointer leads into the record array and a later Set or
        // Erase may move its entries.
        data = *found;
        return false;
    }
    if (!create)
    {
        data = nullptr;
        return false;
    }
    data = MakeRef<PointerEventData>(eventSystem());
    // The id is stored in the record as well as in the map, since RemovePointerData erases by the
    // record's own id.
    data->pointerId = id;
    m_PointerData.Set(id, data);
    return true;
}

void PointerInputModule::RemovePointerData(const Ref<PointerEventData>& data)
{
    // Needs a non-null record whose pointerId still matches its map key; a changed id would erase
    // another entry or none.
    m_PointerData.Erase(data->pointerId);
}

Ref<PointerEventData> PointerInputModule::GetLastPointerEventData(int32_t id)
{
    Ref<PointerEventData> data;
    // With create off, an unknown id leaves data null and adds nothing to the map.
    GetPointerData(id, data, false);
    return data;
}

// Asked for every finger every frame: one lookup, no reference copies.
bool PointerInputModule::IsPointerOverGameObject(int32_t pointerId)
{
    const Ref<PointerEventData>* found = m_PointerData.Find(pointerId);
    return found != nullptr && found->Get() != nullptr && (*found)->pointerEnter != nullptr;
}

// Refreshes the record of one finger and reports its press and release through the two flags. The
// record stays in the map after a release; dropping it is the caller's step, through
// RemovePointerData.
Ref<PointerEventData> PointerInputModule::GetTouchPointerEventData(const Touch& input, bool& pressed, bool& released)
{
    Ref<PointerEventData> data;
    const bool created = GetPointerData(input.fingerId(), data, true);
    data->Reset();
    // A finger without a record counts as pressed whatever its phase, so a touch whose first frame
    // went by unseen still starts with a press.
    pressed = created || input.phase() == TouchPhase::Began;
    // A canceled touch is released like an ended one, so its press does not stay open.
    released = input.phase() == TouchPhase::Canceled || input.phase() == TouchPhase::Ended;
    if (created)
        data->position = input.position();
    // Computed before position is overwritten, as it needs the previous one. From (100, 50) to
    // (104, 53) gives (4, 3); on a press it is zero.
    data->delta = pressed ? Vector2() : input.position() - data->position;
    data->position = input.position();
    data->button = InputButton::Left;
    // The raycast comes after the position update so that the hit belongs to this frame's
    // position.
    eventSystem()->RaycastAll(data, m_RaycastResultCache);
    data->pointerCurrentRaycast = FindFirstRaycast(*m_RaycastResultCache);
    // The first hit has been copied out by now; emptying the shared list keeps it from holding on
    // to the other hits.
    m_RaycastResultCache->Clear();
    return data;
}

// Copies only what the buttons of one mouse have in common. Press, click and drag fields stay
// separate, so a drag with one button does not disturb another button's press.
void PointerInputModule::CopyFromTo(const PointerEventData& from, PointerEventData& to)
{
    to.position = from.position;
    to.delta = from.delta;
    to.scrollDelta = from.scrollDelta;
    to.pointerCurrentRaycast = from.pointerCurrentRaycast;
    to.pointerEnter = from.pointerEnter;
}

FramePressState PointerInputModule::StateForMouseButton(int32_t buttonId)
{
    const bool pressed = Input::GetMouseButtonDown(buttonId);
    const bool released = Input::GetMouseButtonUp(buttonId);
    // Tested before the single cases; otherwise a quick click within one frame would be reported
    // as a press alone and its release would be lost.
    if (pressed && released)
        return FramePressState::PressedAndReleased;
    if (pressed)
        return FramePressState::Pressed;
    return released ? FramePressState::Released : FramePressState::NotChanged;
}

// Updates the left, right and middle records and the button states, and returns the module's own
// m_MouseState, which the next call overwrites.
PointerInputModule::MouseState& PointerInputModule::GetMousePointerEventData()
{
    Ref<PointerEventData> left;
    const bool created = GetPointerData(kMouseLeftId, left, true);
    left->Reset();
    const Vector3 mouse = Input::mousePosition();
    const Vector2 position(mouse.x, mouse.y);
    // Seeds a new record with the current position so its first delta is zero. A mouse first seen
    // at (400, 300) would otherwise seem to have jumped there.
    if (created)
        left->position = position;
    left->delta = position - left->position;
    left->position = position;
    left->scrollDelta = Input::mouseScrollDelta();
    left->button = InputButton::Left;
    eventSystem()->RaycastAll(left, m_RaycastResultCache);
    left->pointerCurrentRaycast = FindFirstRaycast(*m_RaycastResultCache);
    m_RaycastResultCache->Clear();

    Ref<PointerEventData> right;
    GetPointerData(kMouseRightId, right, true);
    // Must follow the left record's raycast, since the hit is copied along with position, delta
    // and scroll.
    CopyFromTo(*left, *right);
    right->button = InputButton::Right;
    Ref<PointerEventData> middle;
    GetPointerData(kMouseMiddleId, middle, true);
    CopyFromTo(*left, *middle);
    middle->button = InputButton::Middle;

    m_MouseState.SetButtonState(InputButton::Left, StateForMouseButton(0), left);
    m_MouseState.SetButtonState(InputButton::Right, StateForMouseButton(1), right);
    m_MouseState.SetButtonState(InputButton::Middle, StateForMouseButton(2), middle);
    return m_MouseState;
}

bool PointerInputModule::ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold, bool useDragThreshold)
{
    if (!useDragThreshold)
        return true;
    // Compares squares to avoid a square root. With a threshold of 5, a move of (3, 4) gives 25 >=
    // 25 and starts the drag; (3, 3) gives 18 and does not.
    return (pressPos - currentPos).sqrMagnitude() >= threshold * threshold;
}

void PointerInputModule::ProcessMove(const Ref<PointerEventData>& pointerEvent)
{
    // Over nothing the hit object is null, which takes the pointer out of what it was over.
    HandlePointerExitAndEnter(pointerEvent, pointerEvent->pointerCurrentRaycast.gameObject());
}

// Begins a drag once the pointer is far enough from its press position, then sends a drag event on
// each call in which the pointer moved. A resting pointer sends nothing, even in mid-drag.
void PointerInputModule::ProcessDrag(const Ref<PointerEventData>& pointerEvent)
{
    if (!pointerEvent->IsPointerMoving())
        return;
    const Ref<BaseEventData> data = pointerEvent;
    if (pointerEvent->pointerDrag != nullptr && !pointerEvent->dragging &&
        ShouldStartDrag(pointerEvent->pressPosition, pointerEvent->position, float(eventSystem()->pixelDragThreshold()),
                        pointerEvent->useDragThreshold))
    {
        ExecuteEvents::Execute(pointerEvent->pointerDrag, data, ExecuteEvents::beginDragHandler());
        pointerEvent->dragging = true;
    }
    // Reads pointerDrag again because the begin-drag handler receives this record and may have
    // changed it.
    if (pointerEvent->dragging && pointerEvent->pointerDrag != nullptr)
    {
        // When another object than the pressed one is dragged, the press ends here: it gets its
        // pointer-up and can no longer be clicked. If both are the same object the press stays,
        // and a release over it can still click.
        if (!DivivUvozev::Object::CompareBaseObjects(pointerEvent->pointerPress(), pointerEvent->pointerDrag))
        {
            ExecuteEvents::Execute(pointerEvent->pointerPress(), data, ExecuteEvents::pointerUpHandler());
            pointerEvent->eligibleForClick = false;
            pointerEvent->set_pointerPress(nullptr);
            pointerEvent->rawPointerPress = nullptr;
        }
        ExecuteEvents::Execute(pointerEvent->pointerDrag, data, ExecuteEvents::dragHandler());
    }
}

// Clears the selection when the object under the pointer leads to a different select handler than
// the selected object. It selects nothing new itself.
void PointerInputModule::DeselectIfSelectionChanged(const Ref<GameObject>& currentOverGo, const Ref<BaseEventData>& pointerEvent)
{
    Ref<GameObject> selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(currentOverGo);
    if (!DivivUvozev::Object::CompareBaseObjects(selectHandler, eventSystem()->currentSelectedGameObject()))
        eventSystem()->SetSelectedGameObject(nullptr, pointerEvent);
}

void PointerInputModule::ClearSelection()
{
    Ref<BaseEventData> baseEventData = GetBaseEventData();
    // Exit handlers may not reach back into the map while it is walked.
    PointerRecords records = m_PointerData;
    for (auto& [id, record] : records)
        if (record != nullptr)
            HandlePointerExitAndEnter(record, nullptr);
    // Forgotten pointers get new records at their next update, so a finger still down is then
    // reported as pressed again.
    m_PointerData.Clear();
    eventSystem()->SetSelectedGameObject(nullptr, baseEventData);
}

// Starts a press from the record's current position and hit, which must be up to date. It settles
// the press object, click count and drag candidate that ProcessDrag and ReleaseClickAndDrag use
// later.
void PointerInputModule::BeginPress(const Ref<PointerEventData>& pointerEvent, const Ref<GameObject>& currentOverGo, bool enterFirst)
{
    const Ref<BaseEventData> data = pointerEvent;
    pointerEvent->eligibleForClick = true;
    // A zero delta also makes a ProcessDrag later in the same frame return early, unless a handler
    // changes it.
    pointerEvent->delta = Vector2();
    pointerEvent->dragging = false;
    pointerEvent->useDragThreshold = true;
    // ShouldStartDrag measures the distance from this point.
    pointerEvent->pressPosition = pointerEvent->position;
    pointerEvent->pointerPressRaycast = pointerEvent->pointerCurrentRaycast;
    DeselectIfSelectionChanged(currentOverGo, data);
    if (enterFirst && !DivivUvozev::Object::CompareBaseObjects(pointerEvent->pointerEnter, currentOverGo))
    {
        HandlePointerExitAndEnter(pointerEvent, currentOverGo);
        // Recorded here so that the pointer-down handlers already see the object as entered.
        pointerEvent->pointerEnter = currentOverGo;
    }
    Ref<GameObject> newPressed = ExecuteEvents::ExecuteHierarchy(currentOverGo, data, ExecuteEvents::pointerDownHandler());
    // If nothing took the pointer-down, the click handler becomes the press object, so an object
    // that handles only clicks can still match at the release.
    if (newPressed == nullptr)
        newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
    const float time = Time::unscaledTime();
    // Runs before set_pointerPress, which replaces lastPress, and before clickTime is renewed.
    // Presses of one object at 1.0 s and 1.2 s count 1 and 2; a third at 1.6 s comes 0.4 s later
    // and starts again at 1.
    if (DivivUvozev::Object::CompareBaseObjects(newPressed, pointerEvent->lastPress()))
        pointerEvent->clickCount = time - pointerEvent->clickTime < kMultiClickSeconds ? pointerEvent->clickCount + 1 : 1;
    else
        pointerEvent->clickCount = 1;
    pointerEvent->set_pointerPress(newPressed);
    pointerEvent->rawPointerPress = currentOverGo;
    pointerEvent->clickTime = time;
    // Looked up separately from the press object, so the two may differ; ProcessDrag handles that
    // case.
    pointerEvent->pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(currentOverGo);
    if (pointerEvent->pointerDrag != nullptr)
        ExecuteEvents::Execute(pointerEvent->pointerDrag, data, ExecuteEvents::initializePotentialDrag());
}

// Ends a press in a fixed order: pointer-up, then click or drop, then end-drag. The fields are
// cleared only after the events that need them.
void PointerInputModule::ReleaseClickAndDrag(const Ref<PointerEventData>& pointerEvent, const Ref<GameObject>& currentOverGo)
{
    const Ref<BaseEventData> data = pointerEvent;
    ExecuteEvents::Execute(pointerEvent->pointerPress(), data, ExecuteEvents::pointerUpHandler());
    Ref<GameObject> clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(currentOverGo);
    // A click needs the release to be over an object whose click handler is the pressed one.
    // Pressing A and releasing over B gives no click.
    if (DivivUvozev::Object::CompareBaseObjects(pointerEvent->pointerPress(), clickHandler) &&
        pointerEvent->eligibleForClick)
        ExecuteEvents::Execute(pointerEvent->pointerPress(), data, ExecuteEvents::pointerClickHandler());
    else if (pointerEvent->pointerDrag != nullptr)
        ExecuteEvents::ExecuteHierarchy(currentOverGo, data, ExecuteEvents::dropHandler());
    pointerEvent->eligibleForClick = false;
    // Moves the pressed object into lastPress, where the next BeginPress looks for a multi-click.
    pointerEvent->set_pointerPress(nullptr);
    pointerEvent->rawPointerPress = nullptr;
    // Sent only if the drag really began; a candidate that never passed the threshold gets no
    // end-drag.
    if (pointerEvent->pointerDrag != nullptr && pointerEvent->dragging)
        ExecuteEvents::Execute(pointerEvent->pointerDrag, data, ExecuteEvents::endDragHandler());
    pointerEvent->dragging = false;
    pointerEvent->pointerDrag = nullptr;
}

Ref<System::String> PointerInputModule::ToString()
{
    std::string text = "<b>Pointer Input Module of type: </b>" + GetClass()->FullName() + "\n";
    for (auto& [id, record] : m_PointerData)
        if (record != nullptr)
            text += "<B>Pointer:</b> " + std::to_string(id) + "\n" + record->ToString()->ToUTF8() + "\n";
    return System::String::New(text);
}

void PointerInputModule::DescribeScriptClass(ScriptRuntime::ClassBuilder<PointerInputModule>& b)
{
    // Marked abstract: concrete modules such as StandaloneInputModule derive from it.
    b.Name("DivivUvozev.EventSystems", "PointerInputModule").Base<BaseInputModule>().Flags(ScriptRuntime::kClassAbstract);
}
} // namespace DivivUvozev::EventSystems
