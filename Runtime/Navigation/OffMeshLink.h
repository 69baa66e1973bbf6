#pragma once
// A component that joins the places of two transforms with an off-mesh
// connection: either a connection baked into the mesh, which it only
// configures, or one it creates at run time and rebuilds when its ends move.
#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Navigation/Core/NavMeshData.h"

#include <cstdint>

class Transform;

class OffMeshLink : public Behaviour
{
public:
    using Super = Behaviour;
    static constexpr int kClassID = 191;
    // What AddConnection answers for a link on the not-walkable layer.
    static constexpr dtPolyRef kNotWalkableMarker = 1;

    OffMeshLink(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    ~OffMeshLink() override;
    static const char* GetTypeString() { return "OffMeshLink"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override {}
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    dtPolyRef AddConnection();
    void RemoveConnection(bool unregister);
    void RebuildConnection();
    bool NeedsRebuild();
    void UpdateIfNeeded();
    void ClearConnectionRef() { m_ConnectionRef = 0; }
    void ResetConnection()
    {
        m_ConnectionRef = 0;
        m_Dirty = true;
    }

    // Script-facing setters: store, then bring the connection up to date.
    void SetActivated(bool activated);
    void SetCostOverride(float cost);
    void SetBiDirectional(bool biDirectional);
    void SetNavMeshLayer(uint32_t layer);
    void SetStartTransform(Transform* transform);
    void SetEndTransform(Transform* transform);
    // Following its ends puts a baked link under the manager's upkeep too.
    void SetAutoUpdatePositions(bool autoUpdate);
    // Whether an agent is crossing the connection now.
    bool IsOccupied() const;

    dtPolyRef GetConnectionRef() const { return m_ConnectionRef; }
    bool IsDirty() const { return m_Dirty; }
    int& ManagerIndex() { return m_ManagerIndex; }

    uint32_t m_NavMeshLayer = 0;
    PPtr<Transform> m_Start;
    PPtr<Transform> m_End;
    dtPolyRef m_DtPolyRef = 0;
    float m_CostOverride = -1.0f;
    bool m_BiDirectional = true;
    bool m_Activated = true;
    bool m_AutoUpdatePositions = false;

protected:
    void AddToManager() override;
    void RemoveFromManager() override;

private:
    void Register();
    void ApplySettingChange();

    dtPolyRef m_ConnectionRef = 0;
    int32_t m_ManagerIndex = -1;
    bool m_Dirty = false;
};
