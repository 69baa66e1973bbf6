#pragma once
// The 3D physics module's IPhysics: rigidbody state for other modules, the
// kit's meshes made from cooked streams, and the cooking of meshes through
// a MemoryStream in the kit's format. InstallPhysicsModule publishes the one
// instance, a constant (the module keeps no data); a kit mesh handle is the
// kit's TriangleMesh or ConvexMesh.
#include "Runtime/Physics/IPhysics.h"

class MemoryStream;

class PhysicsModule final : public IPhysics
{
public:
    void SetRigidbodyState(Rigidbody& body, const RigidbodyState& state) const override;
    void GetRigidbodyState(Rigidbody& body, RigidbodyState& state) const override;
    Vector3f GetRigidbodyVelocity(Rigidbody& body) const override;
    Vector3f GetGravity() const override;
    PhysicsMesh* CreateNxMeshFromStream(PhysicsMeshKind kind, CookedMeshStream* stream) const override;
    void ReleaseNxTriangleMesh(PhysicsMesh* mesh) const override;
    void ReleaseNxConvexMesh(PhysicsMesh* mesh) const override;
    void SetCapsuleColliderHeight(CapsuleCollider& collider, float height) const override;
    PPtr<PhysicMaterial> GetColliderMaterial(Collider& collider) const override;
    PPtr<Mesh> GetMeshColliderSharedMesh(MeshCollider& collider) const override;
    bool CookMesh(Mesh* mesh, PhysicsMeshKind kind, const Matrix4x4f& matrix, int scaleFlags,
                  CookedMeshStream* stream) const override;
    PhysicsMesh* CreateNxMesh(Mesh* mesh, PhysicsMeshKind kind, const Matrix4x4f& matrix, int scaleFlags) const override;
    CookedMeshStream* CookMeshToStream(Mesh* mesh, PhysicsMeshKind kind) const override;
    void DeleteMemoryStream(CookedMeshStream* stream) const override;
    void SetSkinnedClothBuffers(SkinnedCloth& cloth, void* vertices, void* normals, void* tangents,
                                uint32_t stride) const override;
    NxHeightField* CreateNxHeightField(const NxHeightFieldDesc& desc) const override;
    bool LoadNxHeightField(NxHeightField* field, const NxHeightFieldDesc& desc) const override;
    void ReleaseNxHeightField(NxHeightField* field) const override;

    // The cooking itself: extraction, the scale bake, a lone triangle given
    // twice, and the kit's convex or triangle cooking.
    static bool CookMeshData(Mesh& mesh, PhysicsMeshKind kind, const Matrix4x4f& matrix, int scaleFlags,
                             MemoryStream& stream);
};

// The handles of the interface and the module's own types, both ways.
MemoryStream* ToMemoryStream(CookedMeshStream* stream);
CookedMeshStream* ToCookedStream(MemoryStream* stream);

// Publishes the module's IPhysics for the whole process.
void InstallPhysicsModule();
