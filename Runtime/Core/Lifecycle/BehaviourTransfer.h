#pragma once
// The behaviour's serialized form: the component's fields, then the enabled
// byte padded to 4.
#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Scene/ComponentTransfer.h"

template <class TransferFunction> void Behaviour::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Enabled, "m_Enabled", 0x101);
    transfer.Align();
}
