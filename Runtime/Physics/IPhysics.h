#pragma once
// What the engine core asks of the 3D physics module. The module installs
// its implementation at start-up (SetIPhysics, in the module interface
// registry); until then there is none and meshes make no physics data.
// Physics meshes and cooked streams are opaque handles owned by the module.
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"

class Mesh;
struct PhysicsMesh;   // a triangle or convex mesh of the physics module
struct CookedMeshStream; // cooked mesh data, made on the loading thread

enum PhysicsMeshKind
{
    kPhysicsTriangleMesh = 0,
    kPhysicsConvexMesh = 1,
};

class IPhysics
{
public:
    virtual ~IPhysics() = default;
    virtual PhysicsMesh* CreateNxMeshFromStream(PhysicsMeshKind kind, CookedMeshStream* stream) = 0;
    virtual void ReleaseNxTriangleMesh(PhysicsMesh* mesh) = 0;
    virtual void ReleaseNxConvexMesh(PhysicsMesh* mesh) = 0;
    virtual PhysicsMesh* CreateNxMesh(Mesh* mesh, PhysicsMeshKind kind, const Matrix4x4f& transform, bool bake) = 0;
    virtual CookedMeshStream* CookMeshToStream(Mesh* mesh, PhysicsMeshKind kind) = 0;
    virtual void DeleteMemoryStream(CookedMeshStream* stream) = 0; // null ignored
    // The scene's gravity acceleration in world space; read from job threads without a lock.
    virtual Vector3f GetGravity() const = 0;
};
