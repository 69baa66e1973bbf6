#pragma once
// A collider shaped by a Mesh: its triangles, or with m_Convex the convex
// hull of its vertices. An unscaled collider uses the mesh's shared kit
// meshes; under any world scale it cooks a private one with the scale baked
// in and releases it with the shape. While it holds a shape it is on the
// mesh's user list, so a destroyed mesh takes the shape with it.
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Utilities/UserList.h"

class Mesh;
struct PhysicsMesh;

class MeshCollider : public Collider
{
public:
    using Super = Collider;
    static constexpr int kClassID = 64;

    MeshCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode), m_MeshNode(this) {}
    ~MeshCollider() override;
    static const char* GetTypeString() { return "MeshCollider"; }
    static void RegisterClass();
    // Class callback: the "OnDidModifyMeshDelete" handler.
    static void InitializeClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    void Create(Rigidbody* ignore) override;
    void ScaleChanged() override;
    void Cleanup() override;
    void ReCreate() override;
    void TransformChanged(int mask) override;

    void SetSharedMesh(PPtr<Mesh> mesh);
    PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }
    bool UsesSharedMesh() const { return m_UsesSharedMesh; }
    // The kit mesh under the current shape, or null.
    PhysicsMesh* GetPhysicsMesh() const;

    bool m_SmoothSphereCollisions = false;
    bool m_Convex = false;

private:
    void CreateShapeWithMesh(PhysicsMesh* mesh, Rigidbody* ignore);

    bool m_UsesSharedMesh = false;
    PPtr<Mesh> m_Mesh;
    int m_CookedMeshID = 0;
    UserListNode m_MeshNode;
};
