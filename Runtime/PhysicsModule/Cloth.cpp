/*
 * Holds the settings and life cycle shared by cloth components and keeps a kit cloth in step with
 * them. Setters clamp and store a value, then pass it on if a kit cloth exists; SetupClothDesc
 * passes the stored values when one is to be made. FixedUpdate supplies acceleration and delivers
 * pending wake-ups, while the enabled state and a suspend count decide whether the cloth sleeps.
 * CleanupCloth releases the kit objects, and the destructor, deactivation and loading into an
 * inactive object all reach it.
 */
#include "Runtime/PhysicsModule/Cloth.h"

#include <bit>

#include "Platform/PhysicsKit/SDK.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Core/Lifecycle/BehaviourManager.h"
#include "Runtime/Core/Lifecycle/BehaviourTransfer.h"
#include "Runtime/Core/Math/Rand.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Physics/PhysicsKitConversions.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/PhysicsModule/ClothParameter.h"
#include "Runtime/PhysicsModule/MemoryStream.h"

namespace
{
// 0.4 as the kit's wake counter has it: one unit below the nearest float.
const float kClothWakeCounter = std::bit_cast<float>(0x3ECCCCCCu);
constexpr uint32_t kClothRandomSeed = 1;
// One generator serves all cloths, so the values a cloth draws depend on how many draws came
// before. Reseeding with the fixed seed makes the sequence repeat.
Rand gClothRandom(kClothRandomSeed);

constexpr const char* kBelowZero = "value must be greater than or equal to 0";
constexpr const char* kNotAboveZero = "value must be greater than 0";
constexpr const char* kAboveOne = "value must be smaller than or equal to 1";

float LogClampedClothValue(float bound, const char* message)
{
    ErrorString(message);
    return bound;
}
} // namespace

float ClampClothUnit(float value)
{
    // The negated test also catches NaN, which fails every comparison. Thus NaN and -0.5 become 0,
    // 1.5 becomes 1, and 0 passes without a message.
    if (!(value >= 0.0f))
        return LogClampedClothValue(0.0f, kBelowZero);
    if (value > 1.0f)
        return LogClampedClothValue(1.0f, kAboveOne);
    return value;
}

// Zero, negative values and NaN all log and return 0. The result can therefore still be 0, and
// callers must check for that before handing it to the kit.
float ClampClothPositive(float value) { return value > 0.0f ? value : LogClampedClothValue(0.0f, kNotAboveZero); }

float ClampClothStiffness(float value)
{
    // NaN is not above 1, so it falls through to the positive check and becomes 0. An input of 2
    // gives 1.
    if (value > 1.0f)
        return LogClampedClothValue(1.0f, kAboveOne);
    return ClampClothPositive(value);
}

float ClampClothNonNegative(float value) { return value >= 0.0f ? value : LogClampedClothValue(0.0f, kBelowZero); }

Cloth::Cloth(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

Cloth::~Cloth()
{
    CleanupCloth();
    // The manager's list refers to a node inside this object, so the node must leave the list
    // before the memory goes.
    BaseBehaviourManager::RemoveBehaviour(m_ManagerNode);
}

void Cloth::RegisterClass() { RegisterObjectClass<Cloth>("Cloth", true); }

Rand& Cloth::GetRandom() { return gClothRandom; }
void Cloth::ReseedRandom() { gClothRandom.SetSeed(kClothRandomSeed); }

void Cloth::InitializeClass() { ReseedRandom(); }
void ReseedClothRandom() { Cloth::ReseedRandom(); }

template<class TransferFunction> void Cloth::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_BendingStiffness, "m_BendingStiffness");
    transfer.Transfer(m_StretchingStiffness, "m_StretchingStiffness");
    transfer.Transfer(m_Damping, "m_Damping");
    transfer.Transfer(m_Thickness, "m_Thickness");
    transfer.Transfer(m_UseGravity, "m_UseGravity");
    transfer.Transfer(m_SelfCollision, "m_SelfCollision");
    // Two one-byte flags precede the vectors, and the padding restores alignment. Changing this
    // order would change the stored layout.
    transfer.Align();
    transfer.Transfer(m_ExternalAcceleration, "m_ExternalAcceleration");
    transfer.Transfer(m_RandomAcceleration, "m_RandomAcceleration");
}

void Cloth::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void Cloth::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void Cloth::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void Cloth::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void Cloth::Reset()
{
    Super::Reset();
    m_BendingStiffness = 0.0f;
    m_StretchingStiffness = 1.0f;
    m_Damping = 0.0f;
    m_Thickness = 0.2f;
    m_UseGravity = true;
    m_SelfCollision = false;
    m_ExternalAcceleration = m_RandomAcceleration = Vector3f(0, 0, 0);
}

// Changes one flag and keeps the others. Without a kit cloth nothing is lost, because
// SetupClothDesc derives the same flags from the stored fields.
void Cloth::SetKitFlag(uint32_t flag, bool on)
{
    if (m_Cloth == nullptr)
        return;
    const uint32_t flags = m_Cloth->GetFlags();
    m_Cloth->SetFlags(on ? flags | flag : flags & ~flag);
}

void Cloth::SetBendingStiffness(float value)
{
    value = ClampClothUnit(value);
    StoreClothParameter(m_BendingStiffness, value, m_NeedsWakeUp);
    if (m_Cloth == nullptr)
        return;
    // At 0 the kit keeps its last stiffness and bending is turned off through the flag instead. A
    // value of 0.5 sets both the stiffness and the flag.
    if (value > 0.0f)
        m_Cloth->SetBendingStiffness(value);
    SetKitFlag(PhysicsKit::kClothBending, value > 0.0f);
}

// The kit takes no stiffness or thickness of 0: a clamped 0 is stored only.
void Cloth::SetStretchingStiffness(float value)
{
    value = ClampClothStiffness(value);
    StoreClothParameter(m_StretchingStiffness, value, m_NeedsWakeUp);
    if (m_Cloth != nullptr && value > 0.0f)
        m_Cloth->SetStretchingStiffness(value);
}

void Cloth::SetDamping(float value)
{
    value = ClampClothUnit(value);
    StoreClothParameter(m_Damping, value, m_NeedsWakeUp);
    if (m_Cloth == nullptr)
        return;
    if (value > 0.0f)
        m_Cloth->SetDampingCoefficient(value);
    SetKitFlag(PhysicsKit::kClothDamping, value > 0.0f);
}

void Cloth::SetThickness(float value)
{
    value = ClampClothPositive(value);
    StoreClothParameter(m_Thickness, value, m_NeedsWakeUp);
    if (m_Cloth != nullptr && value > 0.0f)
    {
        m_Cloth->SetThickness(value);
        // Self-collision uses the same thickness, matching what SetupClothDesc gives a new cloth.
        m_Cloth->SetSelfCollisionThickness(value);
    }
}

void Cloth::SetUseGravity(bool value)
{
    StoreClothParameter(m_UseGravity, value, m_NeedsWakeUp);
    SetKitFlag(PhysicsKit::kClothGravity, value);
}

void Cloth::SetSelfCollision(bool value)
{
    StoreClothParameter(m_SelfCollision, value, m_NeedsWakeUp);
    SetKitFlag(PhysicsKit::kClothSelfCollision, value);
}

void Cloth::SetSuspended(bool suspend)
{
    // Suspensions nest: two suspends and one resume leave a count of 1, so the cloth stays paused.
    // Calls must balance, since only 0 counts as running. The count changes even without a kit
    // cloth, so that AwakeFromLoad can pause one made later.
    m_SuspendCount += suspend ? 1 : -1;
    if (m_Cloth == nullptr)
        return;
    if (!GetEnabled() || m_SuspendCount != 0)
        PauseSimulation();
    else
        ResumeSimulation();
}

void Cloth::PauseSimulation()
{
    if (m_Cloth == nullptr || m_Cloth->IsSleeping())
        return;
    // The mark records that the sleep was requested here. A cloth that had already come to rest is
    // left unmarked, so ResumeSimulation will not wake it.
    m_PutToSleep = 1;
    m_Cloth->PutToSleep();
}

void Cloth::ResumeSimulation()
{
    if (!m_PutToSleep)
        return;
    m_PutToSleep = 0;
    if (m_Cloth != nullptr)
        m_Cloth->WakeUp(kClothWakeCounter);
}

Vector3f Cloth::DrawAcceleration() const
{
    // Separate statements fix the draw order as x, y, z; C++ leaves the evaluation order of
    // function arguments open. Each draw scales its range by 1 - 2u, so a range of 2 with u = 0.25
    // adds 1. Three numbers are consumed even when the ranges are zero.
    const float u1 = gClothRandom.GetFloat();
    const float u2 = gClothRandom.GetFloat();
    const float u3 = gClothRandom.GetFloat();
    return m_ExternalAcceleration + Vector3f(m_RandomAcceleration.x * (1.0f - 2.0f * u1),
                                             m_RandomAcceleration.y * (1.0f - 2.0f * u2),
                                             m_RandomAcceleration.z * (1.0f - 2.0f * u3));
}

void Cloth::FixedUpdate()
{
    if (m_Cloth != nullptr)
    {
        m_Cloth->SetExternalAcceleration(ToKit(DrawAcceleration()));
        // A changed setting must not wake a paused cloth. The request is dropped below in either
        // case, as ResumeSimulation does its own waking.
        if (m_NeedsWakeUp && !m_PutToSleep)
            m_Cloth->WakeUp(kClothWakeCounter);
    }
    m_NeedsWakeUp = 0;
}

// Values read from a file go through the setters, so out-of-range ones are
// clamped and logged before a kit cloth is made from them.
void Cloth::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // Storing through the setters can raise the wake flag, so its earlier value is saved and put
    // back: loading alone is not a change to wake for.
    const uint8_t dirty = m_NeedsWakeUp;
    SetThickness(m_Thickness);
    SetBendingStiffness(m_BendingStiffness);
    SetStretchingStiffness(m_StretchingStiffness);
    SetDamping(m_Damping);
    SetUseGravity(m_UseGravity);
    SetSelfCollision(m_SelfCollision);
    m_NeedsWakeUp = dirty;
    Super::AwakeFromLoad(mode);
    if (IsGameObjectActive())
    {
        // An existing kit cloth has already received the values through the setters and only needs
        // waking at the next fixed step. Otherwise one is created from the clamped fields.
        if (m_Cloth != nullptr)
            m_NeedsWakeUp = 1;
        else
            Create();
    }
    else
        Cleanup();
    // This comes after Create so that a new cloth also starts paused when the component is
    // disabled or suspended.
    if (!GetEnabled() || m_SuspendCount != 0)
        PauseSimulation();
}

void Cloth::SetEnabled(bool enabled)
{
    if (enabled == GetEnabled())
        return;
    Super::SetEnabled(enabled);
    if (m_Cloth == nullptr)
        return;
    // Disabling only puts the cloth to sleep and keeps its kit objects, whereas Deactivate
    // releases them. Enabling does not override a suspend count that is still nonzero.
    if (!GetEnabled() || m_SuspendCount != 0)
        PauseSimulation();
    else
        ResumeSimulation();
}

void Cloth::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    Cleanup();
}

void Cloth::AddToManager() { GetFixedBehaviourManager().AddBehaviour(m_ManagerNode, -1); }
void Cloth::RemoveFromManager() { BaseBehaviourManager::RemoveBehaviour(m_ManagerNode); }

PhysicsKit::ClothMesh* Cloth::CookClothMesh(bool tearable)
{
    PhysicsKit::SDK* sdk = GetPhysicsSDK();
    if (sdk == nullptr || m_Vertices.empty() || m_Indices.empty())
        return nullptr;
    PhysicsKit::ClothMeshDesc desc;
    // Sizes come from the counters, not from the vectors, so the counters must be set first. The
    // strides are three 4-byte floats per point and three 16-bit indices per triangle, so six
    // indices describe two triangles.
    desc.pointCount = m_NumVertices;
    desc.triangleCount = m_NumIndices / 3;
    desc.pointStride = 12;
    desc.triangleStride = 6;
    desc.points = &m_Vertices[0].x;
    desc.triangles = m_Indices.data();
    desc.flags = PhysicsKit::kClothMesh16BitIndices | (tearable ? PhysicsKit::kClothMeshTearable : 0u);
    MemoryStream stream(nullptr, 0);
    if (!PhysicsKit::CookClothMesh(desc, stream))
    {
        ErrorString("Failed cooking cloth");
        return nullptr;
    }
    // The cooked data was written into this stream and is read back from it, so the stream must
    // live until the mesh exists.
    return sdk->CreateClothMesh(stream);
}

void Cloth::SetupClothDesc(PhysicsKit::ClothDesc& desc, bool tearable)
{
    FillMeshData(desc.meshData);
    desc.collisionGroup = uint16_t(GetGameObjectPtr() ? GetGameObjectPtr()->GetLayer() : 0);
    // Cooking can fail and leave this null. A mesh that was made must be released through
    // ReleaseRefusedMesh if no cloth takes it.
    desc.clothMesh = CookClothMesh(tearable);
    desc.bendingStiffness = m_BendingStiffness;
    desc.stretchingStiffness = m_StretchingStiffness;
    desc.dampingCoefficient = m_Damping;
    desc.thickness = m_Thickness;
    desc.selfCollisionThickness = m_Thickness;
    desc.userData = this;
    // Flags already in the description survive, as only the named bit is set or cleared.
    const auto setFlag = [&](uint32_t flag, bool on) { desc.flags = on ? desc.flags | flag : desc.flags & ~flag; };
    setFlag(PhysicsKit::kClothBending, m_BendingStiffness > 0.0f);
    setFlag(PhysicsKit::kClothDamping, m_Damping > 0.0f);
    setFlag(PhysicsKit::kClothGravity, m_UseGravity);
    setFlag(PhysicsKit::kClothSelfCollision, m_SelfCollision);
}

void Cloth::ReleaseRefusedMesh(PhysicsKit::ClothDesc& desc)
{
    if (desc.clothMesh != nullptr && GetPhysicsSDK() != nullptr)
        GetPhysicsSDK()->ReleaseClothMesh(*desc.clothMesh);
    // Clearing the pointer keeps a second call from releasing the same mesh again.
    desc.clothMesh = nullptr;
}

void Cloth::CleanupCloth()
{
    if (m_Cloth != nullptr)
    {
        // The mesh pointer is read first because the cloth cannot be asked once released. The
        // cloth goes before the mesh it was built on.
        PhysicsKit::ClothMesh* mesh = m_Cloth->GetClothMesh();
        m_ClothScene->ReleaseCloth(*m_Cloth);
        if (mesh != nullptr && GetPhysicsSDK() != nullptr)
            GetPhysicsSDK()->ReleaseClothMesh(*mesh);
        m_Cloth = nullptr;
        m_ClothScene = nullptr;
    }
    // The counters are cleared even when there was no kit cloth, so repeated calls end in the same
    // empty state.
    m_NumVertices = m_NumVerticesWritten = m_NumRenderVertices = 0;
    m_NumIndices = m_NumIndicesWritten = m_NumRenderIndices = 0;
}

void Cloth::Cleanup() { CleanupCloth(); }
