#pragma once
// What the engine core and other modules ask of the 3D physics module. The
// module installs its implementation at start-up (SetIPhysics, in the module
// interface registry); until then there is none and meshes make no physics
// data. Physics meshes and cooked streams are opaque handles owned by the
// module.
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"

class CapsuleCollider;
class Collider;
class Mesh;
class MeshCollider;
class PhysicMaterial;
class Rigidbody;
class SkinnedCloth;
struct PhysicsMesh;      // a triangle or convex mesh of the physics module
struct CookedMeshStream; // cooked mesh data, made on the loading thread
struct NxHeightField;    // a height field of the physics module

// The physics height-field description, nine 32-bit words in this order
// (the pointer takes the host's width). Sample (row, column) is
// samples[row * nbColumns + column]: height in bits 0-15, material bits above.
struct NxHeightFieldDesc
{
    uint32_t nbRows = 0;
    uint32_t nbColumns = 0;
    uint32_t format = 1; // 16-bit height with material and tessellation bits
    uint32_t sampleStride = 4;
    const uint32_t* samples = nullptr;
    float verticalExtent = 0.0f;
    float thickness = 0.0f;
    float convexEdgeThreshold = 4.0f;
    uint32_t flags = 0;
};

enum PhysicsMeshKind
{
    kPhysicsTriangleMesh = 0,
    kPhysicsConvexMesh = 1,
};

struct RigidbodyState
{
    Vector3f position{0.0f, 0.0f, 0.0f};
    Quaternionf rotation = Quaternionf::identity();
    Vector3f velocity{0.0f, 0.0f, 0.0f};
    Vector3f angularVelocity{0.0f, 0.0f, 0.0f};
};

class IPhysics
{
public:
    virtual void SetRigidbodyState(Rigidbody& body, const RigidbodyState& state) const = 0;
    virtual void GetRigidbodyState(Rigidbody& body, RigidbodyState& state) const = 0;
    virtual Vector3f GetRigidbodyVelocity(Rigidbody& body) const = 0;
    // The scene's gravity acceleration in world space; read from job threads without a lock.
    virtual Vector3f GetGravity() const = 0;
    virtual PhysicsMesh* CreateNxMeshFromStream(PhysicsMeshKind kind, CookedMeshStream* stream) const = 0;
    virtual void ReleaseNxTriangleMesh(PhysicsMesh* mesh) const = 0;
    virtual void ReleaseNxConvexMesh(PhysicsMesh* mesh) const = 0;
    virtual void SetCapsuleColliderHeight(CapsuleCollider& collider, float height) const = 0;
    virtual PPtr<PhysicMaterial> GetColliderMaterial(Collider& collider) const = 0;
    virtual PPtr<Mesh> GetMeshColliderSharedMesh(MeshCollider& collider) const = 0;
    // scaleFlags: the transform's scale kind (0 none; 4 set for a mirroring
    // scale, which flips the triangles); with any, matrix is baked in.
    virtual bool CookMesh(Mesh* mesh, PhysicsMeshKind kind, const Matrix4x4f& matrix, int scaleFlags,
                          CookedMeshStream* stream) const = 0;
    virtual PhysicsMesh* CreateNxMesh(Mesh* mesh, PhysicsMeshKind kind, const Matrix4x4f& matrix, int scaleFlags) const = 0;
    virtual CookedMeshStream* CookMeshToStream(Mesh* mesh, PhysicsMeshKind kind) const = 0;
    virtual void DeleteMemoryStream(CookedMeshStream* stream) const = 0; // null ignored
    // A skinned mesh renderer's interleaved skinned vertices for its cloth
    // (normals and tangents may be null); nothing receives them without the
    // physics module.
    virtual void SetSkinnedClothBuffers(SkinnedCloth& /*cloth*/, void* /*vertices*/, void* /*normals*/,
                                        void* /*tangents*/, uint32_t /*stride*/) const
    {
    }
    // Height fields; a module without them makes none.
    virtual NxHeightField* CreateNxHeightField(const NxHeightFieldDesc&) const { return nullptr; }
    // Replaces the samples in place; false (field unchanged) when refused.
    virtual bool LoadNxHeightField(NxHeightField*, const NxHeightFieldDesc&) const { return false; }
    virtual void ReleaseNxHeightField(NxHeightField*) const {} // null ignored

protected:
    // Installed by pointer and never deleted through the interface, so an
    // implementation can be a constant.
    ~IPhysics() = default;
};
