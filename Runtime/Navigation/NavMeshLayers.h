#pragma once
// The project's 32 navigation layers (global manager, slot kNavMeshLayers):
// a name, a traversal cost and what may be edited. Polygon areas, agents'
// walkable masks and off-mesh links number their layers the same way.
#include "Runtime/Base/Assert.h"
#include "Runtime/Core/Objects/GameManager.h"

#include <string>

struct NavMeshLayerData
{
    static constexpr int kNameEditable = 1;
    static constexpr int kCostEditable = 2;

    std::string name;
    float cost = 1.0f;
    int editType = kNameEditable | kCostEditable;

    static const char* GetTypeString() { return "NavMeshLayerData"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer);
};

class NavMeshLayers : public GlobalGameManager
{
public:
    using Super = GlobalGameManager;
    static constexpr int kClassID = 126;
    static constexpr int kLayerCount = 32;
    static constexpr int kBuiltinLayerCount = 3;
    static constexpr int kNotWalkable = 1;

    NavMeshLayers(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    static const char* GetTypeString() { return "NavMeshLayers"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }

    // "Default", "Not Walkable" and "Jump" with their costs; user layers keep
    // their names.
    void Reset() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer&) override {}
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // The layer's cost; "Index out of bounds" and 0 from 32 on.
    float GetLayerCost(unsigned layer) const;
    // The layer whose name it is, or -1.
    int GetNavMeshLayerFromName(const std::string& name) const;
    const NavMeshLayerData& GetLayer(int layer) const
    {
        RUVOV_ASSERT(layer >= 0 && layer < kLayerCount);
        return m_Layers[layer];
    }
    NavMeshLayerData& GetLayer(int layer)
    {
        RUVOV_ASSERT(layer >= 0 && layer < kLayerCount);
        return m_Layers[layer];
    }

private:
    NavMeshLayerData m_Layers[kLayerCount];
};

NavMeshLayers& GetNavMeshLayers();
NavMeshLayers* GetNavMeshLayersPtr();
