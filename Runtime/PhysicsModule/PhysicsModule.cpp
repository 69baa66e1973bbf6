/*
 * Puts the 3D physics behind the IPhysics interface, so that other modules work through opaque
 * handles. Cooking goes through CookMeshData, which writes the kit's format into a MemoryStream,
 * and CreateNxMeshFromStream reads such a stream back into a kit mesh; CreateNxMesh does both in
 * one call. A second set of functions serves the cloth step: they skin the cloth meshes, write
 * cloth results back, upload them, and detach a component from a kit cloth that is going away.
 * InstallPhysicsModule publishes both sets.
 */
#include "Runtime/PhysicsModule/PhysicsModule.h"

#include <vector>

#include "Platform/PhysicsKit/Cloth.h"
#include "Runtime/Filters/SkinnedMeshRenderer.h"
#include "Runtime/Filters/SkinnedMeshRendererManager.h"
#include "Runtime/Physics/ClothStep.h"
#include "Runtime/PhysicsModule/SkinnedCloth.h"

#include "Platform/PhysicsKit/Actor.h"
#include "Platform/PhysicsKit/CollisionMesh.h"
#include "Platform/PhysicsKit/HeightField.h"
#include "Runtime/Core/Scene/TransformTypes.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsKitConversions.h"
#include "Runtime/PhysicsModule/ExtractCollisionData.h"
#include "Runtime/PhysicsModule/MemoryStream.h"
#include "Runtime/PhysicsModule/MeshCollider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"

namespace
{
// The bit of scaleFlags that marks a mirroring scale. It is tested with &, so flags 4 and 6 flip
// the normals and flags 3 do not.
constexpr int kMirroringScale = 4;


} // namespace

// CookedMeshStream is only a handle to a MemoryStream, so both casts keep the address and null
// stays null. A handle that did not start as a MemoryStream must not be passed in.
MemoryStream* ToMemoryStream(CookedMeshStream* stream) { return reinterpret_cast<MemoryStream*>(stream); }
CookedMeshStream* ToCookedStream(MemoryStream* stream) { return reinterpret_cast<CookedMeshStream*>(stream); }

void PhysicsModule::SetRigidbodyState(Rigidbody& body, const RigidbodyState& state) const
{
    body.SetPosition(state.position);
    body.SetRotation(state.rotation);
    // The velocities are set straight on the kit actor, so a body without one takes the pose and
    // its velocities are dropped.
    if (PhysicsKit::Actor* actor = body.GetActor())
    {
        actor->SetLinearVelocity(ToKit(state.velocity));
        actor->SetAngularVelocity(ToKit(state.angularVelocity));
    }
}

void PhysicsModule::GetRigidbodyState(Rigidbody& body, RigidbodyState& state) const
{
    state.position = body.GetPosition();
    state.rotation = body.GetRotation();
    state.velocity = body.GetVelocity();
    state.angularVelocity = body.GetAngularVelocity();
}

Vector3f PhysicsModule::GetRigidbodyVelocity(Rigidbody& body) const { return body.GetVelocity(); }

Vector3f PhysicsModule::GetGravity() const
{
    const PhysicsManager* manager = GetPhysicsManagerIfExists();
    // Without a physics manager the answer is zero gravity, so callers need no check of their own.
    return manager ? manager->GetGravity() : Vector3f(0.0f, 0.0f, 0.0f);
}

PhysicsMesh* PhysicsModule::CreateNxMeshFromStream(PhysicsMeshKind kind, CookedMeshStream* stream) const
{
    MemoryStream* memory = ToMemoryStream(stream);
    if (memory == nullptr)
        return nullptr;
    // Reading starts from the front wherever an earlier read or write left the position, so one
    // stream can make several meshes.
    memory->SetReadPosition(0);
    // The kind comes from the caller, not from the stream, and must be the one the stream was
    // cooked with. It also decides which of the two release functions fits the returned handle.
    if (kind == kPhysicsConvexMesh)
        return reinterpret_cast<PhysicsMesh*>(PhysicsKit::CreateConvexMesh(*memory));
    return reinterpret_cast<PhysicsMesh*>(PhysicsKit::CreateTriangleMesh(*memory));
}

void PhysicsModule::ReleaseNxTriangleMesh(PhysicsMesh* mesh) const
{
    // The handle carries no kind and the cast checks nothing, so a convex mesh must go to
    // ReleaseNxConvexMesh instead.
    PhysicsKit::ReleaseTriangleMesh(reinterpret_cast<PhysicsKit::TriangleMesh*>(mesh));
}

void PhysicsModule::ReleaseNxConvexMesh(PhysicsMesh* mesh) const
{
    PhysicsKit::ReleaseConvexMesh(reinterpret_cast<PhysicsKit::ConvexMesh*>(mesh));
}

void PhysicsModule::SetCapsuleColliderHeight(CapsuleCollider& collider, float height) const { collider.SetHeight(height); }

PPtr<PhysicMaterial> PhysicsModule::GetColliderMaterial(Collider& collider) const { return collider.GetMaterial(); }

PPtr<Mesh> PhysicsModule::GetMeshColliderSharedMesh(MeshCollider& collider) const { return collider.GetSharedMesh(); }

bool PhysicsModule::CookMeshData(Mesh& mesh, PhysicsMeshKind kind, const Matrix4x4f& matrix, int scaleFlags,
                                 MemoryStream& stream)
{
    DynamicArray<Vector3f> vertices;
    DynamicArray<uint16_t> indices, remap;
    if (!ExtractCollisionData(mesh, vertices, indices, remap))
        return false;
    // With flags 0 the matrix is ignored, so an unscaled caller can pass a default one. Otherwise
    // the scale is baked into the vertices and the cooked mesh fits that scale alone.
    if (scaleFlags != 0)
        for (Vector3f& vertex : vertices)
            vertex = matrix.MultiplyPoint3(vertex);
    // The kit takes a lone triangle only twice over.
    if (indices.size() == 3)
    {
        const uint16_t triangle[3] = {indices[0], indices[1], indices[2]}; // the insert may move the array
        indices.insert(indices.end(), triangle, triangle + 3);
    }
    if (kind == kPhysicsConvexMesh)
    {
        // A hull needs points only, so the indices go unused here and scaleFlags has no further
        // effect.
        PhysicsKit::ConvexMeshDesc desc;
        desc.points = &vertices.data()->x;
        desc.pointCount = uint32_t(vertices.size());
        return PhysicsKit::CookConvexMesh(desc, stream);
    }
    PhysicsKit::TriangleMeshDesc desc;
    // The desc borrows the local arrays, which end with this function, so the kit may use them
    // only during the cook call.
    desc.points = &vertices.data()->x;
    desc.pointCount = uint32_t(vertices.size());
    desc.triangles = indices.data();
    // A lone triangle has six indices by now and counts as 6 / 3 = 2.
    desc.triangleCount = uint32_t(indices.size() / 3);
    // The indices are uint16_t, hence the 16-bit flag. A mirroring matrix reverses the winding of
    // each triangle, and the flip turns the surface outward again.
    desc.flags = PhysicsKit::kMesh16BitIndices | ((scaleFlags & kMirroringScale) ? PhysicsKit::kMeshFlipNormals : 0u);
    return PhysicsKit::CookTriangleMesh(desc, stream);
}

bool PhysicsModule::CookMesh(Mesh* mesh, PhysicsMeshKind kind, const Matrix4x4f& matrix, int scaleFlags,
                             CookedMeshStream* stream) const
{
    // The null tests stand first because both pointers are dereferenced in the last operand.
    return mesh != nullptr && stream != nullptr && CookMeshData(*mesh, kind, matrix, scaleFlags, *ToMemoryStream(stream));
}

PhysicsMesh* PhysicsModule::CreateNxMesh(Mesh* mesh, PhysicsMeshKind kind, const Matrix4x4f& matrix, int scaleFlags) const
{
    // The cooked bytes last only for this call; the caller gets the kit mesh and releases it by
    // its kind.
    MemoryStream stream(nullptr, 0);
    if (mesh == nullptr || !CookMeshData(*mesh, kind, matrix, scaleFlags, stream))
        return nullptr;
    return CreateNxMeshFromStream(kind, ToCookedStream(&stream));
}

CookedMeshStream* PhysicsModule::CookMeshToStream(Mesh* mesh, PhysicsMeshKind kind) const
{
    // The caller owns this stream and gives it back through DeleteMemoryStream. A null mesh still
    // yields a stream, an empty one, rather than null.
    auto* stream = new MemoryStream(nullptr, 0);
    if (mesh != nullptr)
        CookMeshData(*mesh, kind, Matrix4x4f(), 0, *stream);
    return ToCookedStream(stream);
}

// Takes streams made with new, as CookMeshToStream makes them; null does nothing.
void PhysicsModule::DeleteMemoryStream(CookedMeshStream* stream) const { delete ToMemoryStream(stream); }

void PhysicsModule::SetSkinnedClothBuffers(SkinnedCloth& cloth, void* vertices, void* normals, void* tangents,
                                           uint32_t stride) const
{
    cloth.SetSkinnedBuffers(vertices, normals, tangents, stride);
}

namespace
{
// The skinned meshes the cloth pass prepared this frame are the skinned mesh
// manager's; without one there are none.
void PrepareClothSkinnedMeshes()
{
    if (SkinnedMeshRendererManager* manager = GetSkinnedMeshRendererManagerIfExists())
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes(SkinnedMeshRenderer::kClothSkinningPass, manager->clothPrepared);
}

void FinishClothSkinnedMeshes()
{
    if (SkinnedMeshRendererManager* manager = GetSkinnedMeshRendererManagerIfExists())
    {
        // The copy needs the list, so clearing comes second and leaves it empty for the next pass.
        SkinnedMeshRenderer::CopySkinnedDataToVBOs(manager->clothPrepared);
        manager->clothPrepared.clear();
    }
}

// Every cloth of a cloth scene is a skinned cloth.
void WriteClothBack(PhysicsKit::Cloth& kitCloth)
{
    auto* cloth = static_cast<Cloth*>(kitCloth.GetUserData());
    // The class ID is compared before the downcast, as the user data is known only as a Cloth. A
    // kit cloth without a component is skipped.
    if (cloth != nullptr && cloth->GetClassIDVirtual() == SkinnedCloth::kClassID)
        static_cast<SkinnedCloth*>(cloth)->WriteSkinnedBuffers();
}
// The component lets go of its kit cloth (and releases its cooked mesh).
void ForgetGoingCloth(PhysicsKit::Cloth& kitCloth)
{
    if (auto* cloth = static_cast<Cloth*>(kitCloth.GetUserData()))
        cloth->Cleanup();
}
} // namespace

namespace
{
PhysicsKit::HeightFieldDesc ToKitHeightFieldDesc(const NxHeightFieldDesc& desc)
{
    PhysicsKit::HeightFieldDesc kit;
    kit.rows = desc.nbRows;
    kit.columns = desc.nbColumns;
    kit.sampleStride = desc.sampleStride;
    // Only the pointer is passed on, so the caller's samples must stay alive through the kit call
    // that uses this desc.
    kit.samples = desc.samples;
    return kit;
}
} // namespace

NxHeightField* PhysicsModule::CreateNxHeightField(const NxHeightFieldDesc& desc) const
{
    return FromKit(PhysicsKit::CreateHeightField(ToKitHeightFieldDesc(desc)));
}

bool PhysicsModule::LoadNxHeightField(NxHeightField* field, const NxHeightFieldDesc& desc) const
{
    // A null field reports false instead of reaching the kit.
    return field != nullptr && ToKit(field)->LoadFromDesc(ToKitHeightFieldDesc(desc));
}

void PhysicsModule::ReleaseNxHeightField(NxHeightField* field) const { PhysicsKit::ReleaseHeightField(ToKit(field)); }

namespace
{
// Static storage keeps the published pointer valid for the whole process, and with no data the one
// object can be const.
constexpr PhysicsModule kPhysicsModule{};
} // namespace

void InstallPhysicsModule()
{
    SetIPhysics(&kPhysicsModule);
    // The services are matched by position: prepare, finish, write back, forget. The first two
    // have the same signature, so swapping them would still compile.
    SetClothStepServices({&PrepareClothSkinnedMeshes, &FinishClothSkinnedMeshes, &WriteClothBack, &ForgetGoingCloth});
}
