/*
 * Stores the navigation layers and gives them their serialized form, their defaults and their
 * lookups by index and by name. Each layer's editType bits decide which of its fields are
 * transferred with the fixed flag, and Reset sets those bits together with the costs. The first
 * kBuiltinLayerCount slots are built in and the rest belong to the user.
 */
#include "Runtime/Navigation/NavMeshLayers.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"

namespace
{
constexpr unsigned kFixedFlag = 0x10;
constexpr unsigned kEditTypeFlags = 0x11;

// User layers are numbered from 0 again after the built-in ones: layer 3 becomes "User Layer 0"
// and layer 31 "User Layer 28".
std::string LayerFieldName(int layer)
{
    return layer < NavMeshLayers::kBuiltinLayerCount
               ? Format("Built-in Layer %d", layer)
               : Format("User Layer %d", layer - NavMeshLayers::kBuiltinLayerCount);
}
} // namespace

template<class TransferFunction> void NavMeshLayerData::Transfer(TransferFunction& transfer)
{
    // Because editType is transferred last, the flags of name and cost follow the value it held
    // before this call.
    transfer.Transfer(name, "name", (editType & kNameEditable) ? 0 : kFixedFlag);
    transfer.Transfer(cost, "cost", (editType & kCostEditable) ? 0 : kFixedFlag);
    transfer.Transfer(editType, "editType", kEditTypeFlags);
}

void NavMeshLayers::RegisterClass() { RegisterObjectClass<NavMeshLayers>("NavMeshLayers", false); }

template<class TransferFunction> void NavMeshLayers::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    for (int i = 0; i < kLayerCount; ++i)
    {
        const std::string field = LayerFieldName(i);
        transfer.Transfer(m_Layers[i], field.c_str());
    }
}

void NavMeshLayers::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void NavMeshLayers::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void NavMeshLayers::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void NavMeshLayers::Reset()
{
    Super::Reset();
    struct Builtin
    {
        const char* name;
        float cost;
        int editType;
    };
    // The row number is the layer index, so "Not Walkable" has to stay in row 1 to match
    // kNotWalkable.
    constexpr Builtin kBuiltins[kBuiltinLayerCount] = {
        {"Default", 1.0f, NavMeshLayerData::kCostEditable},
        {"Not Walkable", 1.0f, 0},
        {"Jump", 2.0f, NavMeshLayerData::kCostEditable},
    };
    for (int i = 0; i < kLayerCount; ++i)
    {
        NavMeshLayerData& layer = m_Layers[i];
        if (i < kBuiltinLayerCount)
        {
            layer.name = kBuiltins[i].name;
            layer.cost = kBuiltins[i].cost;
            layer.editType = kBuiltins[i].editType;
            continue;
        }
        layer.cost = 1.0f;
        layer.editType = NavMeshLayerData::kNameEditable | NavMeshLayerData::kCostEditable;
    }
}

float NavMeshLayers::GetLayerCost(unsigned layer) const
{
    // A negative index converted to unsigned is caught here too: the -1 of a failed name lookup
    // becomes 4294967295.
    if (layer >= unsigned(kLayerCount))
    {
        ErrorString("Index out of bounds");
        return 0.0f;
    }
    return m_Layers[layer].cost;
}

int NavMeshLayers::GetNavMeshLayerFromName(const std::string& name) const
{
    // Unnamed layers are skipped, so an empty name finds nothing; with duplicate names the lowest
    // index wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (!m_Layers[i].name.empty() && m_Layers[i].name == name)
            return i;
    return -1;
}

NavMeshLayers& GetNavMeshLayers()
{
    return static_cast<NavMeshLayers&>(GetManagerFromContext(ManagerContext::kNavMeshLayers));
}

NavMeshLayers* GetNavMeshLayersPtr()
{
    return static_cast<NavMeshLayers*>(GetManagerPtrFromContext(ManagerContext::kNavMeshLayers));
}
