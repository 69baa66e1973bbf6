#pragma once
// The level's navigation settings (level manager, slot kNavMeshSettings):
// which NavMesh the level walks on, and the off-mesh connection operations
// over its live mesh.
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Navigation/Core/NavMeshData.h"
#include "Runtime/Navigation/NavMesh.h"

class NavMeshSettings : public LevelGameManager
{
public:
    using Super = LevelGameManager;
    static constexpr int kClassID = 196;

    NavMeshSettings(MemoryLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}
    // Navigation stops with the level's settings.
    ~NavMeshSettings() override;
    static const char* GetTypeString() { return "NavMeshSettings"; }
    static void RegisterClass();
    // Class callbacks: create and destroy the navigation manager.
    static void InitializeClass();
    static void CleanupClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void Reset() override {}
    // Builds the level's mesh anew and hands it to the navigation manager.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // The level's NavMesh and its live mesh; null without either.
    NavMesh* GetNavMeshAsset() const { return m_NavMesh; }
    dtNavMesh* GetDtNavMesh() const;
    void SetNavMesh(NavMesh* navMesh) { m_NavMesh = navMesh; }

    bool SetConnectionUserId(dtPolyRef ref, int instanceID);
    void SetConnectionCost(dtPolyRef ref, float cost);
    void SetConnectionActive(dtPolyRef ref, bool active);

private:
    PPtr<NavMesh> m_NavMesh;
};

NavMeshSettings& GetNavMeshSettings();
NavMeshSettings* GetNavMeshSettingsPtr();
