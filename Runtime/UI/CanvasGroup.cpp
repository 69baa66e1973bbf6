/*
 * Stores a group's alpha and flags, serializes them, and tells the hierarchy when a value it
 * depends on changes. Setters, loading and the manager hooks in the header all lead to
 * NotifyCanvasGroupChanged, which broadcasts from the object's transform. A CanvasRenderer that
 * receives the message only marks its group alpha dirty; the product is worked out later, during
 * its sync, so no combined alpha is kept here.
 */
#include "Runtime/UI/CanvasGroup.h"

#include <algorithm>

#include "Runtime/Core/Lifecycle/BehaviourTransfer.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

namespace UI
{
void CanvasGroup::RegisterClass()
{
    if (Object::ClassIDToRTTI(Behaviour::kClassID) == nullptr)
        Behaviour::RegisterClass();
    RegisterObjectClass<CanvasGroup>("CanvasGroup", false);
}

void CanvasGroup::InitializeClass()
{
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kOnTransformParentChanged,
        [](Object* receiver, int, MessageData&) { static_cast<CanvasGroup*>(receiver)->NotifyCanvasGroupChanged(); },
        kNoParameter);
}

template <class TransferFunction> void CanvasGroup::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Alpha, "m_Alpha", 0x800);
    transfer.Transfer(m_Interactable, "m_Interactable", 0x800);
    transfer.Transfer(m_BlocksRaycasts, "m_BlocksRaycasts", 0x800);
    transfer.Transfer(m_IgnoreParentGroups, "m_IgnoreParentGroups", 0x800);
    // Pads the stream after the three bools so that what follows starts aligned. Reading and
    // writing share this function, which keeps both sides in step.
    transfer.Align();
}

void CanvasGroup::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void CanvasGroup::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void CanvasGroup::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }
void CanvasGroup::VirtualTransfer(TypeTreeTransfer& transfer)
{
    transfer.BeginTransfer("Base", "CanvasGroup", this, kNoTransferMetaFlags);
    Transfer(transfer);
    transfer.EndTransfer();
}

void CanvasGroup::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if ((mode & 5) != 5)
        NotifyCanvasGroupChanged();
}

void CanvasGroup::CheckConsistency()
{
    Super::CheckConsistency();
    // Loaded data does not pass through SetAlpha, so the 0 to 1 range is enforced here as well.
    m_Alpha = std::clamp(m_Alpha, 0.0f, 1.0f);
}

void CanvasGroup::SetAlpha(float alpha)
{
    // Clamping comes before the comparison: with m_Alpha at 1, a call with 3 becomes 1 and returns
    // without a broadcast.
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    if (alpha == m_Alpha)
        return;
    m_Alpha = alpha;
    NotifyCanvasGroupChanged();
}

void CanvasGroup::SetInteractable(bool value)
{
    if (value == m_Interactable)
        return;
    m_Interactable = value;
    NotifyCanvasGroupChanged();
}

void CanvasGroup::SetIgnoreParentGroups(bool value)
{
    if (value == m_IgnoreParentGroups)
        return;
    m_IgnoreParentGroups = value;
    NotifyCanvasGroupChanged();
}

void CanvasGroup::NotifyCanvasGroupChanged()
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    if (Transform* transform = gameObject->QueryComponent<Transform>())
    {
        MessageData none;
        transform->BroadcastMessageAny(kOnCanvasGroupChanged, none);
    }
}
} // namespace UI
