#pragma once
// The collider's serialized form: the behaviour's fields, the material and
// the trigger flag padded to 4.
#include "Runtime/Core/Lifecycle/BehaviourTransfer.h"
#include "Runtime/Physics2D/Collider2D.h"

template<class TransferFunction> void Collider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Material, "m_Material");
    transfer.Transfer(m_IsTrigger, "m_IsTrigger");
    transfer.Align();
}
