#pragma once
// DivivUvozev.UI.ScrollRect: moves a content rectangle inside its own view by
// drag (with a rubber band at the edges), the scroll wheel, two optional
// scrollbars and a normalized position; after a drag the content coasts and
// springs back or is clamped by the movement type. Every frame in which the
// position or the boxes changed raises the value event once.
#include <array>
#include "ScriptAPI/Events/RuvovEvent.h"
#include "ScriptAPI/EventSystems/EventInterfaces.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/UIBase/UIBehaviour.h"
#include "ScriptAPI/UI/Controls/Scrollbar.h"
#include "ScriptAPI/UI/Core/ICanvasElement.h"

namespace DivivUvozev::UI
{
class ScrollRect : public EventSystems::UIBehaviour,
                   public EventSystems::IInitializePotentialDragHandler,
                   public EventSystems::IBeginDragHandler,
                   public EventSystems::IDragHandler,
                   public EventSystems::IEndDragHandler,
                   public EventSystems::IScrollHandler,
                   public ICanvasElement
{
public:
    enum class MovementType : int32_t { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    using PointerEventData = EventSystems::PointerEventData;

    class ScrollRectEvent : public Events::RuvovEvent<Vector2>
    {
    public:
        static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ScrollRectEvent>& b);
    };

    ScrollRect();

    Ref<RectTransform> content() { return m_Content; }
    void set_content(Ref<RectTransform> value) { m_Content = std::move(value); }
    bool horizontal() { return m_Horizontal; }
    void set_horizontal(bool value) { m_Horizontal = value; }
    bool vertical() { return m_Vertical; }
    void set_vertical(bool value) { m_Vertical = value; }
    MovementType movementType() { return m_MovementType; }
    void set_movementType(MovementType value) { m_MovementType = value; }
    float elasticity() { return m_Elasticity; }
    void set_elasticity(float value) { m_Elasticity = value; }
    bool inertia() { return m_Inertia; }
    void set_inertia(bool value) { m_Inertia = value; }
    float decelerationRate() { return m_DecelerationRate; }
    void set_decelerationRate(float value) { m_DecelerationRate = value; }
    float scrollSensitivity() { return m_ScrollSensitivity; }
    void set_scrollSensitivity(float value) { m_ScrollSensitivity = value; }
    Ref<Scrollbar> horizontalScrollbar() { return m_HorizontalScrollbar; }
    void set_horizontalScrollbar(Ref<Scrollbar> value);
    Ref<Scrollbar> verticalScrollbar() { return m_VerticalScrollbar; }
    void set_verticalScrollbar(Ref<Scrollbar> value);
    Ref<ScrollRectEvent> onValueChanged() { return m_OnValueChanged; }
    void set_onValueChanged(Ref<ScrollRectEvent> value) { m_OnValueChanged = std::move(value); }
    Vector2 velocity() { return m_Velocity; }
    void set_velocity(Vector2 value) { m_Velocity = value; }
    // 0 with the content's left (bottom) edge at the view's, 1 with its right
    // (top) edge at the view's; not clamped. NaN is refused.
    Vector2 normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void set_normalizedPosition(Vector2 value);
    float horizontalNormalizedPosition();
    void set_horizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float verticalNormalizedPosition();
    void set_verticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    bool IsActive() override;
    virtual void StopMovement() { m_Velocity = Vector2::zero(); }
    // Only the PostLayout stage: bounds, scrollbars and the reported state.
    virtual void Rebuild(CanvasUpdate executing) override;
    Ref<Transform> transform() override { return Component::transform(); }
    bool IsDestroyed() override { return UIBehaviour::IsDestroyed(); }

    virtual void OnScroll(Ref<PointerEventData> data) override;
    virtual void OnInitializePotentialDrag(Ref<PointerEventData>) override { m_Velocity = Vector2::zero(); }
    virtual void OnBeginDrag(Ref<PointerEventData> eventData) override;
    virtual void OnEndDrag(Ref<PointerEventData> eventData) override;
    virtual void OnDrag(Ref<PointerEventData> eventData) override;
    // The per-frame step on unscaled time: spring back, coast, measure a drag.
    virtual void LateUpdate();

    void OnEnable() override;
    void OnDisable() override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ScrollRect>& b);

    Ref<RectTransform> m_Content;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    MovementType m_MovementType = MovementType::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;
    float m_ScrollSensitivity = 1.0f;
    Ref<Scrollbar> m_HorizontalScrollbar;
    Ref<Scrollbar> m_VerticalScrollbar;
    Ref<ScrollRectEvent> m_OnValueChanged;

protected:
    Ref<RectTransform> viewRect();
    // Keeps the current coordinate on an axis that may not move; writes no NaN.
    virtual void SetContentAnchoredPosition(Vector2 position);

private:
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    void SetNormalizedPosition(float value, int axis);
    void EnsureLayoutHasRebuilt();
    void UpdateScrollbars(Vector2 offset);
    void UpdatePrevData();
    void UpdateBounds();
    Bounds GetBounds();
    Vector2 CalculateOffset(Vector2 delta);
    static float RubberDelta(float overStretching, float viewSize);
    Events::BoundMethod ScrollbarListener(bool horizontal);
    void ListenTo(const Ref<Scrollbar>& scrollbar, bool horizontal, bool add);

    Vector2 m_PointerStartLocalCursor;
    Vector2 m_ContentStartPosition;
    Ref<RectTransform> m_ViewRect;
    Bounds m_ContentBounds;
    Bounds m_ViewBounds;
    Vector2 m_Velocity;
    bool m_Dragging = false;
    Vector2 m_PrevPosition;
    Bounds m_PrevContentBounds;
    Bounds m_PrevViewBounds;
    bool m_HasRebuiltLayout = false;
    System::ArrayOf<Vector3> m_Corners;
};
} // namespace DivivUvozev::UI
