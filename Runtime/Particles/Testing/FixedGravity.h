#pragma once
// A physics module that only answers gravity, registered while it lives.
#include "Runtime/Physics/IPhysics.h"

class FixedGravity final : public IPhysics
{
public:
    explicit FixedGravity(Vector3f gravity) : m_Gravity(gravity) { SetIPhysics(this); }
    ~FixedGravity() { SetIPhysics(nullptr); }
    void SetRigidbodyState(Rigidbody&, const RigidbodyState&) const override {}
    void GetRigidbodyState(Rigidbody&, RigidbodyState&) const override {}
    Vector3f GetRigidbodyVelocity(Rigidbody&) const override { return Vector3f(0, 0, 0); }
    void SetCapsuleColliderHeight(CapsuleCollider&, float) const override {}
    PPtr<PhysicMaterial> GetColliderMaterial(Collider&) const override { return {}; }
    PPtr<Mesh> GetMeshColliderSharedMesh(MeshCollider&) const override { return {}; }
    bool CookMesh(Mesh*, PhysicsMeshKind, const Matrix4x4f&, int, CookedMeshStream*) const override { return false; }
    PhysicsMesh* CreateNxMeshFromStream(PhysicsMeshKind, CookedMeshStream*) const override { return nullptr; }
    void ReleaseNxTriangleMesh(PhysicsMesh*) const override {}
    void ReleaseNxConvexMesh(PhysicsMesh*) const override {}
    PhysicsMesh* CreateNxMesh(Mesh*, PhysicsMeshKind, const Matrix4x4f&, int) const override { return nullptr; }
    CookedMeshStream* CookMeshToStream(Mesh*, PhysicsMeshKind) const override { return nullptr; }
    void DeleteMemoryStream(CookedMeshStream*) const override {}
    Vector3f GetGravity() const override { return m_Gravity; }

private:
    Vector3f m_Gravity;
};
