/*
 * Keeps one triangle and one convex physics mesh for a mesh, built either on demand or from
 * streams cooked during loading. AwakeFromLoadThreaded fills the streams; AwakeFromLoad later
 * turns them into physics meshes through TakeCooked, which also frees them. Both routes end in the
 * same two slots, and GetShared hands those out. Once m_Stale is set, nothing here clears it, not
 * even Cleanup.
 */
#include "Runtime/Physics/CollisionMeshData.h"

void CollisionMeshData::Cleanup()
{
    const IPhysics* physics = GetIPhysics();
    if (physics != nullptr)
    {
        if (m_Triangle != nullptr)
            physics->ReleaseNxTriangleMesh(m_Triangle);
        if (m_Convex != nullptr)
            physics->ReleaseNxConvexMesh(m_Convex);
        physics->DeleteMemoryStream(m_CookedTriangle);
        physics->DeleteMemoryStream(m_CookedConvex);
    }
    m_Triangle = m_Convex = nullptr;
    m_CookedTriangle = m_CookedConvex = nullptr;
}

void CollisionMeshData::VertexDataHasChanged()
{
    if (m_Convex != nullptr || m_Triangle != nullptr)
        m_Stale = true;
}

PhysicsMesh* CollisionMeshData::GetShared(Mesh* mesh, PhysicsMeshKind kind, PhysicsMesh*& slot)
{
    const IPhysics* physics = GetIPhysics();
    // The slot is a reference to the member, so a new mesh is kept for later calls. A null result
    // leaves it empty and the next call tries again.
    if (slot == nullptr && physics != nullptr)
        slot = physics->CreateNxMesh(mesh, kind, Matrix4x4f(), 0);
    return slot;
}

PhysicsMesh* CollisionMeshData::GetSharedTriangleMesh(Mesh* mesh) { return GetShared(mesh, kPhysicsTriangleMesh, m_Triangle); }
PhysicsMesh* CollisionMeshData::GetSharedConvexMesh(Mesh* mesh) { return GetShared(mesh, kPhysicsConvexMesh, m_Convex); }

void CollisionMeshData::AwakeFromLoadThreaded(Mesh* mesh, int meshUsageFlags)
{
    const IPhysics* physics = GetIPhysics();
    if (physics == nullptr)
        return;
    if ((meshUsageFlags & kCookTriangleAtLoad) && m_CookedTriangle == nullptr)
        m_CookedTriangle = physics->CookMeshToStream(mesh, kPhysicsTriangleMesh);
    if ((meshUsageFlags & kCookConvexAtLoad) && m_CookedConvex == nullptr)
        m_CookedConvex = physics->CookMeshToStream(mesh, kPhysicsConvexMesh);
}

void CollisionMeshData::TakeCooked(const IPhysics& physics, PhysicsMeshKind kind, CookedMeshStream*& stream, PhysicsMesh*& slot)
{
    if (stream == nullptr)
        return;
    PhysicsMesh* made = physics.CreateNxMeshFromStream(kind, stream);
    if (made != nullptr)
    {
        // A mesh made on demand in the meantime gives way to the cooked one.
        if (slot != nullptr)
            kind == kPhysicsTriangleMesh ? physics.ReleaseNxTriangleMesh(slot) : physics.ReleaseNxConvexMesh(slot);
        slot = made;
    }
    // The stream is used up whether or not a mesh came of it. After a failure the slot keeps what
    // it had, and GetShared can fill an empty one on demand.
    physics.DeleteMemoryStream(stream);
    stream = nullptr;
}

void CollisionMeshData::AwakeFromLoad(int awakeMode)
{
    // Has to be worked out before TakeCooked runs, since that empties the streams and fills the
    // slots.
    bool present = m_Convex != nullptr || m_Triangle != nullptr || HasCookedData();
    if (present && !(awakeMode & kDidLoadFromDisk))
        m_Stale = true;
    const IPhysics* physics = GetIPhysics();
    if ((awakeMode & kDidLoadThreaded) && physics != nullptr)
    {
        TakeCooked(*physics, kPhysicsTriangleMesh, m_CookedTriangle, m_Triangle);
        TakeCooked(*physics, kPhysicsConvexMesh, m_CookedConvex, m_Convex);
    }
}
