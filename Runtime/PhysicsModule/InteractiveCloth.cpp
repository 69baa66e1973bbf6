/*
 * Keeps the stored cloth parameters and the live kit cloth in step. Each setter clamps and stores
 * its value, then passes it to the kit cloth if there is one; density and the switch between
 * tearable and not tearable go through Create, which rebuilds the cloth from the stored fields.
 * AwakeFromLoad runs the loaded fields back through the same setters. FixedUpdate and
 * SyncRenderBuffers both check for tearing, which switches pressure off until the next rebuild.
 */
#include "Runtime/PhysicsModule/InteractiveCloth.h"

#include "Platform/PhysicsKit/SDK.h"
#include "Runtime/Core/Lifecycle/BehaviourTransfer.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/PhysicsModule/ClothParameter.h"

InteractiveCloth::~InteractiveCloth() = default;

void InteractiveCloth::RegisterClass() { RegisterObjectClass<InteractiveCloth>("InteractiveCloth", false); }

// The order of these calls is the order of the fields in the binary data, so moving one changes
// the layout.
template<class TransferFunction> void InteractiveCloth::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(m_Friction, "m_Friction");
    transfer.Transfer(m_Density, "m_Density");
    transfer.Transfer(m_Pressure, "m_Pressure");
    transfer.Transfer(m_CollisionResponse, "m_CollisionResponse");
    transfer.Transfer(m_AttachmentTearFactor, "m_AttachmentTearFactor");
    transfer.Transfer(m_AttachmentResponse, "m_AttachmentResponse");
    transfer.Transfer(m_TearFactor, "m_TearFactor");
    transfer.Transfer(m_AttachedColliders, "m_AttachedColliders");
}

void InteractiveCloth::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void InteractiveCloth::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void InteractiveCloth::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void InteractiveCloth::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

// These repeat the header's member initializers, so the two sets of defaults must change together.
// The mesh and the attached colliders are not touched here.
void InteractiveCloth::Reset()
{
    Super::Reset();
    m_Friction = 0.5f;
    m_Density = 1.0f;
    m_Pressure = 0.0f;
    m_CollisionResponse = 0.0f;
    m_AttachmentTearFactor = 0.5f;
    m_AttachmentResponse = 0.2f;
    m_TearFactor = 0.0f;
}

void InteractiveCloth::SetFriction(float value)
{
    value = ClampClothUnit(value);
    StoreClothParameter(m_Friction, value, m_NeedsWakeUp);
    if (m_Cloth != nullptr)
        m_Cloth->SetFriction(value);
}

void InteractiveCloth::SetDensity(float value)
{
    value = ClampClothPositive(value);
    StoreClothParameter(m_Density, value, m_NeedsWakeUp);
    // A new density is applied by rebuilding. Comparing with the kit cloth's own value avoids a
    // rebuild when AwakeFromLoad passes in a density that has not changed.
    if (m_Cloth != nullptr && m_Cloth->GetDensity() != value)
        Create();
}

void InteractiveCloth::SetPressure(float value)
{
    value = ClampClothNonNegative(value);
    StoreClothParameter(m_Pressure, value, m_NeedsWakeUp);
    if (m_Cloth == nullptr)
        return;
    // A torn cloth still stores the new pressure, but the kit flag stays off; the stored value
    // takes effect at the next Create, which clears m_IsTorn.
    const bool inflated = value > 0.0f && !m_IsTorn;
    if (inflated)
        m_Cloth->SetPressure(value);
    SetKitFlag(PhysicsKit::kClothPressure, inflated);
}

void InteractiveCloth::SetCollisionResponse(float value)
{
    value = ClampClothNonNegative(value);
    StoreClothParameter(m_CollisionResponse, value, m_NeedsWakeUp);
    if (m_Cloth == nullptr)
        return;
    if (value > 0.0f)
        m_Cloth->SetCollisionResponseCoefficient(value);
    SetKitFlag(PhysicsKit::kClothCollisionTwoWay, value > 0.0f);
}

void InteractiveCloth::SetTearFactor(float value)
{
    value = ClampClothNonNegative(value);
    StoreClothParameter(m_TearFactor, value, m_NeedsWakeUp);
    if (m_Cloth == nullptr)
        return;
    const bool tearable = (m_Cloth->GetFlags() & PhysicsKit::kClothTearable) != 0;
    // Create prepares the mesh data and flags differently for a tearable cloth, so crossing zero
    // needs a rebuild. Going from 0 to 0.5 rebuilds, while going from 0.5 to 0.8 only sends 1.8 to
    // the live cloth.
    if (tearable != (value > 0.0f))
        Create();
    else if (value > 0.0f)
        m_Cloth->SetTearFactor(value + 1.0f);
}

void InteractiveCloth::SetAttachmentTearFactor(float value)
{
    value = ClampClothNonNegative(value);
    StoreClothParameter(m_AttachmentTearFactor, value, m_NeedsWakeUp);
    // The kit's factor is the stored one plus one, as in Create: the default 0.5 is sent as 1.5.
    if (m_Cloth != nullptr && value > 0.0f)
        m_Cloth->SetAttachmentTearFactor(value + 1.0f);
}

void InteractiveCloth::SetAttachmentResponse(float value)
{
    value = ClampClothUnit(value);
    StoreClothParameter(m_AttachmentResponse, value, m_NeedsWakeUp);
    if (m_Cloth != nullptr)
        m_Cloth->SetAttachmentResponseCoefficient(value);
}

bool InteractiveCloth::AttachToCollider(Collider* collider, bool tearable, bool twoWay)
{
    if (collider == nullptr || m_Cloth == nullptr)
        return false;
    // The shape is made on demand, so a collider that has none yet can still hold the cloth.
    PhysicsKit::Shape* shape = collider->CreateShapeIfNeeded();
    if (shape == nullptr)
        return false;
    const uint32_t flags = (twoWay ? PhysicsKit::kClothAttachmentTwoWay : 0u) |
                           (tearable ? PhysicsKit::kClothAttachmentTearable : 0u);
    m_Cloth->AttachToShape(shape, flags);
    m_NeedsWakeUp = 1;
    return true;
}

// Cleanup runs first, so a rebuild that stops at one of the early returns does not keep the old
// cloth.
void InteractiveCloth::Create()
{
    Cleanup();
    // Remembered so that AwakeFromLoad can tell whether a load has swapped the mesh since this
    // build.
    m_CreatedFromMesh = m_Mesh;
    PhysicsKit::Scene* scene = GetMainPhysicsScene();
    Mesh* mesh = m_Mesh;
    if (mesh == nullptr || scene == nullptr)
        return;
    // The cloth starts again from the whole mesh, so pressure is allowed again.
    m_IsTorn = 0;
    if (!SetupMeshData(true, false, m_TearFactor > 0.0f ? 2 : 1))
        return;
    PhysicsKit::ClothDesc desc;
    SetupClothDesc(desc, true);
    desc.density = m_Density;
    desc.pressure = m_Pressure;
    desc.friction = m_Friction;
    if (m_TearFactor > 0.0f)
        desc.tearFactor = m_TearFactor + 1.0f;
    desc.collisionResponseCoefficient = m_CollisionResponse;
    desc.attachmentTearFactor = m_AttachmentTearFactor + 1.0f;
    desc.attachmentResponseCoefficient = m_AttachmentResponse;
    // Sets or clears one bit and keeps the others that SetupClothDesc has chosen.
    const auto setFlag = [&](uint32_t flag, bool on) { desc.flags = on ? desc.flags | flag : desc.flags & ~flag; };
    setFlag(PhysicsKit::kClothPressure, m_Pressure > 0.0f);
    setFlag(PhysicsKit::kClothCollisionTwoWay, m_CollisionResponse > 0.0f);
    setFlag(PhysicsKit::kClothTearable, m_TearFactor > 0.0f);
    if (desc.clothMesh == nullptr)
        return;
    m_ClothScene = scene;
    m_Cloth = scene->CreateCloth(desc);
    if (m_Cloth == nullptr)
    {
        // No cloth exists to take over the mesh in the descriptor, so it is given back here.
        ReleaseRefusedMesh(desc);
        return;
    }
    // Attaching needs m_Cloth, so this comes after creation. Entries with a null collider or
    // without a shape are skipped, because AttachToCollider just returns false for them.
    for (const ClothAttachment& attachment : m_AttachedColliders)
        AttachToCollider(attachment.m_Collider, attachment.m_Tearable, attachment.m_TwoWayInteraction);
}

void InteractiveCloth::NoteTearing()
{
    // More vertices written than the cloth started with means that tearing has split some: with 16
    // at the start, 17 written marks it torn, while 16 does not.
    if (m_Cloth == nullptr || m_NumVerticesWritten <= m_NumVertices)
        return;
    m_IsTorn = 1;
    SetKitFlag(PhysicsKit::kClothPressure, false);
}

void InteractiveCloth::FixedUpdate()
{
    Super::FixedUpdate();
    NoteTearing();
}

void InteractiveCloth::SyncRenderBuffers()
{
    NoteTearing();
    Super::SyncRenderBuffers();
}

// The two flags set here are the ones ResumeSimulation clears, so the pair must change together.
void InteractiveCloth::PauseSimulation()
{
    Super::PauseSimulation();
    SetKitFlag(PhysicsKit::kClothStatic, true);
    SetKitFlag(PhysicsKit::kClothDisableCollision, true);
}

void InteractiveCloth::ResumeSimulation()
{
    Super::ResumeSimulation();
    SetKitFlag(PhysicsKit::kClothStatic, false);
    SetKitFlag(PhysicsKit::kClothDisableCollision, false);
}

void InteractiveCloth::AwakeFromLoad(AwakeFromLoadMode mode)
{
    if (m_Cloth != nullptr)
    {
        if (!(m_Mesh == m_CreatedFromMesh))
            Create();
        // Passing each field to its own setter clamps the loaded value and sends it to the cloth.
        // The two setters that can rebuild come last, so a rebuild there reads the five fields
        // above them already clamped. If the Create above made no cloth, the setters still clamp
        // and store, since each one tests m_Cloth.
        SetFriction(m_Friction);
        SetPressure(m_Pressure);
        SetCollisionResponse(m_CollisionResponse);
        SetAttachmentTearFactor(m_AttachmentTearFactor);
        SetAttachmentResponse(m_AttachmentResponse);
        SetTearFactor(m_TearFactor);
        SetDensity(m_Density);
    }
    Super::AwakeFromLoad(mode);
}
