/*
 * Owns the reference to a game object's mesh and pushes it to the components that draw or emit
 * from it. The push happens on load, when a component is added to the object and when the mesh is
 * set, so the order in which the components arrive does not matter. The emitter is reached through
 * two function pointers that another module installs, and is passed over until both are there.
 */
#include "Runtime/Filters/MeshFilter.h"

#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/ComponentTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/Meshes/Mesh.h"

namespace
{
MeshFilter::MeshParticleEmitterAccess gEmitterAccess;

MeshRenderer* ExactMeshRenderer(Ruvov::GameObject& gameObject)
{
    // The cast relies on the exact-type query: a component of another class, even a derived one,
    // is not found.
    return static_cast<MeshRenderer*>(gameObject.QueryComponentExactType(MeshRenderer::kClassID));
}

// The game object's mesh particle emitter when its module is there to reach it.
Ruvov::Component* MeshParticleEmitter(Ruvov::GameObject& gameObject)
{
    if (gEmitterAccess.getMesh == nullptr || gEmitterAccess.setMesh == nullptr)
        return nullptr;
    return gameObject.QueryComponent(MeshFilter::kMeshParticleEmitterClassID);
}
} // namespace

void MeshFilter::SetMeshParticleEmitterAccess(const MeshParticleEmitterAccess& access) { gEmitterAccess = access; }

void MeshFilter::RegisterClass() { RegisterObjectClass<MeshFilter>("MeshFilter", false); }

void MeshFilter::InitializeClass()
{
    // Values stored under m_LodMesh belong to the field that Transfer now calls m_Mesh.
    RegisterFieldRename("MeshFilter", "m_LodMesh", "m_Mesh");
    // A renderer or emitter added after the filter was loaded gets its mesh through this message.
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kOnDidAddComponent,
        [](Object* receiver, int, MessageData&) { static_cast<MeshFilter*>(receiver)->AssignMeshToRenderer(); },
        Ruvov::Component::kClassID);
}

void MeshFilter::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    AssignMeshToRenderer();
}

void MeshFilter::AssignMeshToRenderer()
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    MeshRenderer* renderer = ExactMeshRenderer(*gameObject);
    // The comparison keeps repeated messages from setting a mesh that the renderer already holds.
    if (renderer != nullptr && renderer->GetSharedMesh() != m_Mesh)
        renderer->SetSharedMesh(m_Mesh);
    Ruvov::Component* emitter = MeshParticleEmitter(*gameObject);
    if (emitter != nullptr && gEmitterAccess.getMesh(*emitter) != m_Mesh)
        gEmitterAccess.setMesh(*emitter, m_Mesh);
}

void MeshFilter::SetSharedMesh(PPtr<Mesh> mesh)
{
    // Stored before the game object is looked up, so a filter without one keeps the mesh and can
    // hand it on in a later AssignMeshToRenderer.
    m_Mesh = mesh;
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    if (MeshRenderer* renderer = ExactMeshRenderer(*gameObject))
        renderer->SetSharedMesh(mesh);
    if (Ruvov::Component* emitter = MeshParticleEmitter(*gameObject))
        gEmitterAccess.setMesh(*emitter, mesh);
}

Mesh* MeshFilter::GetInstantiatedMesh()
{
    Mesh* instance = InstantiateMesh(m_Mesh, *this);
    // A new copy replaces the shared mesh here and in the renderer and emitter, so that changes
    // made to the copy are what gets drawn. If the held mesh comes back, nothing is passed on.
    if (PPtr<Mesh>(instance) != m_Mesh)
        SetSharedMesh(instance);
    return instance;
}

void MeshFilter::SetInstantiatedMesh(Mesh* mesh) { SetSharedMesh(mesh); }

template<class TransferFunction> void MeshFilter::Transfer(TransferFunction& transfer)
{
    constexpr TransferMetaFlags kStrongReference = 0x800;
    Super::Transfer(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh", kStrongReference);
}

void MeshFilter::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void MeshFilter::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
// Unlike the line renderer's, this field is an object reference, so remapping has to visit it.
void MeshFilter::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }
void MeshFilter::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }
