#pragma once
// DivivUvozev.UI.Scrollbar: a selectable whose handle slides inside its
// parent. Its value runs from 0 to 1, optionally in steps, and its size is
// the handle's share of the track. It is dragged by the handle, pages towards
// a pointer held on the track, and steps with move events.
#include "ScriptAPI/Events/RuvovEvent.h"
#include "ScriptAPI/UI/Controls/Selectable.h"
#include "ScriptAPI/UI/Core/ICanvasElement.h"

namespace DivivUvozev::UI
{
class Scrollbar : public Selectable,
                  public EventSystems::IBeginDragHandler,
                  public EventSystems::IDragHandler,
                  public EventSystems::IInitializePotentialDragHandler,
                  public ICanvasElement
{
public:
    enum class Direction : int32_t { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    enum class Axis : int32_t { Horizontal = 0, Vertical = 1 };

    class ScrollEvent : public Events::RuvovEvent<float>
    {
    public:
        static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ScrollEvent>& b);
    };

    Scrollbar();

    Ref<RectTransform> handleRect() { return m_HandleRect; }
    void set_handleRect(Ref<RectTransform> value);
    Direction direction() { return m_Direction; }
    void set_direction(Direction value);
    // The stored value rounded to the nearest step when there are steps.
    float value();
    // NaN is refused: nothing changes.
    void set_value(float input) { Set(input, true); }
    float size() { return m_Size; }
    void set_size(float value);
    int32_t numberOfSteps() { return m_NumberOfSteps; }
    void set_numberOfSteps(int32_t value);
    Ref<ScrollEvent> onValueChanged() { return m_OnValueChanged; }
    void set_onValueChanged(Ref<ScrollEvent> value) { m_OnValueChanged = std::move(value); }

    void SetDirection(Direction direction, bool includeRectLayouts);

    virtual void Rebuild(CanvasUpdate) override {}
    Ref<Transform> transform() override { return Component::transform(); }
    bool IsDestroyed() override { return UIBehaviour::IsDestroyed(); }

    void OnPointerDown(Ref<PointerEventData> eventData) override;
    void OnPointerUp(Ref<PointerEventData> eventData) override;
    virtual void OnBeginDrag(Ref<PointerEventData> eventData) override;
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

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Scrollbar>& b);

    Ref<RectTransform> m_HandleRect;
    Direction m_Direction = Direction::LeftToRight;
    float m_Value = 1;
    float m_Size = 0.2f;
    int32_t m_NumberOfSteps = 0;
    Ref<ScrollEvent> m_OnValueChanged;

protected:
    // Pages one size towards the held pointer each frame, at the end of the frame.
    Ref<System::Collections::IEnumerator> ClickRepeat(Ref<PointerEventData> eventData);

private:
    float stepSize() { return m_NumberOfSteps > 1 ? 1.0f / static_cast<float>(m_NumberOfSteps - 1) : 0.1f; }
    Axis axis() { return m_Direction == Direction::LeftToRight || m_Direction == Direction::RightToLeft ? Axis::Horizontal : Axis::Vertical; }
    bool reverseValue() { return m_Direction == Direction::RightToLeft || m_Direction == Direction::TopToBottom; }
    // Automatic navigation never leaves along the axis the value lies on.
    bool NavigationStopsOnAxis(Axis a) { return navigation().mode() == Navigation::Mode::Automatic && axis() == a; }

    void Set(float input, bool sendCallback);
    void UpdateCachedReferences();
    void UpdateVisuals();
    void UpdateDrag(Ref<PointerEventData> eventData);
    bool MayDrag(Ref<PointerEventData> eventData);

    Ref<RectTransform> m_ContainerRect;
    Vector2 m_Offset;
    DrivenRectTransformTracker m_Tracker;
    Ref<Coroutine> m_PointerDownRepeat;
    bool isPointerDownAndNotDragging = false;
};
} // namespace DivivUvozev::UI
