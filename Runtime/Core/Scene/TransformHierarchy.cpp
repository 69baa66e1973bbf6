// Re-parenting, sibling order, removal and ancestry of transforms.
#include <atomic>
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Scene/SceneObjectLookup.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/Scene/TransformHierarchyEpoch.h"
#include "Runtime/Core/Scene/TransformPlacementEpoch.h"

namespace
{
// Atomic because loading threads read transforms in and delete them too.
std::atomic<uint32_t> s_HierarchyEpoch{0};

// Null counts as not being destroyed, so CanReparent lets a move to no parent through.
bool IsBeingDestroyed(Transform* transform)
{
    Ruvov::GameObject* gameObject = transform ? transform->GetGameObjectPtr() : nullptr;
    return gameObject != nullptr && gameObject->IsDestroying();
}

bool IsInActivation(Transform* transform)
{
    Ruvov::GameObject* gameObject = transform ? transform->GetGameObjectPtr() : nullptr;
    return gameObject != nullptr && gameObject->IsActivating();
}

// Accepts null, so callers can pass the result of a fresh lookup straight in.
void SendToGameObject(Transform* transform, const MessageIdentifier& message)
{
    if (Ruvov::GameObject* gameObject = transform ? transform->GetGameObjectPtr() : nullptr)
    {
        MessageData data;
        gameObject->SendMessageAny(message, data);
    }
}

// The refusals of SetParent; true when the change may go ahead.
bool CanReparent(Transform& transform, Transform* newParent)
{
    if (IsBeingDestroyed(&transform) || IsBeingDestroyed(newParent))
        return false;
    // Both the parent being left and the one being joined are checked, since a relink edits both
    // child lists.
    if (IsInActivation(transform.GetParent()) || IsInActivation(newParent))
    {
        ErrorString("Cannot change GameObject hierarchy while activating or deactivating the parent.",
                    transform.GetInstanceID());
        return false;
    }
    // IsChildOf also answers true for the transform itself, so this refuses a transform as its own
    // parent as well as any of its descendants. Either would close a cycle, and the loops up the
    // parent chain would never end.
    return newParent == nullptr || !newParent->IsChildOf(&transform);
}
} // namespace

// Relaxed order suffices for comparing counter values, but it orders no other memory: a changed
// epoch does not by itself make another thread's writes visible.
uint32_t Transform::GetHierarchyEpoch() { return s_HierarchyEpoch.load(std::memory_order_relaxed); }
const std::atomic<uint32_t>& GetTransformHierarchyEpochCounter() { return s_HierarchyEpoch; }
void Transform::AdvanceHierarchyEpoch()
{
    s_HierarchyEpoch.fetch_add(1, std::memory_order_relaxed);
    // A new parent places the whole subtree anew.
    AdvanceTransformPlacementEpoch();
}

// Hands out the list for editing, so the epoch moves on every call, whether or not the caller
// changes anything.
Transform::ChildList& Transform::GetChildrenInternal()
{
    AdvanceHierarchyEpoch();
    return m_Children;
}

// Sets only this side of the link. The child lists of the old and new parent are left as they are
// and must be brought in line by the caller.
void Transform::SetParentInternal(Transform* parent)
{
    AdvanceHierarchyEpoch();
    m_Father = parent;
}

Transform* Transform::GetParent()
{
    return m_Father.Get();
}

// The index is not checked here and must lie in 0 to GetChildCount() - 1. The result can be null,
// which is why the walks over children test it.
Transform* Transform::GetChild(int index)
{
    return m_Children[index].Get();
}

// Returns the child count when the child is null or not in the list: with 3 children, 0 to 2 are
// positions and 3 means not found. Callers must compare with the count, not with -1. Matching by
// instance ID spares resolving each entry.
int Transform::FindChild(const Transform* child) const
{
    if (child == nullptr)
        return GetChildCount();
    const int childID = child->GetInstanceID();
    for (int i = 0; i < GetChildCount(); ++i)
        if (m_Children[i].GetInstanceID() == childID)
            return i;
    return GetChildCount();
}

// The child's own parent link stays as it was; the caller has to update it. A child that is not in
// the list leaves the list unchanged.
void Transform::RemoveChildNoNotify(Transform* child)
{
    int index = FindChild(child);
    if (index < GetChildCount())
        m_Children.erase(m_Children.begin() + index);
    AdvanceHierarchyEpoch();
}

// A transform counts as a child of itself here. A null ancestor gives false, because the loop
// stops before null is compared.
bool Transform::IsChildOf(Transform* ancestor)
{
    for (Transform* t = this; t != nullptr; t = t->GetParent())
        if (t == ancestor)
            return true;
    return false;
}

// Counts the links up to the root: 0 for a root, 2 for a grandchild of one.
int Transform::GetParentCount()
{
    int count = 0;
    for (Transform* t = GetParent(); t != nullptr; t = t->GetParent())
        ++count;
    return count;
}

bool Transform::SetParent(Transform* newParent, uint32_t options)
{
    if (!CanReparent(*this, newParent))
        return false;

    const bool silent = (options & kDisableTransformMessage) != 0;
    // The IDs are taken before any handler runs; afterwards the pointers may no longer be usable,
    // even for asking their ID.
    const int selfID = GetInstanceID();
    const int newParentID = newParent ? newParent->GetInstanceID() : 0;
    Transform* self = this;
    if (!silent)
    {
        // An unchanged callout count means that no handler ran, so the first check still holds and
        // the lookups can be skipped.
        const uint32_t callouts = SceneCallouts::Count();
        SendBeforeParentChanged();
        // Handlers may have destroyed either transform or changed the tree.
        if (SceneCallouts::Count() != callouts)
        {
            self = LookUpAgain<Transform>(selfID);
            newParent = LookUpAgain<Transform>(newParentID);
            // A null new parent is valid only if none was asked for, which ID 0 records. The
            // refusals are tested again because a handler may, for example, have moved the new
            // parent below this transform.
            if (self == nullptr || (newParentID != 0 && newParent == nullptr) || !CanReparent(*self, newParent))
                return false;
        }
    }
    return self->RelinkToParent(newParent, options);
}

bool Transform::RelinkToParent(Transform* newParent, uint32_t options)
{
    const bool silent = (options & kDisableTransformMessage) != 0;
    // Out of memory for the new child entry: refuse before anything changes.
    if (newParent != nullptr)
    {
        ChildList& siblings = newParent->m_Children;
        size_t capacity = siblings.capacity();
        // Room is made before the old link is cut, so the later push_back has no need to grow the
        // list. A full list doubles, 4 to 8, and one without capacity gets 1.
        if (siblings.size() == capacity && !siblings.reserve(capacity != 0 ? capacity * 2 : 1))
            return false;
    }
    // The world placement depends on the old parent chain, so it has to be read before the links
    // change.
    Vector3f worldPosition;
    Quaternionf worldRotation;
    GetPositionAndRotation(worldPosition, worldRotation);
    Matrix3x3f worldRotationAndScale = GetWorldRotationAndScale();
    Vector3f rectWorldPosition;
    Rectf rect;
    if (IsRectTransform())
        GetRectAndPosition(rectWorldPosition, rect);

    Transform* oldParent = GetParent();
    const int oldParentID = oldParent ? oldParent->GetInstanceID() : 0;
    const int newParentID = newParent ? newParent->GetInstanceID() : 0;
    // Removal comes before the append, so setting the same parent again makes no duplicate entry;
    // it moves the child to the end: A, B, C becomes B, C, A for A.
    if (oldParent != nullptr)
        oldParent->RemoveChildNoNotify(this);
    if (newParent != nullptr)
        newParent->m_Children.push_back(this);
    m_Father = newParent;
    AdvanceHierarchyEpoch();

    if (!silent)
    {
        const int selfID = GetInstanceID();
        // The world placement is put back only in this branch. Otherwise, and in every silent
        // change, the local values are kept and the transform moves with its new parent.
        if (options & kWorldPositionStays)
        {
            SetPositionAndRotationWithoutNotification(worldPosition, worldRotation);
            SetWorldRotationAndScale(worldRotationAndScale);
            if (IsRectTransform())
                RestoreRectAndPosition(rectWorldPosition, rect);
            SendTransformChanged(TransformChangeMask::ParentChanged);
        }
        else
        {
            SendTransformChanged(TransformChangeMask::ReparentKeepLocal);
        }
        // The handlers of the change message may have destroyed either parent, so both are looked
        // up by ID and not through the old pointers.
        SendToGameObject(LookUpAgain<Transform>(oldParentID), kOnTransformChildrenChanged);
        SendToGameObject(LookUpAgain<Transform>(newParentID), kOnTransformChildrenChanged);
        // This transform may be gone by now, so no member may be touched any more. The result is
        // still true, since the relink itself took place.
        if (LookUpAgain<Transform>(selfID) != this)
            return true;
    }
    // A silent change has sent no message down the tree, so this is what drops the cached matrices
    // of the subtree.
    InvalidateTransformCache();
    return true;
}

void Transform::RemoveFromParent(int mode)
{
    Transform* parent = GetParent();
    if (parent == nullptr)
        return;
    // Messages go out only for mode 1 and only when a game object is attached; any other mode
    // edits the list silently.
    const bool notify = mode == 1 && GetGameObjectInstanceID() != 0;
    const int selfID = GetInstanceID();
    const int parentID = parent->GetInstanceID();
    if (notify)
    {
        SendBeforeParentChanged();
        // The handlers may have destroyed this transform or its parent, and either case ends the
        // call before the child list is touched.
        if (LookUpAgain<Transform>(selfID) != this || (parent = LookUpAgain<Transform>(parentID)) == nullptr)
            return;
    }
    ChildList& siblings = parent->m_Children;
    // The last child is popped without a search, which keeps removal from back to front cheap.
    if (!siblings.empty() && siblings.back().GetInstanceID() == selfID)
        siblings.pop_back();
    else
        parent->RemoveChildNoNotify(this);
    AdvanceHierarchyEpoch();
    if (!notify)
        return;
    SendTransformChanged(TransformChangeMask::ParentChanged);
    SendToGameObject(LookUpAgain<Transform>(parentID), kOnTransformChildrenChanged);
}

void Transform::SetAsFirstSibling()
{
    Transform* parent = GetParent();
    // An only child, or one already in first place, returns early, so no epoch moves and no
    // message is sent.
    if (parent == nullptr || parent->GetChildCount() < 2 || parent->FindChild(this) == 0)
        return;
    parent->RemoveChildNoNotify(this);
    parent->m_Children.insert(parent->m_Children.begin(), this);
    // RemoveChildNoNotify moved the epoch before the insert; without a second move, a reader that
    // refilled in between would keep a list lacking this child.
    AdvanceHierarchyEpoch();
    SendTransformChanged(TransformChangeMask::SiblingOrderChanged);
}

void Transform::SetAsLastSibling()
{
    Transform* parent = GetParent();
    // Last place is index count - 1: with 3 children, index 2 returns without a message.
    if (parent == nullptr || parent->GetChildCount() < 2 || parent->FindChild(this) == parent->GetChildCount() - 1)
        return;
    parent->RemoveChildNoNotify(this);
    parent->m_Children.push_back(this);
    AdvanceHierarchyEpoch();
    SendTransformChanged(TransformChangeMask::SiblingOrderChanged);
}

// Depth first: this game object gets the message before its children, and all of them share one
// data object. Each call may run handlers that destroy this transform, so it is looked up by ID
// before the next child is read.
void Transform::BroadcastMessageAny(const MessageIdentifier& message, MessageData& data)
{
    const int selfID = GetInstanceID();
    if (Ruvov::GameObject* gameObject = GetGameObjectPtr())
        gameObject->SendMessageAny(message, data);
    Transform* self = LookUpAgain<Transform>(selfID);
    for (int i = 0; self != nullptr && i < self->GetChildCount(); ++i)
    {
        if (Transform* child = self->GetChild(i))
            child->BroadcastMessageAny(message, data);
        self = LookUpAgain<Transform>(selfID);
    }
}
