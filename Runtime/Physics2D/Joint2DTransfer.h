#pragma once
// The joint's serialized form: the behaviour's fields, the collide flag
// padded to 4 and the connected rigidbody.
#include "Runtime/Core/Lifecycle/BehaviourTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Physics2D/Joint2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

template<class TransferFunction> void Joint2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_CollideConnected, "m_CollideConnected");
    transfer.Align();
    transfer.Transfer(m_ConnectedRigidBody, "m_ConnectedRigidBody");
}
