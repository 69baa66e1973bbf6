/*
 * Keeps a content rectangle within a view by comparing two boxes in the view's local space, which
 * UpdateBounds measures. Drag and wheel input work out a wanted anchored position, CalculateOffset
 * tells how far an edge would be left uncovered, and SetContentAnchoredPosition writes the result.
 * LateUpdate springs back or coasts, measures the drag speed and reports changes to the scrollbars
 * and the value event. Scrollbars feed back through SetNormalizedPosition, which writes the local
 * position directly. The boxes need a finished layout, so EnsureLayoutHasRebuilt comes before them
 * in scrolling, the frame step and normalized writes.
 */
#include "ScriptAPI/UI/Controls/ScrollRect.h"
#include <cmath>
#include <limits>
#include "ScriptAPI/Core/Attributes.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Events/RuvovAction.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/UI/Canvas.h"
#include "ScriptAPI/UI/Core/CanvasUpdateRegistry.h"
#include "ScriptAPI/UI/RectTransformUtility.h"

namespace DivivUvozev::UI
{
namespace
{
// Both coordinates must pass, so one bad axis makes SetContentAnchoredPosition drop the whole
// move.
bool IsFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
} // namespace

// The four-corner array is allocated once here and filled again by GetBounds, which runs several
// times a frame.
ScrollRect::ScrollRect() : m_OnValueChanged(MakeRef<ScrollRectEvent>()), m_Corners(System::ArrayOf<Vector3>::New(4)) {}

// Builds the same target and method for adding and for removing, so that RemoveListener can match
// what AddListener was given. The lookup goes by invoker, not by name; both setters are registered
// with Method in DescribeScriptClass.
Events::BoundMethod ScrollRect::ScrollbarListener(bool horizontal)
{
    ScriptRuntime::Invoker invoker = horizontal ? &ScriptRuntime::InvokeFunction<&ScrollRect::SetHorizontalNormalizedPosition>
                                                : &ScriptRuntime::InvokeFunction<&ScrollRect::SetVerticalNormalizedPosition>;
    return {Ref<System::Object>(this), Events::RuvovAction::FindRegistered(this, invoker)};
}

// A null scrollbar is a valid "none" and is skipped, so callers need no test of their own.
void ScrollRect::ListenTo(const Ref<Scrollbar>& scrollbar, bool horizontal, bool add)
{
    if (scrollbar == nullptr)
        return;
    if (add)
        scrollbar->onValueChanged()->AddListener(ScrollbarListener(horizontal));
    else
        scrollbar->onValueChanged()->RemoveListener(ScrollbarListener(horizontal));
}

void ScrollRect::set_horizontalScrollbar(Ref<Scrollbar> value)
{
    // The old bar is released while the field still refers to it. Once the field is overwritten
    // there is no way back to that bar, and it would go on moving this content.
    ListenTo(m_HorizontalScrollbar, true, false);
    m_HorizontalScrollbar = std::move(value);
    ListenTo(m_HorizontalScrollbar, true, true);
}

void ScrollRect::set_verticalScrollbar(Ref<Scrollbar> value)
{
    ListenTo(m_VerticalScrollbar, false, false);
    m_VerticalScrollbar = std::move(value);
    ListenTo(m_VerticalScrollbar, false, true);
}

// The view is this object's own rectangle, looked up on first use and cached from then on.
Ref<RectTransform> ScrollRect::viewRect()
{
    if (m_ViewRect == nullptr)
        m_ViewRect = As<RectTransform>(Component::transform());
    return m_ViewRect;
}

void ScrollRect::Rebuild(CanvasUpdate executing)
{
    // Earlier stages are ignored because the rectangles can still change until layout is done.
    if (executing != CanvasUpdate::PostLayout)
        return;
    UpdateBounds();
    UpdateScrollbars(Vector2::zero());
    // Recording the state here makes the layout's own changes the new baseline, so LateUpdate
    // finds no difference and raises no event for them.
    UpdatePrevData();
    m_HasRebuiltLayout = true;
}

void ScrollRect::OnEnable()
{
    UIBehaviour::OnEnable();
    ListenTo(m_HorizontalScrollbar, true, true);
    ListenTo(m_VerticalScrollbar, false, true);
    CanvasUpdateRegistry::RegisterCanvasElementForLayoutRebuild(this);
}

void ScrollRect::OnDisable()
{
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
    ListenTo(m_HorizontalScrollbar, true, false);
    ListenTo(m_VerticalScrollbar, false, false);
    // After the next OnEnable the layout counts as stale again, so EnsureLayoutHasRebuilt forces
    // an update if one is needed before the registered rebuild has come.
    m_HasRebuiltLayout = false;
    UIBehaviour::OnDisable();
}

// The content is part of being active: the scroll and drag handlers test this first and then use
// m_Content without a null check of their own.
bool ScrollRect::IsActive() { return UIBehaviour::IsActive() && m_Content != nullptr; }

// Forces a canvas update if Rebuild has not yet reached PostLayout since enabling. During a
// running layout rebuild it does nothing, as forcing another from inside would re-enter it.
void ScrollRect::EnsureLayoutHasRebuilt()
{
    if (!m_HasRebuiltLayout && !CanvasUpdateRegistry::IsRebuildingLayout())
        Canvas::ForceUpdateCanvases();
}

void ScrollRect::OnScroll(Ref<PointerEventData> data)
{
    if (!IsActive())
        return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    Vector2 delta = data->scrollDelta;
    // The wheel's y is turned round: a positive scrollDelta.y lowers the content's y, which brings
    // its upper part into view.
    delta.y *= -1;
    // With one free axis, the larger of the two deltas drives it, so a sideways wheel still
    // scrolls a vertical list. A delta of (3, 1) is (3, -1) after the sign change and becomes (0,
    // 3). On a tie the axis keeps its own delta.
    if (m_Vertical && !m_Horizontal)
    {
        if (Mathf::Abs(delta.x) > Mathf::Abs(delta.y))
            delta.y = delta.x;
        delta.x = 0;
    }
    if (m_Horizontal && !m_Vertical)
    {
        if (Mathf::Abs(delta.y) > Mathf::Abs(delta.x))
            delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = m_Content->anchoredPosition();
    position = position + delta * m_ScrollSensitivity;
    // Clamped content is pulled back at once. Elastic content may pass the edge here, and
    // LateUpdate springs it back.
    if (m_MovementType == MovementType::Clamped)
        position = position + CalculateOffset(position - m_Content->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::OnBeginDrag(Ref<PointerEventData> eventData)
{
    if (eventData->button != PointerEventData::InputButton::Left || !IsActive())
        return;
    // The cursor and the content position are stored once as the start of the drag; OnDrag
    // measures from this pair.
    UpdateBounds();
    m_PointerStartLocalCursor = Vector2::zero();
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData->position, eventData->pressEventCamera(),
                                                             m_PointerStartLocalCursor);
    m_ContentStartPosition = m_Content->anchoredPosition();
    m_Dragging = true;
}

// No IsActive test here: the drag has to end even if the content was taken away meanwhile, or
// LateUpdate would go on treating it as held. The measured velocity is kept, and with inertia the
// content coasts on it.
void ScrollRect::OnEndDrag(Ref<PointerEventData> eventData)
{
    if (eventData->button != PointerEventData::InputButton::Left)
        return;
    m_Dragging = false;
}

void ScrollRect::OnDrag(Ref<PointerEventData> eventData)
{
    if (eventData->button != PointerEventData::InputButton::Left || !IsActive())
        return;
    Vector2 localCursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData->position,
                                                                  eventData->pressEventCamera(), localCursor))
        return;
    UpdateBounds();
    // The position is worked out from the start of the drag, not from the last event, so
    // rubber-band shortening does not add up from one event to the next.
    Vector2 position = m_ContentStartPosition + (localCursor - m_PointerStartLocalCursor);
    Vector2 offset = CalculateOffset(position - m_Content->anchoredPosition());
    position = position + offset;
    // The offset has just put the content exactly at the edge; the rubber band lets part of the
    // overshoot back in. Dragging 100 too far gives offset -100, and in a view of 100 RubberDelta
    // returns about -35.5, so the content ends 35.5 past the edge.
    if (m_MovementType == MovementType::Elastic)
    {
        Vector3 viewSize = m_ViewBounds.size();
        if (offset.x != 0)
            position.x = position.x - RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0)
            position.y = position.y - RubberDelta(offset.y, viewSize.y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position)
{
    Vector2 current = m_Content->anchoredPosition();
    if (!m_Horizontal)
        position.x = current.x;
    if (!m_Vertical)
        position.y = current.y;
    // A NaN or infinite velocity, elasticity or rate from a script must not reach the content.
    if (!IsFinite(position))
        return;
    // An unchanged position is not written. After a move the boxes are measured again at once, so
    // the comparisons in LateUpdate see the content where it now is.
    if (position != current)
    {
        m_Content->set_anchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::LateUpdate()
{
    if (m_Content == nullptr)
        return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    float deltaTime = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2::zero());
    // While the pointer holds the content, OnDrag alone places it; spring and coasting wait for
    // the release.
    if (!m_Dragging && (offset != Vector2::zero() || m_Velocity != Vector2::zero()))
    {
        Vector2 position = m_Content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis)
        {
            if (m_MovementType == MovementType::Elastic && offset[axis] != 0)
            {
                // SmoothDamp reads the speed and writes the new one back, so the spring takes over
                // the velocity the content already had. The target is the current position plus
                // the offset, that is, the edge; a smaller elasticity gets there sooner.
                float speed = m_Velocity[axis];
                position[axis] = Mathf::SmoothDamp(m_Content->anchoredPosition()[axis],
                                                   m_Content->anchoredPosition()[axis] + offset[axis], speed, m_Elasticity,
                                                   std::numeric_limits<float>::infinity(), deltaTime);
                m_Velocity[axis] = speed;
            }
            else if (m_Inertia)
            {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // with 0.135, a speed of 1000 falls to 135. Below 1 unit per second it is cut to
                // zero, since the decay alone would not end.
                m_Velocity[axis] *= Mathf::Pow(m_DecelerationRate, deltaTime);
                if (Mathf::Abs(m_Velocity[axis]) < 1)
                    m_Velocity[axis] = 0;
                position[axis] += m_Velocity[axis] * deltaTime;
            }
            else
                m_Velocity[axis] = 0;
        }
        if (m_Velocity != Vector2::zero())
        {
            if (m_MovementType == MovementType::Clamped)
            {
                // The boxes still describe the content before this step, so the planned movement
                // is passed as the delta.
                offset = CalculateOffset(position - m_Content->anchoredPosition());
                position = position + offset;
            }
            SetContentAnchoredPosition(position);
        }
    }
    if (m_Dragging && m_Inertia)
    {
        // The drag speed is this frame's movement over its time, blended in to even out jumps: at
        // 0.02 seconds the new reading weighs 0.2. This must come before UpdatePrevData, which
        // overwrites the previous position.
        Vector3 newVelocity = Vector3(m_Content->anchoredPosition() - m_PrevPosition) / deltaTime;
        m_Velocity = Vector3::Lerp(Vector3(m_Velocity), newVelocity, deltaTime * 10);
    }
    // Boxes are compared as well as the position, so a resized view or content is also reported.
    // The state is recorded after the event, so a position that a listener sets through
    // SetNormalizedPosition counts as already reported.
    if (m_ViewBounds != m_PrevViewBounds || m_ContentBounds != m_PrevContentBounds ||
        m_Content->anchoredPosition() != m_PrevPosition)
    {
        UpdateScrollbars(offset);
        m_OnValueChanged->Invoke(normalizedPosition());
        UpdatePrevData();
    }
}

void ScrollRect::UpdatePrevData()
{
    // Rebuild can get here without content, so a null one is recorded as zero.
    m_PrevPosition = m_Content == nullptr ? Vector2::zero() : m_Content->anchoredPosition();
    m_PrevViewBounds = m_ViewBounds;
    m_PrevContentBounds = m_ContentBounds;
}

void ScrollRect::UpdateScrollbars(Vector2 offset)
{
    if (m_HorizontalScrollbar != nullptr)
    {
        // The handle shows the visible share of the content and shrinks while it is overstretched:
        // view 100, content 400 and offset 20 give 80 / 400 = 0.2 instead of 0.25. Content of no
        // size gives a full handle and avoids the division by zero.
        float contentSize = m_ContentBounds.size().x;
        m_HorizontalScrollbar->set_size(
            contentSize > 0 ? Mathf::Clamp01((m_ViewBounds.size().x - Mathf::Abs(offset.x)) / contentSize) : 1);
        m_HorizontalScrollbar->set_value(horizontalNormalizedPosition());
    }
    if (m_VerticalScrollbar != nullptr)
    {
        float contentSize = m_ContentBounds.size().y;
        m_VerticalScrollbar->set_size(
            contentSize > 0 ? Mathf::Clamp01((m_ViewBounds.size().y - Mathf::Abs(offset.y)) / contentSize) : 1);
        m_VerticalScrollbar->set_value(verticalNormalizedPosition());
    }
}

void ScrollRect::set_normalizedPosition(Vector2 value)
{
    // The axes are set one after the other, so a NaN in one does not stop the other.
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

float ScrollRect::horizontalNormalizedPosition()
{
    UpdateBounds();
    // Content that fits has no hidden length to divide by, so the result is one of the two ends.
    // Otherwise it is the part hidden before the view's low edge over all that is hidden: view
    // from -50 to 50 and content from -100 to 200 give 50 / 200 = 0.25.
    if (m_ContentBounds.size().x <= m_ViewBounds.size().x)
        return m_ViewBounds.min().x > m_ContentBounds.min().x ? 1.0f : 0.0f;
    return (m_ViewBounds.min().x - m_ContentBounds.min().x) / (m_ContentBounds.size().x - m_ViewBounds.size().x);
}

float ScrollRect::verticalNormalizedPosition()
{
    // The same measure as on the horizontal axis, counted from the bottom edge: 0 shows the bottom
    // of the content and 1 its top.
    UpdateBounds();
    if (m_ContentBounds.size().y <= m_ViewBounds.size().y)
        return m_ViewBounds.min().y > m_ContentBounds.min().y ? 1.0f : 0.0f;
    return (m_ViewBounds.min().y - m_ContentBounds.min().y) / (m_ContentBounds.size().y - m_ViewBounds.size().y);
}

void ScrollRect::SetNormalizedPosition(float value, int axis)
{
    // Without content there is nothing to move; a NaN would reach the content.
    if (m_Content == nullptr || std::isnan(value))
        return;
    EnsureLayoutHasRebuilt();
    UpdateBounds();
    // Turns the value into a place for the content's low edge and shifts the local position by the
    // difference. With view 100 from -50, content 300 and value 0.25, the hidden length is 200 and
    // the low edge goes to -100.
    float hiddenLength = m_ContentBounds.size()[axis] - m_ViewBounds.size()[axis];
    float contentMinPosition = m_ViewBounds.min()[axis] - value * hiddenLength;
    Vector3 localPosition = m_Content->localPosition();
    float newLocalPosition = localPosition[axis] + contentMinPosition - m_ContentBounds.min()[axis];
    // Differences up to 0.01 are ignored, and with them the velocity reset, so a scrollbar that
    // hands back the current position does not stop the coasting.
    if (Mathf::Abs(localPosition[axis] - newLocalPosition) > 0.01f && std::isfinite(newLocalPosition))
    {
        localPosition[axis] = newLocalPosition;
        m_Content->set_localPosition(localPosition);
        m_Velocity[axis] = 0;
        UpdateBounds();
    }
}

// Grows ever more slowly with the overshoot and stays below the view size, keeping the sign of the
// input: 100 gives about 35.5 in a view of 100, and 1000 gives about 84.6.
float ScrollRect::RubberDelta(float overStretching, float viewSize)
{
    return (1 - (1 / ((Mathf::Abs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * Mathf::Sign(overStretching);
}

void ScrollRect::UpdateBounds()
{
    Rect view = viewRect()->rect();
    m_ViewBounds = Bounds(Vector3(view.center().x, view.center().y, 0), Vector3(view.size().x, view.size().y, 0));
    m_ContentBounds = GetBounds();
    if (m_Content == nullptr)
        return;
    Vector3 contentSize = m_ContentBounds.size();
    Vector3 contentPos = m_ContentBounds.center();
    // Content smaller than the view is treated as if it filled it, so it counts as covering both
    // edges and does not drift. The box grows away from the pivot: with pivot 0, width 60 and view
    // 100, the centre moves by +20 and the left edge stays.
    Vector3 excess = m_ViewBounds.size() - contentSize;
    Vector2 pivot = m_Content->pivot();
    if (excess.x > 0)
    {
        contentPos.x -= excess.x * (pivot.x - 0.5f);
        contentSize.x = m_ViewBounds.size().x;
    }
    if (excess.y > 0)
    {
        contentPos.y -= excess.y * (pivot.y - 0.5f);
        contentSize.y = m_ViewBounds.size().y;
    }
    m_ContentBounds.set_size(contentSize);
    m_ContentBounds.set_center(contentPos);
}

Bounds ScrollRect::GetBounds()
{
    if (m_Content == nullptr)
        return Bounds();
    constexpr float kLargest = 3.4028235e38f;
    // The limits start inverted, so the first corner replaces both.
    Vector3 vMin(kLargest, kLargest, kLargest);
    Vector3 vMax(-kLargest, -kLargest, -kLargest);
    Matrix4x4 toLocal = viewRect()->worldToLocalMatrix();
    m_Content->GetWorldCorners(m_Corners);
    // The corners are brought into the view's space, where m_ViewBounds lies. Taking the least and
    // greatest of all four also covers content that is rotated or scaled against the view.
    for (int j = 0; j < 4; ++j)
    {
        Vector3 v = toLocal.MultiplyPoint3x4(m_Corners[j]);
        vMin = Vector3::Min(v, vMin);
        vMax = Vector3::Max(v, vMax);
    }
    Bounds bounds(vMin, Vector3::zero());
    bounds.Encapsulate(vMax);
    return bounds;
}

// Returns the shift that would bring the content back over the view after moving by delta; zero
// means no edge is uncovered. With the view from -50 and the content's left edge at -40, x is -10.
// Locked axes and Unrestricted movement give zero.
Vector2 ScrollRect::CalculateOffset(Vector2 delta)
{
    Vector2 offset = Vector2::zero();
    if (m_MovementType == MovementType::Unrestricted)
        return offset;
    Vector2 min(m_ContentBounds.min().x, m_ContentBounds.min().y);
    Vector2 max(m_ContentBounds.max().x, m_ContentBounds.max().y);
    if (m_Horizontal)
    {
        min.x += delta.x;
        max.x += delta.x;
        if (min.x > m_ViewBounds.min().x)
            offset.x = m_ViewBounds.min().x - min.x;
        else if (max.x < m_ViewBounds.max().x)
            offset.x = m_ViewBounds.max().x - max.x;
    }
    if (m_Vertical)
    {
        min.y += delta.y;
        max.y += delta.y;
        if (max.y < m_ViewBounds.max().y)
            offset.y = m_ViewBounds.max().y - max.y;
        else if (min.y > m_ViewBounds.min().y)
            offset.y = m_ViewBounds.min().y - min.y;
    }
    return offset;
}

// The event is serializable because the m_OnValueChanged field that holds it is saved with the
// component.
void ScrollRect::ScrollRectEvent::DescribeScriptClass(ScriptRuntime::ClassBuilder<ScrollRectEvent>& b)
{
    b.Name("DivivUvozev.UI", "ScrollRect/ScrollRectEvent")
        .Base<Events::RuvovEvent<Vector2>>()
        .Flags(ScriptRuntime::kClassSerializable);
}

// An Attribute applies to the entry before it: those ahead of the first Field belong to the class,
// and each SerializeField to the field above it. The layout flag is marked as not serialized, so a
// saved state cannot claim a finished layout. Velocity, boxes and drag state are not described at
// all.
void ScrollRect::DescribeScriptClass(ScriptRuntime::ClassBuilder<ScrollRect>& b)
{
    constexpr uint32_t kPrivate = ScriptRuntime::kFieldPrivate;
    using namespace EventSystems;
    b.Name("DivivUvozev.UI", "ScrollRect")
        .Base<UIBehaviour>()
        .Implements<IInitializePotentialDragHandler>()
        .Implements<IBeginDragHandler>()
        .Implements<IDragHandler>()
        .Implements<IEndDragHandler>()
        .Implements<IScrollHandler>()
        .Implements<ICanvasElement>()
        .Attribute(RequireComponent::New(TypeOf<RectTransform>()))
        .Attribute<ExecuteInEditMode>()
        .Attribute(AddComponentMenu::New(System::String::New("UI/Scroll Rect"), 33))
        .Field("m_Content", &ScrollRect::m_Content, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_Horizontal", &ScrollRect::m_Horizontal, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_Vertical", &ScrollRect::m_Vertical, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_MovementType", &ScrollRect::m_MovementType, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_Elasticity", &ScrollRect::m_Elasticity, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_Inertia", &ScrollRect::m_Inertia, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_DecelerationRate", &ScrollRect::m_DecelerationRate, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_ScrollSensitivity", &ScrollRect::m_ScrollSensitivity, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_HorizontalScrollbar", &ScrollRect::m_HorizontalScrollbar, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_VerticalScrollbar", &ScrollRect::m_VerticalScrollbar, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_OnValueChanged", &ScrollRect::m_OnValueChanged, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_HasRebuiltLayout", &ScrollRect::m_HasRebuiltLayout, kPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&ScrollRect::OnEnable>("OnEnable")
        .Method<&ScrollRect::OnDisable>("OnDisable")
        .Method<&ScrollRect::IsActive>("IsActive")
        .Method<&ScrollRect::Rebuild>("Rebuild")
        .Method<&ScrollRect::OnScroll>("OnScroll")
        .Method<&ScrollRect::OnInitializePotentialDrag>("OnInitializePotentialDrag")
        .Method<&ScrollRect::OnBeginDrag>("OnBeginDrag")
        .Method<&ScrollRect::OnEndDrag>("OnEndDrag")
        .Method<&ScrollRect::OnDrag>("OnDrag")
        .Method<&ScrollRect::LateUpdate>("LateUpdate")
        .Method<&ScrollRect::SetHorizontalNormalizedPosition>("SetHorizontalNormalizedPosition")
        .Method<&ScrollRect::SetVerticalNormalizedPosition>("SetVerticalNormalizedPosition");
}
} // namespace DivivUvozev::UI
