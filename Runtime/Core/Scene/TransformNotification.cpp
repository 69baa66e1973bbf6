// Change notification down the tree. Handlers may move, re-parent or destroy
// transforms while a walk runs: after any call out the walk finds its
// transform again by instance ID and re-reads the child count.
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Scene/SceneObjectLookup.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/Scene/TransformPlacementEpoch.h"

namespace
{
// This transform after a call out: itself when nothing was called or its
// instance ID still names it, else null.
Transform* Revalidate(Transform* self, StillNamed<Transform>& stillHere, uint32_t callouts)
{
    // The counter is compared first, so the ID check is made only when something was called out.
    return SceneCallouts::Count() == callouts || stillHere() ? self : nullptr;
}
} // namespace

void Transform::SendTransformChanged(uint32_t mask)
{
    // The deferred changes are taken over and cleared before any handler runs, so a change
    // deferred by a handler stays pending for the next send.
    const uint32_t pending = m_PendingChangeMask;
    m_PendingChangeMask = 0;
    // Dropped before the messages go out, so that a handler asking for the world matrix gets a
    // newly built one.
    m_CacheValid = false;
    AdvanceTransformPlacementEpoch();
    m_ChangedFlag = true;

    const uint32_t combined = pending | mask;
    uint32_t own = combined;
    // A pending mask means that this transform itself was changed, so its own message is not
    // marked as inherited, even if the call came from its parent.
    if (pending != 0)
        own &= ~TransformChangeMask::InheritedChange;
    // Children receive the combined mask, so a new parent for this transform reaches the whole
    // subtree as ParentChanged.
    const uint32_t childMask = combined | TransformChangeMask::PositionChanged | TransformChangeMask::InheritedChange;

    Transform* self = this;
    StillNamed<Transform> stillHere(this, GetInstanceID());
    const bool parentChanged = (own & TransformChangeMask::ParentChanged) != 0;
    // A parent change has to reach the game object even if the transform wants no change messages,
    // because its activation is refreshed below.
    if (m_WantsChangeMessage != 0 || parentChanged)
    {
        const uint32_t callouts = SceneCallouts::Count();
        if (Ruvov::GameObject* gameObject = GetGameObjectPtr())
        {
            const int gameObjectID = gameObject->GetInstanceID();
            if (m_WantsChangeMessage != 0)
            {
                MessageData data = MessageData::Int(int(own));
                gameObject->SendMessageAny(kOnTransformChanged, data);
            }
            if (own & (TransformChangeMask::ParentChanged | TransformChangeMask::SiblingOrderChanged))
            {
                // Each call may destroy the game object, so it is looked up again by ID before
                // every further use.
                if ((gameObject = LookUpAgain<Ruvov::GameObject>(gameObjectID)) != nullptr)
                    gameObject->RefreshActivationAfterReparent();
                if ((gameObject = LookUpAgain<Ruvov::GameObject>(gameObjectID)) != nullptr)
                {
                    MessageData empty;
                    gameObject->SendMessageAny(kOnTransformParentChanged, empty);
                }
            }
        }
        if ((self = Revalidate(this, stillHere, callouts)) == nullptr)
            return;
    }

    for (int i = 0; i < self->GetChildCount(); ++i)
    {
        const uint32_t callouts = SceneCallouts::Count();
        if (Transform* child = self->GetChild(i))
            child->SendTransformChanged(childMask);
        if ((self = Revalidate(self, stillHere, callouts)) == nullptr)
            return;
    }
}

void Transform::SendPendingTransformChanges()
{
    // SendTransformChanged visits the whole subtree and merges the pending mask of each transform
    // it reaches, so there is no need to descend any further from here.
    if (m_PendingChangeMask != 0)
    {
        SendTransformChanged(m_PendingChangeMask);
        return;
    }
    Transform* self = this;
    StillNamed<Transform> stillHere(this, GetInstanceID());
    for (int i = 0; i < self->GetChildCount(); ++i)
    {
        const uint32_t callouts = SceneCallouts::Count();
        if (Transform* child = self->GetChild(i))
            child->SendPendingTransformChanges();
        if ((self = Revalidate(self, stillHere, callouts)) == nullptr)
            return;
    }
}

void Transform::InvalidateTransformCache()
{
    // The lambda receives itself as an argument in order to recurse. It must not stop at a
    // transform that is already invalid: the iterative matrix form caches a transform without its
    // ancestors, so a valid cache can lie below an invalid one. No handler runs here, so plain
    // pointers stay usable.
    const auto invalidate = [](Transform& transform, const auto& self) -> void {
        transform.m_CacheValid = false;
        transform.m_ChangedFlag = true;
        for (int i = 0; i < transform.GetChildCount(); ++i)
            if (Transform* child = transform.GetChild(i))
                self(*child, self);
    };
    invalidate(*this, invalidate);
    // Readers only compare the epoch: one move covers the whole subtree.
    AdvanceTransformPlacementEpoch();
}

// Tells this game object first and then the subtree, while the old links are still in place.
// Handlers may change the tree, so callers have to check their own pointers again afterwards.
void Transform::SendBeforeParentChanged()
{
    StillNamed<Transform> stillHere(this, GetInstanceID());
    const uint32_t callouts = SceneCallouts::Count();
    if (Ruvov::GameObject* gameObject = GetGameObjectPtr())
    {
        MessageData empty;
        gameObject->SendMessageAny(kOnBeforeTransformParentChanged, empty);
    }
    Transform* self = Revalidate(this, stillHere, callouts);
    for (int i = 0; self != nullptr && i < self->GetChildCount(); ++i)
    {
        // Counted anew for each child, so callouts made for earlier children do not force an ID
        // check after this one.
        const uint32_t before = SceneCallouts::Count();
        if (Transform* child = self->GetChild(i))
            child->SendBeforeParentChanged();
        self = Revalidate(self, stillHere, before);
    }
}
