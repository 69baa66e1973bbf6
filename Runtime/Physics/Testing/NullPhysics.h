/*
 * Stands in for the physics module where code needs an IPhysics but no simulation. The overrides
 * hold no state and ignore their arguments, so calls may come in any order.
 */
#pragma once
// A physics module that does nothing: every call answers zero, null or false.
// Test fakes derive from it and override only what they observe.
#include "Runtime/Physics/IPhysics.h"

class NullPhysics : public IPhysics
{
public:
    void SetRigidbodyState(Rigidbody&, const RigidbodyState&) const override {}
    // Leaves the output state untouched, so the caller sees whatever it held before the call.
    void GetRigidbodyState(Rigidbody&, RigidbodyState&) const override {}
    Vector3f GetRigidbodyVelocity(Rigidbody&) const override { return Vector3f(0, 0, 0); }
    Vector3f GetGravity() const override { return Vector3f(0, 0, 0); }
    // Hands out null, which pairs with the empty release calls below: there is nothing to free.
    PhysicsMesh* CreateNxMeshFromStream(PhysicsMeshKind, CookedMeshStream*) const override { return nullptr; }
    void ReleaseNxTriangleMesh(PhysicsMesh*) const override {}
    void ReleaseNxConvexMesh(PhysicsMesh*) const override {}
    void SetCapsuleColliderHeight(CapsuleCollider&, float) const override {}
    PPtr<PhysicMaterial> GetColliderMaterial(Collider&) const override { return {}; }
    PPtr<Mesh> GetMeshColliderSharedMesh(MeshCollider&) const override { return {}; }
    bool CookMesh(Mesh*, PhysicsMeshKind, const Matrix4x4f&, int, CookedMeshStream*) const override { return false; }
    PhysicsMesh* CreateNxMesh(Mesh*, PhysicsMeshKind, const Matrix4x4f&, int) const override { return nullptr; }
    CookedMeshStream* CookMeshToStream(Mesh*, PhysicsMeshKind) const override { return nullptr; }
    void DeleteMemoryStream(CookedMeshStream*) const override {}

protected:
    // Protected, so only a derived fake can be instantiated, and none can be deleted through a
    // NullPhysics pointer.
    ~NullPhysics() = default;
};
