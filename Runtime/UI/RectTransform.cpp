/*
 * Turns anchors, offsets and pivot into a cached rectangle and a local position, and turns direct
 * moves of the local position back into an anchored position. Setters, loading and parent changes
 * go through UpdateAndNotifyDimensionsChange, which calls UpdateCachedRect and, if the rectangle
 * changed, updates the children before sending this object's own message. Messages can run
 * handlers that destroy the transform, so methods take the instance ID before such a call and look
 * the object up again before touching members.
 */
#include "Runtime/UI/RectTransform.h"

#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/SceneObjectLookup.h"
#include "Runtime/Core/Scene/TransformPlacementEpoch.h"
#include "Runtime/Core/Scene/TransformTransfer.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"

namespace UI
{
namespace
{
// The script API's vector equality: the squared distance is below 1e-10.
bool Approximately(const Vector2f& a, const Vector2f& b)
{
    // A move of 0.000005 on one axis squares to 2.5e-11 and counts as equal; 0.00002 squares to
    // 4e-10 and does not. NaN compares as different.
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy < 9.99999944e-11f;
}

// All zero doubles as the "not computed yet" mark of m_CachedRect, so a rectangle that really is
// all zero is worked out again on each GetRect.
bool IsAllZero(const Rectf& r) { return r.x == 0 && r.y == 0 && r.width == 0 && r.height == 0; }

// `self` after a call out: itself when nothing was called, else whatever its
// instance ID names now (null once destroyed).
template <class T> T* Revalidate(T* self, int selfID, uint32_t callouts)
{
    return SceneCallouts::Count() == callouts ? self : LookUpAgain<T>(selfID);
}

void SendDimensionsChange(Transform& transform)
{
    MessageData none;
    transform.SendMessageAny(kOnRectTransformDimensionsChange, none);
}
} // namespace

RectTransform::RectTransform(MemoryLabel label, ObjectCreationMode mode) : Transform(label, mode)
{
    SetWantsChangeMessage(Ruvov::kTransformChangedMessage);
}

RectTransform::~RectTransform() = default;

void RectTransform::RegisterClass()
{
    if (Object::ClassIDToRTTI(Transform::kClassID) == nullptr)
        Transform::RegisterClass();
    RegisterObjectClass<RectTransform>("RectTransform", false);
}

void RectTransform::InitializeClass()
{
    RegisterFieldRename("RectTransform", "m_Position", "m_AnchoredPosition");
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kOnTransformChanged,
        [](Object* receiver, int, MessageData& data) { static_cast<RectTransform*>(receiver)->TransformChanged(data.GetInt()); },
        kIntParameter);
}

void RectTransform::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // The ID is read while the object surely exists. Both the base call and the dimensions update
    // can run handlers, hence a fresh lookup after each.
    const int selfID = GetInstanceID();
    Transform::AwakeFromLoad(mode);
    RectTransform* self = LookUpAgain<RectTransform>(selfID);
    if (self != nullptr)
        self->UpdateAndNotifyDimensionsChange();
    if ((self = LookUpAgain<RectTransform>(selfID)) != nullptr)
        self->SendReapplyDrivenProperties();
}

void RectTransform::Reset()
{
    Transform::Reset();
    // Back to centred anchors and a 100 by 100 size. The cached rectangle keeps its old value
    // until the next UpdateCachedRect.
    m_Layout = RectLayout();
}

void RectTransform::SupportedMessagesDidChange(uint32_t mask)
{
    Transform::SupportedMessagesDidChange(mask);
    // TransformChanged is driven by this message, so it is asked for whatever the new mask holds.
    SetWantsChangeMessage(Ruvov::kTransformChangedMessage);
}

void RectTransform::Deactivate(DeactivateOperation operation)
{
    const int selfID = GetInstanceID();
    Transform::Deactivate(operation);
    if (operation == kWillDestroySingleComponentDeactivate)
    {
        MessageData none;
        BroadcastMessageAny(kOnRectTransformRemoved, none);
    }
    if (RectTransform* self = LookUpAgain<RectTransform>(selfID))
        self->SendReapplyDrivenProperties();
}

template <class TransferFunction> void RectTransform::Transfer(TransferFunction& transfer)
{
    // Reading, writing, remapping and the type tree share this one list, so a field added here
    // reaches all four in the same order.
    Super::Transfer(transfer);
    transfer.Transfer(m_Layout.anchorMin, "m_AnchorMin");
    transfer.Transfer(m_Layout.anchorMax, "m_AnchorMax");
    transfer.Transfer(m_Layout.anchoredPosition, "m_AnchoredPosition");
    transfer.Transfer(m_Layout.sizeDelta, "m_SizeDelta");
    transfer.Transfer(m_Layout.pivot, "m_Pivot");
}

void RectTransform::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void RectTransform::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void RectTransform::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }
void RectTransform::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObjectTypeTree(*this, transfer); }

// Without a rect transform as parent the anchors have nothing to span: the default layout then
// gives x = 0 - 100 * 0.5 = -50 and width 100. With one, GetRect may first have to compute the
// parent's rectangle, and so on up the chain.
Rectf RectTransform::GetParentRect()
{
    Transform* parent = GetParent();
    if (parent == nullptr || !parent->IsRectTransform())
        return Rectf();
    return static_cast<RectTransform*>(parent)->GetRect();
}

const Rectf& RectTransform::GetRect()
{
    if (!IsAllZero(m_CachedRect))
        return m_CachedRect;
    // Handlers of the position notification may destroy this transform; the
    // zero cache of a destroyed one is never handed out, a static zero is.
    static const Rectf kZero;
    const int selfID = GetInstanceID();
    UpdateCachedRect();
    RectTransform* self = LookUpAgain<RectTransform>(selfID);
    return self != nullptr ? self->m_CachedRect : kZero;
}

// Works in the parent's space first, then shifts the result to be relative to the pivot. With a
// parent rectangle of (-400, -300, 800, 600), the default layout and anchoredPosition (10, 20),
// the rectangle in the parent is (-40, -30, 100, 100), the local position (10, 20) and the cached
// rectangle (-50, -50, 100, 100).
int RectTransform::UpdateCachedRect()
{
    const Rectf inParent = ComputeRectInParent();
    const Vector2f pivotPoint = PivotPoint(inParent, m_Layout.pivot);
    const Vector3f current = GetLocalPosition();
    // The layout decides x and y alone; z stays as it was set.
    const Vector3f local(pivotPoint.x, pivotPoint.y, current.z);
    int bits = 0;
    RectTransform* self = this;
    if (local.x != current.x || local.y != current.y || local.z != current.z)
    {
        SetLocalValuesRaw(local, GetLocalRotation(), GetLocalScale());
        AddPendingChanges(TransformChangeMask::PositionChanged);
        const int selfID = GetInstanceID();
        const uint32_t callouts = SceneCallouts::Count();
        // The Refreshed bit marks this move as derived from the layout. TransformChanged ignores
        // such a mask; without the bit it would treat the move as an outside one and feed it back
        // into anchoredPosition.
        SendTransformChanged(TransformChangeMask::PositionChanged | TransformChangeMask::Refreshed);
        bits |= kLocalPositionChanged;
        if ((self = Revalidate(this, selfID, callouts)) == nullptr)
            return bits;
    }
    const Rectf rect{inParent.x - local.x, inParent.y - local.y, inParent.width, inParent.height};
    const Rectf& cached = self->m_CachedRect;
    if (rect.x != cached.x || rect.y != cached.y || rect.width != cached.width || rect.height != cached.height)
    {
        self->m_CachedRect = rect;
        AdvanceTransformPlacementEpoch();
        bits |= kRectChanged;
    }
    return bits;
}

void RectTransform::UpdateAndNotifyDimensionsChange()
{
    const int selfID = GetInstanceID();
    // A pure move ends here. Changing anchoredPosition.x from 10 to 30 shifts the local position
    // but leaves the pivot-relative rectangle alone, and the children are laid out from that
    // rectangle.
    if ((UpdateCachedRect() & kRectChanged) == 0)
        return;
    RectTransform* self = LookUpAgain<RectTransform>(selfID);
    if (self == nullptr)
        return;
    UpdateChildRectTransforms(*self);
    if ((self = LookUpAgain<RectTransform>(selfID)) != nullptr)
        SendDimensionsChange(*self);
}

void UpdateChildRectTransforms(Transform& transform)
{
    Transform* self = &transform;
    const int selfID = transform.GetInstanceID();
    // The count is read again on each pass, since handlers may add or remove children during the
    // loop.
    for (int i = 0; i < self->GetChildCount(); ++i)
    {
        Transform* child = self->GetChild(i);
        if (child == nullptr || !child->IsRectTransform())
            continue;
        // Sampled before the child's update, so one count serves the three checks below: the ID
        // lookups are paid for only when something was called out to.
        const uint32_t callouts = SceneCallouts::Count();
        const int childID = child->GetInstanceID();
        if (static_cast<RectTransform*>(child)->UpdateCachedRect() & RectTransform::kRectChanged)
        {
            if ((child = Revalidate(child, childID, callouts)) != nullptr)
                UpdateChildRectTransforms(*child);
            if ((child = Revalidate(child, childID, callouts)) != nullptr)
                SendDimensionsChange(*child);
        }
        // Handlers reached through a child may have destroyed the parent, whose child list could
        // then no longer be walked.
        if ((self = Revalidate(self, selfID, callouts)) == nullptr)
            return;
    }
}

void RectTransform::SetLayoutValue(Vector2f& field, const Vector2f& value)
{
    if (Approximately(field, value))
        return;
    field = value;
    UpdateAndNotifyDimensionsChange();
}

void RectTransform::TransformChanged(int mask)
{
    if (mask & TransformChangeMask::ParentChanged)
    {
        UpdateAndNotifyDimensionsChange();
        return;
    }
    const int kMoveBits = TransformChangeMask::PositionChanged | TransformChangeMask::Refreshed |
                          TransformChangeMask::SiblingOrderChanged;
    // Looks at three bits and ignores the rest, so a move combined with a rotation still passes,
    // while a refresh or a sibling reorder does not.
    if ((mask & kMoveBits) != TransformChangeMask::PositionChanged)
        return;
    const Vector2f expected = PivotPoint(ComputeRectInParent(), m_Layout.pivot);
    const Vector3f& local = GetLocalPosition();
    const Vector2f& anchored = m_Layout.anchoredPosition;
    // Adds the gap between the actual and the expected local position. With both anchors at 0, the
    // parent rectangle starting at x = -400 and anchored x 10, the expected x is -390; a move to
    // -375 makes anchored x 25. The update that follows arrives at -375 again, up to rounding, so
    // the move stands.
    SetAnchoredPosition(Vector2f{anchored.x + (local.x - expected.x), anchored.y + (local.y - expected.y)});
}

void RectTransform::GetRectAndPosition(Vector3f& worldPosition, Rectf& rect)
{
    const int selfID = GetInstanceID();
    // The rectangle comes first because computing it can set the local position that the world
    // position depends on. If handlers destroy the transform, worldPosition is left untouched.
    rect = GetRect();
    if (RectTransform* self = LookUpAgain<RectTransform>(selfID))
        worldPosition = self->GetPosition();
}

void RectTransform::RestoreRectAndPosition(const Vector3f& worldPosition, const Rectf& rect)
{
    const int selfID = GetInstanceID();
    RectTransform* self = this;
    self->UpdateCachedRect();
    if ((self = LookUpAgain<RectTransform>(selfID)) == nullptr)
        return;
    Vector2f& size = self->m_Layout.sizeDelta;
    // Width is sizeDelta plus the anchors' share of the parent, so adding the shortfall restores
    // it. With anchors 0 to 1 and sizeDelta -20, a width of 780 under an 800 wide parent becomes
    // 380 under a 400 wide one; adding 400 gives sizeDelta 380 and width 780 again.
    size.x += rect.width - self->m_CachedRect.width;
    size.y += rect.height - self->m_CachedRect.height;
    self->UpdateCachedRect();
    if ((self = LookUpAgain<RectTransform>(selfID)) == nullptr)
        return;
    const Vector3f d = worldPosition - self->GetPosition();
    Transform* parent = self->GetParent();
    const Matrix4x4f m = parent != nullptr ? parent->GetWorldToLocalMatrix() : self->GetWorldToLocalMatrix();
    Vector2f& anchored = self->m_Layout.anchoredPosition;
    // The gap is a direction, so the matrix's translation is left out. Under an unrotated parent
    // scaled by 2, a world gap of 10 along x adds 5.
    anchored.x += m[0] * d.x + m[4] * d.y + m[8] * d.z;
    anchored.y += m[1] * d.x + m[5] * d.y + m[9] * d.z;
    self->UpdateAndNotifyDimensionsChange();
}

void RectTransform::SendReapplyDrivenProperties()
{
    // Does nothing when there is no script runtime or the script method cannot be found.
    if (GetMonoManagerIfExists() == nullptr)
        return;
    ScriptingInvocation invocation("DivivUvozev.dll", "DivivUvozev", "RectTransform", "SendReapplyDrivenProperties");
    if (invocation.method.IsEmpty())
        return;
    invocation.arguments.AddObject(GetOrCreateScriptingWrapper(this));
    invocation.objectInstanceIDContextForException = GetInstanceID();
    invocation.InvokeChecked();
}
} // namespace UI
