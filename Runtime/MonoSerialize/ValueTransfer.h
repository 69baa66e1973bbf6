#pragma once
// Transfer of engine value types as one node each: the node carries the
// type's name, its fields are its children. The engine's math types give
// their own GetTypeString and Transfer; the script-side records here provide
//   template<> const char* ValueTypeName<T>();
//   template<class V> void TransferValueFields(V& transfer, T& value);
// The same code serves the four visitors: node calls are ignored by all but
// the type tree, basic values by the remap visitor.
#include "Runtime/Core/Serialize/SerializeTraits.h"
#include "Runtime/Core/Serialize/TransferFlags.h"

#include <cstdint>
#include <string>

template<class T> const char* ValueTypeName() { return SerializeTraits<T>::GetTypeString(); }

template<class V, class T> void TransferValueFields(V& transfer, T& value) { SerializeTraits<T>::Transfer(value, transfer); }

template<class V, class T>
void TransferValueNode(V& transfer, T& value, const char* name, TransferMetaFlags metaFlags = kNoTransferMetaFlags)
{
    transfer.BeginTransfer(name, ValueTypeName<T>(), &value, metaFlags);
    TransferValueFields(transfer, value);
    transfer.EndTransfer();
}

// A persistent pointer held as an instance ID, in a node of its own type.
template<class V>
void TransferPPtrNode(V& transfer, std::int32_t& instanceID, const char* name, const char* typeName)
{
    transfer.BeginTransfer(name, typeName, &instanceID, kNoTransferMetaFlags);
    transfer.TransferPPtrInstanceID(instanceID);
    transfer.EndTransfer();
}

// Text held in any string type, as a "string" field (count, bytes, align).
template<class V, class Text>
void TransferTextNode(V& transfer, Text& text, const char* name)
{
    if constexpr (V::IsRemapPPtrTransfer())
        return;
    else
    {
        std::string copy(text.begin(), text.end());
        transfer.Transfer(copy, name);
        if constexpr (V::IsReading())
            text.assign(copy.begin(), copy.end());
    }
}
