/*
 * One template serves reading, writing and cloning, so the order of its calls is the order of the
 * data. Links travel as instance IDs in a temporary array and are copied into the members only
 * when the transfer stores them back.
 */
#pragma once
// The transform's serialized form: rotation, position and scale as ten
// floats, then (unless cloning) the child and parent links.
#include <vector>

#include "Runtime/Core/Scene/ComponentTransfer.h"
#include "Runtime/Core/Scene/Transform.h"

namespace TransformTransferDetail
{
constexpr TransferMetaFlags kVectorMeta = 0x800;
constexpr TransferMetaFlags kChildrenMeta = 0x10041;
constexpr TransferMetaFlags kFatherMeta = 0x10001;
} // namespace TransformTransferDetail

template <class TransferFunction> void Transform::Transfer(TransferFunction& transfer)
{
    using namespace TransformTransferDetail;
    Super::Transfer(transfer);
    transfer.Transfer(m_LocalRotation, "m_LocalRotation", kVectorMeta);
    transfer.Transfer(m_LocalPosition, "m_LocalPosition", kVectorMeta);
    transfer.Transfer(m_LocalScale, "m_LocalScale", kVectorMeta);
    // The scale may just have been replaced, so the type is recalculated; other transfers drop
    // this call at compile time.
    if constexpr (TransferFunction::IsReading())
        RecalculateTransformType();
    if (transfer.IsCloning())
        return;

    std::vector<PPtrField<Transform>> children(m_Children.size());
    for (size_t i = 0; i < children.size(); ++i)
        children[i].instanceID = m_Children[i].GetInstanceID();
    transfer.Transfer(children, "m_Children", kChildrenMeta);
    if (StoresPPtrBack(transfer))
    {
        // The count read can differ from the count the object had before.
        m_Children.resize(children.size());
        for (size_t i = 0; i < children.size(); ++i)
            m_Children[i].SetInstanceID(children[i].instanceID);
    }
    TransferCachedPPtr(transfer, m_Father, "m_Father", kFatherMeta);
    if (StoresPPtrBack(transfer))
        AdvanceHierarchyEpoch();
}
