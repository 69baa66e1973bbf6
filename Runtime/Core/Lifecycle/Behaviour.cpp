/*
 * Keeps a behaviour's place in its managers in step with its enabled flag and its game object's
 * active state. SetEnabled and AwakeFromLoad go through ApplyEnabledState, which calls
 * AddToManager or RemoveFromManager only when membership changes, while Deactivate leaves whatever
 * the flag says. Each such change also advances the component state epoch.
 */
#include "Runtime/Core/Lifecycle/Behaviour.h"

#include "Runtime/Core/Lifecycle/BehaviourManager.h"
#include "Runtime/Core/Lifecycle/BehaviourTransfer.h"
#include "Runtime/Core/Scene/ComponentStateEpoch.h"
#include "Runtime/Core/Scene/GameObject.h"

void Behaviour::RegisterClass()
{
    RegisterObjectClass<Behaviour>("Behaviour", true);
}

void Behaviour::InitializeClass() { InitializeBehaviourManagers(); }
void Behaviour::CleanupClass() { CleanupBehaviourManagers(); }

bool Behaviour::IsGameObjectActive() const
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActive();
}

void Behaviour::SetEnabled(bool enabled)
{
    if (GetEnabled() == enabled)
        return;
    m_Enabled = enabled ? 1 : 0;
    AdvanceComponentStateEpoch();
    ApplyEnabledState(IsGameObjectActive());
}

void Behaviour::ApplyEnabledState(bool active)
{
    if (!active)
    {
        if (!m_InManagers)
            return;
        // Cleared before the virtual call, so a nested call finds the behaviour already out and
        // doesn't remove it twice.
        m_InManagers = false;
        AdvanceComponentStateEpoch();
        RemoveFromManager();
        return;
    }
    // Equal means nothing to do: enabled and already joined, or disabled and already out.
    if (GetEnabled() == m_InManagers)
        return;
    m_InManagers = GetEnabled();
    AdvanceComponentStateEpoch();
    if (m_InManagers)
        AddToManager();
    else
        RemoveFromManager();
}

void Behaviour::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    ApplyEnabledState(IsGameObjectActive());
}

void Behaviour::Deactivate(DeactivateOperation /*operation*/)
{
    if (!m_InManagers)
        return;
    // The enabled flag is kept, so a later ApplyEnabledState(true) joins the managers again.
    m_InManagers = false;
    AdvanceComponentStateEpoch();
    RemoveFromManager();
}

void Behaviour::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void Behaviour::VirtualTransfer(BinaryReadTransfer& transfer)
{
    Transfer(transfer);
    AdvanceComponentStateEpoch();
}
void Behaviour::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }

void Behaviour::VirtualTransfer(TypeTreeTransfer& transfer)
{
    transfer.BeginTransfer("Base", "Behaviour", this, kNoTransferMetaFlags);
    Transfer(transfer);
    transfer.EndTransfer();
}
