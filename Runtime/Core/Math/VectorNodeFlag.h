#pragma once
// Vectors and quaternions mark their type-tree node with one meta flag.
// Node calls reach the type tree only: other visitors (the blob writer among
// them) have no nodes to mark.
#include "Runtime/Core/Serialize/TransferFlags.h"

inline constexpr TransferMetaFlags kVectorNodeMetaFlag = 0x200000;

template<class TransferFunction> void MarkVectorNode(TransferFunction& transfer)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        transfer.AddMetaFlag(kVectorNodeMetaFlag);
}
