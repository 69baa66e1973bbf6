#pragma once
// A physics module that only answers gravity, registered while it lives.
#include "Runtime/Physics/IPhysics.h"

class FixedGravity : public IPhysics
{
public:
    explicit FixedGravity(Vector3f gravity) : m_Gravity(gravity) { SetIPhysics(this); }
    ~FixedGravity() override { SetIPhysics(nullptr); }
    void SetRigidbodyState(Rigidbody&, const RigidbodyState&) override {}
    void GetRigidbodyState(Rigidbody&, RigidbodyState&) override {}
    Vector3f GetRigidbodyVelocity(Rigidbody&) override { return Vector3f(0, 0, 0); }
    void SetCapsuleColliderHeight(CapsuleCollider&, float) override {}
    PPtr<PhysicMaterial> GetColliderMaterial(Collider&) override { return {}; }
    PPtr<Mesh> GetMeshColliderSharedMesh(MeshCollider&) override { return {}; }
    bool CookMesh(Mesh*, PhysicsMeshKind, const Matrix4x4f&, int, CookedMeshStream*) override { return false; }
    PhysicsMesh* CreateNxMeshFromStream(PhysicsMeshKind, CookedMeshStream*) override { return nullptr; }
    void ReleaseNxTriangleMesh(PhysicsMesh*) override {}
    void ReleaseNxConvexMesh(PhysicsMesh*) override {}
    PhysicsMesh* CreateNxMesh(Mesh*, PhysicsMeshKind, const Matrix4x4f&, int) override { return nullptr; }
    CookedMeshStream* CookMeshToStream(Mesh*, PhysicsMeshKind) override { return nullptr; }
    void DeleteMemoryStream(CookedMeshStream*) override {}
    Vector3f GetGravity() const override { return m_Gravity; }

private:
    Vector3f m_Gravity;
};
