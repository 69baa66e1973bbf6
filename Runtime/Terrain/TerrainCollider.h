#pragma once
// Makes a terrain solid: a height-field shape over its terrain data's
// heightmap, placed at the game object's position (never rotated or
// scaled), and while playing a static upright capsule for every tree whose
// prefab carries a capsule collider. Shapes are re-made whenever the
// heightmap's physics field is rebuilt.
#include <vector>

#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Physics/Collider.h"

class Heightmap;
class TerrainData;

class TerrainCollider : public Collider
{
public:
    using Super = Collider;
    static constexpr int kClassID = 154;

    TerrainCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}
    ~TerrainCollider() override;
    static const char* GetTypeString() { return "TerrainCollider"; }
    static void RegisterClass();
    // Handles "OnTerrainChanged".
    static void InitializeClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    bool SupportsMaterial() const override { return false; }
    void Create(Rigidbody* ignore) override;
    void ScaleChanged() override {}
    void Cleanup() override;
    void TransformChanged(int mask) override;
    void FetchPoseFromTransform() override;

    void SetTerrainData(PPtr<TerrainData> terrainData);
    PPtr<TerrainData> GetTerrainData() const { return m_TerrainData; }
    // Exactly 256 (the asset is going away) releases every shape.
    void OnTerrainChanged(int flags);
    // The heightmap this collider stands on is being destroyed.
    void ForgetHeightmap() { m_UserOf = nullptr; }
    const std::vector<PhysicsKit::Shape*>& GetTreeShapes() const { return m_TreeShapes; }

    PPtr<TerrainData> m_TerrainData;
    bool m_CreateTreeColliders = true;

private:
    void CreateTreeColliders(TerrainData& terrainData);
    void ReleaseTreeColliders();
    void LeaveHeightmap();

    Heightmap* m_UserOf = nullptr; // the heightmap whose user list holds this collider
    std::vector<PhysicsKit::Shape*> m_TreeShapes;
};
