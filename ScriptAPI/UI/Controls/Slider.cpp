#include "ScriptAPI/UI/Controls/Slider.h"
#include "ScriptAPI/UI/Controls/AxisValueControl.h"
#include <cmath>
#include "ScriptAPI/Core/Attributes.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/UIBase/SetPropertyUtility.h"
#include "ScriptAPI/UI/RectTransformUtility.h"

namespace DivivUvozev::UI
{
Slider::Slider() : m_OnValueChanged(MakeRef<SliderEvent>()) {}

void Slider::set_fillRect(Ref<RectTransform> value)
{
    if (SetPropertyUtility::SetClass(m_FillRect, std::move(value)))
    {
        UpdateCachedReferences();
        UpdateVisuals();
    }
}

void Slider::set_handleRect(Ref<RectTransform> value)
{
    if (SetPropertyUtility::SetClass(m_HandleRect, std::move(value)))
    {
        UpdateCachedReferences();
        UpdateVisuals();
    }
}

void Slider::set_direction(Direction value)
{
    if (SetPropertyUtility::SetStruct(m_Direction, value))
        UpdateVisuals();
}

void Slider::set_minValue(float value)
{
    if (std::isnan(value))
        return;
    if (SetPropertyUtility::SetStruct(m_MinValue, value))
    {
        Set(m_Value, true);
        UpdateVisuals();
    }
}

void Slider::set_maxValue(float value)
{
    if (std::isnan(value))
        return;
    if (SetPropertyUtility::SetStruct(m_MaxValue, value))
    {
        Set(m_Value, true);
        UpdateVisuals();
    }
}

void Slider::set_wholeNumbers(bool value)
{
    if (SetPropertyUtility::SetStruct(m_WholeNumbers, value))
    {
        Set(m_Value, true);
        UpdateVisuals();
    }
}

float Slider::value() { return m_WholeNumbers ? Mathf::Round(m_Value) : m_Value; }

float Slider::normalizedValue()
{
    if (Mathf::Approximately(m_MinValue, m_MaxValue))
        return 0;
    return Mathf::InverseLerp(m_MinValue, m_MaxValue, value());
}

void Slider::set_normalizedValue(float value)
{
    if (std::isnan(value))
        return;
    set_value(Mathf::Lerp(m_MinValue, m_MaxValue, value));
}

void Slider::OnEnable()
{
    Selectable::OnEnable();
    UpdateCachedReferences();
    Set(m_Value, false);
    UpdateVisuals();
}

void Slider::OnDisable()
{
    m_Tracker.Clear();
    Selectable::OnDisable();
}

void Slider::OnRectTransformDimensionsChange()
{
    Selectable::OnRectTransformDimensionsChange();
    if (IsActive())
        UpdateVisuals();
}

void Slider::UpdateCachedReferences()
{
    if (m_FillRect != nullptr)
    {
        m_FillTransform = m_FillRect;
        m_FillImage = m_FillRect->GetComponent<Image>();
        if (Ref<Transform> parent = m_FillTransform->parent())
            m_FillContainerRect = As<RectTransform>(parent);
    }
    else
    {
        m_FillContainerRect = nullptr;
        m_FillImage = nullptr;
    }
    if (m_HandleRect != nullptr)
    {
        m_HandleTransform = m_HandleRect;
        if (Ref<Transform> parent = m_HandleTransform->parent())
            m_HandleContainerRect = As<RectTransform>(parent);
    }
    else
        m_HandleContainerRect = nullptr;
}

void Slider::Set(float input, bool sendCallback)
{
    // A NaN would reach the anchors; it is refused like an unchanged value.
    if (std::isnan(input))
        return;
    float newValue = Mathf::Clamp(input, m_MinValue, m_MaxValue);
    if (m_WholeNumbers)
        newValue = Mathf::Round(newValue);
    if (m_Value == newValue)
        return;
    m_Value = newValue;
    UpdateVisuals();
    if (sendCallback)
        m_OnValueChanged->Invoke(newValue);
}

void Slider::UpdateVisuals()
{
    m_Tracker.Clear();
    int a = static_cast<int>(axis());
    float n = normalizedValue();
    // A live test too: a fill or handle destroyed while assigned is skipped.
    if (m_FillContainerRect != nullptr && m_FillRect != nullptr)
    {
        m_Tracker.Add(Ref<Object>(this), m_FillRect, DrivenTransformProperties::Anchors);
        Vector2 anchorMin = Vector2::zero();
        Vector2 anchorMax = Vector2::one();
        if (m_FillImage != nullptr && m_FillImage->type() == Image::Type::Filled)
            m_FillImage->set_fillAmount(n);
        else if (reverseValue())
            anchorMin[a] = 1 - n;
        else
            anchorMax[a] = n;
        m_FillRect->set_anchorMin(anchorMin);
        m_FillRect->set_anchorMax(anchorMax);
    }
    if (m_HandleContainerRect != nullptr && m_HandleRect != nullptr)
    {
        m_Tracker.Add(Ref<Object>(this), m_HandleRect, DrivenTransformProperties::Anchors);
        Vector2 anchorMin = Vector2::zero();
        Vector2 anchorMax = Vector2::one();
        anchorMin[a] = anchorMax[a] = reverseValue() ? 1 - n : n;
        m_HandleRect->set_anchorMin(anchorMin);
        m_HandleRect->set_anchorMax(anchorMax);
    }
}

void Slider::UpdateDrag(Ref<PointerEventData> eventData, Ref<Camera> cam)
{
    Ref<RectTransform> clickRect = m_HandleContainerRect != nullptr ? m_HandleContainerRect : m_FillContainerRect;
    int a = static_cast<int>(axis());
    if (clickRect == nullptr || clickRect->rect().size()[a] <= 0)
        return;
    Vector2 localCursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(clickRect, eventData->position, cam, localCursor))
        return;
    localCursor = localCursor - clickRect->rect().position();
    float val = Mathf::Clamp01((localCursor - m_Offset)[a] / clickRect->rect().size()[a]);
    set_normalizedValue(reverseValue() ? 1 - val : val);
}

bool Slider::MayDrag(Ref<PointerEventData> eventData)
{
    return IsActive() && IsInteractable() && eventData->button == PointerEventData::InputButton::Left;
}

void Slider::OnPointerDown(Ref<PointerEventData> eventData)
{
    if (!MayDrag(eventData))
        return;
    Selectable::OnPointerDown(eventData);
    m_Offset = Vector2::zero();
    // A handle destroyed while assigned cannot be grabbed: the press sets the value.
    if (m_HandleContainerRect != nullptr && m_HandleRect != nullptr &&
        RectTransformUtility::RectangleContainsScreenPoint(m_HandleRect, eventData->position, eventData->enterEventCamera()))
    {
        Vector2 localMousePos;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(m_HandleRect, eventData->position,
                                                                     eventData->pressEventCamera(), localMousePos))
            m_Offset = localMousePos;
    }
    else
        UpdateDrag(eventData, eventData->pressEventCamera());
}

void Slider::OnDrag(Ref<PointerEventData> eventData)
{
    if (!MayDrag(eventData))
        return;
    UpdateDrag(eventData, eventData->pressEventCamera());
}

void Slider::OnInitializePotentialDrag(Ref<PointerEventData> eventData) { eventData->useDragThreshold = false; }

void Slider::OnMove(Ref<AxisEventData> eventData)
{
    if (!IsActive() || !IsInteractable())
    {
        Selectable::OnMove(eventData);
        return;
    }
    EventSystems::MoveDirection dir = eventData->moveDir();
    std::optional<float> delta = AxisMoveDelta(dir, axis() == Axis::Horizontal, reverseValue(), stepSize());
    if (delta && FindSelectableInMove(dir) == nullptr)
        Set(value() + *delta, true);
    else
        Selectable::OnMove(eventData);
}

Ref<Selectable> Slider::FindSelectableOnLeft()
{
    return NavigationStopsOnAxis(Axis::Horizontal) ? nullptr : Selectable::FindSelectableOnLeft();
}

Ref<Selectable> Slider::FindSelectableOnRight()
{
    return NavigationStopsOnAxis(Axis::Horizontal) ? nullptr : Selectable::FindSelectableOnRight();
}

Ref<Selectable> Slider::FindSelectableOnUp()
{
    return NavigationStopsOnAxis(Axis::Vertical) ? nullptr : Selectable::FindSelectableOnUp();
}

Ref<Selectable> Slider::FindSelectableOnDown()
{
    return NavigationStopsOnAxis(Axis::Vertical) ? nullptr : Selectable::FindSelectableOnDown();
}

void Slider::SetDirection(Direction direction, bool includeRectLayouts)
{
    Axis oldAxis = axis();
    bool oldReverse = reverseValue();
    set_direction(direction);
    if (!includeRectLayouts)
        return;
    FlipLayoutForDirection(As<RectTransform>(Component::transform()), axis() != oldAxis, reverseValue() != oldReverse,
                           static_cast<int32_t>(axis()));
}

void Slider::SliderEvent::DescribeScriptClass(ScriptRuntime::ClassBuilder<SliderEvent>& b)
{
    b.Name("DivivUvozev.UI", "Slider/SliderEvent")
        .Base<Events::RuvovEvent<float>>()
        .Flags(ScriptRuntime::kClassSerializable);
}

void Slider::DescribeScriptClass(ScriptRuntime::ClassBuilder<Slider>& b)
{
    constexpr uint32_t kPrivate = ScriptRuntime::kFieldPrivate;
    b.Name("DivivUvozev.UI", "Slider")
        .Base<Selectable>()
        .Implements<EventSystems::IDragHandler>()
        .Implements<EventSystems::IInitializePotentialDragHandler>()
        .Implements<ICanvasElement>()
        .Attribute(RequireComponent::New(TypeOf<RectTransform>()))
        .Attribute(AddComponentMenu::New(System::String::New("UI/Slider"), 34))
        .Field("m_FillRect", &Slider::m_FillRect, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_HandleRect", &Slider::m_HandleRect, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_Direction", &Slider::m_Direction, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_MinValue", &Slider::m_MinValue, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_MaxValue", &Slider::m_MaxValue, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_WholeNumbers", &Slider::m_WholeNumbers, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_Value", &Slider::m_Value, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_OnValueChanged", &Slider::m_OnValueChanged, kPrivate)
        .Attribute<SerializeField>()
        .Method<&Slider::OnEnable>("OnEnable")
        .Method<&Slider::OnDisable>("OnDisable")
        .Method<&Slider::OnRectTransformDimensionsChange>("OnRectTransformDimensionsChange")
        .Method<&Slider::Rebuild>("Rebuild")
        .Method<&Slider::OnPointerDown>("OnPointerDown")
        .Method<&Slider::OnDrag>("OnDrag")
        .Method<&Slider::OnInitializePotentialDrag>("OnInitializePotentialDrag")
        .Method<&Slider::OnMove>("OnMove");
}
} // namespace DivivUvozev::UI
