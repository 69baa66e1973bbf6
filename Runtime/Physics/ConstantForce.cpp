/*
 * Applies four stored vectors to the Rigidbody on the same game object at each fixed update. The
 * behaviour takes part through m_FixedNode, which AddToManager links into the fixed-update manager
 * and RemoveFromManager takes out again.
 */
#include "Runtime/Physics/ConstantForce.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Lifecycle/BehaviourManager.h"
#include "Runtime/Core/Lifecycle/BehaviourTransfer.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Physics/Rigidbody.h"

// The node is a member, so it must leave the manager's list before its memory goes away.
ConstantForce::~ConstantForce() { BaseBehaviourManager::RemoveBehaviour(m_FixedNode); }

void ConstantForce::RegisterClass() { RegisterObjectClass<ConstantForce>("ConstantForce", false); }

template<class TransferFunction> void ConstantForce::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Force, "m_Force");
    transfer.Transfer(m_RelativeForce, "m_RelativeForce");
    transfer.Transfer(m_Torque, "m_Torque");
    transfer.Transfer(m_RelativeTorque, "m_RelativeTorque");
}

void ConstantForce::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void ConstantForce::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void ConstantForce::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void ConstantForce::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void ConstantForce::Reset()
{
    Super::Reset();
    m_Force = m_RelativeForce = m_Torque = m_RelativeTorque = Vector3f(0, 0, 0);
}

void ConstantForce::AddToManager() { GetFixedBehaviourManager().AddBehaviour(m_FixedNode, -1); }

void ConstantForce::RemoveFromManager() { BaseBehaviourManager::RemoveBehaviour(m_FixedNode); }

void ConstantForce::FixedUpdate()
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    // Looked up anew on every step and not cached, so a Rigidbody added or removed at run time is
    // noticed at the next one.
    Rigidbody* body = gameObject ? gameObject->QueryComponent<Rigidbody>() : nullptr;
    if (body == nullptr)
    {
        ErrorString("ConstantForce requires a Rigidbody component, but non is present.", GetInstanceID());
        return;
    }
    // World and body-space parts add up. With a body turned so that its own Z points along world
    // X, a force of (0, 0, 5) in both fields pushes it with (5, 0, 5) in world space.
    body->AddForce(m_Force, kForceModeForce);
    body->AddRelativeForce(m_RelativeForce, kForceModeForce);
    body->AddTorque(m_Torque, kForceModeForce);
    body->AddRelativeTorque(m_RelativeTorque, kForceModeForce);
}
