/*
 * Shows a value from 0 to 1 as a handle inside its parent rectangle and turns pointer and move
 * input back into that value. Holding the pointer beside the handle pages it through a coroutine,
 * dragging maps the cursor to a position, and move events step it. Set clamps the number, redraws
 * and raises the event, while UpdateVisuals turns value, size and direction into the handle's
 * anchors. Both drawing and dragging rely on the cached container, which has to be refreshed
 * whenever the handle changes.
 */
#include "ScriptAPI/UI/Controls/Scrollbar.h"
#include "ScriptAPI/UI/Controls/AxisValueControl.h"
#include <cmath>
#include "ScriptAPI/Core/Attributes.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/UIBase/SetPropertyUtility.h"
#include "ScriptAPI/UI/RectTransformUtility.h"

namespace DivivUvozev::UI
{
Scrollbar::Scrollbar() : m_OnValueChanged(MakeRef<ScrollEvent>()) {}

void Scrollbar::set_handleRect(Ref<RectTransform> value)
{
    if (SetPropertyUtility::SetClass(m_HandleRect, std::move(value)))
    {
        // The container comes from the new handle's parent, so it must be looked up before the
        // anchors are drawn.
        UpdateCachedReferences();
        UpdateVisuals();
    }
}

void Scrollbar::set_direction(Direction value)
{
    if (SetPropertyUtility::SetStruct(m_Direction, value))
        UpdateVisuals();
}

// Rounds on reading; m_Value itself stays unrounded. Five steps make four intervals, so a stored
// 0.3 gives round(1.2) / 4 = 0.25. With a step count of 1 or less the value is continuous.
float Scrollbar::value()
{
    if (m_NumberOfSteps > 1)
    {
        float steps = static_cast<float>(m_NumberOfSteps - 1);
        return Mathf::Round(m_Value * steps) / steps;
    }
    return m_Value;
}

void Scrollbar::set_size(float value)
{
    // NaN is refused because the size goes straight into the handle's anchors. Clamping comes
    // before the comparison, so 1.5 on a full-size handle changes nothing.
    if (std::isnan(value))
        return;
    if (SetPropertyUtility::SetStruct(m_Size, Mathf::Clamp01(value)))
        UpdateVisuals();
}

void Scrollbar::set_numberOfSteps(int32_t value)
{
    if (SetPropertyUtility::SetStruct(m_NumberOfSteps, value))
    {
        // Setting the same number again raises the event if the new step count rounds it to
        // something else. The redraw follows in any case, because Set returns early when the
        // number already lies on a step, though the handle may be drawn at an old one.
        Set(m_Value, true);
        UpdateVisuals();
    }
}

void Scrollbar::OnEnable()
{
    Selectable::OnEnable();
    UpdateCachedReferences();
    // Brings a loaded value into range without telling listeners. Set does not draw if the value
    // is unchanged, hence the separate redraw.
    Set(m_Value, false);
    UpdateVisuals();
}

void Scrollbar::OnDisable()
{
    // Gives up the hold on the handle's anchors while the bar is disabled.
    m_Tracker.Clear();
    Selectable::OnDisable();
}

void Scrollbar::OnRectTransformDimensionsChange()
{
    Selectable::OnRectTransformDimensionsChange();
    // An inactive bar must not draw, as UpdateVisuals would claim the anchors that OnDisable has
    // released.
    if (IsActive())
        UpdateVisuals();
}

// Without a handle, or with one that has no parent, the container becomes null, and drawing and
// dragging then do nothing.
void Scrollbar::UpdateCachedReferences()
{
    Ref<Transform> parent = m_HandleRect != nullptr ? m_HandleRect->parent() : nullptr;
    m_ContainerRect = parent != nullptr ? As<RectTransform>(parent) : nullptr;
}

void Scrollbar::Set(float input, bool sendCallback)
{
    // A NaN would reach the handle's anchors; it is refused like an unchanged value.
    if (std::isnan(input))
        return;
    // The old stored number is compared with the new rounded one. With five steps, 0.25 stored and
    // 0.3 given, value() is still 0.25, so nothing is drawn or raised, but 0.3 is now stored.
    float currentValue = m_Value;
    m_Value = Mathf::Clamp01(input);
    if (currentValue == value())
        return;
    // The handle is moved first, so listeners find it already in its new place.
    UpdateVisuals();
    if (sendCallback)
        m_OnValueChanged->Invoke(value());
}

void Scrollbar::UpdateVisuals()
{
    // Cleared ahead of the null check, so a handle that was replaced or removed is released too.
    m_Tracker.Clear();
    // A handle destroyed while assigned is skipped.
    if (m_ContainerRect == nullptr || m_HandleRect == nullptr)
        return;
    m_Tracker.Add(Ref<Object>(this), m_HandleRect, DrivenTransformProperties::Anchors);
    int a = static_cast<int>(axis());
    // The handle travels over what its size leaves free: value 0.5 and size 0.2 give anchors 0.4
    // to 0.6. A reversed bar counts from the far end, so value 0.25 gives 0.6 to 0.8. On the other
    // axis the anchors span the whole container.
    float movement = value() * (1 - m_Size);
    Vector2 anchorMin = Vector2::zero();
    Vector2 anchorMax = Vector2::one();
    if (reverseValue())
    {
        anchorMin[a] = 1 - movement - m_Size;
        anchorMax[a] = 1 - movement;
    }
    else
    {
        anchorMin[a] = movement;
        anchorMax[a] = movement + m_Size;
    }
    m_HandleRect->set_anchorMin(anchorMin);
    m_HandleRect->set_anchorMax(anchorMax);
}

bool Scrollbar::MayDrag(Ref<PointerEventData> eventData)
{
    return IsActive() && IsInteractable() && eventData->button == PointerEventData::InputButton::Left;
}

void Scrollbar::OnPointerDown(Ref<PointerEventData> eventData)
{
    if (!MayDrag(eventData))
        return;
    Selectable::OnPointerDown(eventData);
    // Set before the coroutine starts, because ClickRepeat tests it first and would end at once.
    isPointerDownAndNotDragging = true;
    m_PointerDownRepeat = StartCoroutine(ClickRepeat(eventData));
}

void Scrollbar::OnPointerUp(Ref<PointerEventData> eventData)
{
    Selectable::OnPointerUp(eventData);
    // Cleared whatever the button or state, so that the repeat loop cannot outlive the press.
    isPointerDownAndNotDragging = false;
}

// Moves the value by one handle size per frame towards the pointer and pauses while the pointer is
// over the handle. With value 0.5 and size 0.2, a press on the low side gives 0.3. Releasing or
// starting a drag ends the loop at its next test.
Ref<System::Collections::IEnumerator> Scrollbar::ClickRepeat(Ref<PointerEventData> eventData)
{
    while (isPointerDownAndNotDragging)
    {
        if (!RectTransformUtility::RectangleContainsScreenPoint(m_HandleRect, eventData->position,
                                                                eventData->enterEventCamera()))
        {
            Vector2 localMousePos;
            if (RectTransformUtility::ScreenPointToLocalPointInRectangle(m_HandleRect, eventData->position,
                                                                         eventData->pressEventCamera(), localMousePos))
            {
                float axisCoordinate = axis() == Axis::Horizontal ? localMousePos.x : localMousePos.y;
                // The side is judged from the handle's own origin; on a reversed bar a smaller
                // coordinate means a higher value, so the side is swapped.
                bool towardsLow = axisCoordinate < 0;
                if (reverseValue())
                    towardsLow = !towardsLow;
                set_value(towardsLow ? value() - size() : value() + size());
            }
        }
        co_yield MakeRef<WaitForEndOfFrame>();
    }
    // Ending here ends the coroutine kept in m_PointerDownRepeat.
}

void Scrollbar::OnBeginDrag(Ref<PointerEventData> eventData)
{
    // Comes before the checks, so paging stops even if the drag itself is refused.
    isPointerDownAndNotDragging = false;
    if (!MayDrag(eventData) || m_ContainerRect == nullptr)
        return;
    // Remembers where the handle was gripped, measured from its centre, so it does not jump under
    // the cursor. A drag that begins beside the handle keeps zero and centres the handle on the
    // cursor.
    m_Offset = Vector2::zero();
    Vector2 localMousePos;
    if (RectTransformUtility::RectangleContainsScreenPoint(m_HandleRect, eventData->position, eventData->enterEventCamera()) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(m_HandleRect, eventData->position,
                                                                 eventData->pressEventCamera(), localMousePos))
        m_Offset = localMousePos - m_HandleRect->rect().center();
}

void Scrollbar::OnDrag(Ref<PointerEventData> eventData)
{
    if (!MayDrag(eventData) || m_ContainerRect == nullptr)
        return;
    UpdateDrag(eventData);
}

void Scrollbar::UpdateDrag(Ref<PointerEventData> eventData)
{
    if (eventData->button != PointerEventData::InputButton::Left || m_ContainerRect == nullptr || m_HandleRect == nullptr)
        return;
    Vector2 localCursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(m_ContainerRect, eventData->position,
                                                                  eventData->pressEventCamera(), localCursor))
        return;
    Rect container = m_ContainerRect->rect();
    Vector2 handleCenterRelativeToContainerCorner = localCursor - m_Offset - container.position();
    // Steps back from the handle's centre to its low corner, using the part of its size that comes
    // from the anchors, without sizeDelta.
    Vector2 handleCorner =
        handleCenterRelativeToContainerCorner - (m_HandleRect->rect().size() - m_HandleRect->sizeDelta()) * 0.5f;
    float parentSize = axis() == Axis::Horizontal ? container.width() : container.height();
    // The value is the corner's share of the free length. Container 200 and size 0.2 leave 160; a
    // handle 40 wide centred at 100 has its corner at 80, which gives 0.5. A full-size handle has
    // no free length, so it stops here before the division.
    float remainingSize = parentSize * (1 - m_Size);
    if (remainingSize <= 0)
        return;
    switch (m_Direction)
    {
    case Direction::LeftToRight: set_value(handleCorner.x / remainingSize); break;
    case Direction::RightToLeft: set_value(1 - handleCorner.x / remainingSize); break;
    case Direction::BottomToTop: set_value(handleCorner.y / remainingSize); break;
    case Direction::TopToBottom: set_value(1 - handleCorner.y / remainingSize); break;
    }
}

// Without the threshold the handle follows the pointer from its first movement.
void Scrollbar::OnInitializePotentialDrag(Ref<PointerEventData> eventData) { eventData->useDragThreshold = false; }

void Scrollbar::OnMove(Ref<AxisEventData> eventData)
{
    if (!IsActive() || !IsInteractable())
    {
        Selectable::OnMove(eventData);
        return;
    }
    EventSystems::MoveDirection dir = eventData->moveDir();
    std::optional<float> delta = AxisMoveDelta(dir, axis() == Axis::Horizontal, reverseValue(), stepSize());
    // The value steps only if the move yields a delta and no neighbour lies that way; otherwise
    // the base class handles the move.
    if (delta && FindSelectableInMove(dir) == nullptr)
        set_value(value() + *delta);
    else
        Selectable::OnMove(eventData);
}

// In this and the next three lookups, null means no neighbour, which is the condition under which
// OnMove changes the value.
Ref<Selectable> Scrollbar::FindSelectableOnLeft()
{
    return NavigationStopsOnAxis(Axis::Horizontal) ? nullptr : Selectable::FindSelectableOnLeft();
}

Ref<Selectable> Scrollbar::FindSelectableOnRight()
{
    return NavigationStopsOnAxis(Axis::Horizontal) ? nullptr : Selectable::FindSelectableOnRight();
}

Ref<Selectable> Scrollbar::FindSelectableOnUp()
{
    return NavigationStopsOnAxis(Axis::Vertical) ? nullptr : Selectable::FindSelectableOnUp();
}

Ref<Selectable> Scrollbar::FindSelectableOnDown()
{
    return NavigationStopsOnAxis(Axis::Vertical) ? nullptr : Selectable::FindSelectableOnDown();
}

void Scrollbar::SetDirection(Direction direction, bool includeRectLayouts)
{
    // Both are read before the change, as afterwards they describe the new direction. Going from
    // LeftToRight to RightToLeft keeps the axis and swaps just the reversal; going to BottomToTop
    // changes just the axis.
    Axis oldAxis = axis();
    bool oldReverse = reverseValue();
    set_direction(direction);
    if (!includeRectLayouts)
        return;
    FlipLayoutForDirection(As<RectTransform>(Component::transform()), axis() != oldAxis, reverseValue() != oldReverse,
                           static_cast<int32_t>(axis()));
}

void Scrollbar::ScrollEvent::DescribeScriptClass(ScriptRuntime::ClassBuilder<ScrollEvent>& b)
{
    b.Name("DivivUvozev.UI", "Scrollbar/ScrollEvent")
        .Base<Events::RuvovEvent<float>>()
        .Flags(ScriptRuntime::kClassSerializable);
}

// The container, the grip offset and the repeat state are not described as fields; OnEnable looks
// the container up again from the saved handle.
void Scrollbar::DescribeScriptClass(ScriptRuntime::ClassBuilder<Scrollbar>& b)
{
    constexpr uint32_t kPrivate = ScriptRuntime::kFieldPrivate;
    b.Name("DivivUvozev.UI", "Scrollbar")
        .Base<Selectable>()
        .Implements<EventSystems::IBeginDragHandler>()
        .Implements<EventSystems::IDragHandler>()
        .Implements<EventSystems::IInitializePotentialDragHandler>()
        .Implements<ICanvasElement>()
        .Attribute(RequireComponent::New(TypeOf<RectTransform>()))
        .Attribute(AddComponentMenu::New(System::String::New("UI/Scrollbar"), 32))
        .Field("m_HandleRect", &Scrollbar::m_HandleRect, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_Direction", &Scrollbar::m_Direction, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_Value", &Scrollbar::m_Value, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_Size", &Scrollbar::m_Size, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_NumberOfSteps", &Scrollbar::m_NumberOfSteps, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_OnValueChanged", &Scrollbar::m_OnValueChanged, kPrivate)
        .Attribute<SerializeField>()
        .Method<&Scrollbar::OnEnable>("OnEnable")
        .Method<&Scrollbar::OnDisable>("OnDisable")
        .Method<&Scrollbar::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange")
        .Method<&Scrollbar::Rebuild>("Rebuild")
        .Method<&Scrollbar::OnPointerDown>("OnPointerDown")
        .Method<&Scrollbar::OnPointerUp>("OnPointerUp")
        .Method<&Scrollbar::OnBeginDrag>("OnBeginDrag")
        .Method<&Scrollbar::OnDrag>("OnDrag")
        .Method<&Scrollbar::OnInitializePotentialDrag>("OnInitializePotentialDrag")
        .Method<&Scrollbar::OnMove>("OnMove")
        .Method<&Scrollbar::ClickRepeat>("ClickRepeat");
}
} // namespace DivivUvozev::UI
