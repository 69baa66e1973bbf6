#pragma once
// Serialized form of the scene graph's links: a CachedPPtr travels as one
// "PPtr<Class>" field through the visitor's instance-ID hook, and comes back
// unresolved (the instance ID with bit 0 set).
#include <cstdint>

#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"

// The stored instance ID of one link; T names the referenced class.
template <class T> struct PPtrField
{
    int32_t instanceID = 0;

    static const char* GetTypeString() { return T::kPPtrTypeName; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.TransferPPtrInstanceID(instanceID);
    }
};

template <class TransferFunction> constexpr bool StoresPPtrBack(const TransferFunction& transfer)
{
    if constexpr (TransferFunction::IsReading())
        return true;
    else if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return transfer.IsReadingBackPPtr();
    else
        return false;
}

template <class T, class TransferFunction>
void TransferCachedPPtr(TransferFunction& transfer, CachedPPtr<T>& link, const char* name, TransferMetaFlags metaFlags)
{
    PPtrField<T> field{link.GetInstanceID()};
    transfer.Transfer(field, name, metaFlags);
    if (StoresPPtrBack(transfer))
        link.SetInstanceID(field.instanceID);
}

// The type-tree root of an object: "Base" of the class's name.
template <class T> void TransferObjectTypeTree(T& object, TypeTreeTransfer& transfer)
{
    transfer.BeginTransfer("Base", object.GetClassName(), &object, kNoTransferMetaFlags);
    object.Transfer(transfer);
    transfer.EndTransfer();
}
