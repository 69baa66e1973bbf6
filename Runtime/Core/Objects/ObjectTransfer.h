#pragma once
// The four VirtualTransfer slots of a class forward to its templated
// Transfer through this helper; the type-tree visitor first opens the root
// node "Base" of type T::GetTypeString().
//
//   void MyClass::VirtualTransfer(BinaryReadTransfer& t) { TransferObject(*this, t); }  // x4
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

template<class T, class TransferFunction> void TransferObject(T& object, TransferFunction& transfer)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        transfer.Transfer(object, "Base");
    else
        object.Transfer(transfer);
}
