/*
 * Builds a kit shape from a mesh, using either the cooked mesh that the Mesh object shares or one
 * cooked privately for this collider. Create picks the source and CreateShapeWithMesh makes the
 * shape; Cleanup undoes both, while ReCreate replaces only the shape. m_UsesSharedMesh records who
 * must release the kit mesh, so it has to stay true to the current shape until Cleanup has run.
 * m_CookedMeshID remembers the mesh of the last Create, which lets SetSharedMesh skip needless
 * work.
 */
#include "Runtime/PhysicsModule/MeshCollider.h"

#include "Platform/PhysicsKit/Shape.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Filters/MeshFilter.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Physics/Rigidbody.h"

namespace
{
constexpr uint32_t kSmoothSphereCollisions = 1;

PhysicsKit::Shape* ShapeOf(const Collider& collider) { return collider.GetShape(); }
} // namespace

// A private kit mesh has to be released here, because a virtual call from the base destructor no
// longer reaches this class's Cleanup.
MeshCollider::~MeshCollider() { MeshCollider::Cleanup(); }

void MeshCollider::RegisterClass() { RegisterObjectClass<MeshCollider>("MeshCollider", false); }

void MeshCollider::InitializeClass()
{
    // Drops the shape when this message arrives, so it does not go on using cooked data of a mesh
    // that is changing or going away. The handler is registered under this class's ID, which is
    // what the cast relies on.
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kOnDidModifyMeshDelete,
        [](Object* receiver, int, MessageData&) { static_cast<MeshCollider*>(receiver)->Cleanup(); },
        kOnDidModifyMeshDelete.parameterClassId);
}

template<class TransferFunction> void MeshCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_SmoothSphereCollisions, "m_SmoothSphereCollisions");
    transfer.Transfer(m_Convex, "m_Convex");
    // Pads after the two bools so that the mesh reference starts aligned; removing this or
    // reordering the fields changes the stored layout.
    transfer.Align();
    transfer.Transfer(m_Mesh, "m_Mesh");
}

void MeshCollider::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void MeshCollider::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void MeshCollider::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void MeshCollider::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

// The shape's descriptor is the only record of the kit mesh, so this must be called while the
// shape still exists.
PhysicsMesh* MeshCollider::GetPhysicsMesh() const
{
    PhysicsKit::Shape* shape = ShapeOf(*this);
    if (shape == nullptr)
        return nullptr;
    const PhysicsKit::ShapeDesc& desc = shape->GetDesc();
    return desc.type == PhysicsKit::kShapeConvex ? reinterpret_cast<PhysicsMesh*>(desc.convexMesh)
                                                 : reinterpret_cast<PhysicsMesh*>(desc.triangleMesh);
}

void MeshCollider::Create(Rigidbody* ignore)
{
    if (m_Shape != nullptr)
        Cleanup();
    Mesh* mesh = m_Mesh;
    if (mesh == nullptr)
    {
        m_CookedMeshID = 0;
        return;
    }
    // Recorded before the checks below, so a mesh without vertices or primitives also counts as
    // handled, and setting it again returns early.
    m_CookedMeshID = mesh->GetInstanceID();
    if (mesh->GetVertexCount() == 0 || mesh->GetPrimitiveCount() == 0)
        return;
    Matrix4x4f scale;
    Transform* transform = GetTransformPtr();
    const int kind = transform ? transform->GetWorldScaleMatrix(scale) : 0;
    PhysicsMesh* physicsMesh = nullptr;
    const IPhysics* physics = GetIPhysics();
    // The shared mesh carries no scale of this collider, so a nonzero kind needs a private mesh
    // cooked with the scale matrix. A stale collision mesh is also replaced by a private one.
    // Without a transform the kind is 0, and the shared mesh is used unless it is stale.
    if (kind != 0 || mesh->m_CollisionMesh.IsStale())
    {
        m_UsesSharedMesh = false;
        if (physics != nullptr)
            physicsMesh = physics->CreateNxMesh(mesh, m_Convex ? kPhysicsConvexMesh : kPhysicsTriangleMesh, scale, kind);
    }
    else
    {
        m_UsesSharedMesh = true;
        physicsMesh = m_Convex ? mesh->GetCollisionConvexMesh() : mesh->GetCollisionTriangleMesh();
    }
    if (physicsMesh == nullptr)
        return;
    // Links the collider to the mesh's users; Cleanup undoes the link.
    mesh->GetObjectUsers().AddUser(m_MeshNode);
    CreateShapeWithMesh(physicsMesh, ignore);
    // A shape the kit refused leaves nothing to hold the private mesh.
    if (m_Shape == nullptr && !m_UsesSharedMesh && physics != nullptr)
        m_Convex ? physics->ReleaseNxConvexMesh(physicsMesh) : physics->ReleaseNxTriangleMesh(physicsMesh);
}

void MeshCollider::CreateShapeWithMesh(PhysicsMesh* mesh, Rigidbody* ignore)
{
    if (mesh == nullptr)
        return;
    PhysicsKit::ShapeDesc desc;
    if (m_Convex)
    {
        desc.type = PhysicsKit::kShapeConvex;
        desc.convexMesh = reinterpret_cast<PhysicsKit::ConvexMesh*>(mesh);
    }
    else
    {
        desc.type = PhysicsKit::kShapeTriangleMesh;
        desc.triangleMesh = reinterpret_cast<PhysicsKit::TriangleMesh*>(mesh);
    }
    desc.meshFlags = m_SmoothSphereCollisions ? kSmoothSphereCollisions : 0;
    FinalizeCreate(desc, true, ignore);
}

void MeshCollider::Cleanup()
{
    // Cleared even without a shape, because Create adds the node before it knows whether the kit
    // will accept the shape.
    m_MeshNode.Clear();
    if (m_Shape == nullptr)
        return;
    // The type and the kit mesh are both read from the shape, so they must be fetched before
    // Collider::Cleanup drops it. The private mesh is released only afterwards, when the shape no
    // longer uses it.
    const bool convex = m_Shape->GetType() == PhysicsKit::kShapeConvex;
    PhysicsMesh* mesh = GetPhysicsMesh();
    Collider::Cleanup();
    const IPhysics* physics = GetIPhysics();
    if (!m_UsesSharedMesh && mesh != nullptr && physics != nullptr)
        convex ? physics->ReleaseNxConvexMesh(mesh) : physics->ReleaseNxTriangleMesh(mesh);
}

void MeshCollider::ReCreate()
{
    if (m_Shape == nullptr)
        return;
    // Moves to another actor with the same kit mesh: nothing is cooked again.
    PhysicsMesh* mesh = GetPhysicsMesh();
    // Calls the base version on purpose: this class's Cleanup would also release a private mesh,
    // which the next line still needs, and would unlink the collider from its mesh.
    Collider::Cleanup();
    CreateShapeWithMesh(mesh, nullptr);
}

// A private kit mesh has the old scale cooked into it, so a new scale needs a full Create, which
// also decides again between shared and private.
void MeshCollider::ScaleChanged() { Create(nullptr); }

void MeshCollider::TransformChanged(int mask)
{
    if (m_Shape == nullptr)
    {
        Collider::TransformChanged(mask);
        // There is no shape to move, so the change is taken as a chance to build one, for example
        // when an earlier Create got no kit mesh.
        if (IsActiveAndEnabledCollider())
            Create(nullptr);
        return;
    }
    FollowTransform(mask); // poses, mass and, for a scale change, a rebuild
}

void MeshCollider::SetSharedMesh(PPtr<Mesh> mesh)
{
    // Compares with the mesh last built and not with m_Mesh, because AwakeFromLoad passes m_Mesh
    // itself, which a load may already have replaced. An ID of 0 means nothing was built and never
    // counts as a match.
    if (mesh.GetInstanceID() == m_CookedMeshID && m_CookedMeshID != 0)
        return;
    m_Mesh = mesh;
    // On an inactive object the mesh is only stored; no shape is built here.
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr && gameObject->IsActive())
        Create(nullptr);
}

void MeshCollider::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (m_Shape != nullptr)
    {
        if (m_Convex != (m_Shape->GetType() == PhysicsKit::kShapeConvex))
            Create(nullptr);
        // The shape is tested again because the Create above can leave none. If it did build one,
        // that shape already has the current smooth flag and this rebuild is not needed.
        if (m_Shape != nullptr && ((m_Shape->GetDesc().meshFlags & kSmoothSphereCollisions) != 0) != m_SmoothSphereCollisions)
            Create(nullptr);
        // After a rebuild above, the recorded ID normally matches and this returns at once, so it
        // matters when only the mesh has changed.
        SetSharedMesh(m_Mesh);
    }
    Super::AwakeFromLoad(mode);
}

void MeshCollider::Reset()
{
    Super::Reset();
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    // The mesh filter's mesh is taken only when none is assigned, so a chosen mesh survives a
    // reset.
    if (gameObject != nullptr && m_Mesh.GetInstanceID() == 0)
        if (auto* filter = static_cast<MeshFilter*>(gameObject->QueryComponent(MeshFilter::kClassID)))
        {
            const PPtr<Mesh> mesh = filter->GetSharedMesh();
            if (mesh != m_Mesh)
            {
                m_Mesh = mesh;
                if (gameObject->IsActive())
                    Create(nullptr);
            }
        }
    m_SmoothSphereCollisions = false;
    m_Convex = false;
}
