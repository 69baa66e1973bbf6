// Active-in-hierarchy state and the activation pass through the hierarchy.
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Scene/ComponentStateEpoch.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/SceneLoad/AwakeFromLoadQueue.h"
#include "Runtime/Core/Scene/SceneObjectLookup.h"
#include "Runtime/Core/Scene/Transform.h"

namespace Ruvov
{
// Answers from the cached state, or works it out on the first call after it was reset to unknown.
// The object's own flag must be on and the object not persistent; then the parent decides,
// recursively. With the own flag on under an inactive parent, the state is first set to 1 and then
// to 0.
bool GameObject::IsActive()
{
    if (m_ActiveInHierarchy != kActiveStateUnknown)
        return m_ActiveInHierarchy != 0;
    m_ActiveInHierarchy = (m_IsActive && !IsPersistent()) ? 1 : 0;
    if (m_ActiveInHierarchy == 1)
    {
        Transform* transform = GetTransform();
        Transform* parent = transform ? transform->GetParent() : nullptr;
        GameObject* parentObject = parent ? parent->GetGameObjectPtr() : nullptr;
        // A parent transform without a game object counts as inactive; no parent at all leaves the
        // 1 standing.
        if (parent != nullptr)
            m_ActiveInHierarchy = (parentObject != nullptr && parentObject->IsActive()) ? 1 : 0;
    }
    return m_ActiveInHierarchy != 0;
}

void GameObject::SetActive(bool active)
{
    if (active)
        Activate();
    else
        Deactivate(kNormalDeactivate);
}

void GameObject::Activate()
{
    if (IsActive())
        return;
    // Under an inactive parent this flag is all that changes: the recomputed state stays 0, and
    // the object wakes when the parent does.
    m_IsActive = true;
    ApplyActivation(kNormalDeactivate);
}

void GameObject::Deactivate(DeactivateOperation operation)
{
    if (!IsActive())
    {
        // Nothing is running that would need stopping, but the flag must go off so that activating
        // the parent later does not wake this object.
        m_IsActive = false;
        return;
    }
    m_IsActive = false;
    ApplyActivation(operation);
}

void GameObject::ApplyActivation(DeactivateOperation operation)
{
    // The walk only queues components to be woken, and they wake after it, when the whole subtree
    // has its new state. Deactivation callbacks run during the walk itself.
    AwakeFromLoadQueue queue(kMemTempAlloc);
    ApplyActivationToHierarchy(operation, queue);
    // Waking runs component and script code.
    SceneCallouts::Note();
    queue.AwakeInScriptOrder(kActivateAwakeFromLoad);
}

void GameObject::RefreshActivationAfterReparent()
{
    // An unknown state was never acted on, so the next IsActive simply computes it under the new
    // parent.
    if (m_ActiveInHierarchy != kActiveStateUnknown)
        ApplyActivation(kNormalDeactivate);
}

void GameObject::ApplyActivationToHierarchy(DeactivateOperation operation, AwakeFromLoadQueue& queue)
{
    // Component code run by the walk can ask for another activation of the same object; the flag
    // turns that away.
    if (m_InActivation)
    {
        ErrorString("GameObject is already being activated or deactivated.", GetInstanceID());
        return;
    }
    m_InActivation = true;
    const int selfID = GetInstanceID();

    bool changed = true;
    // Unknown also reads as active here, but then changed stays true regardless. A cached 1 that
    // is recomputed as 1 gives false, and as 0 gives true.
    bool wasActive = m_ActiveInHierarchy != 0;
    bool unknown = m_ActiveInHierarchy == kActiveStateUnknown;
    // IsActive would return the cached value without this reset. It is recomputed before the
    // children are visited, because they consult their parent's state.
    m_ActiveInHierarchy = kActiveStateUnknown;
    bool nowActive = IsActive();
    if (!unknown)
        changed = wasActive != nowActive;
    // Caches of what is active (the UI's layout children among them) read
    // the component state epoch; an object without behaviours moves it only here.
    if (changed)
        AdvanceComponentStateEpoch();

    // Children first, so a deactivation reaches each subtree before its root.
    GameObject* self = this;
    if (Transform* transform = GetTransform())
    {
        const int transformID = transform->GetInstanceID();
        for (int i = 0; transform != nullptr && i < transform->GetChildCount(); ++i)
        {
            Transform* child = transform->GetChild(i);
            GameObject* childObject = child ? child->GetGameObjectPtr() : nullptr;
            if (childObject != nullptr)
                childObject->ApplyActivationToHierarchy(operation, queue);
            if ((self = LookUpAgain<GameObject>(selfID)) == nullptr)
                return;
            // If only the transform is gone, the child loop ends and this object's own components
            // are still handled.
            transform = LookUpAgain<Transform>(transformID);
        }
    }

    if (changed)
    {
        for (int i = 0; i < self->GetComponentCount(); ++i)
        {
            Component* component = self->GetComponentAt(i);
            if (component == nullptr)
                continue;
            if (nowActive)
            {
                // The back link is renewed before queuing, so the component wakes with a link to
                // this object.
                component->SetGameObjectInternal(self);
                queue.Add(*component);
                continue;
            }
            SceneCallouts::Note();
            component->Deactivate(operation);
            if ((self = LookUpAgain<GameObject>(selfID)) == nullptr)
                return;
        }
        if (nowActive)
            self->UpdateActiveListMembership();
        else
            self->m_ListNode.Unlink();
    }
    // The returns since the flag was set are taken only when the object no longer exists, so it
    // cannot stay set on a live one.
    self->m_InActivation = false;
}
} // namespace Ruvov
