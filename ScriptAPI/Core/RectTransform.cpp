/*
 * Reads and writes the layout values through internal calls that pass vectors by pointer, and
 * builds the corner, inset and sizing helpers on those accessors. The helpers keep no state of
 * their own: they read the current values, change one axis and write the result back, so the order
 * of reads and writes matters. The second half implements the ReapplyDrivenProperties delegate, a
 * list of calls that New, Combine and Remove build through FromCalls and that Invoke runs in
 * order.
 */
#include "ScriptAPI/Core/RectTransform.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/CoreInternalCalls.h"
#include "ScriptAPI/Core/Debug.h"

namespace DivivUvozev
{
namespace
{
using Vector2Slot = InternalCall<void(RectTransform*, Vector2*)>;

InternalCall<void(RectTransform*, Rect*)> s_GetRect{"DivivUvozev.RectTransform::INTERNAL_get_rect(DivivUvozev.Rect&)"};
// Getters and setters share one shape: the native receives a pointer to a Vector2, which a getter
// fills and a setter supplies.
Vector2Slot s_GetAnchorMin{"DivivUvozev.RectTransform::INTERNAL_get_anchorMin(DivivUvozev.Vector2&)"};
Vector2Slot s_SetAnchorMin{"DivivUvozev.RectTransform::INTERNAL_set_anchorMin(DivivUvozev.Vector2&)"};
Vector2Slot s_GetAnchorMax{"DivivUvozev.RectTransform::INTERNAL_get_anchorMax(DivivUvozev.Vector2&)"};
Vector2Slot s_SetAnchorMax{"DivivUvozev.RectTransform::INTERNAL_set_anchorMax(DivivUvozev.Vector2&)"};
Vector2Slot s_GetAnchoredPosition{"DivivUvozev.RectTransform::INTERNAL_get_anchoredPosition(DivivUvozev.Vector2&)"};
Vector2Slot s_SetAnchoredPosition{"DivivUvozev.RectTransform::INTERNAL_set_anchoredPosition(DivivUvozev.Vector2&)"};
Vector2Slot s_GetSizeDelta{"DivivUvozev.RectTransform::INTERNAL_get_sizeDelta(DivivUvozev.Vector2&)"};
Vector2Slot s_SetSizeDelta{"DivivUvozev.RectTransform::INTERNAL_set_sizeDelta(DivivUvozev.Vector2&)"};
Vector2Slot s_GetPivot{"DivivUvozev.RectTransform::INTERNAL_get_pivot(DivivUvozev.Vector2&)"};
Vector2Slot s_SetPivot{"DivivUvozev.RectTransform::INTERNAL_set_pivot(DivivUvozev.Vector2&)"};

// In the order the natives are registered.
InternalCallSlot* const kRectTransformSlots[] = {&s_GetRect, &s_GetAnchorMin, &s_SetAnchorMin, &s_GetAnchorMax,
                                                 &s_SetAnchorMax, &s_GetAnchoredPosition, &s_SetAnchoredPosition,
                                                 &s_GetSizeDelta, &s_SetSizeDelta, &s_GetPivot, &s_SetPivot};

// The native writes its answer into the local through the pointer, so the slot must be one of the
// getters; a setter's slot has the same type and would compile here too.
Vector2 Read(Vector2Slot& slot, RectTransform* self)
{
    Vector2 value;
    slot(self, &value);
    return value;
}

// The null test comes first so that the length is asked only of an array that exists. Longer
// arrays pass, and the elements after the fourth are left as they were.
bool HasFourCorners(const System::ArrayOf<Vector3>& corners) { return !corners.IsNull() && corners.Length() >= 4; }
} // namespace

InternalCallList RectTransformInternalCalls() { return kRectTransformSlots; }

Rect RectTransform::rect()
{
    Rect value;
    s_GetRect(this, &value);
    return value;
}

Vector2 RectTransform::anchorMin() { return Read(s_GetAnchorMin, this); }
// The address given to the native is that of this call's own copy, so the caller's vector cannot
// change.
void RectTransform::set_anchorMin(Vector2 value) { s_SetAnchorMin(this, &value); }
Vector2 RectTransform::anchorMax() { return Read(s_GetAnchorMax, this); }
void RectTransform::set_anchorMax(Vector2 value) { s_SetAnchorMax(this, &value); }
Vector2 RectTransform::anchoredPosition() { return Read(s_GetAnchoredPosition, this); }
void RectTransform::set_anchoredPosition(Vector2 value) { s_SetAnchoredPosition(this, &value); }
Vector2 RectTransform::sizeDelta() { return Read(s_GetSizeDelta, this); }
void RectTransform::set_sizeDelta(Vector2 value) { s_SetSizeDelta(this, &value); }
Vector2 RectTransform::pivot() { return Read(s_GetPivot, this); }
void RectTransform::set_pivot(Vector2 value) { s_SetPivot(this, &value); }

Vector3 RectTransform::anchoredPosition3D()
{
    Vector2 p = anchoredPosition();
    return {p.x, p.y, localPosition().z};
}

void RectTransform::set_anchoredPosition3D(Vector3 value)
{
    // The anchored position is written before the local position is read back. Reading first would
    // return the old x and y with the new z and undo the move just made.
    set_anchoredPosition(Vector2{value.x, value.y});
    Vector3 local = localPosition();
    local.z = value.z;
    set_localPosition(local);
}

void RectTransform::GetLocalCorners(System::ArrayOf<Vector3> corners)
{
    if (!HasFourCorners(corners))
    {
        Debug::LogError(System::String::New("Calling GetLocalCorners with an array that is null or has less than 4 elements."));
        return;
    }
    Rect r = rect();
    // The order is bottom left, top left, top right, bottom right, with z at 0. A rect at (-50,
    // -20) of size 100 by 40 gives (-50, -20), (-50, 20), (50, 20), (50, -20).
    corners[0] = Vector3{r.x(), r.y(), 0};
    corners[1] = Vector3{r.x(), r.yMax(), 0};
    corners[2] = Vector3{r.xMax(), r.yMax(), 0};
    corners[3] = Vector3{r.xMax(), r.y(), 0};
}

void RectTransform::GetWorldCorners(System::ArrayOf<Vector3> corners)
{
    // Checked here as well as in GetLocalCorners: that method would only log and return, and the
    // loop below would then index a null or short array. It also lets the error name the method
    // that was called.
    if (!HasFourCorners(corners))
    {
        Debug::LogError(System::String::New("Calling GetWorldCorners with an array that is null or has less than 4 elements."));
        return;
    }
    // The caller's array doubles as working space: it first receives the local corners, and each
    // is then replaced by its world position.
    GetLocalCorners(corners);
    for (int i = 0; i < 4; ++i)
        corners[i] = TransformPoint(corners[i]);
}

// Pins both anchors to one edge of the parent on a single axis, then sets the size and the pivot's
// distance from that edge. The other axis keeps its anchors, size delta and anchored position.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    // Top and Bottom work on index 1, the y component; Left and Right on index 0, the x component.
    const int axis = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
    const bool end = edge == Edge::Right || edge == Edge::Top;
    // Right and Top are the far edges, at anchor 1; Left and Bottom are at anchor 0.
    const float a = end ? 1.0f : 0.0f;
    Vector2 min = anchorMin();
    min[axis] = a;
    set_anchorMin(min);
    Vector2 max = anchorMax();
    max[axis] = a;
    set_anchorMax(max);
    // With both anchors at the same point on this axis, the parent's size adds nothing, so the
    // size delta is the full size.
    Vector2 delta = sizeDelta();
    delta[axis] = size;
    set_sizeDelta(delta);
    Vector2 p = anchoredPosition();
    // The anchored position places the pivot, so the part of the size between the edge and the
    // pivot is added to the inset. With inset 10, size 100 and pivot 0.5, Left gives 10 + 50 = 60
    // and Right gives -10 - 50 = -60.
    p[axis] = end ? -inset - (1 - pivot()[axis]) * size : inset + pivot()[axis] * size;
    set_anchoredPosition(p);
}

Vector2 RectTransform::GetParentSize()
{
    // A missing parent and a parent of another transform type both end in the zero size.
    Ref<RectTransform> parentRect = As<RectTransform>(parent());
    if (!parentRect)
        return {0, 0};
    Rect r = parentRect->rect();
    return {r.width(), r.height()};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    // The Axis values serve directly as vector indexes, so Horizontal must stay 0 and Vertical 1.
    const int i = static_cast<int>(axis);
    Vector2 delta = sizeDelta();
    Vector2 parentSize = GetParentSize();
    // The anchors already span a share of the parent, and the delta supplies the rest. For size
    // 500 in a parent 800 wide with anchors at 0.25 and 0.75, the delta is 500 - 800 * 0.5 = 100.
    // With a zero parent size or equal anchors, the delta is the size itself.
    delta[i] = size - parentSize[i] * (anchorMax()[i] - anchorMin()[i]);
    set_sizeDelta(delta);
}

void RectTransform::SendReapplyDrivenProperties(Ref<RectTransform> driven)
{
    reapplyDrivenProperties.Invoke(std::move(driven));
}

void RectTransform::DescribeScriptClass(ScriptRuntime::ClassBuilder<RectTransform>& b)
{
    b.Name("DivivUvozev", "RectTransform").Base<Transform>()
        .Method<&RectTransform::SendReapplyDrivenProperties>("SendReapplyDrivenProperties");
}

// An empty list becomes null, so a delegate built here holds at least one call, and removing the
// last handler leaves no delegate.
Ref<RectTransform::ReapplyDrivenProperties> RectTransform::ReapplyDrivenProperties::FromCalls(
    std::vector<Events::RuvovAction::Call> calls)
{
    if (calls.empty())
        return nullptr;
    Ref<ReapplyDrivenProperties> combined = MakeRef<ReapplyDrivenProperties>();
    combined->m_Calls = std::move(calls);
    return combined;
}

Ref<RectTransform::ReapplyDrivenProperties> RectTransform::ReapplyDrivenProperties::New(
    Ref<System::Object> target, const ScriptRuntime::Method* method)
{
    // A null method is refused before it is read. A static method must come without a target and
    // an instance method with one; either mismatch raises.
    if (!method || method->ParamCount() != 1 || method->isStatic != (target.Get() == nullptr))
        ScriptRuntime::Raise<System::ArgumentException>("method arguments are incompatible");
    return FromCalls({Events::RuvovAction::Call{std::move(target), method}});
}

void RectTransform::ReapplyDrivenProperties::Invoke(Ref<RectTransform> driven)
{
    // A copy: a handler may change the event it is called from.
    std::vector<Events::RuvovAction::Call> calls = m_Calls;
    for (const Events::RuvovAction::Call& call : calls)
    {
        void* args[] = {driven.Get()};
        // Each call gets a fresh exception holder. If the handler fills it, the exception is
        // raised again here and the remaining handlers do not run.
        Ref<System::Exception> exception;
        ScriptRuntime::Invoke(call.method, call.target.Get(), args, &exception);
        if (exception.Get())
            ScriptRuntime::Raise(exception);
    }
}

Ref<RectTransform::ReapplyDrivenProperties> RectTransform::ReapplyDrivenProperties::Combine(
    const Ref<ReapplyDrivenProperties>& a, const Ref<ReapplyDrivenProperties>& b)
{
    // With one side null the other is returned as it is, without a new object; two nulls give
    // null.
    if (!a.Get())
        return b;
    if (!b.Get())
        return a;
    return FromCalls(Events::RuvovAction::CombineCalls(a->m_Calls, b->m_Calls));
}

Ref<RectTransform::ReapplyDrivenProperties> RectTransform::ReapplyDrivenProperties::Remove(
    const Ref<ReapplyDrivenProperties>& from, const Ref<ReapplyDrivenProperties>& value)
{
    if (!from.Get() || !value.Get())
        return from;
    std::vector<Events::RuvovAction::Call> rest = Events::RuvovAction::RemoveCalls(from->m_Calls, value->m_Calls);
    // An unchanged count means that nothing was removed, so the original delegate is returned
    // instead of an equal copy.
    if (rest.size() == from->m_Calls.size())
        return from;
    return FromCalls(std::move(rest));
}

void RectTransform::ReapplyDrivenProperties::DescribeScriptClass(
    ScriptRuntime::ClassBuilder<ReapplyDrivenProperties>& b)
{
    b.Name("DivivUvozev", "RectTransform/ReapplyDrivenProperties").Base<System::MulticastDelegate>();
}
} // namespace DivivUvozev
