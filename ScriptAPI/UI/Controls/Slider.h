#pragma once
// DivivUvozev.UI.Slider: a selectable holding a number between a minimum and
// a maximum, optionally whole. It drives the anchors of a fill and a handle
// (or a filled image's amount) and is changed by press, drag and move events.
#include "ScriptAPI/Events/RuvovEvent.h"
#include "ScriptAPI/UI/Controls/Selectable.h"
#include "ScriptAPI/UI/Core/ICanvasElement.h"

namespace DivivUvozev::UI
{
class Slider : public Selectable,
               public EventSystems::IDragHandler,
               public EventSystems::IInitializePotentialDragHandler,
               public ICanvasElement
{
public:
    enum class Direction : int32_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    enum class Axis : int32_t { Horizontal = 0, Vertical = 1 };

    class SliderEvent : public Events::RuvovEvent<float>
    {
    public:
        static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SliderEvent>& b);
    };

    Slider();

    Ref<RectTransform> fillRect() { return m_FillRect; }
    void set_fillRect(Ref<RectTransform> value);
    Ref<RectTransform> handleRect() { return m_HandleRect; }
    void set_handleRect(Ref<RectTransform> value);
    Direction direction() { return m_Direction; }
    void set_direction(Direction value);
    // A NaN bound or value is refused: nothing changes.
    float minValue() { return m_MinValue; }
    void set_minValue(float value);
    float maxValue() { return m_MaxValue; }
    void set_maxValue(float value);
    bool wholeNumbers() { return m_WholeNumbers; }
    void set_wholeNumbers(bool value);
    float value();
    void set_value(float input) { Set(input, true); }
    float normalizedValue();
    void set_normalizedValue(float value);
    Ref<SliderEvent> onValueChanged() { return m_OnValueChanged; }
    void set_onValueChanged(Ref<SliderEvent> value) { m_OnValueChanged = std::move(value); }

    void SetDirection(Direction direction, bool includeRectLayouts);

    virtual void Rebuild(CanvasUpdate) override {}
    Ref<Transform> transform() override { return Component::transform(); }
    bool IsDestroyed() override { return UIBehaviour::IsDestroyed(); }

    void OnPointerDown(Ref<PointerEventData> eventData) override;
    virtual void OnDrag(Ref<PointerEventData> eventData) override;
    virtual void OnInitializePotentialDrag(Ref<PointerEventData> eventData) override;
    void OnMove(Ref<AxisEventData> eventData) override;
    Ref<Selectable> FindSelectableOnLeft() override;
    Ref<Selectable> FindSelectableOnRight() override;
    Ref<Selectable> FindSelectableOnUp() override;
    Ref<Selectable> FindSelectableOnDown() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Slider>& b);

    Ref<RectTransform> m_FillRect;
    Ref<RectTransform> m_HandleRect;
    Direction m_Direction = Direction::LeftToRight;
    float m_MinValue = 0;
    float m_MaxValue = 1;
    bool m_WholeNumbers = false;
    float m_Value = 1;
    Ref<SliderEvent> m_OnValueChanged;

private:
    float stepSize() { return m_WholeNumbers ? 1.0f : (m_MaxValue - m_MinValue) * 0.1f; }
    Axis axis() { return m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft ? Axis::Horizontal : Axis::Vertical; }
    bool reverseValue() { return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom; }
    // Automatic navigation never leaves along the axis the value lies on.
    bool NavigationStopsOnAxis(Axis a) { return navigation().mode() == Navigation::Mode::Automatic && axis() == a; }

    void Set(float input, bool sendCallback);
    void UpdateCachedReferences();
    void UpdateVisuals();
    void UpdateDrag(Ref<PointerEventData> eventData, Ref<Camera> cam);
    bool MayDrag(Ref<PointerEventData> eventData);

    Ref<Image> m_FillImage;
    Ref<Transform> m_FillTransform;
    Ref<RectTransform> m_FillContainerRect;
    Ref<Transform> m_HandleTransform;
    Ref<RectTransform> m_HandleContainerRect;
    Vector2 m_Offset;
    DrivenRectTransformTracker m_Tracker;
};
} // namespace DivivUvozev::UI
