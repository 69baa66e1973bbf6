#pragma once
// The physics meshes a mesh shares with every unscaled mesh collider that
// uses it: one triangle and one convex mesh, made on first demand or from
// data cooked on the loading thread. Once the mesh changes while a physics
// mesh exists the data is stale for good and colliders cook their own.
#include "Runtime/Core/Objects/ObjectTypes.h"
#include "Runtime/Physics/IPhysics.h"

class CollisionMeshData
{
public:
    // Bits of the mesh's m_MeshUsageFlags.
    static constexpr int kCookConvexAtLoad = 2;
    static constexpr int kCookTriangleAtLoad = 4;

    CollisionMeshData() = default;
    ~CollisionMeshData() { Cleanup(); }
    CollisionMeshData(const CollisionMeshData&) = delete;
    CollisionMeshData& operator=(const CollisionMeshData&) = delete;

    // Releases the physics meshes and any cooked data not yet turned into one.
    void Cleanup();
    void VertexDataHasChanged();
    PhysicsMesh* GetSharedTriangleMesh(Mesh* mesh);
    PhysicsMesh* GetSharedConvexMesh(Mesh* mesh);
    // Loading thread: cooks what the usage flags ask for.
    void AwakeFromLoadThreaded(Mesh* mesh, int meshUsageFlags);
    // Main thread, before the mesh's own wake-up work.
    void AwakeFromLoad(int awakeMode);

    PhysicsMesh* GetTriangle() const { return m_Triangle; }
    PhysicsMesh* GetConvex() const { return m_Convex; }
    bool HasCookedData() const { return m_CookedTriangle != nullptr || m_CookedConvex != nullptr; }
    bool IsStale() const { return m_Stale; }

private:
    PhysicsMesh* GetShared(Mesh* mesh, PhysicsMeshKind kind, PhysicsMesh*& slot);
    void TakeCooked(const IPhysics& physics, PhysicsMeshKind kind, CookedMeshStream*& stream, PhysicsMesh*& slot);

    // Cooked streams are kept apart from physics meshes, so a stream is
    // never released as a mesh.
    PhysicsMesh* m_Convex = nullptr;
    PhysicsMesh* m_Triangle = nullptr;
    CookedMeshStream* m_CookedConvex = nullptr;
    CookedMeshStream* m_CookedTriangle = nullptr;
    bool m_Stale = false;
};
