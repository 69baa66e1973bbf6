#pragma once
// The transform's serialized form: rotation, position and scale as ten
// floats, then (unless cloning) the child and parent links.
#include <vector>

#include "Runtime/Core/Scene/ComponentTransfer.h"
#include "Runtime/Core/Scene/Transform.h"

namespace TransformTransferDetail
{
constexpr TransferMetaFlags kVectorMeta = 0x800;
constexpr TransferMetaFlags kVectorNodeExtraMeta = 0x200000;
constexpr TransferMetaFlags kChildrenMeta = 0x10041;
constexpr TransferMetaFlags kFatherMeta = 0x10001;

template <class TransferFunction> void MarkVectorNode(TransferFunction& transfer)
{
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        transfer.AddMetaFlag(kVectorNodeExtraMeta);
}

struct QuaternionField
{
    Quaternionf& value;
    static const char* GetTypeString() { return "Quaternionf"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(value.x, "x");
        transfer.Transfer(value.y, "y");
        transfer.Transfer(value.z, "z");
        transfer.Transfer(value.w, "w");
        MarkVectorNode(transfer);
    }
};

struct Vector3Field
{
    Vector3f& value;
    static const char* GetTypeString() { return "Vector3f"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(value.x, "x");
        transfer.Transfer(value.y, "y");
        transfer.Transfer(value.z, "z");
        MarkVectorNode(transfer);
    }
};
} // namespace TransformTransferDetail

template <class TransferFunction> void Transform::Transfer(TransferFunction& transfer)
{
    using namespace TransformTransferDetail;
    Super::Transfer(transfer);
    QuaternionField rotation{m_LocalRotation};
    Vector3Field position{m_LocalPosition};
    Vector3Field scale{m_LocalScale};
    transfer.Transfer(rotation, "m_LocalRotation", kVectorMeta);
    transfer.Transfer(position, "m_LocalPosition", kVectorMeta);
    transfer.Transfer(scale, "m_LocalScale", kVectorMeta);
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
        m_Children.resize(children.size());
        for (size_t i = 0; i < children.size(); ++i)
            m_Children[i].SetInstanceID(children[i].instanceID);
    }
    TransferCachedPPtr(transfer, m_Father, "m_Father", kFatherMeta);
}
