/*
 * Passes a game object's fields through whichever visitor it is given, so one function serves
 * reading, writing and ID remapping. The component list travels as a temporary array of pairs,
 * which is copied back when the visitor reads or returns remapped IDs.
 */
#pragma once
// The game object's serialized form, version 4: component pairs (unless
// cloning), layer, name, tag and the own active flag.
#include <string>
#include <vector>

#include "Runtime/Core/Scene/ComponentStateEpoch.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/ScenePPtrTransfer.h"

namespace GameObjectTransferDetail
{
// One list entry in transit. The field order and the names "first" and "second" belong to the
// stored form.
struct ComponentPair
{
    int32_t first = 0;
    PPtrField<Ruvov::Component> second;

    static const char* GetTypeString() { return "pair"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(first, "first");
        transfer.Transfer(second, "second");
    }
};
} // namespace GameObjectTransferDetail

template <class TransferFunction> void Ruvov::GameObject::Transfer(TransferFunction& transfer)
{
    using GameObjectTransferDetail::ComponentPair;
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    if (!transfer.IsCloning())
    {
        std::vector<ComponentPair> pairs(m_Component.size());
        for (size_t i = 0; i < pairs.size(); ++i)
            pairs[i] = ComponentPair{m_Component[i].classID, {m_Component[i].component.GetInstanceID()}};
        transfer.Transfer(pairs, "m_Component", 0x10041);
        if (StoresPPtrBack(transfer))
        {
            // When reading, the list takes the length found in the data. The links are stored as
            // bare instance IDs and are not checked here; CheckConsistency deals with bad ones.
            m_Component.resize(pairs.size());
            AdvanceComponentStateEpoch();
            for (size_t i = 0; i < pairs.size(); ++i)
            {
                m_Component[i].classID = pairs[i].first;
                m_Component[i].component.SetInstanceID(pairs[i].second.instanceID);
            }
        }
    }
    transfer.Transfer(m_Layer, "m_Layer");
    std::string name(m_Name.c_str());
    transfer.Transfer(name, "m_Name");
    if constexpr (TransferFunction::IsReading())
        m_Name.Assign(name.c_str(), GetMemoryLabel());
    transfer.Transfer(m_Tag, "m_Tag");
    transfer.Transfer(m_IsActive, "m_IsActive");
}
